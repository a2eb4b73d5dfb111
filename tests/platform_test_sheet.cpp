// The property sheet and its tab control.

#include "platform/PropertySheet.h"
#include "WindowTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#ifndef _WIN32
#include "platform/qt/GdiObjects.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QWidget>
#endif

namespace {

// ---- Pages of our own --------------------------------------------------------------------------

constexpr int kPlaceEditId = 101;
// Each id is looked up with GetDlgItem on a page window. The list is the last tab stop of Places,
// so Tab from it has to leave the page for the sheet's buttons, and it is also where a plain
// PageDown would stay in the control.
constexpr int kPlaceListId = 102;
constexpr int kCodeEditId = 201;
constexpr int kVehicleEditId = 301;

constexpr DialogItemTemplate kPlaceItems[] = {
    {WC_EDITW, kPlaceEditId, L"", 7, 7, 100, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_LISTVIEWW, kPlaceListId, L"", 7, 28, 166, 60, WS_BORDER | WS_TABSTOP | LVS_REPORT},
};
// The label comes first but has id -1 and no WS_TABSTOP, so when Codes is made active the focus
// lands on kCodeEditId, as the first sheet test expects.
constexpr DialogItemTemplate kCodeItems[] = {
    {WC_STATICW, -1, L"Code:", 7, 9, 40, 8, SS_LEFT},
    {WC_EDITW, kCodeEditId, L"", 50, 7, 100, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
};
// A single edit box; the owned dialog in PageKeysMoveOnlyTheSheetTheyArePressedIn reuses these
// items.
constexpr DialogItemTemplate kVehicleItems[] = {
    {WC_EDITW, kVehicleEditId, L"", 7, 7, 80, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
};

// Each page is the largest one way only: the sheet must take the width of one and the height
// of another.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL | DS_SETFONT;
// In dialog units Places is 180 by 100, Codes 220 by 80 and Vehicles 150 by 130. The display area
// should therefore come to 220 by 130 units, Codes' width and Vehicles' height, as
// TheSheetFitsItsLargestPageWithTheButtonsBelow checks.
constexpr DialogTemplate kPlaceTemplate{0,         kPageStyle,      0, 0,          180, 100,
                                        L"Places", L"MS Shell Dlg", 8, kPlaceItems};
// A template's caption is both its tab's text and the prefix of every line its page writes to the
// log.
constexpr DialogTemplate kCodeTemplate{0,        kPageStyle,      0, 0,         220, 80,
                                       L"Codes", L"MS Shell Dlg", 8, kCodeItems};
constexpr DialogTemplate kVehicleTemplate{
    0, kPageStyle, 0, 0, 150, 130, L"Vehicles", L"MS Shell Dlg", 8, kVehicleItems};

using Log = std::vector<std::string>;

// Writes each page notification into a log shared by all pages, so a test can compare the exact
// order of events across pages. Whether a page lets the sheet move away from it is decided by
// m_bLetGo.
class CLoggingPage : public CPropertyPage {
public:
    // The log is held by reference and must outlive the page; SheetTest declares its log before
    // the pages for that reason.
    CLoggingPage(const DialogTemplate& dialogTemplate, Log& log)
        : CPropertyPage(dialogTemplate), m_log(log) {}

    // Logged once for each page window made, so "init" shows when the sheet first builds a page; a
    // later visit to the same page logs only "setactive".
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        Write("init");
        return TRUE;
    }
    // TRUE lets the activation go ahead.
    BOOL OnSetActive() override {
        Write("setactive");
        return TRUE;
    }
    // With m_bLetGo FALSE the page keeps the sheet on itself: no other page is asked, made or
    // shown, and OK goes no further.
    BOOL OnKillActive() override {
        Write("killactive");
        return m_bLetGo;
    }
    // Neither handler calls the base and the sheet still closes. At the end, only pages that have
    // windows hear "ok", in page order; a page never shown hears nothing.
    void OnOK() override { Write("ok"); }
    void OnCancel() override { Write("cancel"); }

    BOOL m_bLetGo = TRUE;

private:
    // Gives, for example, "Codes init" for the Codes template.
    void Write(const char* what) { m_log.push_back(Narrow(GetCaption()) + " " + what); }

    Log& m_log;
};

// ---- A sheet shaped like the program's main window ---------------------------------------------

// Enter runs its own handler; the tab control stretches with the window, and the page is made
// active again after every size change; PSCB_INITIALIZED comes back to it as WM_APP.
class CStretchingSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

    // Counts IDOK commands caught by this class's message map before the base sheet sees them.
    int m_nOkCommands = 0;
    // Handles that the sheet callback passed in lParam with WM_APP, in the order they came.
    std::vector<HWND> m_initializedFrom;

protected:
    // The base runs first so the tab control exists and has been placed. Its distance from each
    // client edge is then kept; for example, client 0,0,400,300 and tab 7,7,393,260 give margins
    // 7,7,7,40.
    BOOL OnInitDialog() override {
        const BOOL result = CPropertySheet::OnInitDialog();
        CRect client;
        CRect tab;
        GetClientRect(client);
        GetTabControl()->GetWindowRect(tab);
        ScreenToClient(tab);
        m_tabMargins =
            CRect(tab.left, tab.top, client.right - tab.right, client.bottom - tab.bottom);
        // Set only after the margins are known, so OnSize does nothing for the size changes made
        // while the sheet is being built.
        m_bLaidOut = true;
        return result;
    }
    // Reached through ON_WM_SIZE, not as a virtual override, so it must keep this exact signature
    // for the map entry.
    void OnSize(UINT nType, int cx, int cy) {
        CWnd::OnSize(nType, cx, cy);
        if (!m_bLaidOut) {
            return;
        }
        // Keeps the margins fixed: a client 150 pixels wider gives a tab control 150 pixels wider.
        GetTabControl()->MoveWindow(m_tabMargins.left, m_tabMargins.top,
                                    cx - m_tabMargins.left - m_tabMargins.right,
                                    cy - m_tabMargins.top - m_tabMargins.bottom);
        // Making the already active page active again places it over the new display area.
        // ThePageFollowsTheTabControlWhenMadeActiveAgain expects this to log no killactive or
        // setactive.
        if (CPropertyPage* pPage = GetActivePage()) {
            SetActivePage(pPage);
        }
    }
    // With IDOK taken here, Enter does not close the sheet and no page hears "ok";
    // EnterInAPageReachesTheSheetsOwnOkHandler depends on this.
    void OnCommandOK() { ++m_nOkCommands; }
    // lParam carries the sheet handle that the callback sends; the result is not used by the test.
    LRESULT OnInitialized(WPARAM, LPARAM lParam) {
        m_initializedFrom.push_back(reinterpret_cast<HWND>(lParam));
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    // False until OnInitDialog has measured the tab control, which keeps OnSize from using zero
    // margins.
    bool m_bLaidOut = false;
    CRect m_tabMargins;
};

// The entries are looked up before CPropertySheet's own map, which is how IDOK reaches OnCommandOK
// and not the sheet's closing handler.
BEGIN_MESSAGE_MAP(CStretchingSheet, CPropertySheet)
ON_WM_SIZE()
ON_COMMAND(IDOK, &CStretchingSheet::OnCommandOK)
ON_MESSAGE(WM_APP, &CStretchingSheet::OnInitialized)
END_MESSAGE_MAP()

// ---- Helpers -----------------------------------------------------------------------------------

CRect RectInParent(HWND hWnd) {
    // The window rect in screen coordinates is turned into the parent's client coordinates by
    // moving only the top-left corner and keeping the width and height.
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    POINT topLeft{rect.left, rect.top};
    ::ScreenToClient(::GetParent(hWnd), &topLeft);
    return CRect(topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height());
}

// TCM_ADJUSTRECT with FALSE shrinks a window rect to the display area in the same coordinates,
// here those of the sheet, so the result can be compared with a page's RectInParent.
CRect DisplayArea(HWND hTab) {
    CRect rect = RectInParent(hTab);
    ::SendMessageW(hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// MapDialogRect turns dialog units into pixels with the dialog's font. With cx and cy both 7,
// right and bottom give the sheet's margin in pixels across and down.
CRect DialogUnits(HWND hDlg, int cx, int cy) {
    CRect rect(0, 0, cx, cy);
    ::MapDialogRect(hDlg, rect);
    return rect;
}

// Gives the text of each tab in order; a control with no items gives an empty vector.
std::vector<std::string> TabTexts(HWND hTab) {
    std::vector<std::string> texts;
    const auto count = ::SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // 64 characters is enough for every caption used here; longer text would come back cut
        // short.
        wchar_t buffer[64];
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 64;
        // A failed TCM_GETITEMW is reported, but the loop goes on and pushes whatever the buffer
        // holds.
        EXPECT_TRUE(::SendMessageW(hTab, TCM_GETITEMW, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(&item)));
        texts.push_back(Narrow(CString(buffer)));
    }
    return texts;
}

// A click in the middle of the tab.
void ClickTab(HWND hTab, int nItem) {
    // TCM_GETITEMRECT gives the tab's rect in the tab control's client coordinates, the ones
    // ClickAt gets here together with hTab. ASSERT_TRUE returns early if the item does not exist.
    CRect rect;
    ASSERT_TRUE(::SendMessageW(hTab, TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                               reinterpret_cast<LPARAM>(&rect)));
    // For example, rect 2,2,60,22 gives the point 31,12.
    ClickAt(hTab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// Enter on the numeric keypad.
void PressKeypadEnter(HWND hWnd) {
#ifdef _WIN32
    // On Windows the keypad key also arrives as VK_RETURN.
    SendKey(hWnd, VK_RETURN);
#else
    // Qt tells the keypad key apart as Key_Enter, so this tests the layer's handling of that key,
    // not of Key_Return.
    PressKey(GetWindowWidget(hWnd), Qt::Key_Enter);
#endif
}

// Calls made from timers of a hidden window of its own: inside whatever loop runs then.
class CTimedCalls : public CWnd {
public:
    // A 1 by 1 popup that is never shown, made only so that it can own timers.
    CTimedCalls() { Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0); }

    // Ids start at 1 and only grow, so each call has its own timer and map entry even while an
    // earlier one is still waiting.
    void After(UINT nElapse, std::function<void()> call) {
        m_calls[++m_nLast] = std::move(call);
        SetTimer(m_nLast, nElapse);
    }

protected:
    // The timer is killed first so each call runs once. The call is moved out and its entry erased
    // before it runs, so a call that adds another through After does not change the map under the
    // iterator.
    void OnTimer(UINT_PTR nIDEvent) {
        KillTimer(nIDEvent);
        const auto it = m_calls.find(nIDEvent);
        if (it != m_calls.end()) {
            const std::function<void()> call = std::move(it->second);
            m_calls.erase(it);
            call();
        }
    }

    DECLARE_MESSAGE_MAP()

private:
    std::map<UINT_PTR, std::function<void()>> m_calls;
    UINT_PTR m_nLast = 0;
};

BEGIN_MESSAGE_MAP(CTimedCalls, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

// Runs the sheet modally with act() inside its loop. A sheet that act() leaves open ends with
// -2 after a long while, so that a fault fails the test instead of hanging it.
INT_PTR RunModal(CPropertySheet& sheet, const std::function<void()>& act) {
    // The first timer fires 1 ms later, from inside the modal loop of DoModal, so act() runs with
    // the sheet open and modal.
    CTimedCalls calls;
    calls.After(1, [&] {
        act();
        // The fallback is set only after act() returns, so the 10 second wait starts once the
        // test's own steps are done.
        calls.After(10000, [&sheet] { sheet.EndDialog(-2); });
    });
    return sheet.DoModal();
}

// Each test gets three fresh pages that write to the same log. Which of them exist as windows
// shows whether a sheet made a page or destroyed it.
class SheetTest : public ::testing::Test {
protected:
    void TearDown() override { FlushDeferredDeletes(); }

    // The order of AddPage gives the tab order and the page indexes 0, 1 and 2 used in every test.
    void AddPages(CPropertySheet& sheet) {
        sheet.AddPage(&places);
        sheet.AddPage(&codes);
        sheet.AddPage(&vehicles);
    }
    // Which page objects hold a window right now, in page order.
    std::vector<bool> PageWindows() const {
        return {places.m_hWnd != nullptr, codes.m_hWnd != nullptr, vehicles.m_hWnd != nullptr};
    }
    // Exactly one page shows: the active one, over the tab control's display area, above it.
    void ExpectShown(const CPropertySheet& sheet, int nPage) {
        // ASSERT returns early when no page is active, since the checks below need its window.
        ASSERT_NE(sheet.GetActivePage(), nullptr);
        EXPECT_EQ(sheet.GetActiveIndex(), nPage);
        EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), nPage);
        const CPropertyPage* pages[] = {&places, &codes, &vehicles};
        for (int i = 0; i < 3; ++i) {
            // IsWindowVisible gives a BOOL, so it is compared as != FALSE against the bool for the
            // expected page.
            EXPECT_EQ(pages[i]->IsWindowVisible() != FALSE, i == nPage) << i;
        }
        const HWND hPage = sheet.GetActivePage()->m_hWnd;
        const CRect display = DisplayArea(*sheet.GetTabControl());
        // The page must cover the tab control's display area exactly, in the sheet's client
        // coordinates.
        EXPECT_EQ(RectInParent(hPage), display);
#ifdef _WIN32
        // What a click there reaches: the tab control lets through what misses its tabs.
        POINT centre{(display.left + display.right) / 2, (display.top + display.bottom) / 2};
        ::ClientToScreen(sheet, &centre);
        // WindowFromPoint gives the topmost window at the point, which may be one of the page's
        // controls; hence the IsChild check as well.
        const HWND hTop = ::WindowFromPoint(centre);
        EXPECT_TRUE(hTop == hPage || ::IsChild(hPage, hTop)) << "the page is under the tabs";
#else
        const QWidget* page = GetWindowWidget(hPage);
        // childAt gives the deepest child widget at the point, measured in the sheet widget's
        // coordinates, the same ones the display area uses.
        const QWidget* top = GetWindowWidget(sheet)->childAt(ToQRect(display).center());
        EXPECT_TRUE(top == page || page->isAncestorOf(top)) << "the page is under the tabs";
#endif
    }

    // Declared before the pages so it is built before them and destroyed after them, because each
    // page keeps a reference to it.
    Log log;
    CLoggingPage places{kPlaceTemplate, log};
    CLoggingPage codes{kCodeTemplate, log};
    CLoggingPage vehicles{kVehicleTemplate, log};
};

// ---- The tab control ---------------------------------------------------------------------------

class CTabProbe : public CDialog {
public:
    // A dialog holding one tab control. It starts with no items, so each test inserts its own.
    CTabProbe() : CDialog(kTemplate) {}

    // Ties together the template item, DDX_Control and both ON_NOTIFY entries.
    static constexpr int kTabId = 500;
    Log events;
    // Read by OnChanging; TRUE makes the next change through the user's input be refused.
    bool refuse = false;
    // Bound to the template's control by DDX_Control when the dialog is created.
    CTabCtrl m_tab;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kTabId, m_tab); }
    // Logs the selection that is still in place while the change is being asked about. Putting
    // TRUE in *pResult vetoes the change.
    void OnChanging(NMHDR* pHeader, LRESULT* pResult) {
        events.push_back("changing from " + std::to_string(m_tab.GetCurSel()));
        EXPECT_EQ(pHeader->hwndFrom, m_tab.m_hWnd);
        *pResult = refuse ? TRUE : FALSE;
    }
    // Logs the selection once it has changed.
    void OnChange(NMHDR*, LRESULT*) {
        events.push_back("change to " + std::to_string(m_tab.GetCurSel()));
    }

    DECLARE_MESSAGE_MAP()

private:
    static constexpr DialogItemTemplate kItems[] = {
        {WC_TABCONTROLW, kTabId, L"", 7, 7, 200, 100, WS_TABSTOP},
    };
    // 214 by 114 units leaves a 7 unit margin around the 200 by 100 tab control.
    static constexpr DialogTemplate kTemplate{
        0, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 214, 114, L"Tabs", L"MS Shell Dlg", 8, kItems};
};

BEGIN_MESSAGE_MAP(CTabProbe, CDialog)
ON_NOTIFY(TCN_SELCHANGING, CTabProbe::kTabId, &CTabProbe::OnChanging)
ON_NOTIFY(TCN_SELCHANGE, CTabProbe::kTabId, &CTabProbe::OnChange)
END_MESSAGE_MAP()

TEST(TabControl, TheUsersChoiceIsAskedBeforeAndToldAfterTheProgramsIsNot) {
    CTabProbe probe;
    ASSERT_TRUE(probe.Create(nullptr));
    probe.ShowWindow(SW_SHOW);
    // No items, so nothing is selected.
    EXPECT_EQ(probe.m_tab.GetCurSel(), -1);
    for (const wchar_t* text : {L"STD", L"ISD", L"Vehicle"}) {
        probe.m_tab.InsertItem(probe.m_tab.GetItemCount(), text);
    }
    // The first item inserted becomes the selection.
    EXPECT_EQ(probe.m_tab.GetCurSel(), 0);
#ifndef _WIN32
    // The strip widget inside the tab control's widget, found so the test can check what is really
    // shown.
    QTabBar* bar = GetWindowWidget(probe.m_tab)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
#endif

    struct Case {
        const char* name;
        bool refuse;
        std::function<void()> act;
        Log events;
        int selected;
    };
    // The cases run in order on the same control, each starting from the selection the one before
    // left behind.
    const Case cases[] = {
        {"a click on another tab",
         false,
         [&] { ClickTab(probe.m_tab, 2); },
         {"changing from 0", "change to 2"},
         2},
        {"a click on the selected tab", false, [&] { ClickTab(probe.m_tab, 2); }, {}, 2},
        {"a refused click", true, [&] { ClickTab(probe.m_tab, 0); }, {"changing from 2"}, 2},
        {"the arrow key on the strip",
         false,
         [&] {
             // The dialog must be active and the tab control focused for the arrow key to reach
             // the strip; from tab 2, left gives 1.
             Activate(probe);
             probe.m_tab.SetFocus();
             SendKeyToFocus(VK_LEFT);
         },
         {"changing from 2", "change to 1"},
         1},
        {"the program's choice", false, [&] { EXPECT_EQ(probe.m_tab.SetCurSel(0), 1); }, {}, 0},
        {"a choice out of range", false, [&] { EXPECT_EQ(probe.m_tab.SetCurSel(3), -1); }, {}, 0},
    };
    // For the program's own SetCurSel, no events are expected: only changes from the user's input
    // are asked about and told.
    for (const Case& c : cases) {
        probe.events.clear();
        probe.refuse = c.refuse;
        c.act();
        EXPECT_EQ(probe.events, c.events) << c.name;
        EXPECT_EQ(probe.m_tab.GetCurSel(), c.selected) << c.name;
#ifndef _WIN32
        EXPECT_EQ(bar->currentIndex(), c.selected) << c.name; // the strip that Qt shows
#endif
    }
}

TEST(TabControl, ItemsAndTheDisplayArea) {
    CTabProbe probe;
    ASSERT_TRUE(probe.Create(nullptr));
    CTabCtrl& tab = probe.m_tab;
    const CRect window = RectInParent(tab);
    CRect emptyArea = window;
    tab.AdjustRect(FALSE, emptyArea);

    // In an empty control any index past the end appends, so the item goes to 0 and becomes
    // selected.
    EXPECT_EQ(tab.InsertItem(5, L"Second"), 0); // past the end appends
    // Inserting before the selected item moves it to index 1, and the selection goes along with
    // it.
    EXPECT_EQ(tab.InsertItem(0, L"First"), 0);
    // A negative index is refused with -1 and adds nothing.
    EXPECT_EQ(tab.InsertItem(-1, L"None"), -1);
    EXPECT_EQ(TabTexts(tab), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(tab.GetCurSel(), 1) << "the selected tab moves along when one goes before it";

    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // A buffer of 4 holds three characters and the terminator, so "Second" comes back as "Sec".
    wchar_t buffer[4];
    item.pszText = buffer;
    item.cchTextMax = 4;
    EXPECT_TRUE(tab.GetItem(1, &item));
    EXPECT_STREQ(buffer, L"Sec");
    // Index 2 is past the two items, so GetItem fails.
    EXPECT_FALSE(tab.GetItem(2, &item));

    // The display area lies inside the control, below the tabs, and TRUE gives the window back.
    CRect area = window;
    tab.AdjustRect(FALSE, area);
#ifndef _WIN32
    // The layer's strip; Windows' tab control has no row of tabs until it has a tab.
    EXPECT_EQ(area, emptyArea) << "the strip is as high with tabs as without";
#endif
    CRect tabRect;
    ASSERT_TRUE(tab.GetItemRect(0, tabRect));
    // tabRect is in the control's own coordinates, so it is compared with the display area's
    // offset from the control's top.
    EXPECT_GE(area.top - window.top, tabRect.bottom);
    EXPECT_GT(area.left, window.left);
    EXPECT_LT(area.right, window.right);
    EXPECT_LT(area.bottom, window.bottom);
    // TRUE turns a display area back into the window rect it came from, undoing the FALSE call
    // exactly.
    tab.AdjustRect(TRUE, area);
    EXPECT_EQ(area, window);

    // With every item gone, nothing is selected and no item rect can be read.
    EXPECT_TRUE(tab.DeleteAllItems());
    EXPECT_EQ(tab.GetItemCount(), 0);
    EXPECT_EQ(tab.GetCurSel(), -1);
    EXPECT_FALSE(tab.GetItemRect(0, tabRect));
}

// ---- The sheet ---------------------------------------------------------------------------------

TEST_F(SheetTest, TabsFollowTheOrderOfAddPageAndOnlyTheStartPageGetsAWindow) {
    // The third argument makes page 1 the start page, which GetActiveIndex reports before any
    // window exists, while GetActivePage stays null.
    CPropertySheet sheet(L"Lookup", nullptr, 1);
    AddPages(sheet);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(2), &vehicles);
    // An index past the last page gives null.
    EXPECT_EQ(sheet.GetPage(3), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetTabControl(), nullptr);

    // Create makes the sheet without a modal loop; the tab control exists only from here on.
    ASSERT_TRUE(sheet.Create());
    const HWND hTab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
    ASSERT_NE(hTab, nullptr);
    EXPECT_EQ(sheet.GetTabControl()->m_hWnd, hTab);
    EXPECT_EQ(GetParent(hTab), sheet.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(hTab), AFX_IDC_TAB_CONTROL);
    EXPECT_EQ(TabTexts(hTab), (std::vector<std::string>{"Places", "Codes", "Vehicles"}));
    CString caption;
    sheet.GetWindowText(caption);
    EXPECT_EQ(caption, L"Lookup");

    // Only the start page was made; the other two objects still have no windows.
    EXPECT_EQ(PageWindows(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log, (Log{"Codes init", "Codes setactive"}));
    ExpectShown(sheet, 1);
    EXPECT_EQ(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETCURRENTPAGEHWND)), codes.m_hWnd);
    // A frameless child, whatever its template says.
    EXPECT_EQ(codes.GetParent(), &sheet);
    // The template has WS_CAPTION, but the sheet keeps only WS_CHILD of the two bits.
    EXPECT_EQ(codes.GetStyle() & (WS_CHILD | WS_CAPTION), WS_CHILD);
#ifndef _WIN32
    // Not a top-level widget, so Qt shows no separate window for the page.
    EXPECT_FALSE(GetWindowWidget(codes)->isWindow());
#endif

