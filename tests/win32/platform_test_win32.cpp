// The loops and services Windows gives the class library: waits that answer messages sent
// from other threads, modal loops, the clipboard, and what screen readers read of a control.

#include "../WineTestSupport.h"
#include "platform/CString.h"
#include "platform/Platform.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The program's apartment, for all the cases, and a hidden static control on this thread.
class Win32Platform : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    static void TearDownTestSuite() { ::CoUninitialize(); }
    void SetUp() override {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"020", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd = nullptr;
};

TEST_F(Win32Platform, AWaitAnswersWhatAnotherThreadSends) {
    std::atomic<bool> answered{false};
    std::thread worker([&] {
        // Blocks until the waiting thread answers it.
        ::SendMessageW(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0712"));
        answered = true;
        WakeSentMessageWaiters();
    });
    EXPECT_TRUE(WaitHandlingSentMessages([&] { return answered.load(); }, 20s));
    worker.join();
    wchar_t text[8]{};
    ::GetWindowTextW(m_hWnd, text, 8);
    EXPECT_STREQ(text, L"0712");
    // Nothing to wait for: the wait gives up at its time.
    EXPECT_FALSE(WaitHandlingSentMessages([] { return false; }, 10ms));
}

// What the modal loop's timer saw of the owner, and the dialog it ends.
HWND g_hOwner = nullptr;
HWND g_hModal = nullptr;
bool g_ownerEnabledInLoop = true;

TEST_F(Win32Platform, AModalLoopEndsWhenToldAndGivesTheOwnerItsInputBack) {
    g_hOwner = m_hWnd;
    g_hModal = ::CreateWindowExW(0, L"STATIC", L"About", WS_POPUP, 0, 0, 50, 50, m_hWnd, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(g_hModal, nullptr);
    // Ended from inside the loop, as a dialog's button ends it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        g_ownerEnabledInLoop = ::IsWindowEnabled(g_hOwner) != FALSE;
        ExitModalLoop(g_hModal);
    });
    int after = 0;
    RunModalLoop(g_hModal, m_hWnd, [&] {
        ++after;
        EXPECT_TRUE(::IsWindowEnabled(g_hOwner)); // before the dialog goes
        ::DestroyWindow(g_hModal);
    });
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(g_ownerEnabledInLoop);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(::IsWindowEnabled(m_hWnd));
    EXPECT_FALSE(::IsWindow(g_hModal));
    // A dialog that is gone runs no loop: what follows it runs at once.
    RunModalLoop(g_hModal, m_hWnd, [&] { ++after; });
    EXPECT_EQ(after, 2);
}

TEST_F(Win32Platform, TextReachesTheClipboard) {
    ASSERT_TRUE(CopyTextToClipboard(CString(L"Pune\t020")));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(hData, nullptr);
    const auto* text = static_cast<const wchar_t*>(::GlobalLock(hData));
    EXPECT_STREQ(text, L"Pune\t020");
    ::GlobalUnlock(hData);
    ::CloseClipboard();
}

TEST_F(Win32Platform, AScreenReaderReadsTheNameGivenInsteadOfTheText) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine 8's accessibility property services are stubs (E_NOTIMPL)";
    }
    ASSERT_TRUE(SetWindowAccessibleName(m_hWnd, L"STD code"));
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                                       IID_IAccessible,
                                                       reinterpret_cast<void**>(&accessible))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_TRUE(SUCCEEDED(accessible->get_accName(self, &name)));
    EXPECT_STREQ(name, L"STD code");
    ::SysFreeString(name);
    accessible->Release();
    EXPECT_TRUE(SetWindowLiveSetting(m_hWnd, LiveSetting_Polite));
    EXPECT_FALSE(SetWindowLiveSetting(m_hWnd, 7));
}

} // namespace
