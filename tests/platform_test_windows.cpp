// Windows and messages, dialogs from templates, controls, timers.

#include "platform/Resources.h"
#include "WindowTestSupport.h"
#include "WineTestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#ifndef _WIN32
#include "platform/qt/Icon.h"
#include "platform/qt/WindowRecord.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#endif

namespace {

// The program's icon group, as the program loads it.
HICON ProgramIcon() {
    return LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(128));
}

// The extent of a text in a font, as GDI measures it.
SIZE TextExtent(HFONT hFont, const CString& text) {
    // Selects the font into a screen device context, measures, then puts the previous object back
    // before releasing the context, so the shared screen context is returned as it was found.
    const HDC hDC = ::GetDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return size;
}

// The middle of a part of a control's text, after the text before it on the same line.
POINT TextPoint(HWND hWnd, const CString& before, const CString& part) {
    // The result is in the control's client coordinates and assumes one line of text starting at x
    // 0. For example, if the text before measures 40 pixels and the part measures 30 by 16, the
    // point is (55, 8).
    const auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    const SIZE start = TextExtent(hFont, before);
    const SIZE extent = TextExtent(hFont, part);
    return {start.cx + extent.cx / 2, extent.cy / 2};
}

// A point at the left of a window, half way down.
POINT LeftMiddle(HWND hWnd, int x = 6) {
    // y is half the client height, so a 20-pixel-high control gives (6, 10) with the default x.
    CRect client;
    ::GetClientRect(hWnd, &client);
    return {x, client.Height() / 2};
}

// The top-level windows of this thread.
int TopLevelWindowCount() {
#ifdef _WIN32
    // The callback adds one to the count behind lParam for each window and returns TRUE so the
    // enumeration goes on to the next window.
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND, LPARAM lParam) -> BOOL {
            ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
#else
    // Counts the top-level widgets, which stand for this thread's top-level windows.
    return static_cast<int>(QApplication::topLevelWidgets().size());
#endif
}

// ---- Message maps ------------------------------------------------------------------------------

