// What the class library asks of Windows beyond its API: the message loops, the wait that
// keeps answering messages sent from other threads, the clipboard, and the properties screen
// readers read from a control (its live setting and its name) through Active Accessibility's
// property services, and the window program's run.

#include "platform/Platform.h"

#include "platform/Concurrency.h"
#include "platform/CString.h"
#include "platform/WinApp.h"
#include "WindowProgram.h"

#include <algorithm>
#include <cstring>
#include <initguid.h>
#include <map>
#include <mutex>
#include <oleacc.h>
#include <vector>

namespace {

// UI Automation's LiveSetting property (LiveSetting_Property_GUID).
constexpr GUID kLiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// The keyboard messages of a window's dialog or sheet: Tab, the arrows and mnemonics move
// between its controls.
bool IsDialogKey(MSG& msg) {
    const HWND hRoot = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    return hRoot != nullptr && ::IsDialogMessageW(hRoot, &msg);
}

// The dialogs whose modal loops were told to end.
std::map<HWND, bool>& EndedModalLoops() {
    static std::map<HWND, bool> ended;
    return ended;
}

// Each waiter's event, set by WakeSentMessageWaiters.
struct Waiters {
    std::mutex mutex;
    std::vector<HANDLE> events;
};

Waiters& TheWaiters() {
    static Waiters waiters;
    return waiters;
}

// Agents are waited for on the interface thread while their searches send to its windows: a
// plain wait there would never answer those sends. Set before main; the waiters' list is made
// first, so that it outlives the worker pool's threads, which may still wake it as the program
// ends.
const bool g_agentsWaitServingSends = [] {
    TheWaiters();
    Concurrency::details::SetBlockingWait(
        {[](const std::function<bool()>& done, std::chrono::milliseconds timeout) {
             return WaitHandlingSentMessages(done, timeout);
         },
         [] { WakeSentMessageWaiters(); }});
    return true;
}();

class RegisteredWaiter {
public:
    RegisteredWaiter() : m_hEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        const std::lock_guard lock(TheWaiters().mutex);
        TheWaiters().events.push_back(m_hEvent);
    }
    ~RegisteredWaiter() {
        {
            const std::lock_guard lock(TheWaiters().mutex);
            std::erase(TheWaiters().events, m_hEvent);
        }
        ::CloseHandle(m_hEvent);
    }
    RegisteredWaiter(const RegisteredWaiter&) = delete;
    RegisteredWaiter& operator=(const RegisteredWaiter&) = delete;
    HANDLE Event() const { return m_hEvent; }

private:
    HANDLE m_hEvent;
};

// The property services, made once for the interface thread's apartment.
IAccPropServices* PropertyServices() {
    thread_local IAccPropServices* services = [] {
        IAccPropServices* made = nullptr;
        return SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IAccPropServices, reinterpret_cast<void**>(&made)))
                   ? made
                   : nullptr;
    }();
    return services;
}

// A live control's texts are announced as they change: Windows' own static control does not
// raise the event itself.
constexpr UINT_PTR kLiveSubclass = 0x4C495645; // "LIVE"

LRESULT CALLBACK LiveTextProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
    if (message == WM_SETTEXT && ::GetWindowTextLengthW(hWnd) > 0) {
        ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hWnd, OBJID_CLIENT, CHILDID_SELF);
    }
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hWnd, &LiveTextProc, kLiveSubclass);
    }
    return result;
}

} // namespace

