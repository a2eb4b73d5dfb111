#pragma once
// The Windows API the class library is written against: on Windows the system's own, elsewhere
// the layer over Qt in platform/qt/, which answers the same calls with the same types.

#ifdef _WIN32
#include "platform/win32/WinApi.h"
#else
#include "platform/qt/WinApi.h"
#endif
