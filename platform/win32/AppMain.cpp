// The window program's entry point on Windows: the application object, in the single-threaded
// apartment that the accessibility property services and the shell's calls need.

#include "platform/WinApp.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const HRESULT apartment =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int result = AfxWinMain();
    if (SUCCEEDED(apartment)) {
        ::CoUninitialize();
    }
    return result;
}