    // The first control of the page has the focus when the sheet becomes active.
    Activate(sheet);
    // The focus skips the Codes label and lands on its edit box.
    EXPECT_EQ(GetFocus(), ::GetDlgItem(codes, kCodeEditId));
}

TEST_F(SheetTest, ChoosingATabShowsItsPageAndMakesEachPageOnce) {
    CPropertySheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    // Started on page 0 by default, so Places is the page first shown.
    const HWND hTab = *sheet.GetTabControl();
    log.clear();
    struct Case {
        const char* name;
        std::function<void()> act;
        Log log;
        int shown;
    };
    // The cases run in order on one sheet. Each page logs "init" only on its first visit: Vehicles
    // in the first case, Codes in the fifth.
    const Case cases[] = {
        {"a click on the third tab",
         [&] { ClickTab(hTab, 2); },
         {"Places killactive", "Vehicles init", "Vehicles setactive"},
         2},
        {"a click on the first tab",
         [&] { ClickTab(hTab, 0); },
         {"Vehicles killactive", "Places setactive"},
         0},
        {"a click on the shown tab", [&] { ClickTab(hTab, 0); }, {}, 0},
        {"PSM_SETCURSEL",
         [&] { EXPECT_TRUE(sheet.SendMessage(PSM_SETCURSEL, 2)); },
         {"Places killactive", "Vehicles setactive"},
         2},
        {"SetActivePage by object",
         [&] { EXPECT_TRUE(sheet.SetActivePage(&codes)); },
         {"Vehicles killactive", "Codes init", "Codes setactive"},
         1},
        {"SetActivePage of a page not in the sheet",
         [&] {
             // This page is never made, so it logs nothing and is destroyed with no window when
             // the lambda ends.
             CLoggingPage stranger(kPlaceTemplate, log);
             EXPECT_FALSE(sheet.SetActivePage(&stranger));
             // Index 3 is out of range for three pages.
             EXPECT_FALSE(sheet.SetActivePage(3));
         },
         {},
         1},
    };
    for (const Case& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(log, c.log) << c.name;
        ExpectShown(sheet, c.shown);
    }
    // By now every page has been shown once, so all three have windows.
    EXPECT_EQ(PageWindows(), (std::vector<bool>{true, true, true}));
}