void DispatchLoopMessage(MSG& msg) {
    if (!IsDialogKey(msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchLoopMessage(msg);
    }
}

namespace {

// A modal dialog shows centred over its owner, as it does on Linux, and whole on the owner's
// screen.
void CentreOver(HWND hDlg, HWND hOwner) {
    RECT dialog{};
    RECT owner{};
    if (hOwner == nullptr || !::GetWindowRect(hDlg, &dialog) || !::GetWindowRect(hOwner, &owner)) {
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(hOwner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = dialog.right - dialog.left;
    const LONG height = dialog.bottom - dialog.top;
    const LONG left = std::clamp((owner.left + owner.right - width) / 2, work.left,
                                 std::max(work.left, work.right - width));
    const LONG top = std::clamp((owner.top + owner.bottom - height) / 2, work.top,
                                std::max(work.top, work.bottom - height));
    ::SetWindowPos(hDlg, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void RunModalLoop(HWND hDlg, HWND hOwner, const std::function<void()>& afterLoop) {
    if (!::IsWindow(hDlg)) {
        afterLoop();
        return;
    }
    // The dialog was made hidden, so the focus is still where it was before.
    const HWND hFocus = ::GetFocus();
    const bool disabledOwner = hOwner != nullptr && ::IsWindowEnabled(hOwner);
    if (disabledOwner) {
        ::EnableWindow(hOwner, FALSE);
    }
    EndedModalLoops()[hDlg] = false;
    CentreOver(hDlg, hOwner);
    ::ShowWindow(hDlg, SW_SHOWNORMAL);
    MSG msg;
    while (!EndedModalLoops()[hDlg] && ::IsWindow(hDlg)) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the loop that runs it must see the quit as well.
            ::PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 1);
            break;
        }
        DispatchLoopMessage(msg);
    }
    EndedModalLoops().erase(hDlg);
    // The owner takes input again before the dialog goes, so that Windows gives it the
    // activation rather than another program's window.
    if (disabledOwner) {
        ::EnableWindow(hOwner, TRUE);
    }
    afterLoop();
    if (hOwner != nullptr && ::IsWindow(hOwner)) {
        ::SetActiveWindow(hOwner);
        if (hFocus != nullptr && ::IsWindow(hFocus) && ::IsChild(hOwner, hFocus)) {
            ::SetFocus(hFocus);
        }
    }
}

void ExitModalLoop(HWND hDlg) {
    const auto it = EndedModalLoops().find(hDlg);
    if (it != EndedModalLoops().end()) {
        it->second = true;
        // Wakes the loop, which may be waiting for a message.
        ::PostMessageW(hDlg, WM_NULL, 0, 0);
    }
}

bool WaitHandlingSentMessages(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const RegisteredWaiter waiter;
    // A time-out too long to add (the runtime's "infinite") waits without end.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = timeout >= std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::time_point::max() - start)
                              ? std::chrono::steady_clock::time_point::max()
                              : start + timeout;
    for (;;) {
        // Registered before done() is read: a wake after the read is not lost.
        if (done()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return done();
        }
        // Rounded up: a wait cut to whole milliseconds would end before its time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        const HANDLE hEvent = waiter.Event();
        const DWORD wait = static_cast<DWORD>(std::min<long long>(left.count(), INFINITE - 1));
        // Messages sent to this thread's windows are answered while it waits; posted ones
        // wait for the message loop.
        if (::MsgWaitForMultipleObjects(1, &hEvent, FALSE, wait, QS_SENDMESSAGE) ==
            WAIT_OBJECT_0 + 1) {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

void WaitHandlingSentMessages(const std::function<bool()>& done) {
    while (!WaitHandlingSentMessages(done, std::chrono::hours(1))) {
    }
}

void WakeSentMessageWaiters() {
    const std::lock_guard lock(TheWaiters().mutex);
    for (const HANDLE hEvent : TheWaiters().events) {
        ::SetEvent(hEvent);
    }
}

// GetWindowRect gives a window's frame to the pixel.
LONG GetWindowFrameTolerance(HWND) {
    return 0;
}

BOOL CopyTextToClipboard(const CString& text) {
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    const HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (hMemory == nullptr) {
        return FALSE;
    }
    if (void* pData = ::GlobalLock(hMemory)) {
        std::memcpy(pData, text.GetString(), bytes);
        ::GlobalUnlock(hMemory);
    }
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(hMemory);
        return FALSE;
    }
    ::EmptyClipboard();
    // Once set, the clipboard owns the memory.
    const bool set = ::SetClipboardData(CF_UNICODETEXT, hMemory) != nullptr;
    ::CloseClipboard();
    if (!set) {
        ::GlobalFree(hMemory);
    }
    return set ? TRUE : FALSE;
}

BOOL SetWindowLiveSetting(HWND hWnd, int nLiveSetting) {
    IAccPropServices* services = PropertyServices();
    if (!::IsWindow(hWnd) || services == nullptr || nLiveSetting < LiveSetting_Off ||
        nLiveSetting > LiveSetting_Assertive) {
        return FALSE;
    }
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = nLiveSetting;
    if (FAILED(services->SetHwndProp(hWnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     kLiveSettingProperty, value))) {
        return FALSE;
    }
    if (nLiveSetting == LiveSetting_Off) {
        ::RemoveWindowSubclass(hWnd, &LiveTextProc, kLiveSubclass);
        return TRUE;
    }
    return ::SetWindowSubclass(hWnd, &LiveTextProc, kLiveSubclass, 0);
}

BOOL SetWindowAccessibleName(HWND hWnd, LPCWSTR pszName) {
    IAccPropServices* services = PropertyServices();
    if (!::IsWindow(hWnd) || services == nullptr) {
        return FALSE;
    }
    MSAAPROPID name = PROPID_ACC_NAME;
    const HRESULT result = pszName == nullptr || *pszName == L'\0'
                               ? services->ClearHwndProps(hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                                          CHILDID_SELF, &name, 1)
                               : services->SetHwndPropStr(hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                                          CHILDID_SELF, PROPID_ACC_NAME, pszName);
    return SUCCEEDED(result) ? TRUE : FALSE;
}

int RunWindowProgram() {
    const HRESULT apartment =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int result = AfxWinMain();
    if (SUCCEEDED(apartment)) {
        ::CoUninitialize();
    }
    return result;
}
