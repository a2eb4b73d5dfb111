// Window procedures through the API: a window's procedure replaced and called on
// (GWLP_WNDPROC, CallWindowProcW), the value kept with it (GWLP_USERDATA), creation hooks
// (WH_CBT), and window objects bound to their windows through them.

#include "platform/Wnd.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

HWND MakeEdit(LPCWSTR text) {
    return CreateWindowExW(0, WC_EDITW, text, WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr,
                           nullptr);
}

// ---- Procedures --------------------------------------------------------------------------------

thread_local WNDPROC t_previous = nullptr;
thread_local std::vector<UINT> t_seen;

LRESULT UpperCasingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    t_seen.push_back(message);
    if (message == WM_SETTEXT && lParam != 0) {
        std::wstring text(reinterpret_cast<LPCWSTR>(lParam));
        for (wchar_t& c : text) {
            c = static_cast<wchar_t>(towupper(c));
        }
        return CallWindowProcW(t_previous, hWnd, message, wParam,
                               reinterpret_cast<LPARAM>(text.c_str()));
    }
    return CallWindowProcW(t_previous, hWnd, message, wParam, lParam);
}

std::wstring TextOf(HWND hWnd) {
    wchar_t text[32] = {};
    GetWindowTextW(hWnd, text, 32);
    return text;
}

TEST(WindowProcedures, AReplacedProcedureSeesMessagesAndPassesThemOn) {
    const HWND hEdit = MakeEdit(L"");
    ASSERT_NE(hEdit, nullptr);
    const LONG_PTR classProc = GetWindowLongPtrW(hEdit, GWLP_WNDPROC);
    ASSERT_NE(classProc, 0);
#ifndef _WIN32
    // The layer's classes answer through DefWindowProcW; Windows' have procedures of their own.
    EXPECT_EQ(classProc, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
#endif
    t_seen.clear();
    t_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UpperCasingProc)));
    ASSERT_NE(t_previous, nullptr);
    SetWindowTextW(hEdit, L"pune");
    EXPECT_EQ(TextOf(hEdit), L"PUNE");
    EXPECT_EQ(t_seen.front(), WM_SETTEXT);

    // Put back, the class handles the messages alone again.
    SetWindowLongPtrW(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(t_previous));
    SetWindowTextW(hEdit, L"agra");
    EXPECT_EQ(TextOf(hEdit), L"agra");
    EXPECT_EQ(GetWindowLongPtrW(hEdit, GWLP_WNDPROC), classProc);
    DestroyWindow(hEdit);
}

TEST(WindowProcedures, OnlyTheWindowsThreadChangesThemAndDeadHandlesGiveZero) {
    const HWND hEdit = MakeEdit(L"");
    ASSERT_NE(hEdit, nullptr);
    EXPECT_EQ(SetWindowLongPtrW(hEdit, GWLP_USERDATA, 7), 0);
    LONG_PTR readByWorker = -1;
#ifndef _WIN32
    // The layer keeps the change to the window's thread; Windows lets the process's threads.
    LONG_PTR fromWorker = -1;
    std::thread worker([&] {
        fromWorker = SetWindowLongPtrW(hEdit, GWLP_USERDATA, 9);
        readByWorker = GetWindowLongPtrW(hEdit, GWLP_USERDATA);
    });
    worker.join();
    EXPECT_EQ(fromWorker, 0);
#else
    std::thread worker([&] { readByWorker = GetWindowLongPtrW(hEdit, GWLP_USERDATA); });
    worker.join();
#endif
    EXPECT_EQ(readByWorker, 7);
    EXPECT_EQ(GetWindowLongPtrW(hEdit, GWLP_USERDATA), 7);
#ifdef _WIN32
    // Wine gives the 32-bit style zero-extended: the bits are the same.
    EXPECT_EQ(static_cast<LONG>(GetWindowLongPtrW(hEdit, GWL_STYLE)),
              GetWindowLongW(hEdit, GWL_STYLE));
#else
    EXPECT_EQ(GetWindowLongPtrW(hEdit, GWL_STYLE),
              static_cast<LONG_PTR>(GetWindowLongW(hEdit, GWL_STYLE)));
#endif
    DestroyWindow(hEdit);
    EXPECT_EQ(GetWindowLongPtrW(hEdit, GWLP_USERDATA), 0);
    EXPECT_EQ(GetWindowLongPtrW(hEdit, GWLP_WNDPROC), 0);
    EXPECT_EQ(SetWindowLongPtrW(hEdit, GWLP_USERDATA, 1), 0);
}

// ---- Creation hooks ----------------------------------------------------------------------------

thread_local std::vector<std::string> t_hookLog;