TEST_F(SheetTest, APageThatRefusesToGoKeepsItsTab) {
    CPropertySheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    // Set after Create, so Places was already shown and made active before it began refusing.
    places.m_bLetGo = FALSE;
    log.clear();
    ClickTab(*sheet.GetTabControl(), 1);
    EXPECT_FALSE(sheet.SetActivePage(2));
    // The click and SetActivePage(2) each ask Places once, and both are refused.
    EXPECT_EQ(log, (Log{"Places killactive", "Places killactive"}));
    ExpectShown(sheet, 0);
    // The refused moves made no other page.
    EXPECT_EQ(PageWindows(), (std::vector<bool>{true, false, false}));
}

TEST_F(SheetTest, ControlTabAndControlPageKeysGoRoundTheTabs) {
    CPropertySheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    Activate(sheet);
    struct Case {
        const char* name;
        UINT vk;
        unsigned modifiers;
        int shown;
        int focusId;
    };
    // From page 0 in order: forward to 1 and 2, forward again wraps to 0, back from 0 wraps to 2,
    // then back to 1. Each time the focus goes to the page's first tab stop.
    const Case cases[] = {
        {"Ctrl+Tab", VK_TAB, kControl, 1, kCodeEditId},
        {"Ctrl+PageDown", VK_NEXT, kControl, 2, kVehicleEditId},
        {"Ctrl+Tab on the last", VK_TAB, kControl, 0, kPlaceEditId},
        {"Ctrl+Shift+Tab on the first", VK_TAB, kControl | kShift, 2, kVehicleEditId},
        {"Ctrl+PageUp", VK_PRIOR, kControl, 1, kCodeEditId},
    };
    for (const Case& c : cases) {
        SendKeyToFocus(c.vk, c.modifiers);
        ExpectShown(sheet, c.shown);
        EXPECT_EQ(GetFocus(), ::GetDlgItem(*sheet.GetActivePage(), c.focusId)) << c.name;
#ifndef _WIN32
        // A screen reader names the page the focus moved into, by the page's caption (Qt's
        // accessibility).
        const char* captions[] = {"Places", "Codes", "Vehicles"};
        // The focused widget's accessible parent is expected to be the page, with the PropertyPage
        // role and the caption as its name.
        const QAccessibleInterface* focused =
            QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        const QAccessibleInterface* page = focused->parent();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->role(), QAccessible::PropertyPage) << c.name;
        EXPECT_EQ(page->text(QAccessible::Name).toStdString(), captions[c.shown]) << c.name;
#endif
    }
    // Ctrl+Shift+Tab may come from Qt as Tab with Shift held rather than as Backtab.
