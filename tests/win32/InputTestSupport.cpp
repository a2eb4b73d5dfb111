// Driving windows on Windows: a user's input is posted to the window as the messages a message
// loop retrieves, with the modifiers in the thread's key state, and is run through the program's
// own loop handling (accelerator hooks, dialog keys, translation to characters).

#include "InputTestSupport.h"

#include "platform/win32/WindowProgram.h"

#include <array>
#include <chrono>
#include <oleacc.h>

namespace {

// Runs every message waiting for this thread's windows, as the program's loop would; a bound
// keeps a window that keeps posting from holding the test.
void RunWaitingMessages() {
    MSG msg;
    for (int n = 0; n < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam)); // for the loop that owns it
            break;
        }
        DispatchLoopMessage(msg);
    }
}

// Holds the modifiers down in the thread's key state for as long as it lives.
class HeldModifiers {
public:
    explicit HeldModifiers(unsigned modifiers) {
        ::GetKeyboardState(m_saved.data());
        std::array<BYTE, 256> state = m_saved;
        const auto hold = [&](bool on, std::initializer_list<int> keys) {
            for (const int vk : keys) {
                state[size_t(vk)] = on ? 0x80 : 0;
            }
        };
        hold((modifiers & kShift) != 0, {VK_SHIFT, VK_LSHIFT});
        hold((modifiers & kControl) != 0, {VK_CONTROL, VK_LCONTROL});
        hold((modifiers & kAlt) != 0, {VK_MENU, VK_LMENU});
        ::SetKeyboardState(state.data());
    }
    ~HeldModifiers() { ::SetKeyboardState(m_saved.data()); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    std::array<BYTE, 256> m_saved{};
};

LPARAM KeyData(UINT vk, bool bDown, bool bAlt) {
    LPARAM lParam = 1 | LPARAM(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    if (bAlt) {
        lParam |= LPARAM{1} << 29;
    }
    if (!bDown) {
        lParam |= LPARAM{1} << 30 | LPARAM{1} << 31;
    }
    return lParam;
}

} // namespace

void SendKey(HWND hWnd, UINT vk, unsigned modifiers) {
    const HeldModifiers held(modifiers);
    // Alt makes a key a system key; F10 is one too.
    const bool bSystem = (modifiers & kAlt) != 0 || vk == VK_F10;
    const bool bAlt = (modifiers & kAlt) != 0;
    ::PostMessageW(hWnd, bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyData(vk, true, bAlt));
    RunWaitingMessages();
    ::PostMessageW(hWnd, bSystem ? WM_SYSKEYUP : WM_KEYUP, vk, KeyData(vk, false, bAlt));
    RunWaitingMessages();
}

void TypeText(HWND hWnd, std::string_view text) {
    if (!::IsWindow(hWnd)) {
        return;
    }
    ::SetFocus(hWnd);
    std::wstring wide(text.size(), L'\0');
    wide.resize(size_t(::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(),
                                             int(wide.size()))));
    for (const wchar_t ch : wide) {
        ::PostMessageW(hWnd, WM_CHAR, WPARAM(ch), 1);
        RunWaitingMessages();
    }
}

void ClickAt(HWND hWnd, POINT point, unsigned modifiers) {
    const HeldModifiers held(modifiers);
    WPARAM keys = 0;
    if ((modifiers & kShift) != 0) {
        keys |= MK_SHIFT;
    }
    if ((modifiers & kControl) != 0) {
        keys |= MK_CONTROL;
    }
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    ::PostMessageW(hWnd, WM_LBUTTONUP, keys, at);
    RunWaitingMessages();
}

bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    RunWaitingMessages();
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 2, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        RunWaitingMessages();
    }
    return done();
}

void Activate(HWND hWnd) {
    const HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    ::SetForegroundWindow(hRoot);
    ::SetActiveWindow(hRoot);
}

void FlushDeferredDeletes() {}

std::string Narrow(const CString& text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(),
                                             nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), narrow.data(), length,
                          nullptr, nullptr);
    return narrow;
}

void SendKeyToFocus(UINT vk, unsigned modifiers) {
    if (const HWND hFocus = ::GetFocus()) {
        SendKey(hFocus, vk, modifiers);
    }
}

std::string ScreenReaderName(HWND hWnd) {
    const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string name = "<none>";
    IAccessible* accessible = nullptr;
    if (SUCCEEDED(::AccessibleObjectFromWindow(hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                               IID_IAccessible,
                                               reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(self, &text))) {
            name = text != nullptr ? Narrow(CString(text)) : std::string();
            ::SysFreeString(text);
        }
        accessible->Release();
    }
    if (SUCCEEDED(apartment)) {
        ::CoUninitialize();
    }
    return name;
}

void CloseFromFrame(HWND hWnd) {
    ::SendMessageW(::GetAncestor(hWnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
}
