// Keys as messages (the hooks that see each key first, accelerator tables) and the order of a
// window's children, which the keyboard follows.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The keys among the messages a hook saw. (On Windows the hook sees every message retrieved,
// the characters that TranslateMessage posts among them.)
std::vector<MSG> Keystrokes(const std::vector<MSG>& messages) {
    std::vector<MSG> keys;
    for (const MSG& msg : messages) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
            msg.message == WM_SYSKEYUP) {
            keys.push_back(msg);
        }
    }
    return keys;
}

CString WindowText(HWND hWnd) {
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

// What the hook saw, and whether it takes the keys; a hook has no context but this.
struct HookRecord {
    std::vector<MSG> messages;
    bool bTake = false;
    HACCEL hAccel = nullptr;
    HWND hTarget = nullptr;
};
HookRecord* g_pRecord = nullptr;

LRESULT RecordingHook(int nCode, WPARAM wParam, LPARAM lParam) {
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pRecord != nullptr) {
        g_pRecord->messages.push_back(*pMsg);
        const bool bTranslated = g_pRecord->hAccel != nullptr &&
                                 TranslateAcceleratorW(g_pRecord->hTarget, g_pRecord->hAccel, pMsg);
        if (g_pRecord->bTake || bTranslated) {
            pMsg->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// The accelerator commands the window hears (1 in wParam's high word).
LRESULT RecordCommands(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                       DWORD_PTR dwRefData) {
    if (message == WM_COMMAND && HIWORD(wParam) == 1) {
        reinterpret_cast<std::vector<WORD>*>(dwRefData)->push_back(LOWORD(wParam));
    }
    return DefSubclassProc(hWnd, message, wParam, lParam);
}

class KeyHookTest : public OpenTestPage {
protected:
    void SetUp() override {
        OpenTestPage::SetUp();
        Activate(page);
        g_pRecord = &record;
        hHook = SetWindowsHookExW(WH_GETMESSAGE, &RecordingHook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hHook, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(UnhookWindowsHookEx(hHook));
        g_pRecord = nullptr;
        OpenTestPage::TearDown();
    }

    HookRecord record;
    HHOOK hHook = nullptr;
};

} // namespace

TEST_F(KeyHookTest, EachKeyReachesTheHookOnceAsItsWindowsMessageAndMayBeTaken) {
    SetFocus(page.m_search);
    const HWND hEdit = page.m_search;
    ASSERT_EQ(GetFocus(), hEdit);
    SendKeyToFocus('A');
    std::vector<MSG> keys = Keystrokes(record.messages);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, hEdit);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, WPARAM{'A'});
    EXPECT_EQ(keys[1].message, WM_KEYUP);
    EXPECT_NE(keys[1].lParam & (LPARAM{1} << 31), 0) << "a key going up says so";
    EXPECT_EQ(WindowText(hEdit), L"a");

    // A key the edit box leaves goes on to its parents; the hook still hears of it once.
    record.messages.clear();
    SendKeyToFocus(VK_F1 + 4);
    keys = Keystrokes(record.messages);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, WPARAM{VK_F1 + 4});

    // With Alt held a key is a system key.
    record.messages.clear();
    SendKeyToFocus('X', kAlt);
    keys = Keystrokes(record.messages);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);

    // A key the hook takes never reaches the window.
    record.bTake = true;
    SendKeyToFocus('B');
    EXPECT_EQ(WindowText(hEdit), L"a");
}