#ifdef _WIN32
    SendKeyToFocus(VK_TAB, kControl | kShift);
#else
    // Sent to whichever widget has the focus, with both modifiers held, from page 1.
    PressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
#endif
    ExpectShown(sheet, 0);
    EXPECT_EQ(GetFocus(), ::GetDlgItem(places, kPlaceEditId));

    // The list would take PageDown for itself; with Ctrl the sheet sees it first.
    SetFocus(::GetDlgItem(places, kPlaceListId));
    // From page 0 with the list focused, Ctrl+PageDown goes to page 1.
    SendKeyToFocus(VK_NEXT, kControl);
    ExpectShown(sheet, 1);

    // Going through the tabs with the arrow keys keeps the focus on the tabs.
    const HWND hTab = *sheet.GetTabControl();
    SetFocus(hTab);
    // From page 1, right gives page 2 while the focus stays on the tab control.
    SendKeyToFocus(VK_RIGHT);
    ExpectShown(sheet, 2);
    EXPECT_EQ(GetFocus(), hTab);
}

TEST_F(SheetTest, PageKeysMoveOnlyTheSheetTheyArePressedIn) {
    CPropertySheet first(L"First");
    AddPages(first);
    ASSERT_TRUE(first.Create());
    Log otherLog;
    CLoggingPage otherCodes{kCodeTemplate, otherLog};
    CLoggingPage otherVehicles{kVehicleTemplate, otherLog};
    CPropertySheet second(L"Second");
    second.AddPage(&otherCodes);
    second.AddPage(&otherVehicles);
    ASSERT_TRUE(second.Create());

    // Each sheet listens for the keys; a key moves one page, in its own sheet.
    Activate(first);
    // Only the active sheet moves; the other stays on its page.
    SendKeyToFocus(VK_TAB, kControl);
    EXPECT_EQ(first.GetActiveIndex(), 1);
    EXPECT_EQ(second.GetActiveIndex(), 0);
    Activate(second);
    SendKeyToFocus(VK_TAB, kControl);
    EXPECT_EQ(first.GetActiveIndex(), 1);
    EXPECT_EQ(second.GetActiveIndex(), 1);

    // A dialog the sheet owns is a window of its own: the keys there leave the sheet alone.
    constexpr DialogTemplate kOwnedTemplate{0,        WS_POPUP | WS_CAPTION | DS_SETFONT,
                                            0,        0,
                                            120,      40,
                                            L"Owned", L"MS Shell Dlg",
                                            8,        kVehicleItems};
    // Owned by the first sheet but made from its own template, with the same edit id as Vehicles.
    CDialog owned(kOwnedTemplate, &first);
    ASSERT_TRUE(owned.Create(&first));
    owned.ShowWindow(SW_SHOW);
    Activate(owned);
    SetFocus(::GetDlgItem(owned, kVehicleEditId));
    SendKeyToFocus(VK_TAB, kControl);
    // The owned dialog is active, so the first sheet stays on page 1.
    EXPECT_EQ(first.GetActiveIndex(), 1);
    owned.DestroyWindow();

    // Gone, a sheet hears no more keys; the other still does.
    second.DestroyWindow();
    // With the second sheet gone, the first goes from 1 to 2.
    Activate(first);
    SendKeyToFocus(VK_TAB, kControl);
    EXPECT_EQ(first.GetActiveIndex(), 2);
    first.DestroyWindow();
}

