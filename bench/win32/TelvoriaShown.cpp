// Telvoria's window program as it starts, ending once its main window is shown: the same
// application object and code as Telvoria.exe.

#include "platform/WinApp.h"
#include "ShownClock.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    shown_clock::QuitWhenShown(L"Telvoria");
    const HRESULT apartment =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int result = AfxWinMain();
    if (SUCCEEDED(apartment)) {
        ::CoUninitialize();
    }
    return result;
}
