// The code browser: states, letter ranges, code lengths, the counts and the cell texts, and
// opening it from the STD page.

#include "AccessibilityTestSupport.h"
#include "PagesTestSupport.h"

#include "pages/CodeBrowser.h"
#include "pages/STDCodePage.h"
#include "res/Resource.h"

#include <algorithm>
#include <cwctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include "WineTestSupport.h"
#else
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#endif

namespace {

class BrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadProgramResources(); }
    // A fatal failure here skips the test body, but TearDown still runs, so every test starts with
    // a browser that has been created without a parent.
    void SetUp() override { ASSERT_TRUE(browser.Create(nullptr)); }
    void TearDown() override { browser.DestroyWindow(); }

    // Reads each entry's text in list order, index 0 first, so a test can compare the whole list
    // or find where an entry stands.
    std::vector<std::wstring> Items(CComboBox& box) {
        std::vector<std::wstring> items;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            items.push_back(text.str());
        }
        return items;
    }

    // Chooses an item as the user does, with the notification the box sends.
    void Choose(CComboBox& box, const std::wstring& item) {
        // A failed ASSERT in this helper returns from the helper only, and the calling test goes
        // on; the wide name is narrowed character by character for the message.
        const auto items = Items(box);
        const auto it = std::find(items.begin(), items.end(), item);
        ASSERT_NE(it, items.end()) << std::string(item.begin(), item.end());
        // SetCurSel alone sends no notification, so the CBN_SELCHANGE the box would send is built
        // by hand: control ID in the low word, the box's handle in lParam.
        box.SetCurSel(int(it - items.begin()));
        browser.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(box.GetDlgCtrlID()), CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(box.m_hWnd.get()));
    }

    // Clicks a check box as the user does.
    void Click(int nId) { browser.SendDlgItemMessage(nId, BM_CLICK); }

    // Lists the browser's current rows after filtering, in m_rows order, not what the list control
    // holds.
    std::vector<std::wstring> Cities() const {
        std::vector<std::wstring> cities;
        for (const CodeInfoSTD* r : browser.m_rows) {
            cities.push_back(r->City.str());
        }
        return cities;
    }

    std::wstring Label(int nId) { return WindowText(*browser.GetDlgItem(nId)); }
    // The dialog itself is not shown here, so the label's own visibility is what counts.
    bool FilteredShown() {
        return (GetWindowLongW(::GetDlgItem(browser, IDC_FILTERED_COUNT), GWL_STYLE) &
                WS_VISIBLE) != 0;
    }

    CCodeBrowser browser;
};

} // namespace

// Sets the baseline that later tests narrow from: no state chosen, no letter range, every code
// length checked, and the filtered label hidden.
TEST_F(BrowserTest, FirstSightShowsEveryPlaceOfEveryState) {
    EXPECT_EQ(Items(browser.m_StateBox).front(), L"(All States)");
    // The 35 states and union territories today that have places.
    EXPECT_EQ(browser.m_StateBox.GetCount(), 36);
    EXPECT_EQ(browser.m_StateBox.GetCurSel(), 0);
    EXPECT_EQ(Items(browser.m_LetterBox).front(), L"(A-Z)");
    EXPECT_EQ(browser.m_LetterBox.GetCurSel(), 0);
    // One list item per row, so the control and m_rows must agree.
    EXPECT_EQ(browser.m_List.GetItemCount(), 2638);
    EXPECT_EQ(browser.m_rows.size(), 2638u);
    EXPECT_EQ(Label(IDC_LOCATION_COUNT), L"2638  Locations");
    EXPECT_FALSE(FilteredShown());
    for (const int nId : {IDC_SHOW_2_DIGITS, IDC_SHOW_3_DIGITS, IDC_SHOW_4_DIGITS}) {
        EXPECT_EQ(browser.IsDlgButtonChecked(nId), UINT(BST_CHECKED));
    }
}

// The loop ends on Sikkim, so the count of 2 checked after it is Sikkim's, not Delhi's.
TEST_F(BrowserTest, StatesOfOnePairOfLettersOfferOnlyAllLetters) {
    for (const std::wstring state : {L"Delhi", L"Sikkim"}) {
        Choose(browser.m_StateBox, state);
        EXPECT_EQ(Items(browser.m_LetterBox), std::vector<std::wstring>{L"(A-Z)"});
        EXPECT_FALSE(FilteredShown());
    }
    EXPECT_EQ(Label(IDC_LOCATION_COUNT), L"2  Locations");
    EXPECT_EQ(Cities().size(), 2u);
}