TEST_F(SheetTest, TabGoesFromTheTabsIntoThePageThenToTheButtons) {
    CPropertySheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    Activate(sheet);
    const HWND hTab = *sheet.GetTabControl();
    // Page 2 is made by SetActivePage here, and page 0 was made by Create; both must take part in
    // the tab order between the tabs and the buttons.
    for (int nPage : {2, 0}) { // a page made later, and the first one
        sheet.SetActivePage(nPage);
        const HWND hPage = *sheet.GetActivePage();
        SetFocus(hTab);
        SendKeyToFocus(VK_TAB);
        // Tab from the tab control must go to a control whose parent is the shown page.
        EXPECT_EQ(GetParent(GetFocus()), hPage) << nPage;
        SendKeyToFocus(VK_TAB, kShift);
        EXPECT_EQ(GetFocus(), hTab) << nPage;
    }
    // Page 0 is active after the loop, and its list is the page's last tab stop.
    SetFocus(::GetDlgItem(places, kPlaceListId));
    SendKeyToFocus(VK_TAB);
    EXPECT_EQ(GetFocus(), ::GetDlgItem(sheet, IDOK));
    sheet.DestroyWindow();
}

TEST_F(SheetTest, TheSheetFitsItsLargestPageWithTheButtonsBelow) {
    struct Case {
        DWORD flags;
        std::vector<int> buttons;
        // FALSE: the row keeps the buttons' room, as the first case has it, without them.
        BOOL standardButtons = TRUE;
    };
    // The cases are sheets with standard buttons and PSH_DEFAULT, Help added, Apply removed, and
    // no standard buttons at all.
    const Case cases[] = {
        {PSH_DEFAULT, {IDOK, IDCANCEL, ID_APPLY_NOW}},
        {PSH_HASHELP, {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}},
        {PSH_NOAPPLYNOW, {IDOK, IDCANCEL}},
        {PSH_DEFAULT, {}, FALSE},
    };
    // Taken from the first case, whose buttons are OK, Cancel and Apply.
    std::optional<CRect> firstClient;
    for (const Case& c : cases) {
        CPropertySheet sheet(L"Lookup");
        AddPages(sheet);
        sheet.m_psh.dwFlags |= c.flags;
        sheet.m_bStandardButtons = c.standardButtons;
        ASSERT_TRUE(sheet.Create());
        // 7 units converted to pixels; margin.right is that width across and margin.bottom that
        // height down.
        const CRect margin = DialogUnits(sheet, 7, 7);
        CRect client;
        sheet.GetClientRect(client);
        if (!firstClient) {
            firstClient = client;
        }
        // Without the standard buttons the client area matches the first case's, and the page
        // still shows correctly.
        if (!c.standardButtons) {
            EXPECT_EQ(client, *firstClient);
            ExpectShown(sheet, 0);
        }

        const CRect tab = RectInParent(*sheet.GetTabControl());
        EXPECT_EQ(tab.left, margin.right);
        EXPECT_EQ(tab.top, margin.bottom);
        EXPECT_EQ(client.right - tab.right, margin.right);
        const CRect display = DisplayArea(*sheet.GetTabControl());
        // The display area takes the widest page (Codes, 220) and the tallest (Vehicles, 130), not
        // the size of a single page.
        EXPECT_EQ(display.Width(), DialogUnits(sheet, 220, 0).Width()) << c.flags;
        EXPECT_EQ(display.Height(), DialogUnits(sheet, 0, 130).Height()) << c.flags;

        // In a row at the bottom right, in the order given, the last at the margins.
        LONG right = client.right - margin.right;
        // Walks from the last button leftwards. Each must sit on the bottom margin, below the tab
        // control, and end left of the one after it; the last ends within the right margin.
        for (auto it = c.buttons.rbegin(); it != c.buttons.rend(); ++it) {
            const HWND hButton = ::GetDlgItem(sheet, *it);
            ASSERT_NE(hButton, nullptr) << *it;
            const CRect rect = RectInParent(hButton);
            EXPECT_EQ(rect.bottom, client.bottom - margin.bottom) << *it;
            EXPECT_GT(rect.top, tab.bottom) << *it;
            EXPECT_LE(rect.right, right) << *it;
            right = rect.left;
        }
        EXPECT_FALSE(IsWindowEnabled(::GetDlgItem(sheet, ID_APPLY_NOW)));

        // DestroyWindow succeeds exactly for the buttons that exist, and none of the four is left
        // afterwards. A missing one gives a null handle and a failed DestroyWindow.
        for (int nId : {IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW}) {
            const bool exists =
                std::find(c.buttons.begin(), c.buttons.end(), nId) != c.buttons.end();
            EXPECT_EQ(DestroyWindow(::GetDlgItem(sheet, nId)) != FALSE, exists) << nId;
            EXPECT_EQ(::GetDlgItem(sheet, nId), nullptr) << nId;
        }
        FlushDeferredDeletes();
    }
}