class CBaseProbe : public CWnd {
public:
    // Every handler appends one line here in the order it runs; the tests compare the whole
    // vector, so an extra or missing call fails them.
    std::vector<std::string> log;
    // Read by the derived WM_SETTEXT handler: true hands the message to Default, false answers
    // TRUE without it, so the text does not change.
    bool passSetText = true;

protected:
    // Logs the client size that WM_SIZE carries, then hands on to CWnd.
    void OnSize(UINT nType, int cx, int cy) {
        log.push_back("base WM_SIZE " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(nType, cx, cy);
    }
    // The results 1 and 2 tell the tests which of the base handlers answered.
    LRESULT OnApp(WPARAM, LPARAM) {
        log.push_back("base WM_APP");
        return 1;
    }
    LRESULT OnApp1(WPARAM, LPARAM) {
        log.push_back("base WM_APP+1");
        return 2;
    }
    // The tests compare the result of WM_QUERYDRAGICON with ProgramIcon(), so this handler must
    // return exactly that handle.
    HCURSOR OnQueryDragIcon() { return ProgramIcon(); }
    void OnDestroy() {
        log.push_back("base WM_DESTROY");
        CWnd::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseProbe, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_APP, &CBaseProbe::OnApp)
ON_MESSAGE(WM_APP + 1, &CBaseProbe::OnApp1)
ON_WM_QUERYDRAGICON()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class CDerivedProbe : public CBaseProbe {
protected:
    // Both of these are mapped to WM_APP; only the first entry may run, and its result 10 shows
    // which one did.
    LRESULT OnAppFirst(WPARAM, LPARAM) {
        log.push_back("derived first WM_APP");
        return 10;
    }
    LRESULT OnAppSecond(WPARAM, LPARAM) {
        log.push_back("derived second WM_APP");
        return 20;
    }
    // Logs every WM_SETTEXT whatever passSetText says; Default() runs the built-in handling of the
    // message now being handled.
    LRESULT OnSetText(WPARAM, LPARAM) {
        log.push_back("derived WM_SETTEXT");
        return passSetText ? Default() : TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

// WM_APP + 1 and WM_SIZE are not in this map, so for them the search goes on into CBaseProbe's
// map.
BEGIN_MESSAGE_MAP(CDerivedProbe, CBaseProbe)
ON_MESSAGE(WM_APP, &CDerivedProbe::OnAppFirst)
ON_MESSAGE(WM_APP, &CDerivedProbe::OnAppSecond)
ON_MESSAGE(WM_SETTEXT, &CDerivedProbe::OnSetText)
END_MESSAGE_MAP()

// A creation scope binds the first window made in it and no other; a scope inside it binds the
// first window made in that one, and once the inner scope ends the outer one still binds its own.
TEST(CreationScope, BindsTheFirstWindowOfEachScopeInTurn) {
    // Each call makes a new ownerless popup static window. None of them is a CWnd, so only a
    // creation scope can bind one to an object.
    const auto make = [] {
        return ::CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    };
    CWnd outer;
    CWnd inner;
    CWnd unused;
    HWND hInner = nullptr;
    HWND hOuter = nullptr;
    // Windows that must end up bound to no object; they are checked and then destroyed by handle.
    std::vector<HWND> unbound;
    {
        const CWndCreationScope outerScope(&outer);
        {
            const CWndCreationScope innerScope(&inner);
            // This is the first window in the inner scope, so it binds to inner. The next call is
            // the second window in the same scope and stays unbound.
            hInner = make();
            unbound.push_back(make());
        }
        // The inner scope has ended and made the outer scope current again. The outer scope has
        // not yet bound a window, so this one binds to outer.
        hOuter = make();
        unbound.push_back(make());
        // One in which no window is made leaves nothing to bind the next.
        { const CWndCreationScope idleScope(&unused); }
        unbound.push_back(make());
    }
    // Made after every scope has ended, so nothing binds it.
    unbound.push_back(make());
    // FromHandlePermanent finds only windows bound to an object, so it gives nullptr for every
    // unbound handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(hInner), &inner);
    EXPECT_EQ(CWnd::FromHandlePermanent(hOuter), &outer);
    for (const HWND hWnd : unbound) {
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
    EXPECT_EQ(unused.m_hWnd, nullptr);
    // The bound windows are destroyed through their objects; the unbound ones can only be
    // destroyed by handle.
    outer.DestroyWindow();
    inner.DestroyWindow();
    for (const HWND hWnd : unbound) {
        ::DestroyWindow(hWnd);
    }
}

class MessageMapTest : public ::testing::Test {
protected:
    // The probe starts with the text "before", which the WM_SETTEXT test reads back. The log is
    // cleared so that handlers run during creation do not count.
    void SetUp() override {
        ASSERT_TRUE(probe.Create(WC_STATICW, L"before", WS_POPUP, CRect(0, 0, 80, 20), nullptr, 0));
        probe.log.clear();
    }
    CDerivedProbe probe;
};

TEST_F(MessageMapTest, FirstMatchingEntryHandlesThenBaseMapsAreSearched) {
    struct Case {
        UINT message;
        LRESULT result;
        std::vector<std::string> log;
    };
    // Traced through the maps: WM_APP stops at the first derived entry (10). WM_APP + 1 is missing
    // from the derived map and found in the base one (2). WM_APP + 2 is in neither and gets 0 with
    // nothing logged. WM_QUERYDRAGICON reaches the base handler, which logs nothing.
    const Case cases[] = {
        {WM_APP, 10, {"derived first WM_APP"}},
        {WM_APP + 1, 2, {"base WM_APP+1"}},
        {WM_APP + 2, 0, {}}, // in no map: the class's built-in handling
        {WM_QUERYDRAGICON, reinterpret_cast<LRESULT>(ProgramIcon()), {}},
    };
    for (const Case& c : cases) {
        probe.log.clear();
        // SendMessage is called with wParam and lParam 0; streaming the message number names the
        // failing case.
        EXPECT_EQ(probe.SendMessage(c.message), c.result) << c.message;
        EXPECT_EQ(probe.log, c.log) << c.message;
    }
}

TEST_F(MessageMapTest, SizeReachesTheTypedHandlerWithTheClientSize) {
    // A plain popup has no frame, so its client size is the size passed here, and the handler logs
    // 120x30.
    probe.MoveWindow(0, 0, 120, 30);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"base WM_SIZE 120x30"}));
    probe.log.clear();
    // Only the position changes, so no WM_SIZE is logged.
    probe.MoveWindow(10, 10, 120, 30); // moved, same size
    EXPECT_TRUE(probe.log.empty());
}

TEST_F(MessageMapTest, DefaultRunsTheBuiltInHandlingOfTheCurrentMessage) {
    CString text;
    // The handler answers TRUE without Default, so the window keeps "before".
    probe.passSetText = false;
    probe.SetWindowText(L"swallowed");
    probe.GetWindowText(text);
    EXPECT_EQ(text, L"before");

    probe.passSetText = true;
    probe.SetWindowText(L"passed on");
    probe.GetWindowText(text);
    EXPECT_EQ(text, L"passed on");
    // One log line for each SetWindowText shows the handler ran both times, whether it passed the
    // message on or not.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"derived WM_SETTEXT", "derived WM_SETTEXT"}));
}

// Reference data for RecordingSubclass: log points at the probe's log so that subclass and window
// entries interleave in one vector, and passOn says whether WM_SIZE goes further down the chain.
struct Hook {
    std::vector<std::string>* log;
    const char* name;
    bool passOn;
};

// Only WM_SIZE is logged. When passOn is false it returns 0 without DefSubclassProc, so older
// subclasses and the window procedure never see that message. Every other message is always passed
// on.
LRESULT RecordingSubclass(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR dwRefData) {
    const auto* hook = reinterpret_cast<const Hook*>(dwRefData);
    if (message == WM_SIZE) {
        hook->log->push_back(hook->name);
        if (!hook->passOn) {
            return 0;
        }
    }
    return DefSubclassProc(hWnd, message, wParam, lParam);
}

TEST_F(MessageMapTest, SubclassesSeeMessagesBeforeTheWindowNewestFirst) {
    Hook kit{&probe.log, "kit", true};
    Hook outer{&probe.log, "outer", true};
    // "kit" is installed first with id 1 and "outer" second with id 2. The expected order "outer",
    // "kit", window shows the newest subclass runs first.
    ASSERT_TRUE(SetWindowSubclass(probe, &RecordingSubclass, 1, reinterpret_cast<DWORD_PTR>(&kit)));
    ASSERT_TRUE(
        SetWindowSubclass(probe, &RecordingSubclass, 2, reinterpret_cast<DWORD_PTR>(&outer)));
    probe.MoveWindow(0, 0, 60, 20);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"outer", "kit", "base WM_SIZE 60x20"}));

    // A subclass that keeps the message to itself: the window never hears of it.
    outer.passOn = false;
    probe.log.clear();
    probe.MoveWindow(0, 0, 70, 20);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"outer"}));

    // Removing is keyed by procedure and id: the first call removes "outer" and the second finds
    // nothing, so it returns FALSE.
    EXPECT_TRUE(RemoveWindowSubclass(probe, &RecordingSubclass, 2));
    EXPECT_FALSE(RemoveWindowSubclass(probe, &RecordingSubclass, 2));
    probe.log.clear();
    probe.MoveWindow(0, 0, 80, 20);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"kit", "base WM_SIZE 80x20"}));
}

