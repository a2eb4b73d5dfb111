#pragma once
// Icons: an icon group of the resources becomes one icon with an image per size.

#include "Resources.h"
#include "WinTypes.h"

#include <QIcon>

struct HICON__ {
    QIcon icon;
};

// The icon group pszName of the module (null: the program's own), as a shared icon that lives
// as long as the program. Null when there is no such group or it holds no readable image, or
// off the interface thread.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszName);
// Shared icons are never freed: TRUE for an icon LoadIconW gave, FALSE for anything else.
BOOL DestroyIcon(HICON hIcon);
