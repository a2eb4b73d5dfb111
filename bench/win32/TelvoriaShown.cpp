// Telvoria's window program as it starts, ending once its main window is shown: the same
// application object and code as Telvoria.exe.

#include "platform/win32/WindowProgram.h"
#include "ShownClock.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    shown_clock::QuitWhenShown(L"Telvoria");
    return RunWindowProgram();
}
