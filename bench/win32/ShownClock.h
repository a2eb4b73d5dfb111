#pragma once
// Start-up to a window shown, measured inside the process: from the process's creation (as
// Windows recorded it) to the moment a top-level window of the given title is shown, which
// is printed in milliseconds; the program then quits.

#include "platform/win32/WindowsHeaders.h"

#include <cstdio>
#include <string>

namespace shown_clock {

inline std::wstring g_title;

inline double MillisecondsSinceStart() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    ::GetSystemTimePreciseAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10'000.0; // 100 ns ticks
}

// Every message a window procedure of this thread returned from: the main window's
// WM_WINDOWPOSCHANGED that shows it is the moment it is shown.
inline LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(message->lParam)->flags & SWP_SHOWWINDOW) != 0 &&
        ::GetAncestor(message->hwnd, GA_ROOT) == message->hwnd) {
        wchar_t title[64]{};
        ::GetWindowTextW(message->hwnd, title, 64);
        if (g_title == title) {
            std::printf("shown_ms %.2f\n", MillisecondsSinceStart());
            std::fflush(stdout);
            ::PostQuitMessage(0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void QuitWhenShown(LPCWSTR title) {
    g_title = title;
    ::SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterWindowProc, nullptr, ::GetCurrentThreadId());
}

} // namespace shown_clock