TEST_F(MessageMapTest, BadHandlesAndArgumentsGiveZeroAndFalse) {
    // The handle is kept before DestroyWindow because destroying clears m_hWnd.
    const HWND dead = probe.m_hWnd;
    probe.DestroyWindow();
    // The log was cleared in SetUp, so WM_DESTROY is the only entry.
    EXPECT_EQ(probe.log, std::vector<std::string>{"base WM_DESTROY"});
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_EQ(SendMessageW(dead, WM_APP, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(dead, WM_APP, 0, 0));
    EXPECT_FALSE(DestroyWindow(dead));
    EXPECT_EQ(SendMessageW(nullptr, WM_APP, 0, 0), 0);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // A child window cannot be created under a parent handle whose window is gone.
    EXPECT_EQ(CreateWindowExW(0, WC_STATICW, L"", WS_CHILD, 0, 0, 10, 10, dead,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr),
              nullptr);
    RECT rect{};
    EXPECT_FALSE(GetClientRect(dead, &rect));
#ifdef _WIN32
    // Wine's SetWindowSubclass takes a handle without asking whether its window lives.
    if (!UnderWine()) {
        EXPECT_FALSE(SetWindowSubclass(dead, &RecordingSubclass, 1, 0));
    }
#else
    EXPECT_FALSE(SetWindowSubclass(dead, &RecordingSubclass, 1, 0));
#endif
    EXPECT_EQ(SetTimer(dead, 1, 10, nullptr), 0u);
    // The buffer is filled with 'x' so that a missing terminator would show: even a failed
    // GetWindowTextW must write L'\0' at the start.
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(GetWindowTextW(dead, buffer, 4), 0);
    EXPECT_EQ(buffer[0], L'\0');
}

TEST(WindowText, CopiesAreCutToTheBufferAndAlwaysTerminated) {
    CStatic label;
    ASSERT_TRUE(label.Create(L"Thane City", WS_POPUP, CRect(0, 0, 80, 20), nullptr));
    wchar_t buffer[6];
    // "Thane City" has 10 characters, but a 6-character buffer holds 5 plus the terminator, so 5
    // come back while the full length stays 10.
    EXPECT_EQ(GetWindowTextW(label, buffer, 6), 5);
    EXPECT_STREQ(buffer, L"Thane");
    EXPECT_EQ(GetWindowTextLengthW(label), 10);
    // A WM_GETTEXT with a buffer size of 0 copies nothing and returns 0.
    EXPECT_EQ(label.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
}

// ---- A page from its template ------------------------------------------------------------------

class TestPageFixture : public OpenTestPage {
protected:
    HWND Item(int nId) const { return ::GetDlgItem(page, nId); }
};

TEST_F(TestPageFixture, ControlsSitAtTheirTemplatePositionsInDialogUnits) {
    // Dialog units from the dialog font: x * average letter width / 4, y * height / 8.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, L"MS Shell Dlg"));
    const HDC hDC = ::GetDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hDC, static_cast<HFONT>(font));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(::GetTextMetricsW(hDC, &metrics));
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    // The letters are measured as 52 characters: the width divided by 26 and then halved with
    // rounding. For example, 312 pixels gives 312 / 26 = 12 and (12 + 1) / 2 = 6.
    const int baseX =
        (TextExtent(font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx / 26 + 1) / 2;
    const int baseY = metrics.tmHeight;
    // Both conversions round to the nearest pixel. With baseX 6, x 84 gives (504 + 2) / 4 = 126;
    // with baseY 13, y 7 gives (91 + 4) / 8 = 11.
    const auto toX = [&](int x) { return (x * baseX + 2) / 4; };
    const auto toY = [&](int y) { return (y * baseY + 4) / 8; };

    CRect client;
    page.GetClientRect(&client);
    EXPECT_EQ(client.Width(), toX(kTestPageTemplate.cx));
    EXPECT_EQ(client.Height(), toY(kTestPageTemplate.cy));

    for (const DialogItemTemplate& item : kTestPageItems) {
        // Items with id -1 are skipped because that id is not unique, so GetDlgItem could not find
        // one particular item.
        if (item.nId == -1) {
            continue;
        }
        const HWND hCtl = ::GetDlgItem(page, item.nId);
        ASSERT_NE(hCtl, nullptr) << item.nId;
        CRect rect;
        ::GetWindowRect(hCtl, &rect);
        // The screen rectangle is changed into the page's client coordinates, which are where the
        // template places its items.
        page.ScreenToClient(&rect);
        EXPECT_EQ(rect.left, toX(item.x)) << item.nId;
        EXPECT_EQ(rect.top, toY(item.y)) << item.nId;
        EXPECT_EQ(rect.Width(), toX(item.cx)) << item.nId;
        if (CString(item.className) != WC_COMBOBOXW) { // a combo box is as high as its open list
            EXPECT_EQ(rect.Height(), toY(item.cy)) << item.nId;
        }
        // A control must be visible exactly when its template item's notStyle leaves WS_VISIBLE
        // clear.
        EXPECT_EQ(IsWindowVisible(hCtl) != FALSE, (item.notStyle & WS_VISIBLE) == 0) << item.nId;
    }

    // Left 84, top 7, width 96, height 15 in dialog units. Adding the rounded size to the rounded
    // origin can differ by one pixel from rounding the far edge directly, so the two branches
    // expect different rectangles.
    CRect mapped(84, 7, 84 + 96, 7 + 15);
    page.MapDialogRect(&mapped);
#ifdef _WIN32
    // Windows maps each edge as a coordinate.
    EXPECT_EQ(mapped, CRect(toX(84), toY(7), toX(84 + 96), toY(7 + 15)));
#else
    // The layer maps the origin and the size, as a template's controls are placed.
    EXPECT_EQ(mapped, CRect(toX(84), toY(7), toX(84) + toX(96), toY(7) + toY(15)));
#endif
}

TEST_F(TestPageFixture, APageInsideAWindowIsAChildHiddenUntilShown) {
    // Made while its parent is hidden, it stays hidden when the parent shows.
    page.ShowWindow(SW_HIDE);
    CTestPage inner;
    ASSERT_TRUE(inner.Create(&page));
    page.ShowWindow(SW_SHOW);
    EXPECT_EQ(inner.GetParent(), &page);
    EXPECT_NE(inner.GetStyle() & WS_CHILD, 0u);
    EXPECT_FALSE(inner.IsWindowVisible());
    // MoveWindow takes coordinates in the parent's client area, so mapping the window rectangle
    // back gives exactly (10, 20) to (210, 120).
    inner.MoveWindow(10, 20, 200, 100);
    CRect rect;
    inner.GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 20, 210, 120));
    inner.ShowWindow(SW_SHOW);
    EXPECT_TRUE(inner.IsWindowVisible());
    // The parent takes its child pages along when it goes.
    page.DestroyWindow();
    EXPECT_EQ(inner.m_hWnd, nullptr);
    EXPECT_EQ(inner.m_list.m_hWnd, nullptr);
}

