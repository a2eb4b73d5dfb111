// The window program's entry point on Windows.

#include "WindowProgram.h"

#include "platform/win32/WindowsHeaders.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return RunWindowProgram();
}
