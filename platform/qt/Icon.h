#pragma once
// What an icon handle names in the layer over Qt: an icon group of the resources as one icon
// with an image per size.

#include "platform/WinApi.h"

#include <QIcon>

struct HICON__ {
    QIcon icon;
};