TEST_F(TestPageFixture, TheFirstTabStopHasTheFocusOnceThePageIsActive) {
    // Focus goes to the first tab stop only once the page is active. SetFocus returns the object
    // that had the focus before, which is the search edit.
    Activate(page);
    EXPECT_EQ(GetFocus(), page.m_search.m_hWnd);
    EXPECT_EQ(page.m_list.SetFocus(), &page.m_search);
    EXPECT_EQ(GetFocus(), page.m_list.m_hWnd);
}

TEST_F(TestPageFixture, DataExchangeBindsEachControlToItsMember) {
    EXPECT_EQ(page.m_search.m_hWnd, ::GetDlgItem(page, kEditId));
    EXPECT_EQ(page.m_list.m_hWnd, ::GetDlgItem(page, kListId));
    EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(page, kLinkId)), &page.m_link);
    EXPECT_EQ(page.m_search.GetParent(), &page);
    EXPECT_EQ(page.m_search.GetDlgCtrlID(), kEditId);
    EXPECT_EQ(page.GetCaption(), L"Test Page");
    // A control that is bound already cannot be bound again.
    CEdit second;
    // FALSE: the exchange is not saving and validating.
    CDataExchange exchange(&page, FALSE);
    // kEditId is already bound to m_search, so a second object cannot take it. The id 4242 on the
    // next call names no control at all, and both calls leave second unbound.
    DDX_Control(&exchange, kEditId, second);
    EXPECT_EQ(second.m_hWnd, nullptr);
    DDX_Control(&exchange, 4242, second);
    EXPECT_EQ(second.m_hWnd, nullptr);
}

TEST_F(TestPageFixture, UserInputReachesTheParentAsCommandsAndNotifications) {
    // The selection starts at item 0, so the arrow-down case moves it to 1 and the code case then
    // sets it to 2.
    page.m_combo.AddString(L"(All States)");
    page.m_combo.AddString(L"Goa");
    page.m_combo.AddString(L"Sikkim");
    page.m_combo.SetCurSel(0);
    const HWND hLink = Item(kLinkId);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> events;
        const char* notOnWindows = nullptr; // why Windows' own control answers otherwise
        const char* notUnderWine = nullptr; // why Wine's control answers otherwise
    };
    // The cases run in order on one page and share its state. The second "Pune" finds that text
    // already in the edit, the two clicks turn the check box on and then off, and the combo box
    // goes from 0 to 1 to 2.
    const Case cases[] = {
        {"typing into the edit",
         [&] {
             // With kShift the 'P' key gives "P", and the plain 'U' that follows gives a
             // lower-case letter, so the edit reports "P" and then "Pu".
             SendKey(Item(kEditId), 'P', kShift);
             SendKey(Item(kEditId), 'U');
         },
         {"EN_CHANGE P", "EN_CHANGE Pu"}},
        {"setting the edit's text",
         [&] { page.m_search.SetWindowText(L"Pune"); },
         {"EN_CHANGE Pune"}},
        {"setting the same text again",
         [&] { page.m_search.SetWindowText(L"Pune"); },
         {},
         "Windows' edit reports every WM_SETTEXT as a change"},
        {"clicking the check box twice",
         [&] {
             ClickAt(Item(kCheckId), LeftMiddle(Item(kCheckId)));
             ClickAt(Item(kCheckId), LeftMiddle(Item(kCheckId)));
         },
         {"BN_CLICKED 1", "BN_CLICKED 0"}},
        {"ticking the check box from code", [&] { page.m_check.SetCheck(BST_CHECKED); }, {}},
        {"arrow down in the combo box",
         [&] { SendKey(Item(kComboId), VK_DOWN); },
         {"CBN_SELCHANGE 1"}},
        {"selecting from code", [&] { page.m_combo.SetCurSel(2); }, {}},
        {"clicking the second link",
         [&] { ClickAt(hLink, TextPoint(hLink, L"Mail or ", L"About")); },
         {"NM_CLICK 1  "},
         nullptr,
         "Wine's SysLink numbers the second link 2"},
        {"clicking the first link",
         [&] { ClickAt(hLink, TextPoint(hLink, L"", L"Mail")); },
         {"NM_CLICK 0 mail mailto:team@example.org"}},
        {"clicking between the links",
         [&] { ClickAt(hLink, TextPoint(hLink, L"Mail", L" or ")); },
         {}},
        {"Enter on the link",
         [&] {
             ::SetFocus(hLink);
             SendKey(hLink, VK_RETURN);
         },
         {"NM_CLICK 0 mail mailto:team@example.org"}},
    };
    for (const Case& c : cases) {
        // Events are cleared before each case, so each expectation holds only that case's
        // notifications.
        page.events.clear();
        c.act();
#ifdef _WIN32
        // On Windows, a case marked as answered otherwise by Windows, or by Wine when running
        // under Wine, is skipped, and the reason is printed.
        if (c.notOnWindows != nullptr || (c.notUnderWine != nullptr && UnderWine())) {
            std::cout << "Not checked: " << c.name << ": "
                      << (c.notOnWindows != nullptr ? c.notOnWindows : c.notUnderWine) << "\n";
            continue;
        }
#endif
        EXPECT_EQ(page.events, c.events) << c.name;
    }
    // Checked after every case has run: the code selection left item 2 chosen, and item 1 still
    // holds "Goa".
    EXPECT_EQ(page.m_combo.GetCurSel(), 2);
    CString item;
    page.m_combo.GetLBText(1, item);
    EXPECT_EQ(item, L"Goa");
}

