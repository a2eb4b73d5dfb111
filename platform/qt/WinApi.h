#pragma once
// The Windows API as the layer over Qt answers it: the types, the messages, styles and
// structures, and the calls. Declarations only: nothing here needs Qt's headers.

#include "platform/qt/Gdi.h"
#include "platform/qt/Messages.h"
#include "platform/qt/User.h"
#include "platform/Resources.h"
#include "platform/WinTypes.h"

class QWidget;

// The Qt widget behind a window, and back, for what runs on Linux alone (benchmarks, tests, the
// screenshot tool); null when there is none.
QWidget* GetWindowWidget(HWND hWnd);
HWND WindowFromWidget(const QWidget* pWidget);