TEST_F(SheetTest, StyleBitsAddedBeforeCreationEndUpOnTheWindow) {
    struct Case {
        const char* name;
        PFNPROPSHEETCALLBACK callback;
        // 0 means ModifyStyle adds nothing.
        DWORD added; // after creation, as a sheet's OnInitDialog may
        bool resizable;
        bool boxes;
        DWORD exStyle;
    };
    const Case cases[] = {
        {"no callback", nullptr, 0, false, false, 0},
        {"a sizing border",
         [](HWND hWnd, UINT message, LPARAM lParam) -> int {
             // PSCB_PRECREATE comes before any window exists, with the DLGTEMPLATE the sheet will
             // be built from in lParam; bits set there end up on the window.
             if (message == PSCB_PRECREATE) {
                 EXPECT_EQ(hWnd, nullptr);
                 auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(lParam);
                 EXPECT_EQ(pTemplate->style & WS_CAPTION, WS_CAPTION);
                 pTemplate->style |= WS_THICKFRAME;
                 pTemplate->dwExtendedStyle |= WS_EX_CLIENTEDGE;
             }
             return 0;
         },
         0, true, false, WS_EX_CLIENTEDGE},
        {"the main window's bits, boxes after creation",
         [](HWND, UINT message, LPARAM lParam) -> int {
             if (message == PSCB_PRECREATE) {
                 reinterpret_cast<DLGTEMPLATE*>(lParam)->style |= 0x90CC0044;
             }
             return 0;
         },
         WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, true, 0},
        {"boxes before creation",
         [](HWND, UINT message, LPARAM lParam) -> int {
             if (message == PSCB_PRECREATE) {
                 reinterpret_cast<DLGTEMPLATE*>(lParam)->style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
             }
             return 0;
         },
         0, false, true, 0},
    };
    // Each case builds its own sheet and destroys it before the next one starts.
    for (const Case& c : cases) {
        CPropertySheet sheet(L"Lookup");
        AddPages(sheet);
        if (c.callback != nullptr) {
            sheet.m_psh.dwFlags |= PSH_USECALLBACK;
            sheet.m_psh.pfnCallback = c.callback;
        }
        ASSERT_TRUE(sheet.Create()) << c.name;
        // Added after creation, as a sheet's own OnInitDialog could.
        sheet.ModifyStyle(0, c.added);
        EXPECT_EQ((sheet.GetStyle() & WS_THICKFRAME) != 0, c.resizable) << c.name;
        EXPECT_EQ((sheet.GetStyle() & WS_MINIMIZEBOX) != 0, c.boxes) << c.name;
        EXPECT_EQ((sheet.GetStyle() & WS_MAXIMIZEBOX) != 0, c.boxes) << c.name;
#ifndef _WIN32
        // What the layer asks of Qt's window for them.
        const Qt::WindowFlags flags = GetWindowWidget(sheet)->windowFlags();
        // In the layer a sheet without WS_THICKFRAME asks Qt for a fixed-size dialog.
        EXPECT_EQ(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint), c.resizable) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.boxes) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.boxes) << c.name;