TEST_F(TestPageFixture, ComboBoxAndEditMessagesKeepToTheirRanges) {
    // The list is still empty, so index 0 does not exist.
    EXPECT_EQ(page.m_combo.SetCurSel(0), CB_ERR); // empty
    EXPECT_EQ(page.m_combo.AddString(L"A-B"), 0);
    EXPECT_NE(page.m_combo.SetItemData(0, 'A'), CB_ERR);
    EXPECT_EQ(page.m_combo.GetItemData(0), DWORD_PTR('A'));
    // Only index 0 exists, so indexes 3, 5 and 7 are all out of range and give CB_ERR.
    EXPECT_EQ(page.m_combo.SetItemData(3, 1), CB_ERR);
    EXPECT_EQ(page.m_combo.GetLBTextLen(5), CB_ERR);
    EXPECT_EQ(page.m_combo.DeleteString(7), CB_ERR);
    EXPECT_EQ(page.m_combo.SetCurSel(0), 0);
    // SetCurSel(-1) clears the selection and returns CB_ERR, after which no item is selected.
    EXPECT_EQ(page.m_combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(page.m_combo.GetCurSel(), CB_ERR);
    // An index of -1 appends, so the second string lands at index 1.
    EXPECT_EQ(page.m_combo.InsertString(-1, L"C-D"), 1);
    page.m_combo.ResetContent();
    EXPECT_EQ(page.m_combo.GetCount(), 0);

    page.m_search.SetLimitText(4);
    CString text;
#ifndef _WIN32
    // The layer cuts a longer text from code to the limit; Windows' edit limits typing alone.
    page.m_search.SetWindowText(L"Kolkata");
    page.m_search.GetWindowText(text);
    EXPECT_EQ(text, L"Kolk");
#endif
    page.m_search.SetWindowText(L"Kolk");
    // The text is already at the 4-character limit, so the typed key is refused and the text stays
    // "Kolk".
    SendKey(Item(kEditId), 'A');
    page.m_search.GetWindowText(text);
    EXPECT_EQ(text, L"Kolk");
    // SetSel(0, -1) selects all four characters; SetSel(-1, 0) then leaves no selection, only a
    // caret, so start equals end.
    page.m_search.SetSel(0, -1);
    int start = -1;
    int end = -1;
    page.m_search.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    page.m_search.SetSel(-1, 0);
    page.m_search.GetSel(start, end);
    EXPECT_EQ(start, end);
}

#ifndef _WIN32
// Qt's painting: the pixels that reached the widget.
bool HasPixel(const QImage& image, QColor colour) {
    // Scans every pixel and stops at the first match; an empty image gives false. rgb() is opaque,
    // so alpha is not compared.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(TestPageFixture, StaticTextPaintsInTheColourItsParentChose) {
    CFont large;
    // A large bold font over "MMMM" in 200 by 40 pixels makes sure many pixels carry the text
    // colour.
    large.Attach(CreateFontW(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    page.m_status.SetFont(&large);
    page.m_status.MoveWindow(0, 0, 200, 40);
    page.m_status.SetWindowText(L"MMMM");

    const QImage first = GetWindowWidget(Item(kStatusId))->grab().toImage();
    // The first grab expects the colour the page paints with before m_statusColour is changed.
    EXPECT_TRUE(HasPixel(first, QColor(94, 38, 5)));

    // Only the member changes here; the next grab repaints and must show the new colour, with none
    // of the old one left.
    page.m_statusColour = RGB(0, 128, 0);
    const QImage second = GetWindowWidget(Item(kStatusId))->grab().toImage();
    EXPECT_TRUE(HasPixel(second, QColor(0, 128, 0)));
    EXPECT_FALSE(HasPixel(second, QColor(94, 38, 5)));
}
#endif

TEST_F(TestPageFixture, HiddenControlShowsWhenAsked) {
    const HWND hidden = ::GetDlgItem(page, kHiddenId);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // ShowWindow returns the previous visibility, so it gives FALSE when showing the hidden
    // control and TRUE when hiding it again.
    EXPECT_FALSE(ShowWindow(hidden, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(hidden));
    EXPECT_TRUE(ShowWindow(hidden, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(hidden));
}

#ifndef _WIN32
// The layer's batch; Windows' EndDeferWindowPos tells each window its size as it moves it.
TEST_F(TestPageFixture, BatchedMovesAnnounceSizesOnlyOnceAllMoved) {
    // When either control hears of its new size, the other has moved already.
    struct Seen {
        HWND other;
        CRect otherRect;
    };
    // Each control records the other's rectangle: the edit records the status text, and the status
    // text records the edit.
    Seen editSaw{::GetDlgItem(page, kStatusId), {}};
    Seen statusSaw{::GetDlgItem(page, kEditId), {}};
    // The lambda captures nothing, so it converts to a plain SUBCLASSPROC. On WM_SIZE it changes
    // both corners of the other control's rectangle into parent client coordinates.
    const SUBCLASSPROC recordOther = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR dwRefData) -> LRESULT {
        if (message == WM_SIZE) {
            auto* seen = reinterpret_cast<Seen*>(dwRefData);
            ::GetWindowRect(seen->other, &seen->otherRect);
            ::ScreenToClient(::GetParent(hWnd), reinterpret_cast<POINT*>(&seen->otherRect.left));
            ::ScreenToClient(::GetParent(hWnd), reinterpret_cast<POINT*>(&seen->otherRect.right));
        }
        return DefSubclassProc(hWnd, message, wParam, lParam);
    };
    SetWindowSubclass(::GetDlgItem(page, kEditId), recordOther, 0,
                      reinterpret_cast<DWORD_PTR>(&editSaw));
    SetWindowSubclass(::GetDlgItem(page, kStatusId), recordOther, 0,
                      reinterpret_cast<DWORD_PTR>(&statusSaw));

    HDWP batch = BeginDeferWindowPos(3);
    batch =
        DeferWindowPos(batch, ::GetDlgItem(page, kEditId), nullptr, 10, 10, 150, 24, SWP_NOZORDER);
    // The middle entry uses a handle that names no window; the test expects the batch to survive
    // it and still move the two real controls.
    batch = DeferWindowPos(batch, reinterpret_cast<HWND>(&batch), nullptr, 0, 0, 1, 1, 0);
    batch = DeferWindowPos(batch, ::GetDlgItem(page, kStatusId), nullptr, 10, 40, 160, 20,
                           SWP_NOZORDER);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // When the edit got its size the status text was already at (10, 40) with size 160x20, giving
    // (10, 40, 170, 60). The status text in turn saw the edit at (10, 10, 160, 34).
    EXPECT_EQ(editSaw.otherRect, CRect(10, 40, 170, 60));
    EXPECT_EQ(statusSaw.otherRect, CRect(10, 10, 160, 34));
    EXPECT_FALSE(EndDeferWindowPos(nullptr));
}
#endif

TEST_F(TestPageFixture, DestroyingThePageReleasesEveryBoundControl) {
    // The handle is kept before destroying, because the member's m_hWnd is cleared.
    const HWND edit = page.m_search;
    page.DestroyWindow();
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(page.m_search.m_hWnd, nullptr);
    EXPECT_EQ(page.m_list.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(edit));
    // Calls on the released members are harmless.
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    EXPECT_EQ(page.m_list.InsertItem(0, L""), -1);
    page.m_status.SetWindowText(L"gone");
}

TEST(WindowObjects, DestroyTheirWindowWhenTheyGoFirst) {
    HWND hWnd;
    {
        // The page goes out of scope while its window still exists, and its destructor must
        // destroy that window along with its controls.
        CTestPage page;
        ASSERT_TRUE(page.Create(nullptr));
        hWnd = page.m_list;
        EXPECT_TRUE(IsWindow(hWnd));
    }
    EXPECT_FALSE(IsWindow(hWnd));
}

// A page that destroys itself from inside a control's notification.
class CSelfDestroyingPage : public CTestPage {
protected:
    // Destroys the whole page while the check box's BN_CLICKED is still being handled.
    void OnCheck() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDestroyingPage, CTestPage)
ON_BN_CLICKED(kCheckId, &CSelfDestroyingPage::OnCheck)
END_MESSAGE_MAP()

TEST(WindowObjects, WindowDestroyedInsideItsOwnControlsHandlerGoesSafely) {
    CSelfDestroyingPage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.ShowWindow(SW_SHOW);
    // After the click both the page and its check box must be unbound, even though the destroy
    // came from inside the control's own notification.
    ClickAt(page.m_check, LeftMiddle(page.m_check));
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(page.m_check.m_hWnd, nullptr);
    FlushDeferredDeletes();
}

// ---- Modal dialogs -----------------------------------------------------------------------------

constexpr int kModalEditId = 101;

// The OK button is the default push button, which is what lets Enter in the edit end the dialog
// with IDOK.
constexpr DialogItemTemplate kModalItems[] = {
    {WC_EDITW, kModalEditId, L"", 7, 7, 120, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_BUTTONW, IDOK, L"OK", 7, 28, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTONW, IDCANCEL, L"&Cancel", 64, 28, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// Sized 140 by 50 dialog units in 8-point MS Shell Dlg; DS_SETFONT makes the template's font
// apply.
constexpr DialogTemplate kModalTemplate{
    0,        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,        0,
    140,      50,
    L"Modal", L"MS Shell Dlg",
    8,        kModalItems};

class CModalProbe : public CDialog {
public:
    explicit CModalProbe(const DialogTemplate& dialogTemplate = kModalTemplate)
        : CDialog(dialogTemplate) {}

    std::function<void(CModalProbe&)> inInit; // runs inside OnInitDialog
    std::function<void(CModalProbe&)> inLoop; // runs once the modal loop runs
    CEdit m_edit;
    CString m_textAtOK;

    HWND Item(int nId) const { return ::GetDlgItem(m_hWnd, nId); }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kModalEditId, m_edit); }
    // WM_APP is posted rather than sent, so OnApp (and inLoop) runs only once the modal loop
    // dispatches messages, while inInit runs before the loop starts. Returning TRUE lets the
    // default focus be set.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        PostMessage(WM_APP);
        if (inInit) {
            inInit(*this);
        }
        return TRUE;
    }
    // Reads the edit before CDialog::OnOK ends the dialog and the control's window goes away.
    void OnOK() override {
        m_edit.GetWindowText(m_textAtOK);
        CDialog::OnOK();
    }
    LRESULT OnApp(WPARAM, LPARAM) {
        if (inLoop) {
            inLoop(*this);
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalProbe, CDialog)
ON_MESSAGE(WM_APP, &CModalProbe::OnApp)
END_MESSAGE_MAP()

TEST(ModalDialog, DoModalReturnsTheCodeTheDialogEndedWith) {
    struct Case {
        const char* name;
        std::function<void(CModalProbe&)> inInit;
        std::function<void(CModalProbe&)> inLoop;
        INT_PTR result;
    };
    // "EndDialog before the loop" fails if the posted WM_APP is ever dispatched. A dialog
    // destroyed without EndDialog returns -1.
    const Case cases[] = {
        {"Enter in the edit presses the default button", nullptr,
         [](CModalProbe& d) {
             SendKey(d.Item(kModalEditId), 'X');
             SendKey(d.Item(kModalEditId), VK_RETURN);
         },
         IDOK},
        {"Escape cancels", nullptr,
         [](CModalProbe& d) { SendKey(d.Item(kModalEditId), VK_ESCAPE); }, IDCANCEL},
        {"the Cancel button", nullptr,
         [](CModalProbe& d) {
             // The point (10, 7) lies inside the 50 by 14 unit Cancel button.
             ClickAt(d.Item(IDCANCEL), POINT{10, 7});
         },
         IDCANCEL},
        {"closing the window", nullptr, [](CModalProbe& d) { CloseFromFrame(d); }, IDCANCEL},
        {"EndDialog from a handler", nullptr, [](CModalProbe& d) { d.EndDialog(42); }, 42},
        {"EndDialog before the loop", [](CModalProbe& d) { d.EndDialog(7); },
         [](CModalProbe&) { ADD_FAILURE() << "the loop ran"; }, 7},
        {"destroyed without EndDialog", nullptr, [](CModalProbe& d) { d.DestroyWindow(); }, -1},
    };
    for (const Case& c : cases) {
        // A new dialog for each case; after DoModal both the dialog and its bound edit must be
        // unbound.
        CModalProbe dialog;
        dialog.inInit = c.inInit;
        dialog.inLoop = c.inLoop;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.name;
        EXPECT_EQ(dialog.m_edit.m_hWnd, nullptr) << c.name;
        FlushDeferredDeletes();
    }
}

TEST(ModalDialog, OkReadsTheControlsBeforeTheWindowGoes) {
    CModalProbe dialog;
    dialog.inLoop = [](CModalProbe& d) {
        d.m_edit.SetWindowText(L"Agra");
        SendKey(d.Item(kModalEditId), VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_textAtOK, L"Agra");
}

TEST(ModalDialog, NestedDialogsEndInnermostFirst) {
    std::vector<INT_PTR> results;
    CModalProbe outer;
    // The inner dialog's whole modal loop runs inside the outer one's WM_APP handler, so the inner
    // result 5 is pushed before the outer result 6.
    outer.inLoop = [&results](CModalProbe& d) {
        CModalProbe inner;
        inner.inLoop = [](CModalProbe& i) { i.EndDialog(5); };
        results.push_back(inner.DoModal());
        d.EndDialog(6);
    };
    results.push_back(outer.DoModal());
    EXPECT_EQ(results, (std::vector<INT_PTR>{5, 6}));
    FlushDeferredDeletes();
}

TEST(ModalDialog, ATemplateThatCannotBeBuiltGivesMinusOneAndLeavesNothing) {
    static constexpr DialogItemTemplate badItems[] = {
        {WC_EDITW, 1, L"", 7, 7, 50, 14, WS_BORDER},
        {L"NoSuchControl", 2, L"", 7, 28, 50, 14, 0},
    };
    static constexpr DialogTemplate badTemplate{0,      WS_POPUP | WS_CAPTION, 0, 0,       100, 50,
                                                L"Bad", L"MS Shell Dlg",       8, badItems};
    // Counting top-level windows before and after shows that a failed build leaves no window
    // behind.
    const int windowsBefore = TopLevelWindowCount();
    CModalProbe bad(badTemplate);
    EXPECT_EQ(bad.DoModal(), -1);
    // No resource has id 4242, so the dialog has no template; DoModal gives -1 and Create fails.
    CDialog unknown(4242);
    EXPECT_EQ(unknown.GetTemplate(), nullptr);
    EXPECT_EQ(unknown.DoModal(), -1);
    EXPECT_FALSE(unknown.Create(nullptr));
    FlushDeferredDeletes();
    EXPECT_EQ(TopLevelWindowCount(), windowsBefore);
}

// ---- Timers ------------------------------------------------------------------------------------

class CTimerProbe : public CWnd {
public:
    std::vector<UINT_PTR> ticks;
    // The number of ticks received so far from one timer id.
    int Count(UINT_PTR nIDEvent) const {
        return static_cast<int>(std::count(ticks.begin(), ticks.end(), nIDEvent));
    }
    // The id of the timer that kills itself on its third tick.
    UINT_PTR killAfterThird = 0;
    bool destroyOnTick = false;

protected:
    // Records the tick before anything else, so the third tick is counted when the handler decides
    // whether to kill the timer.
    void OnTimer(UINT_PTR nIDEvent) {
        ticks.push_back(nIDEvent);
        if (nIDEvent == killAfterThird && Count(nIDEvent) == 3) {
            EXPECT_TRUE(KillTimer(nIDEvent));
        }
        if (destroyOnTick) {
            DestroyWindow();
        }
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerProbe, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Timers, WmTimerComesThroughTheWindowProcedureUntilKillTimer) {
    CTimerProbe probe;
    ASSERT_TRUE(probe.Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    probe.killAfterThird = 7;
    EXPECT_EQ(probe.SetTimer(7, 10), 7u);
    // RunUntil gives true once the condition holds.
    ASSERT_TRUE(RunUntil([&] { return probe.Count(7) >= 3; }));
    // A slower timer ticking three times proves the fast one stopped.
    EXPECT_EQ(probe.SetTimer(8, 40), 8u);
    ASSERT_TRUE(RunUntil([&] { return probe.Count(8) >= 3; }));
    EXPECT_EQ(probe.Count(7), 3);
    // Timer 7 was killed inside its own handler, so killing it again fails, and id 99 was never
    // set.
    EXPECT_FALSE(probe.KillTimer(7));
    EXPECT_TRUE(probe.KillTimer(8));
    EXPECT_FALSE(probe.KillTimer(99));
#ifndef _WIN32
    EXPECT_EQ(probe.SetTimer(0, 10), 0u); // the layer's: Windows takes 0 as an id too
#endif
}

TEST(Timers, SettingAnExistingTimerRestartsItWithTheNewPeriod) {
    CTimerProbe probe;
    ASSERT_TRUE(probe.Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The second call replaces the 600000 ms period; without the restart no tick could arrive in a
    // test's lifetime.
    probe.SetTimer(3, 600000);
    probe.SetTimer(3, 10);
    EXPECT_TRUE(RunUntil([&] { return probe.Count(3) >= 2; }));
}

#ifndef _WIN32
// The layer's own timers over Qt's.
TEST(Timers, LongTimersArePreciseNotCoarse) {
    CTimerProbe probe;
    ASSERT_TRUE(probe.Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    probe.SetTimer(19198, 60000);
    // The layer's record of the window, which holds its Qt timers keyed by timer id.
    const auto record = afx_internal::Lookup(probe);
    ASSERT_TRUE(record && record->timers.contains(19198));
    const QTimer* timer = record->timers.at(19198);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(timer->interval(), 60000);
}
#endif

TEST(Timers, ADestroyedWindowHearsNoMoreTicks) {
    CTimerProbe doomed;
    CTimerProbe witness;
    ASSERT_TRUE(doomed.Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(witness.Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    doomed.destroyOnTick = true;
    doomed.SetTimer(1, 10);
    // The doomed window destroys itself on its first tick.
    ASSERT_TRUE(RunUntil([&] { return doomed.m_hWnd == nullptr; }));
    // Three ticks of the slower witness give time for stray ticks to reach the destroyed window;
    // it must have logged only one.
    witness.SetTimer(2, 40);
    ASSERT_TRUE(RunUntil([&] { return witness.Count(2) >= 3; }));
    EXPECT_EQ(doomed.ticks.size(), 1u);
    FlushDeferredDeletes();
}

// ---- Icons -------------------------------------------------------------------------------------

#ifdef _WIN32
// The sides of the images in an icon group resource, as its directory lists them.
std::vector<int> IconGroupSides(HINSTANCE hInstance, int nId) {
#pragma pack(push, 2)
    // Packed to 2 bytes so that each entry is 14 bytes and the directory 6 bytes, the sizes at
    // which the icon group resource lays them out.
    struct Entry {
        BYTE width; // 0 for 256
        BYTE height;
        BYTE colours;
        BYTE reserved;
        WORD planes;
        WORD bitCount;
        DWORD bytes;
        WORD id;
    };
    struct Directory {
        WORD reserved;
        WORD type;
        WORD count;
    };
#pragma pack(pop)
    const HRSRC hInfo = ::FindResourceW(hInstance, MAKEINTRESOURCEW(nId), RT_GROUP_ICON);
    // Each step is skipped when the one before failed, so a missing resource gives an empty list.
    const HGLOBAL hData = hInfo != nullptr ? ::LoadResource(hInstance, hInfo) : nullptr;
    const auto* bytes =
        static_cast<const BYTE*>(hData != nullptr ? ::LockResource(hData) : nullptr);
    std::vector<int> sides;
    if (bytes == nullptr) {
        return sides;
    }
    Directory directory{};
    std::memcpy(&directory, bytes, sizeof directory);
    for (WORD i = 0; i < directory.count; ++i) {
        Entry entry{};
        // Each entry is copied out rather than read in place, as the 14-byte stride can leave it
        // misaligned.
        std::memcpy(&entry, bytes + sizeof directory + i * sizeof entry, sizeof entry);
        sides.push_back(entry.width == 0 ? 256 : entry.width);
    }
    return sides;
}
#endif

TEST(Icons, TheProgramsIconGroupLoadsOnceWithEverySize) {
    const HICON icon = ProgramIcon();
    ASSERT_NE(icon, nullptr);
    // A second load must return the same handle as the first.
    EXPECT_EQ(ProgramIcon(), icon);
#ifdef _WIN32
    const std::vector<int> sides = IconGroupSides(AfxGetInstanceHandle(), 128);
    EXPECT_NE(std::find(sides.begin(), sides.end(), 16), sides.end());
    EXPECT_NE(std::find(sides.begin(), sides.end(), 256), sides.end());
#else
    // The layer's own reading: no module is the program's, and an icon is freed once.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(128)), icon);
    // The icon must carry both 16 and 256 pixel images, the same sizes the Windows branch finds in
    // the resource directory.
    const QList<QSize> sizes = icon->icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_TRUE(DestroyIcon(icon));
#endif
    // There is no icon 999, and destroying a null icon fails.
    EXPECT_EQ(LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(999)), nullptr);
    EXPECT_FALSE(DestroyIcon(nullptr));

    CStatic picture;
    ASSERT_TRUE(picture.Create(L"", WS_POPUP | SS_ICON, CRect(0, 0, 32, 32), nullptr));
    // SetIcon returns the previous icon: none at first, then the one just set.
    EXPECT_EQ(picture.SetIcon(icon), nullptr);
    EXPECT_EQ(picture.SetIcon(nullptr), icon);

    CModalProbe dialog;
    dialog.inLoop = [icon](CModalProbe& d) {
        // A top-level dialog starts with the program's icon on Windows; on Linux with none of
        // its own, the layer showing the program's.
        const HICON hBig = d.GetIcon(TRUE);
        const HICON hSmall = d.GetIcon(FALSE);
#ifdef _WIN32
        EXPECT_NE(hBig, nullptr);
#else
        EXPECT_EQ(hBig, nullptr);
#endif
        // SetIcon returns the icon it replaces, which must match what GetIcon reported for the big
        // and the small icon.
        EXPECT_EQ(d.SetIcon(icon, TRUE), hBig);
        EXPECT_EQ(d.SetIcon(icon, FALSE), hSmall);
        EXPECT_EQ(d.GetIcon(TRUE), icon);
        EXPECT_EQ(d.GetIcon(FALSE), icon);
#ifndef _WIN32
        EXPECT_FALSE(GetWindowWidget(d)->windowIcon().isNull());
#endif
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