// Whether a hook's call is of a window other than an edit box being made: Windows makes windows
// of its own too, such as a thread's input method window.
bool CreatesAnotherWindow(int nCode, LPARAM lParam) {
    if (nCode != HCBT_CREATEWND) {
        return false;
    }
    const LPCWSTR pszClass = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
    return reinterpret_cast<ULONG_PTR>(pszClass) > 0xFFFF &&
           std::wstring_view(pszClass) != std::wstring_view(WC_EDITW);
}

LRESULT OuterHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND && !CreatesAnotherWindow(nCode, lParam)) {
        const auto* cbt = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        t_hookLog.push_back("outer " + std::to_string(IsWindow(reinterpret_cast<HWND>(wParam))) +
                            " " + std::to_string(cbt->lpcs->cx));
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT InnerHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (!CreatesAnotherWindow(nCode, lParam)) {
        t_hookLog.push_back("inner " + std::to_string(nCode));
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST(CreationHooks, EachHookOfTheThreadHearsOfEachNewWindowNewestFirst) {
    t_hookLog.clear();
    const HHOOK hOuter = SetWindowsHookExW(WH_CBT, &OuterHook, nullptr, GetCurrentThreadId());
    const HHOOK hInner = SetWindowsHookExW(WH_CBT, &InnerHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hOuter, nullptr);
    ASSERT_NE(hInner, nullptr);
    EXPECT_NE(hOuter, hInner);
    const HWND hEdit = MakeEdit(L"");
    EXPECT_EQ(t_hookLog, (std::vector<std::string>{"inner 3", "outer 1 80"}));

    // Another thread's hooks (the layer's rule; Windows hooks the process's other threads) and
    // unknown kinds are refused; an unhooked hook hears no more.
#ifndef _WIN32
    HHOOK fromWorker = reinterpret_cast<HHOOK>(1);
    std::thread worker([&] {
        fromWorker = SetWindowsHookExW(WH_CBT, &OuterHook, nullptr, GetCurrentThreadId() + 1);
    });
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
#endif
    EXPECT_EQ(SetWindowsHookExW(WH_CBT + 1, &OuterHook, nullptr, GetCurrentThreadId()), nullptr);
    EXPECT_TRUE(UnhookWindowsHookEx(hInner));
    EXPECT_FALSE(UnhookWindowsHookEx(hInner));
    t_hookLog.clear();
    const HWND hSecond = MakeEdit(L"");
    EXPECT_EQ(t_hookLog, (std::vector<std::string>{"outer 1 80"}));
    EXPECT_TRUE(UnhookWindowsHookEx(hOuter));
    DestroyWindow(hEdit);
    DestroyWindow(hSecond);
}

// ---- Window objects ----------------------------------------------------------------------------

class CFirstMessageProbe : public CWnd {
public:
    std::vector<UINT> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { bWindowGoneAtPostNcDestroy = m_hWnd == nullptr; }

public:
    bool bWindowGoneAtPostNcDestroy = false;
};

TEST(WindowObjects, AreBoundThroughTheWindowsProcedureFromItsFirstMessage) {
    CFirstMessageProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, WC_EDITW, L"", WS_POPUP, CRect(0, 0, 80, 20), nullptr, 0));
    const HWND hWnd = probe.m_hWnd;
    // The first message of all reached the object: WM_SIZE of the creation in the layer,
    // WM_NCCREATE on Windows.
    ASSERT_FALSE(probe.messages.empty());
#ifdef _WIN32
    EXPECT_EQ(probe.messages.front(), WM_NCCREATE);
#else
    EXPECT_EQ(probe.messages.front(), WM_SIZE);
#endif
    EXPECT_EQ(GetWindowLongPtrW(hWnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&probe));
    EXPECT_NE(GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &probe);

    // Unbound, the window has its own procedure again and FromHandle gives a stand-in.
    EXPECT_EQ(probe.UnsubclassWindow(), hWnd);
#ifndef _WIN32
    // The layer's edit answers through DefWindowProcW.
    EXPECT_EQ(GetWindowLongPtrW(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
#endif
    EXPECT_EQ(GetWindowLongPtrW(hWnd, GWLP_USERDATA), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* pStandIn = CWnd::FromHandle(hWnd);
    ASSERT_NE(pStandIn, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pStandIn);
    EXPECT_EQ(pStandIn->m_hWnd, hWnd);

    // Bound again, the window's last message lets the object go before PostNcDestroy.
    ASSERT_TRUE(probe.SubclassWindow(hWnd));
    probe.messages.clear();
    EXPECT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(probe.messages.back(), WM_NCDESTROY);
    EXPECT_TRUE(probe.bWindowGoneAtPostNcDestroy);
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

} // namespace