#endif
#ifdef _WIN32
        // Windows adds the bits of the dialog frame and of a parent of controls itself.
        EXPECT_EQ(sheet.GetExStyle() & WS_EX_CLIENTEDGE, c.exStyle) << c.name;
#else
        EXPECT_EQ(sheet.GetExStyle(), c.exStyle) << c.name;
#endif
        // Create also shows the sheet and activates page 0.
        EXPECT_TRUE(sheet.IsWindowVisible()) << c.name;
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << c.name;
        sheet.DestroyWindow();
        FlushDeferredDeletes();
    }
}

TEST_F(SheetTest, TheCallbackHearsOfTheFinishedSheet) {
    CStretchingSheet sheet(L"Lookup");
    AddPages(sheet);
    sheet.m_psh.dwFlags |= PSH_USECALLBACK;
    // A lambda with no captures converts to the plain callback pointer the header needs.
    sheet.m_psh.pfnCallback = [](HWND hWnd, UINT message, LPARAM) -> int {
        // The first page is there already.
        if (message == PSCB_INITIALIZED && SendMessageW(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) {
            // Reaches CStretchingSheet::OnInitialized through ON_MESSAGE; sent only once the
            // current page exists.
            SendMessageW(hWnd, WM_APP, 0, reinterpret_cast<LPARAM>(hWnd));
        }
        return 0;
    };
    ASSERT_TRUE(sheet.Create());
    // Exactly one entry, equal to the sheet's own handle: the callback was called once for the
    // finished sheet.
    EXPECT_EQ(sheet.m_initializedFrom, std::vector<HWND>{sheet.m_hWnd});
}

TEST_F(SheetTest, EnterInAPageReachesTheSheetsOwnOkHandler) {
    CStretchingSheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    Activate(sheet);
    // First Enter: from the Places edit box with the standard buttons in place.
    SendKey(::GetDlgItem(places, kPlaceEditId), VK_RETURN);
    EXPECT_EQ(sheet.m_nOkCommands, 1);
    // Without the standard buttons, and with the focus on the tabs, all the same.
    for (int nId : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        // Removes the standard buttons so that the IDOK command cannot come from a default button.
        DestroyWindow(::GetDlgItem(sheet, nId));
    }
    ClickTab(*sheet.GetTabControl(), 1);
    // Second Enter: from Codes, shown by the tab click, with the keypad key.
    PressKeypadEnter(::GetDlgItem(codes, kCodeEditId));
    sheet.GetTabControl()->SetFocus();
    // Third Enter: with the focus on the tabs, which brings the count to 3.
    SendKeyToFocus(VK_RETURN);
    EXPECT_EQ(sheet.m_nOkCommands, 3);
    EXPECT_TRUE(sheet.IsWindowVisible());
    ExpectShown(sheet, 1);
    // OnCommandOK took every Enter, so no page heard "ok".
    EXPECT_EQ(std::count(log.begin(), log.end(), "Places ok"), 0);
    sheet.DestroyWindow();
}

TEST_F(SheetTest, DoModalEndsWithHowTheSheetWasClosed) {
    struct Case {
        const char* name;
        std::function<void(CPropertySheet&)> act;
        INT_PTR result;
        Log ending; // what the pages heard at the end
    };
    const Case cases[] = {
        {"Enter in a page's edit box",
         [](CPropertySheet& s) {
             // Enter asks the shown page to let go and then tells it "ok".
             SendKey(::GetDlgItem(*s.GetActivePage(), kPlaceEditId), VK_RETURN);
         },
         IDOK,
         {"Places killactive", "Places ok"}},
        {"the OK button after a second page was shown",
         [this](CPropertySheet& s) {
             // Makes Vehicles; the log is cleared afterwards so only the closing lines stay. Codes
             // is never made and hears nothing.
             s.SetActivePage(2);
             log.clear();
             // A point 5 pixels in from the button's corner.
             ClickAt(::GetDlgItem(s, IDOK), POINT{5, 5});
         },
         IDOK,
         {"Vehicles killactive", "Places ok", "Vehicles ok"}},
        {"Escape",
         [](CPropertySheet& s) {
             // Escape tells the page "cancel" without asking it to let go first.
             SendKey(::GetDlgItem(*s.GetActivePage(), kPlaceEditId), VK_ESCAPE);
         },
         IDCANCEL,
         {"Places cancel"}},
        {"WM_CLOSE",
         [](CPropertySheet& s) { s.SendMessage(WM_CLOSE); },
         IDCANCEL,
         {"Places cancel"}},
        {"the close box",
         [](CPropertySheet& s) { CloseFromFrame(s); },
         IDCANCEL,
         {"Places cancel"}},
        {"the Cancel button",
         [](CPropertySheet& s) {
             ClickAt(::GetDlgItem(s, IDCANCEL), POINT{5, 5});
         },
         IDCANCEL,
         {"Places cancel"}},
        {"EndDialog", [](CPropertySheet& s) { s.EndDialog(42); }, 42, {}},
    };
    // Each case runs a fresh modal sheet. The log is cleared inside act(), so the opening init and
    // setactive lines are not counted.
    for (const Case& c : cases) {
        CPropertySheet sheet(L"Lookup");
        AddPages(sheet);
        EXPECT_EQ(RunModal(sheet,
                           [&] {
                               log.clear();
                               c.act(sheet);
                           }),
                  c.result)
            << c.name;
        EXPECT_EQ(log, c.ending) << c.name;
        EXPECT_EQ(sheet.m_hWnd, nullptr) << c.name;
        // Once DoModal returns, neither the sheet nor any page has a window left.
        EXPECT_EQ(PageWindows(), (std::vector<bool>{false, false, false})) << c.name;
        FlushDeferredDeletes();
    }
}

TEST_F(SheetTest, OkWaitsForTheShownPageToLetGo) {
    CPropertySheet sheet(L"Lookup");
    AddPages(sheet);
    const INT_PTR result = RunModal(sheet, [&] {
        places.m_bLetGo = FALSE;
        // Refused by Places, Enter leaves the sheet open, so the Escape that follows ends it.
        SendKey(::GetDlgItem(places, kPlaceEditId), VK_RETURN);
        SendKey(::GetDlgItem(places, kPlaceEditId), VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The log is not cleared here, so the lines from opening come first.
    EXPECT_EQ(log, (Log{"Places init", "Places setactive", "Places killactive", "Places cancel"}));
}

TEST_F(SheetTest, ThePageFollowsTheTabControlWhenMadeActiveAgain) {
    CStretchingSheet sheet(L"Lookup");
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    CRect window;
    sheet.GetWindowRect(window);
    const CRect before = RectInParent(codes);
    log.clear();
    // The change in size reaches OnSize, which stretches the tab control and places Codes again.
    sheet.MoveWindow(window.left, window.top, window.Width() + 150, window.Height() + 90);
    ExpectShown(sheet, 1);
    const CRect after = RectInParent(codes);
    // The page grows by the same 150 and 90 pixels as the window.
    EXPECT_EQ(after.Width(), before.Width() + 150);
    EXPECT_EQ(after.Height(), before.Height() + 90);
    EXPECT_EQ(log, Log{}) << "placed again, not made active again";

    // A page shown for the first time after the change takes the new size too.
    sheet.SetActivePage(2);
    // Vehicles is made only now and takes the new display area at once.
    ExpectShown(sheet, 2);
    sheet.DestroyWindow();
}

TEST_F(SheetTest, PageWindowsGoWithTheSheetAndThePageObjectsAfterIt) {
    {
        CPropertySheet sheet(L"Lookup");
        AddPages(sheet);
        ASSERT_TRUE(sheet.Create());
        sheet.SetActivePage(2);
        const HWND hPage = vehicles;
        // Destroying the sheet also destroys every page window, even a page not shown at the time.
        ASSERT_TRUE(sheet.DestroyWindow());
        EXPECT_FALSE(IsWindow(hPage));
        EXPECT_EQ(PageWindows(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(sheet.GetActivePage(), nullptr);
        EXPECT_EQ(sheet.GetTabControl(), nullptr);

        // The same objects make a new sheet, starting over with the start page only.
        log.clear();
        // A second Create on the same objects starts again from the start page.
        ASSERT_TRUE(sheet.Create());
        EXPECT_EQ(PageWindows(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(log, (Log{"Places init", "Places setactive"}));
        // Codes gets a window as well before the sheet object is destroyed.
        sheet.SetActivePage(1);
    } // the sheet object goes first, with its window open
    // Destroying the sheet object with its window open takes the page windows with it.
    EXPECT_EQ(PageWindows(), (std::vector<bool>{false, false, false}));
    FlushDeferredDeletes();

    // A page object that outlived its sheet goes without trouble; so does one never shown.
    auto page = std::make_unique<CLoggingPage>(kCodeTemplate, log);
    // Added but never shown, so it never gets a window.
    auto never = std::make_unique<CLoggingPage>(kVehicleTemplate, log);
    {
        CPropertySheet sheet(L"Lookup");
        sheet.AddPage(page.get());
        sheet.AddPage(never.get());
        ASSERT_TRUE(sheet.Create());
        ASSERT_NE(page->m_hWnd, nullptr);
    }
    EXPECT_EQ(page->m_hWnd, nullptr);
    EXPECT_EQ(never->m_hWnd, nullptr);
    // Each page is destroyed only after its sheet is gone.
    page.reset();
    never.reset();
}

TEST_F(SheetTest, APageAddedToAnOpenSheetGetsItsTab) {
    CPropertySheet sheet(L"Lookup");
    // A sheet with no pages: there is nothing active and no current page handle.
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
    EXPECT_EQ(sheet.SendMessage(PSM_GETCURRENTPAGEHWND), 0);
    // The first page added to an open sheet becomes active and shown; later ones only get tabs.
    sheet.AddPage(&places);
    sheet.AddPage(&codes);
    EXPECT_EQ(TabTexts(*sheet.GetTabControl()), (std::vector<std::string>{"Places", "Codes"}));
    EXPECT_EQ(sheet.GetActivePage(), &places);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_TRUE(places.IsWindowVisible());
    // The second page added gets a tab but no window until it is shown.
    EXPECT_EQ(codes.m_hWnd, nullptr);
    sheet.DestroyWindow();
}

} // namespace
