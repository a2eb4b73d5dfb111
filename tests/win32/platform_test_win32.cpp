// What Windows alone gives the class library: waits that answer messages sent from other
// threads, modal loops, the clipboard, what screen readers read of a control, and the dialogs'
// compiled resources.

#include "../WineTestSupport.h"
#include "platform/CString.h"
#include "platform/DialogTemplateEx.h"
#include "platform/Platform.h"
#include "platform/Resources.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <thread>
#include <tuple>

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

// The Windows build's dialogs come from DIALOGEX resources that the resource compiler made
// from the program's templates: each must say what the template says.
TEST(DialogResources, SayWhatTheTemplatesSay) {
    for (const DialogTemplate* pTemplate : ProgramDialogTemplates()) {
        const HRSRC hResource =
            ::FindResourceW(nullptr, MAKEINTRESOURCEW(pTemplate->nId), RT_DIALOG);
        ASSERT_NE(hResource, nullptr) << pTemplate->nId;
        const auto* pData =
            static_cast<const std::byte*>(::LockResource(::LoadResource(nullptr, hResource)));
        const auto compiled =
            ReadDialogTemplateEx(std::span(pData, ::SizeofResource(nullptr, hResource)));
        const auto built = ReadDialogTemplateEx(BuildDialogTemplateEx(*pTemplate));
        ASSERT_TRUE(compiled && built) << pTemplate->nId;
        EXPECT_EQ(compiled->style, built->style) << pTemplate->nId;
        EXPECT_EQ(compiled->exStyle, built->exStyle) << pTemplate->nId;
        EXPECT_EQ(compiled->caption, built->caption) << pTemplate->nId;
        EXPECT_EQ(compiled->fontFace, built->fontFace) << pTemplate->nId;
        EXPECT_EQ(compiled->pointSize, built->pointSize) << pTemplate->nId;
        EXPECT_EQ(std::tie(compiled->x, compiled->y, compiled->cx, compiled->cy),
                  std::tie(built->x, built->y, built->cx, built->cy));
        ASSERT_EQ(compiled->items.size(), built->items.size()) << pTemplate->nId;
        for (size_t i = 0; i < built->items.size(); ++i) {
            const DialogItemInfo& c = compiled->items[i];
            const DialogItemInfo& b = built->items[i];
            // The compiler gives the predefined classes by number, read back as their names.
            EXPECT_EQ(::lstrcmpiW(c.className.c_str(), b.className.c_str()), 0)
                << pTemplate->nId << " " << i;
            EXPECT_EQ(c.nId, b.nId) << pTemplate->nId << " " << i;
            EXPECT_EQ(c.text, b.text) << pTemplate->nId << " " << i;
            EXPECT_EQ(c.style, b.style) << pTemplate->nId << " " << i;
            EXPECT_EQ(c.exStyle, b.exStyle) << pTemplate->nId << " " << i;
            EXPECT_EQ(std::tie(c.x, c.y, c.cx, c.cy), std::tie(b.x, b.y, b.cx, b.cy));
        }
    }
}