TEST_F(KeyHookTest, AcceleratorsTakeTheirKeyWithExactlyItsModifiers) {
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, VK_TAB, 11},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, 12},
        {FVIRTKEY | FCONTROL, VK_NEXT, 13},
        {FVIRTKEY, VK_F1 + 1, 14},
    };
    record.hAccel = CreateAcceleratorTableW(entries, static_cast<int>(std::size(entries)));
    ASSERT_NE(record.hAccel, nullptr);
    record.hTarget = page;
    std::vector<WORD> commands;
    ASSERT_TRUE(
        SetWindowSubclass(page, &RecordCommands, 0, reinterpret_cast<DWORD_PTR>(&commands)));
    struct Case {
        const char* name;
        UINT vk;
        unsigned modifiers;
        std::vector<WORD> expected;
    };
    const Case cases[] = {
        {"Ctrl+Tab", VK_TAB, kControl, {11}},
        {"Ctrl+Shift+Tab (Backtab on X11)", VK_TAB, kControl | kShift, {12}},
        {"Ctrl+PageDown", VK_NEXT, kControl, {13}},
        {"F2", VK_F1 + 1, kNoModifier, {14}},
        {"Tab alone", VK_TAB, kNoModifier, {}},
        {"Ctrl+Alt+Tab", VK_TAB, kControl | kAlt, {}},
        {"Shift+PageDown", VK_NEXT, kShift, {}},
        {"Ctrl+F2", VK_F1 + 1, kControl, {}},
    };
    for (const Case& c : cases) {
        commands.clear();
        SetFocus(page.m_search);
        SendKeyToFocus(c.vk, c.modifiers);
        EXPECT_EQ(commands, c.expected) << c.name;
    }
    EXPECT_TRUE(RemoveWindowSubclass(page, &RecordCommands, 0));
    EXPECT_TRUE(DestroyAcceleratorTable(record.hAccel));
}

TEST(Accelerators, TablesOfCharactersOrOfNothingAreRefused) {
#ifndef _WIN32
    // The layer's tables take virtual keys alone; Windows' take characters too.
    ACCEL character{FCONTROL, 'a', 1};
    EXPECT_EQ(CreateAcceleratorTableW(&character, 1), nullptr);
    EXPECT_EQ(CreateAcceleratorTableW(nullptr, 1), nullptr);
#endif
    ACCEL key{FVIRTKEY, VK_TAB, 1};
    EXPECT_EQ(CreateAcceleratorTableW(&key, 0), nullptr);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(TranslateAcceleratorW(nullptr, nullptr, &msg));
}

TEST(Hooks, OnlyKeyHooksOfTheCallingThreadAreSet) {
    EXPECT_EQ(SetWindowsHookExW(WH_GETMESSAGE, nullptr, nullptr, GetCurrentThreadId()), nullptr);
#ifndef _WIN32
    // The layer's hooks are its own thread's; Windows hooks the process's other threads too.
    EXPECT_EQ(SetWindowsHookExW(WH_GETMESSAGE, &RecordingHook, nullptr, GetCurrentThreadId() + 1),
              nullptr);
#endif
    EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
}

// ---- The children's order ------------------------------------------------------------------

namespace {

std::vector<int> ChildIds(HWND hParent) {
    std::vector<int> ids;
    for (HWND hChild = GetWindow(hParent, GW_CHILD); hChild != nullptr;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        ids.push_back(GetDlgCtrlID(hChild));
    }
    return ids;
}

class ChildOrderTest : public OpenTestPage {};

} // namespace

TEST_F(ChildOrderTest, ChildrenGoInTemplateOrderUntilOneIsPlacedAfterAnother) {
    const std::vector<int> templateOrder{-1,       kEditId,  kListId, kStatusId,
                                         kComboId, kCheckId, kLinkId, kHiddenId};
    EXPECT_EQ(ChildIds(page), templateOrder);
    const HWND hEdit = page.m_search;
    const HWND hCheck = page.m_check;
    EXPECT_EQ(GetWindow(hEdit, GW_HWNDPREV), GetWindow(page, GW_CHILD));
    EXPECT_EQ(GetDlgCtrlID(GetWindow(hEdit, GW_HWNDLAST)), kHiddenId);
    EXPECT_EQ(GetWindow(GetWindow(hEdit, GW_HWNDLAST), GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(hEdit, GW_CHILD), nullptr);

    // Left where it is without a z-order, or with a window that is not a sibling.
    SetWindowPos(hCheck, hEdit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(hCheck, page, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ChildIds(page), templateOrder);

    ASSERT_TRUE(SetWindowPos(hCheck, hEdit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(ChildIds(page), (std::vector<int>{-1, kEditId, kCheckId, kListId, kStatusId, kComboId,
                                                kLinkId, kHiddenId}));
    // The keyboard goes the new way too.
    Activate(page);
    SetFocus(hEdit);
    SendKeyToFocus(VK_TAB);
    EXPECT_EQ(GetFocus(), hCheck);
    SendKeyToFocus(VK_TAB);
    EXPECT_EQ(GetFocus(), page.m_list.m_hWnd);
}