TEST_F(BrowserTest, LetterRangesNarrowTheRowsAndCountThem) {
    Choose(browser.m_StateBox, L"Andaman and Nicobar Islands");
    // Only the ranges that the state's cities start in are offered, after "(A-Z)".
    EXPECT_EQ(Items(browser.m_LetterBox), (std::vector<std::wstring>{L"(A-Z)", L"A-B", L"M-N"}));
    Choose(browser.m_LetterBox, L"M-N");
    EXPECT_EQ(Cities(), std::vector<std::wstring>{L"Nicobar Island"});
    EXPECT_TRUE(FilteredShown());
    // This label has one space before its word, while the location count label has two.
    EXPECT_EQ(Label(IDC_FILTERED_COUNT), L"1 filtered locations");
    // The count label keeps the state's count, not the rows'.
    EXPECT_EQ(Label(IDC_LOCATION_COUNT), L"2  Locations");
    // Going back to "(A-Z)" must bring back all of the state's rows and hide the filtered label
    // again.
    Choose(browser.m_LetterBox, L"(A-Z)");
    EXPECT_EQ(Cities().size(), 2u);
    EXPECT_FALSE(FilteredShown());
}

TEST_F(BrowserTest, CodeLengthBoxesFilterTheRows) {
    // Buckets the current rows by code length, putting any length above 4 into slot 4; slots 0 and
    // 1 would catch codes of zero or one digit.
    const auto lengths = [&] {
        std::array<int, 5> count{};
        for (const CodeInfoSTD* r : browser.m_rows) {
            ++count[size_t(std::min(r->Code.GetLength(), 4))];
        }
        return count;
    };
    // All states: 8 codes of 2 digits, 159 of 3, 2471 of 4.
    Click(IDC_SHOW_4_DIGITS);
    // With 4 digits off, 8 + 159 = 167 rows are left, which the filtered label reports.
    EXPECT_EQ(lengths(), (std::array<int, 5>{0, 0, 8, 159, 0}));
    EXPECT_EQ(Label(IDC_FILTERED_COUNT), L"167 filtered locations");
    EXPECT_TRUE(FilteredShown());
    Click(IDC_SHOW_2_DIGITS);
    Click(IDC_SHOW_3_DIGITS);
    // With all three lengths off, no row passes, and the list and its label follow with zero.
    EXPECT_TRUE(browser.m_rows.empty());
    EXPECT_EQ(browser.m_List.GetItemCount(), 0);
    EXPECT_EQ(Label(IDC_FILTERED_COUNT), L"0 filtered locations");
    // Each click toggles its box back on, so all three are checked again and the full 2638 rows
    // return.
    for (const int nId : {IDC_SHOW_2_DIGITS, IDC_SHOW_3_DIGITS, IDC_SHOW_4_DIGITS}) {
        Click(nId);
    }
    EXPECT_EQ(browser.m_rows.size(), 2638u);
    EXPECT_FALSE(FilteredShown());
    // A length that no place of the state has filters nothing away, and says so by hiding.
    Choose(browser.m_StateBox, L"Sikkim");
    Click(IDC_SHOW_2_DIGITS);
    EXPECT_EQ(Cities().size(), 2u);
    EXPECT_FALSE(FilteredShown());
    // Choosing another state keeps the boxes as they are.
    Choose(browser.m_StateBox, L"Delhi");
    EXPECT_TRUE(browser.m_rows.empty());
    EXPECT_TRUE(FilteredShown());
}

TEST_F(BrowserTest, CellTextsAreCutToTheirBufferAndTerminated) {
    Choose(browser.m_StateBox, L"Delhi");
    ASSERT_EQ(browser.m_rows.size(), 1u);
    // Each case asks for one column of Delhi's single row through a buffer of bufferSize
    // characters.
    struct Case {
        int column;
        int bufferSize;
        std::wstring text;
    } cases[] = {
        {0, 64, L"New Delhi"}, {1, 64, L"11"}, {2, 64, L"Delhi"},
        {3, 64, L""},          {0, 4, L"New"}, {1, 1, L""},
    };
    for (const Case& c : cases) {
        // The buffer is filled with '#' so that any character the handler did not write stays
        // visible. Reading it back through c_str() stops at the first null, which proves a
        // terminator was written inside cchTextMax. For example, {0, 4}: "New" takes 3 characters
        // plus the null; {1, 1} leaves room for the null alone.
        std::wstring buffer(size_t(c.bufferSize), L'#');
        NMLVDISPINFOW info{};
        info.hdr = {browser.m_List.m_hWnd, UINT_PTR(IDC_BROWSER_LIST), LVN_GETDISPINFOW};
        info.item.mask = LVIF_TEXT;
        info.item.iItem = 0;
        info.item.iSubItem = c.column;
        info.item.pszText = buffer.data();
        info.item.cchTextMax = c.bufferSize;
        EXPECT_EQ(browser.SendMessage(WM_NOTIFY, IDC_BROWSER_LIST, reinterpret_cast<LPARAM>(&info)),
                  0);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.text) << c.column << " " << c.bufferSize;
    }
    // Reading the same cell through the control's own text path must give the same code as column
    // 1 above.
    EXPECT_EQ(browser.m_List.GetItemText(0, 1), L"11");
}

// This test has no fixture, so it loads the resources itself; the page lives in its own block and
// is destroyed, with deferred deletes flushed, before the block ends.
TEST(BrowserFromSTDPage, ClosingReturnsTheFocusToTheSearchTextSelected) {
    LoadProgramResources();
    {
        CSTDCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        page.ShowWindow(SW_SHOW);
#ifdef _WIN32
        Activate(page);
        page.m_SearchBox.SetFocus();
#else
        QApplication::setActiveWindow(GetWindowWidget(page));
#endif
        page.m_SearchBox.SetWindowText(L"Pune");
        // The caret sits inside "Pune" with nothing selected, so the whole-text selection checked
        // later must come from the page.
        page.m_SearchBox.SetSel(2, 2);
        bool opened = false;
        // The callback runs while the browser is open. It records that a top-level window (control
        // ID 0) holding a state box appeared, then cancels that window. Because opened is checked
        // right after the click, the click's handler is expected to return only once the browser
        // has closed.
        RunSoon([&] {
#ifdef _WIN32
            const HWND hBrowser = ShownWindowWith(IDC_STATE);
#else
            const HWND hBrowser = WindowFromWidget(QApplication::activeModalWidget());
#endif
            opened = hBrowser != nullptr && CWnd::FromHandle(hBrowser)->GetDlgCtrlID() == 0 &&
                     ::GetDlgItem(hBrowser, IDC_STATE) != nullptr;
            ::SendMessageW(hBrowser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE_CODES, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_BROWSE_CODES)));
        EXPECT_TRUE(opened);
        // The search box is the control the page's window gives the focus to when it is
        // active again.
#ifdef _WIN32
        EXPECT_EQ(::GetFocus(), page.m_SearchBox.m_hWnd);
#else
        EXPECT_EQ(GetWindowWidget(page)->window()->focusWidget(),
                  GetWindowWidget(page.m_SearchBox));
#endif
        int start = -1, end = -1;
        page.m_SearchBox.GetSel(start, end);
        // After the browser closes, the search text is selected whole, 0 to 4, rather than keeping
        // the earlier caret.
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 4);
        EXPECT_TRUE(page.m_List.m_records.empty()) << "the list is not touched";
        page.DestroyWindow();
        FlushDeferredDeletes();
    }
}

TEST_F(BrowserTest, TypingTheStartOfAPlaceMovesToTheFirstRowBeginningWithIt) {
    const std::vector<std::wstring> cities = Cities();
    // The first row whose city begins with the letters.
    const auto first = [&](const std::string& start) {
        for (size_t i = 0; i < cities.size(); ++i) {
            if (cities[i].size() >= start.size() &&
                std::equal(start.begin(), start.end(), cities[i].begin(), [](char a, wchar_t b) {
                    return std::towlower(wint_t(a)) == std::towlower(wint_t(b));
                })) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // These guards show that matching on the first letter alone would land on an earlier row, so
    // the test proves the whole typed prefix is used.
    ASSERT_LT(first("S"), first("San")); // "S" alone would stop earlier
    ASSERT_LT(first("N"), first("New D"));
    for (const std::string typed : {"san", "new d"}) {
        // Each in a browser of its own, with nothing typed before.
        browser.DestroyWindow();
        ASSERT_TRUE(browser.Create(nullptr));
        const int expected = first(typed);
        // A match past row 0 means the focus really moved, instead of staying on the first row.
        ASSERT_GT(expected, 0) << typed;
#ifdef _WIN32
        if (UnderWine() && typed.find(' ') != std::string::npos) {
            GTEST_SKIP() << "Wine 8's list view leaves spaces out of the text typed to find a row";
        }
        TypeText(browser.m_List.m_hWnd, typed);
#else
        // As a keyboard types them: the space bar's key is Key_Space.
        QWidget* list = GetWindowWidget(browser.m_List.m_hWnd);
        list->setFocus();
        for (const QChar ch : QString::fromStdString(typed)) {
            QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char(' ') ? Qt::Key_Space : 0,
                            Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(list, &press);
        }
#endif
        EXPECT_EQ(browser.m_List.GetNextItem(-1, LVNI_FOCUSED), expected) << typed;
        EXPECT_EQ(browser.m_List.GetNextItem(-1, LVNI_SELECTED), expected);
        // The found row must also be scrolled into view: top <= expected < top + rows per page.
        const int top = browser.m_List.GetTopIndex();
        EXPECT_TRUE(top <= expected && expected < top + browser.m_List.GetCountPerPage());

        // Text no place begins with leaves the row where it is.
        TypeText(browser.m_List.m_hWnd, "#9");
        EXPECT_EQ(browser.m_List.GetNextItem(-1, LVNI_FOCUSED), expected);
    }
}

#ifdef _WIN32
TEST_F(BrowserTest, ControlsAreNamedByTheirLabelsAndTheListByTheCaption) {
    // The counts are labels with their current text.
    const HWND hCount = ::GetDlgItem(browser, IDC_LOCATION_COUNT);
    // The name check comes before the Wine skip, so it runs everywhere.
    EXPECT_EQ(AccessibleName(hCount), Narrow(CString(Label(IDC_LOCATION_COUNT))));
    if (UnderWine()) {
        GTEST_SKIP() << "Wine 8's Active Accessibility names a combo box by its text, not its "
                        "label, gives a label the client's role, and its property services are "
                        "stubs (E_NOTIMPL)";
    }
    EXPECT_EQ(AccessibleRole(hCount), ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(AccessibleName(::GetDlgItem(browser, IDC_STATE)), "Select State:");
    EXPECT_EQ(AccessibleName(::GetDlgItem(browser, IDC_LETTER_RANGE)), "City in:");
    EXPECT_EQ(AccessibleName(browser.m_List.m_hWnd), "Code Browser");
}
#else
TEST_F(BrowserTest, ControlsAreNamedByTheirLabelsAndTheListByTheCaption) {
    const auto name = [](HWND hWnd) {
        const QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
        return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "<none>";
    };
    EXPECT_EQ(name(::GetDlgItem(browser, IDC_STATE)), "Select State:");
    EXPECT_EQ(name(::GetDlgItem(browser, IDC_LETTER_RANGE)), "City in:");
    EXPECT_EQ(name(browser.m_List.m_hWnd), "Code Browser");
    // The counts are labels with their current text.
    const QAccessibleInterface* count = QAccessible::queryAccessibleInterface(
        GetWindowWidget(::GetDlgItem(browser, IDC_LOCATION_COUNT)));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->role(), QAccessible::StaticText);
    EXPECT_EQ(count->text(QAccessible::Name).toStdWString(), Label(IDC_LOCATION_COUNT));
}
#endif

// A name cut in its cell shows whole as the cell's tooltip; a cell that shows whole has none.
// The tooltip is Qt's; Windows' list view shows label tips of its own (LVS_EX_LABELTIP).
#ifndef _WIN32
TEST_F(BrowserTest, ACutNameShowsWholeAsATooltip) {
    const std::vector<std::wstring> cities = Cities();
    const auto row = std::find(cities.begin(), cities.end(), L"Srungavarapukota-Kothavalasa");
    ASSERT_NE(row, cities.end());
    const int nItem = int(row - cities.begin());
    // FALSE asks for the row to be fully visible, so its rectangle lies within the viewport's
    // cells.
    ASSERT_TRUE(browser.m_List.EnsureVisible(nItem, FALSE));
    CRect rect;
    ASSERT_TRUE(browser.m_List.GetItemRect(nItem, rect, LVIR_BOUNDS));
    QWidget* cells =
        static_cast<QAbstractScrollArea*>(GetWindowWidget(browser.m_List.m_hWnd))->viewport();
    // The vertical middle of the row; x = 20 falls inside the city's cell, where the long name is
    // cut.
    const int y = rect.top + rect.Height() / 2;
    EXPECT_EQ(ToolTipAt(cells, {20, y}), L"Srungavarapukota-Kothavalasa");
    // The code's cell, after the 140 pixels of the city's, shows whole.
    EXPECT_EQ(ToolTipAt(cells, {160, y}), L"");
}
#endif
