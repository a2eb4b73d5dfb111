// The list view: row heights from the parent, owner drawing, selection, owner data, the
// column header, the table assistive technology reads, the clipboard and the keyboard's
// context menu.

#include "AccessibilityTestSupport.h"
#include "platform/qt/GdiObjects.h"
#include "WindowTestSupport.h"

#include "platform/Menu.h"

#include <climits>
#include <cwchar>
#include <functional>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Tests the list view control that the platform layer builds on Qt widgets. Each test opens a
// page, either the fixture's test page or an owner-data page, and drives its list three ways:
// through the Windows-style calls, through Qt key and mouse events, or through Qt's accessibility
// interfaces. It then checks what the parent was asked for, which rows were drawn and what the
// list reports back. Small helpers turn list state into plain values, such as the selected rows or
// a row's rectangle, so expectations compare vectors and rectangles. Owner-drawn tests read the
// draw records kept by the list object, and owner-data tests read the page's log of
// LVN_GETDISPINFO requests. Accessibility tests compare QAccessible ids to tell whether an
// interface was kept, moved or dropped; tests that swap the list's object must unsubclass before
// they subclass the same window.
std::vector<int> SelectedRows(const CListCtrl& list) {
    std::vector<int> rows;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0;
         i = list.GetNextItem(i, LVNI_SELECTED)) {
        rows.push_back(i);
    }
    return rows;
}

// The bounds of one row in client coordinates. A failed lookup is recorded by EXPECT_TRUE, but the
// test goes on with a default-constructed rectangle, so a later comparison fails rather than the
// whole test stopping here.
CRect RowRect(const CListCtrl& list, int nItem) {
    CRect rect;
    EXPECT_TRUE(list.GetItemRect(nItem, &rect, LVIR_BOUNDS));
    return rect;
}

// Fixture over the shared test page whose list is owner-drawn and reports each draw.
class ListViewTest : public OpenTestPage {
protected:
    void Fill(CListCtrl& list, int count) {
        // Every item is deleted first, so repeated calls on the same list (as the table-driven
        // tests make) leave exactly count empty rows and no selection or focus carried over from
        // before.
        list.DeleteAllItems();
        for (int i = 0; i < count; ++i) {
            list.InsertItem(i, L"");
        }
    }
};

// The parent is asked for the row height once while the page is built, before its init, and
// afterwards only when the list gets a WM_WINDOWPOSCHANGED notice.
TEST_F(ListViewTest, RowHeightIsAskedAtCreationAndAfterEachWindowPosChanged) {
    ASSERT_GE(page.events.size(), 2u);
    EXPECT_EQ(page.events[0], "WM_MEASUREITEM"); // asked while the page was being built
    EXPECT_EQ(page.events[1], "init");
    EXPECT_EQ(page.m_nMeasured, 1);
    page.m_list.InsertItem(0, L"");
    // A single row spans the list's 320-pixel client width and has the height the parent answered,
    // 40 here.
    EXPECT_EQ(RowRect(page.m_list, 0), CRect(0, 0, 320, 40));

    // A new font alone changes nothing: the list asks again only after a size change notice.
    page.m_nRowHeight = 56;
    CFont large;
    large.Attach(CreateFontW(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    page.m_list.SetFont(&large);
    EXPECT_EQ(page.m_nMeasured, 1);
    EXPECT_EQ(RowRect(page.m_list, 0).Height(), 40);

    // The notice below carries the list's current size with SWP_NOMOVE and SWP_NOZORDER, so
    // nothing moves; the notice alone is what makes the list measure again and take 56.
    CRect window;
    page.m_list.GetWindowRect(&window);
    WINDOWPOS pos{page.m_list,
                  nullptr,
                  0,
                  0,
                  window.Width(),
                  window.Height(),
                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
    page.m_list.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(page.m_nMeasured, 2);
    EXPECT_EQ(RowRect(page.m_list, 0).Height(), 56);

    page.m_nRowHeight = 45;
    // A real move and resize produces the same notice, so the parent is asked a third time and the
    // rows take 45.
    page.m_list.MoveWindow(7, 30, window.Width() + 20, window.Height() + 20);
    EXPECT_EQ(page.m_nMeasured, 3);
    EXPECT_EQ(RowRect(page.m_list, 0).Height(), 45);
}

// A list object that, like the program's list core, re-announces its size when its font
// changes, so that the parent's row height holds for any font.
class CFontAwareList : public CRecordingList {
protected:
    // The window rectangle is read before Default() and the notice sent after it. Default lets the
    // list store the new font first, so the parent measures with that font, and the notice carries
    // the unchanged size, so only the measurement follows.
    LRESULT OnSetFont(WPARAM, LPARAM) {
        CRect window;
        GetWindowRect(&window);
        const LRESULT result = Default();
        WINDOWPOS pos{m_hWnd,
                      nullptr,
                      0,
                      0,
                      window.Width(),
                      window.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
        SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        return result;
    }

    DECLARE_MESSAGE_MAP()
};

// Routes WM_SETFONT to the handler above; every other message goes on to CRecordingList's
// handling.
BEGIN_MESSAGE_MAP(CFontAwareList, CRecordingList)
ON_MESSAGE(WM_SETFONT, &CFontAwareList::OnSetFont)
END_MESSAGE_MAP()

TEST_F(ListViewTest, AListObjectBoundInsteadGetsTheFontAndTheRowsToDraw) {
    // UnsubclassWindow frees the window from page.m_list and returns its handle, so aware can take
    // over the same control. From then on draws and messages reach aware, and page.m_list's draw
    // log stays empty.
    CFontAwareList aware;
    const HWND list = page.m_list.UnsubclassWindow();
    ASSERT_TRUE(aware.SubclassWindow(list));
    aware.InsertItem(0, L"");
    // Measurements already made during creation are counted, so the check below expects exactly
    // one more.
    const int measured = page.m_nMeasured;
    page.m_nRowHeight = 56;
    CFont large;
    large.Attach(CreateFontW(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    aware.SetFont(&large);
    EXPECT_EQ(aware.GetFontHandle(), large.m_hObject);
    EXPECT_EQ(page.m_nMeasured, measured + 1);
    EXPECT_EQ(RowRect(aware, 0).Height(), 56);

    // grab() paints the widget at once; with the single row inserted above, exactly one draw is
    // expected.
    GetWindowWidget(list)->grab();
    EXPECT_EQ(aware.draws.size(), 1u);
    EXPECT_TRUE(page.m_list.draws.empty());
}

// ODS_FOCUS marks the focused row only while the list itself holds the keyboard focus; the draw
// records show each row's itemState as painted.
TEST_F(ListViewTest, OnlyTheFocusedRowOfAFocusedListIsDrawnWithOdsFocus) {
    Fill(page.m_list, 5);
    page.m_list.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    Activate(page);
    page.m_list.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &page.m_list);
    // Cleared before each grab so only that paint's draws are counted.
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    ASSERT_EQ(page.m_list.draws.size(), 5u);
    for (const CRecordingList::Draw& draw : page.m_list.draws) {
        EXPECT_EQ(draw.itemState, draw.itemId == 3 ? ODS_FOCUS : 0u) << draw.itemId;
    }

    // Row 3 keeps LVIS_FOCUSED, but with the focus in the search box no row is drawn with
    // ODS_FOCUS.
    page.m_search.SetFocus();
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    for (const CRecordingList::Draw& draw : page.m_list.draws) {
        EXPECT_EQ(draw.itemState, 0u) << draw.itemId;
    }

    // Tab into a list without a current row: the first row shows where the keys begin.
    page.m_list.SetItemState(3, 0, LVIS_FOCUSED);
    // No row has LVIS_FOCUSED now, so gaining the focus makes row 0 the drawn focus and also the
    // list's focused item.
    page.m_list.SetFocus();
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    ASSERT_EQ(page.m_list.draws.size(), 5u);
    for (const CRecordingList::Draw& draw : page.m_list.draws) {
        EXPECT_EQ(draw.itemState, draw.itemId == 0 ? ODS_FOCUS : 0u) << draw.itemId;
    }
    // Made current too, so that a screen reader entering the list reads that row.
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(ListViewTest, ParentDrawsEveryVisibleRowAndNoOther) {
    Fill(page.m_list, 100);
    page.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    CRect client;
    page.m_list.GetClientRect(&client);
    // Rows that show even in part: the client height divided by the 40-pixel row height, rounded
    // up. For example, a height of 230 gives (230 + 39) / 40 = 6 rows, the last one cut off.
    const int visible = (client.Height() + 39) / 40;
    ASSERT_LT(visible, 100);
    QWidget* widget = GetWindowWidget(page.m_list);

    page.m_list.draws.clear();
    widget->grab();
    ASSERT_EQ(page.m_list.draws.size(), static_cast<size_t>(visible));
    for (int k = 0; k < visible; ++k) {
        const CRecordingList::Draw& draw = page.m_list.draws[static_cast<size_t>(k)];
        EXPECT_EQ(draw.itemId, static_cast<UINT>(k));
        // Each rectangle is in client coordinates, so row k runs from k * 40 to k * 40 + 40 across
        // the full 320-pixel width.
        EXPECT_EQ(draw.rcItem, CRect(0, k * 40, 320, k * 40 + 40)) << k;
        EXPECT_EQ(draw.itemState & ODS_SELECTED, k == 2 ? ODS_SELECTED : 0u) << k;
        EXPECT_EQ(draw.ctlType, ODT_LISTVIEW);
        EXPECT_EQ(draw.ctlId, static_cast<UINT>(kListId));
        EXPECT_EQ(draw.hwndItem, page.m_list.m_hWnd);
        EXPECT_TRUE(draw.hasContext);
    }

    // Scrolled: the rows drawn are those now in view, each at its place in the client area.
    EXPECT_TRUE(page.m_list.EnsureVisible(60, FALSE));
    const int top = page.m_list.GetTopIndex();
    EXPECT_LE(top, 60);
    EXPECT_GT(top + page.m_list.GetCountPerPage(), 60);
    page.m_list.draws.clear();
    widget->grab();
    ASSERT_EQ(page.m_list.draws.size(), static_cast<size_t>(visible));
    for (int k = 0; k < visible; ++k) {
        const CRecordingList::Draw& draw = page.m_list.draws[static_cast<size_t>(k)];
        EXPECT_EQ(draw.itemId, static_cast<UINT>(top + k));
        // After scrolling, the first drawn row sits at the top of the client area, whatever its
        // index.
        EXPECT_EQ(draw.rcItem.top, k * 40);
        EXPECT_EQ(draw.itemState & ODS_SELECTED, 0u);
    }

    // Fewer rows than fit: only they are drawn.
    Fill(page.m_list, 3);
    page.m_list.draws.clear();
    widget->grab();
    EXPECT_EQ(page.m_list.draws.size(), 3u);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
}

TEST_F(ListViewTest, ItemsKeepTheirStateWhileOthersComeAndGo) {
    EXPECT_TRUE(page.m_list.SetItemCount(INT_MAX)); // a hint only, for a list of items
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    Fill(page.m_list, 10);
    page.m_list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    // Inserting at index 3 pushes the selected row 5 down to 6, and deleting row 0 below brings it
    // back to 5.
    EXPECT_EQ(page.m_list.InsertItem(3, L""), 3);
    EXPECT_EQ(SelectedRows(page.m_list), std::vector<int>{6});
    EXPECT_TRUE(page.m_list.DeleteItem(0));
    EXPECT_EQ(SelectedRows(page.m_list), std::vector<int>{5});
    EXPECT_EQ(page.m_list.InsertItem(-4, L""), 0); // clamped to the list
    // An index past the end appends. The list holds 11 rows at this point (10, +1, -1, +1), so the
    // new row lands at 11 and the next insert at 12.
    EXPECT_EQ(page.m_list.InsertItem(500, L""), 11);
    EXPECT_EQ(page.m_list.InsertItem(LVIF_STATE, 12, L"", LVIS_SELECTED, LVIS_SELECTED, 0, 0), 12);
    EXPECT_EQ(SelectedRows(page.m_list), (std::vector<int>{6, 12}));
    EXPECT_EQ(page.m_list.GetSelectedCount(), 2u);

    // 13 rows plus 5000 appended gives the 5013 checked next.
    for (int i = 0; i < 5000; ++i) {
        page.m_list.InsertItem(page.m_list.GetItemCount(), L"");
    }
    EXPECT_EQ(page.m_list.GetItemCount(), 5013);
    EXPECT_TRUE(page.m_list.EnsureVisible(5012, FALSE));
    // Scrolling to the last row puts it at the bottom of the page, so the top index is count -
    // perPage.
    EXPECT_EQ(page.m_list.GetTopIndex(), 5013 - page.m_list.GetCountPerPage());
    EXPECT_TRUE(page.m_list.DeleteAllItems());
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), -1);

    CRect rect;
    // On an empty list every call that names a row fails.
    EXPECT_FALSE(page.m_list.GetItemRect(0, &rect, LVIR_BOUNDS));
    EXPECT_FALSE(page.m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_FALSE(page.m_list.EnsureVisible(0, FALSE));
    EXPECT_FALSE(page.m_list.DeleteItem(0));
}

TEST_F(ListViewTest, KeysAndClicksSelectAsTheListsStyleSays) {
    CRecordingList single;
    // The single-selection list and the shared list occupy the same rectangle, so row positions
    // and clicks work the same for both.
    CRect place(7, 30, 300, 250);
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                  LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
                              place, &page, 2000));
    page.m_list.MoveWindow(&place);

    struct Step {
        int key; // 0 for a click
        int row; // the row clicked; -1 below the last row
        Qt::KeyboardModifiers modifiers;
    };
    // A key step carries row 0, which is never read for keys.
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return Step{k, 0, m}; };
    const auto click = [](int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Step{0, row, m};
    };
    struct Case {
        const char* name;
        bool singleSelection;
        int items;
        std::vector<Step> steps;
        std::vector<int> selected;
        int focus;
    };
    // Each case refills its list before its steps, so it starts with no selection and no focused
    // row; focus -1 means no row is focused.
    const Case cases[] = {
        {"down from nothing", false, 20, {key(Qt::Key_Down)}, {0}, 0},
        {"down three times",
         false,
         20,
         {key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down)},
         {2},
         2},
        {"up at the top stays", false, 20, {key(Qt::Key_Down), key(Qt::Key_Up)}, {0}, 0},
        {"shift extends",
         false,
         20,
         {key(Qt::Key_Down), key(Qt::Key_Down, Qt::ShiftModifier),
          key(Qt::Key_Down, Qt::ShiftModifier)},
         {0, 1, 2},
         2},
        {"control moves only the focus",
         false,
         20,
         {key(Qt::Key_Down), key(Qt::Key_Down, Qt::ControlModifier),
          key(Qt::Key_Down, Qt::ControlModifier)},
         {0},
         2},
        {"control space adds the focus",
         false,
         20,
         {key(Qt::Key_Down), key(Qt::Key_Down, Qt::ControlModifier),
          key(Qt::Key_Space, Qt::ControlModifier)},
         {0, 1},
         1},
        {"end then home", false, 20, {key(Qt::Key_End), key(Qt::Key_Home)}, {0}, 0},
        {"end", false, 20, {key(Qt::Key_End)}, {19}, 19},
        {"click", false, 20, {click(3)}, {3}, 3},
        {"control click adds", false, 20, {click(3), click(1, Qt::ControlModifier)}, {1, 3}, 1},
        {"control click removes", false, 20, {click(3), click(3, Qt::ControlModifier)}, {}, 3},
        {"shift click spans from the last click",
         false,
         20,
         {click(1), click(4, Qt::ShiftModifier)},
         {1, 2, 3, 4},
         4},
        {"click below the rows clears", false, 2, {click(1), click(-1)}, {}, 1},
        {"single: control click replaces",
         true,
         20,
         {click(3), click(1, Qt::ControlModifier)},
         {1},
         1},
        {"single: shift extends nothing",
         true,
         20,
         {key(Qt::Key_Down), key(Qt::Key_Down, Qt::ShiftModifier)},
         {1},
         1},
        {"keys on an empty list", false, 0, {key(Qt::Key_Down), key(Qt::Key_End)}, {}, -1},
        {"control A selects all and keeps the focus",
         false,
         4,
         {click(2), key(Qt::Key_A, Qt::ControlModifier)},
         {0, 1, 2, 3},
         2},
        {"single: control A selects no more",
         true,
         4,
         {click(2), key(Qt::Key_A, Qt::ControlModifier)},
         {2},
         2},
    };
    for (const Case& c : cases) {
        CRecordingList& list = c.singleSelection ? single : page.m_list;
        Fill(list, c.items);
        QWidget* widget = GetWindowWidget(list);
        // Mouse input goes to the scroll area's viewport, whose coordinates match RowRect's client
        // coordinates here because neither list shows a header.
        QWidget* viewport = widget->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
        ASSERT_NE(viewport, nullptr);
        for (const Step& step : c.steps) {
            if (step.key != 0) {
                PressKey(widget, step.key, step.modifiers);
            } else if (step.row >= 0) {
                // The click lands in the centre of the row's bounds.
                Click(viewport, ToQRect(RowRect(list, step.row)).center(), step.modifiers);
            } else {
                // Five pixels below the last row: for 2 rows of 40 pixels the click falls at y =
                // 85, which hits no row.
                Click(viewport, QPoint(5, c.items * RowRect(list, 0).Height() + 5), step.modifiers);
            }
        }
        EXPECT_EQ(SelectedRows(list), c.selected) << c.name;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), c.focus) << c.name;
    }
}

TEST_F(ListViewTest, PagingAndEndsScrollToKeepTheFocusInView) {
    Fill(page.m_list, 200);
    QWidget* widget = GetWindowWidget(page.m_list);
    const int perPage = page.m_list.GetCountPerPage();
    ASSERT_GT(perPage, 1);

    PressKey(widget, Qt::Key_Down);
    // Down first makes row 0 current. PageDown then goes to the last wholly visible row, perPage -
    // 1, without scrolling.
    PressKey(widget, Qt::Key_PageDown); // to the last row of the page
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), perPage - 1);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
    // The second PageDown moves another perPage - 1 rows and scrolls so the focus is the page's
    // last row. With perPage 5, the focus goes 4 then 8, and the top index becomes 8 - 5 + 1 = 4.
    PressKey(widget, Qt::Key_PageDown); // then a page further
    const int focus = page.m_list.GetNextItem(-1, LVNI_FOCUSED);
    EXPECT_EQ(focus, 2 * (perPage - 1));
    EXPECT_EQ(page.m_list.GetTopIndex(), focus - perPage + 1);
    // PageUp goes to the row at the top of the current page without scrolling.
    PressKey(widget, Qt::Key_PageUp); // to the first row of the page
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), page.m_list.GetTopIndex());

    PressKey(widget, Qt::Key_End);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), 199);
    // End selects row 199 and scrolls so that it is the last row on the page.
    EXPECT_EQ(page.m_list.GetTopIndex(), 200 - perPage);
    PressKey(widget, Qt::Key_Home);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
}

// ---- Owner data --------------------------------------------------------------------------------

constexpr DialogItemTemplate kBrowserItems[] = {
    {WC_LISTVIEWW, kListId, L"", 7, 7, 267, 206,
     WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA},
};
// A child dialog holding one owner-data list in report view, so the parent supplies every cell
// text on request.
constexpr DialogTemplate kBrowserTemplate{
    0, WS_CHILD | DS_SETFONT, 0, 0, 280, 220, L"Browser", L"MS Shell Dlg", 8, kBrowserItems};

// A column to insert: its caption, its LVCFMT_ alignment and its width in pixels, which the tests
// compare with the header's section sizes.
struct ColumnSpec {
    const wchar_t* caption;
    int fmt;
    int width;
};

// The code browser's columns.
const std::vector<ColumnSpec> kBrowserColumns = {
    {L"City", LVCFMT_LEFT, 140}, {L"STD Code", LVCFMT_RIGHT, 64}, {L"State", LVCFMT_LEFT, 160}};

// A page whose owner-data list asks it for texts through LVN_GETDISPINFO. Every request is logged
// in order, and the page answers with "r<row> c<column>" or, for column 2, with stateName.
class COwnerDataPage : public CPropertyPage {
public:
    // The columns can be replaced per test; they are inserted in order by OnInitDialog.
    explicit COwnerDataPage(std::vector<ColumnSpec> columns = kBrowserColumns)
        : CPropertyPage(kBrowserTemplate), m_columns(std::move(columns)) {}

    CListCtrl m_list;
    // Each (row, subitem) pair the list asked for, in the order of the requests.
    std::vector<std::pair<int, int>> requests;
    // Handed out by pointer for column 2, so changing it changes what the list reads next.
    std::wstring stateName = L"Andaman & Nicobar";

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, m_list); }
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        for (size_t c = 0; c < m_columns.size(); ++c) {
            m_list.InsertColumn(static_cast<int>(c), m_columns[c].caption, m_columns[c].fmt,
                                m_columns[c].width);
        }
        // Full-row selection is added to whatever extended style the list already has.
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        return TRUE;
    }
    // Every request is logged, even one without LVIF_TEXT. Column 2 gets a pointer to stateName;
    // other columns are formatted into the list's buffer, with swprintf limited to cchTextMax
    // characters.
    void OnGetDispInfo(NMHDR* pHeader, LRESULT* pResult) {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(pHeader);
        requests.emplace_back(info->item.iItem, info->item.iSubItem);
        if ((info->item.mask & LVIF_TEXT) != 0) {
            if (info->item.iSubItem == 2) {
                info->item.pszText = stateName.data(); // a string of its own, not the buffer
            } else {
                std::swprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax),
                              L"r%d c%d", info->item.iItem, info->item.iSubItem);
            }
        }
        *pResult = 0;
    }

    std::vector<ColumnSpec> m_columns;

    DECLARE_MESSAGE_MAP()
};

// Only LVN_GETDISPINFO from the list with kListId reaches OnGetDispInfo.
BEGIN_MESSAGE_MAP(COwnerDataPage, CPropertyPage)
ON_NOTIFY(LVN_GETDISPINFO, kListId, &COwnerDataPage::OnGetDispInfo)
END_MESSAGE_MAP()

TEST(OwnerDataList, CellTextsComeFromTheParentForVisibleRowsOnly) {
    // Created without a parent window and then shown, so the list can paint and take input.
    COwnerDataPage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.m_list.SetItemCount(5000));
    EXPECT_EQ(page.m_list.GetItemCount(), 5000);
    // An owner-data list has no items of its own: InsertItem fails with -1 and the count stays at
    // 5000.
    EXPECT_EQ(page.m_list.InsertItem(0, L"not here"), -1);
    EXPECT_EQ(page.m_list.GetItemCount(), 5000);
    EXPECT_NE(page.m_list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);

    EXPECT_TRUE(page.m_list.EnsureVisible(2500, FALSE));
    const int top = page.m_list.GetTopIndex();
    CRect client;
    page.m_list.GetClientRect(&client);
    CRect topRow;
    ASSERT_TRUE(page.m_list.GetItemRect(top, &topRow, LVIR_BOUNDS));
    const int rowHeight = topRow.Height();
    // The rows fill what the header leaves of the client area.
    const int visible = (client.Height() - topRow.top + rowHeight - 1) / rowHeight;
    page.requests.clear();
    GetWindowWidget(page.m_list)->grab();
    // Three requests per visible row, one per column, in row-major order: request k is for row top
    // + k / 3 and column k % 3.
    ASSERT_EQ(page.requests.size(), static_cast<size_t>(visible * 3));
    for (size_t k = 0; k < page.requests.size(); ++k) {
        EXPECT_EQ(page.requests[k].first, top + static_cast<int>(k / 3));
        EXPECT_EQ(page.requests[k].second, static_cast<int>(k % 3));
    }

    // GetItemText goes through the same notification, so row 7 gets the formatted text and column
    // 2 gets stateName.
    EXPECT_EQ(page.m_list.GetItemText(7, 1), L"r7 c1");
    EXPECT_EQ(page.m_list.GetItemText(7, 2), L"Andaman & Nicobar");

    // Rows that go with a smaller count take their state with them.
    page.m_list.SetItemState(4000, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), 4000);
    // Cutting the count to 3 drops the selected row 4000 along with its state.
    page.m_list.SetItemCount(3);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    // A negative count gives an empty list, and INT_MAX is held to 10,000,000 rows.
    page.m_list.SetItemCount(-5);
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    page.m_list.SetItemCount(INT_MAX);
    EXPECT_EQ(page.m_list.GetItemCount(), 10'000'000);

    // A million rows cost a count and a state each, and scroll to the end at once.
    page.m_list.SetItemCount(1'000'000);
    // End reaches row 999,999 and scrolls it to the bottom of the page.
    PressKey(GetWindowWidget(page.m_list), Qt::Key_End);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), 999'999);
    EXPECT_EQ(page.m_list.GetTopIndex(), 1'000'000 - page.m_list.GetCountPerPage());
}

// ---- Header, row texts, assistive technology, clipboard ---------------------------------------

QWidget* Viewport(HWND hList) {
    // Only direct children are searched, so the viewport of a nested scroll area, such as the
    // header's own, is not the one returned.
    return GetWindowWidget(hList)->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"),
                                                       Qt::FindDirectChildrenOnly);
}

QHeaderView* Header(HWND hList) {
    // The list's header widget, or null when the list has none.
    return GetWindowWidget(hList)->findChild<QHeaderView*>();
}

// A click where a user's would land: on whatever child of the list's client area is there.
void ClickInList(HWND hList, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* client = Viewport(hList);
    // The child under the point, such as the header, gets the click in its own coordinates; where
    // there is none, the viewport takes it.
    QWidget* target = client->childAt(point);
    if (target == nullptr) {
        target = client;
    }
    Click(target, target->mapFrom(client, point), modifiers);
}

// A press, a move with the button held and a release, as a user's drag.
void DragInList(HWND hList, QPoint from, QPoint to) {
    QWidget* client = Viewport(hList);
    // A drag must start on a child, such as a header section's edge, or the test stops here.
    QWidget* target = client->childAt(from);
    ASSERT_NE(target, nullptr);
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        const QPointF local(target->mapFrom(client, point));
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // One move halfway to the target and one to the target itself: from 379 to 319, the moves go
    // to 349 and then 319.
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    // The release reports no button still held.
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QPoint Centre(const CRect& rect) {
    return ToQRect(rect).center();
}

QAccessibleInterface* Accessible(HWND hList) {
    // Qt's accessibility interface for the list's widget, which the table and cell checks below
    // use.
    return QAccessible::queryAccessibleInterface(GetWindowWidget(hList));
}

std::string Name(const QAccessibleInterface* iface) {
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "<none>";
}

std::string Clipboard() {
    return QGuiApplication::clipboard()->text().toStdString();
}

// Asserts inside a void helper; callers wrap it in ASSERT_NO_FATAL_FAILURE so that a failure stops
// them too.
void Open(COwnerDataPage& page, int nItems) {
    ASSERT_TRUE(page.Create(nullptr));
    page.ShowWindow(SW_SHOW);
    page.m_list.SetItemCount(nItems);
}

TEST(ListHeader, ShowsTheBrowsersColumnsAboveTheRows) {
    COwnerDataPage page;
    ASSERT_NO_FATAL_FAILURE(Open(page, 50));

    QHeaderView* header = Header(page.m_list);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isHidden());
    ASSERT_EQ(header->count(), 3);
    // The alignment of each section follows its column's LVCFMT_ value in kBrowserColumns.
    const Qt::Alignment expectedAlignment[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    int left = 0;
    for (int c = 0; c < 3; ++c) {
        const ColumnSpec& column = kBrowserColumns[static_cast<size_t>(c)];
        EXPECT_EQ(header->model()->headerData(c, Qt::Horizontal).toString(),
                  QString::fromWCharArray(column.caption));
        EXPECT_EQ(header->sectionSize(c), column.width) << c;
        // Sections sit side by side, so they start at 0, 140 and 204.
        EXPECT_EQ(header->sectionPosition(c), left) << c;
        EXPECT_EQ(page.m_list.GetColumnWidth(c), column.width) << c;
        const auto alignment = Qt::Alignment(
            header->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, expectedAlignment[c]) << c;
        left += column.width;
    }

    // The header takes the top of the client area; the rows start below it.
    const int headerHeight = header->height();
    EXPECT_GT(headerHeight, 0);
    EXPECT_EQ(header->geometry().topLeft(), QPoint(0, 0));
    const CRect row0 = RowRect(page.m_list, 0);
    const int rowHeight = row0.Height();
    ASSERT_GT(rowHeight, 0);
    // The row spans all three columns, 140 + 64 + 160 = 364 pixels, and starts right below the
    // header.
    EXPECT_EQ(row0, CRect(0, headerHeight, 364, headerHeight + rowHeight));
    EXPECT_EQ(RowRect(page.m_list, 1).top, row0.bottom);
    CRect client;
    page.m_list.GetClientRect(&client);
    // Only whole rows count: the height left below the header, divided by the row height, rounded
    // down.
    EXPECT_EQ(page.m_list.GetCountPerPage(), (client.Height() - headerHeight) / rowHeight);

    // A click on the header selects nothing and leaves the selection as it was.
    ClickInList(page.m_list, QPoint(20, headerHeight / 2));
    EXPECT_TRUE(SelectedRows(page.m_list).empty());
    ClickInList(page.m_list, Centre(row0));
    EXPECT_EQ(SelectedRows(page.m_list), std::vector<int>{0});
    ClickInList(page.m_list, QPoint(20, headerHeight / 2));
    // y = headerHeight - 1 is the header's last pixel row, so this Shift-click also lands on the
    // header and extends nothing.
    ClickInList(page.m_list, QPoint(300, headerHeight - 1), Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(page.m_list), std::vector<int>{0});
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), 0);

    // Widths set later move the sections, and a section's edge dragged sets the column's width.
    EXPECT_TRUE(page.m_list.SetColumnWidth(1, 80));
    EXPECT_EQ(header->sectionSize(1), 80);
    EXPECT_EQ(header->sectionPosition(2), 220);
    // The edge is the section's last pixel.
    DragInList(page.m_list, QPoint(379, headerHeight / 2), QPoint(319, headerHeight / 2));
    EXPECT_EQ(page.m_list.GetColumnWidth(2), 100);
    EXPECT_EQ(header->sectionSize(2), 100);
    EXPECT_EQ(RowRect(page.m_list, 0).right, 320);
}

// The first and last columns with ink inside a rectangle of the image.
std::pair<int, int> InkSpan(const QImage& image, const QRect& rect, QRgb background) {
    int first = INT_MAX;
    int last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(ListHeader, CaptionsAndCellsAlignAsTheirColumns) {
    struct Case {
        const wchar_t* caption;
        int fmt;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {L"Left", LVCFMT_LEFT, Qt::AlignLeft},
        {L"Right", LVCFMT_RIGHT, Qt::AlignRight},
        {L"Centre", LVCFMT_CENTER, Qt::AlignHCenter},
    };
    // Three columns of 120 pixels each, so column c covers x from c * 120 to c * 120 + 119.
    std::vector<ColumnSpec> columns;
    for (const Case& c : cases) {
        columns.push_back({c.caption, c.fmt, 120});
    }
    COwnerDataPage page(columns);
    page.stateName = L"r0 c2"; // column 2's text, as short as the others
    ASSERT_NO_FATAL_FAILURE(Open(page, 3));
    QHeaderView* header = Header(page.m_list);
    ASSERT_NE(header, nullptr);

    QWidget* client = Viewport(page.m_list);
    // The viewport's image, in the same coordinates as RowRect.
    const QImage image = client->grab().toImage();
    const CRect row = RowRect(page.m_list, 0);
    ASSERT_GE(client->width(), 360);
    // The background is sampled one pixel inside row 0's top-left corner, where no text is drawn.
    const QRgb background = image.pixel(row.left + 1, row.top + 1);
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& expected = cases[c];
        const int column = static_cast<int>(c);
        const auto alignment = Qt::Alignment(
            header->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, expected.alignment) << column;

        const QRect cell(column * 120, row.top, 120, row.Height());
        const auto [first, last] = InkSpan(image, cell, background);
        ASSERT_LE(first, last) << "no text in column " << column;
        const int leftGap = first - cell.left();
        const int rightGap = cell.right() - last;
        if (expected.alignment == Qt::AlignLeft) {
            EXPECT_LT(leftGap, rightGap) << column;
        } else if (expected.alignment == Qt::AlignRight) {
            EXPECT_GT(leftGap, rightGap) << column;
        } else {
            // For a centred cell the two gaps may differ by up to 3 pixels.
            EXPECT_NEAR(leftGap, rightGap, 3) << column;
        }
    }
}

TEST_F(ListViewTest, AListWithoutHeaderKeepsItsRowsAndGetsThemBackWhenTheHeaderGoes) {
    // The shared list starts without a header, so its rows begin at the top of the client area.
    Fill(page.m_list, 3);
    QHeaderView* header = Header(page.m_list);
    EXPECT_TRUE(header == nullptr || header->isHidden());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(RowRect(page.m_list, k), CRect(0, k * 40, 320, k * 40 + 40)) << k;
    }
    CRect client;
    page.m_list.GetClientRect(&client);
    EXPECT_EQ(page.m_list.GetCountPerPage(), client.Height() / 40);

    // Clearing LVS_NOCOLUMNHEADER shows a header with the list's single column at its full
    // 320-pixel width, and pushes the rows below it.
    page.m_list.ModifyStyle(LVS_NOCOLUMNHEADER, 0);
    header = Header(page.m_list);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isHidden());
    EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("City"));
    EXPECT_EQ(header->sectionSize(0), 320);
    EXPECT_EQ(RowRect(page.m_list, 0).top, header->height());

    // Setting the style again hides the header; rows, draw rectangles and the count per page
    // return to what they were without it.
    page.m_list.ModifyStyle(0, LVS_NOCOLUMNHEADER);
    EXPECT_TRUE(header->isHidden());
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    ASSERT_EQ(page.m_list.draws.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const CRect expected(0, k * 40, 320, k * 40 + 40);
        EXPECT_EQ(RowRect(page.m_list, k), expected) << k;
        EXPECT_EQ(page.m_list.draws[static_cast<size_t>(k)].rcItem, expected) << k;
    }
    EXPECT_EQ(page.m_list.GetCountPerPage(), client.Height() / 40);
}

// An owner-drawn list whose object knows its rows' texts, as a code list's page does.
class CPlacesList : public CRecordingList {
public:
    // A row's two texts: the city for column 0 and the code for column 1.
    struct Place {
        const wchar_t* city;
        const wchar_t* code;
    };
    std::vector<Place> places;

protected:
    // Answers LVM_GETITEMTEXTW for rows within places and for subitems 0 and 1; anything else goes
    // to Default. The text is cut to cchTextMax - 1 characters and terminated, and the count
    // copied is returned: with cchTextMax 4, "Chennai" becomes "Che" and 3 is returned.
    LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam) {
        const auto nItem = static_cast<size_t>(wParam);
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (nItem >= places.size() || item->iSubItem < 0 || item->iSubItem > 1) {
            return Default(); // the list's own answer
        }
        const std::wstring text = item->iSubItem == 0 ? places[nItem].city : places[nItem].code;
        const size_t count = std::min(text.size(), static_cast<size_t>(item->cchTextMax) - 1);
        std::wmemcpy(item->pszText, text.data(), count);
        item->pszText[count] = L'\0';
        return static_cast<LRESULT>(count);
    }

    DECLARE_MESSAGE_MAP()
};

// Only LVM_GETITEMTEXTW is routed to OnGetItemText; everything else keeps CRecordingList's
// handling.
BEGIN_MESSAGE_MAP(CPlacesList, CRecordingList)
ON_MESSAGE(LVM_GETITEMTEXTW, &CPlacesList::OnGetItemText)
END_MESSAGE_MAP()

TEST_F(ListViewTest, OwnerDrawnRowsTakeTheirTextsFromTheBoundObject) {
    CPlacesList places;
    places.places = {{L"Agra", L"562"}, {L"Bhopal", L""}, {L"Chennai", L"44"}, {L"Delhi", L"11"}};
    const HWND hList = page.m_list.UnsubclassWindow();
    // The window's messages now reach places; the previous object let it go on the line above.
    ASSERT_TRUE(places.SubclassWindow(hList));
    // The code column goes after the column the list already has, as subitem 1.
    places.InsertColumn(1, L"Code", LVCFMT_RIGHT, 60);
    for (int i = 0; i < 4; ++i) {
        places.InsertItem(i, L"");
    }
    // Row 4 lies past places, so its texts are the list's own: "Erode" and an empty code.
    places.InsertItem(4, L"Erode"); // a row the object leaves to the list

    EXPECT_EQ(places.GetItemText(2, 1), L"44");
    EXPECT_EQ(places.GetItemText(4, 0), L"Erode");
    EXPECT_EQ(places.GetItemText(4, 1), L"");

    // A table of the rows and the columns, its cells asked of the bound object.
    QAccessibleInterface* list = Accessible(hList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    ASSERT_EQ(table->columnCount(), 2);
    // Every cell is a child of the table, in row-major order, so the cell at (row, column) has
    // index row * 2 + column.
    ASSERT_EQ(list->childCount(), 10);
    const char* cells[][2] = {
        {"Agra", "562"}, {"Bhopal", ""}, {"Chennai", "44"}, {"Delhi", "11"}, {"Erode", ""}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(Name(cell), cells[row][column]);
            EXPECT_EQ(cell->parent(), list);
            EXPECT_EQ(list->indexOfChild(cell), row * 2 + column);
            EXPECT_EQ(list->child(row * 2 + column), cell); // built once
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
        }
    }
    // Indices past the last cell, row or column give null.
    EXPECT_EQ(list->child(10), nullptr);
    EXPECT_EQ(table->cellAt(5, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 2), nullptr);

    QWidget* widget = GetWindowWidget(hList);
    // The clipboard is seeded so that a copy which does nothing can be told apart.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    PressKey(widget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "before"); // nothing selected, nothing copied

    ClickInList(hList, Centre(RowRect(places, 1)));
    ClickInList(hList, Centre(RowRect(places, 3)), Qt::ControlModifier);
    PressKey(widget, Qt::Key_C, Qt::ControlModifier);
    // Selected rows are copied in row order, with cells joined by tabs and rows by newlines and no
    // newline at the end; an empty code leaves a trailing tab.
    EXPECT_EQ(Clipboard(), "Bhopal\t\nDelhi\t11");

    PressKey(widget, Qt::Key_A, Qt::ControlModifier);
    PressKey(widget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "Agra\t562\nBhopal\t\nChennai\t44\nDelhi\t11\nErode\t");
}

TEST(OwnerDataList, RowsAreNamedAndCopiedFromGetDispInfo) {
    COwnerDataPage page;
    ASSERT_NO_FATAL_FAILURE(Open(page, 5000));

    QAccessibleInterface* list = Accessible(page.m_list);
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    page.requests.clear();
    EXPECT_EQ(table->rowCount(), 5000);
    EXPECT_EQ(list->childCount(), 5000 * table->columnCount());
    EXPECT_TRUE(page.requests.empty()); // counting rows asks for no text
    // Row 4321 lies far below the visible rows, so its cell is offscreen, while cell (0, 0) is
    // not.
    QAccessibleInterface* far = table->cellAt(4321, 2);
    EXPECT_EQ(Name(table->cellAt(4321, 0)), "r4321 c0");
    EXPECT_EQ(Name(far), "Andaman & Nicobar");
    EXPECT_TRUE(far->state().offscreen);
    EXPECT_FALSE(table->cellAt(0, 0)->state().offscreen);
    // The name is asked of the page each time it is read, so clearing stateName empties it at
    // once.
    page.stateName.clear();
    EXPECT_EQ(Name(far), ""); // read anew
    page.stateName = L"Andaman & Nicobar";

    ClickInList(page.m_list, Centre(RowRect(page.m_list, 0)));
    ClickInList(page.m_list, Centre(RowRect(page.m_list, 2)), Qt::ControlModifier);
    PressKey(GetWindowWidget(page.m_list), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "r0 c0\tr0 c1\tAndaman & Nicobar\nr2 c0\tr2 c1\tAndaman & Nicobar");

    // Rows cut off by a smaller count take their interfaces with them.
    const QAccessible::Id farId = QAccessible::uniqueId(far);
    page.m_list.SetItemCount(3);
    EXPECT_EQ(QAccessible::accessibleInterface(farId), nullptr);
    EXPECT_EQ(table->rowCount(), 3);
}

TEST_F(ListViewTest, AccessibleRowStatesFollowTheList) {
    Fill(page.m_list, 5);
    Activate(page);
    page.m_list.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &page.m_list);
    QWidget* widget = GetWindowWidget(page.m_list);
    QAccessibleInterface* list = Accessible(page.m_list);
    ASSERT_NE(list, nullptr);
    // The list has no LVS_SINGLESEL, so it reports that many rows can be selected.
    EXPECT_TRUE(list->state().multiSelectable);

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> selected;
        int focused; // -1: no row has the keyboard focus
    };
    // The steps run in order, each on the state the previous one left, and after each the five
    // rows' states and the focus child are checked.
    const Step steps[] = {
        // Entered without a current row, the list starts at its first: a screen reader says
        // it; the selection is the user's.
        {"the focus enters", [] {}, {}, 0},
        {"down", [&] { PressKey(widget, Qt::Key_Down); }, {1}, 1},
        {"shift down", [&] { PressKey(widget, Qt::Key_Down, Qt::ShiftModifier); }, {1, 2}, 2},
        {"control down moves only the focus",
         [&] { PressKey(widget, Qt::Key_Down, Qt::ControlModifier); },
         {1, 2},
         3},
        {"click", [&] { ClickInList(page.m_list, Centre(RowRect(page.m_list, 4))); }, {4}, 4},
        {"the program selects",
         [&] { page.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); },
         {1, 4},
         4},
        {"the focus leaves the list", [&] { page.m_search.SetFocus(); }, {1, 4}, -1},
    };
    for (const Step& step : steps) {
        step.act();
        for (int i = 0; i < 5; ++i) {
            const QAccessible::State state = list->child(i)->state();
            const bool selected =
                std::find(step.selected.begin(), step.selected.end(), i) != step.selected.end();
            EXPECT_EQ(state.selected, selected) << step.name << " row " << i;
            EXPECT_EQ(state.focused, i == step.focused) << step.name << " row " << i;
            EXPECT_TRUE(state.focusable && state.selectable) << step.name << " row " << i;
        }
        // focusChild is the focused row's interface, or null once the list has lost the focus.
        EXPECT_EQ(list->focusChild(), step.focused >= 0 ? list->child(step.focused) : nullptr)
            << step.name;
    }
}

TEST_F(ListViewTest, RowInterfacesGoWithTheirRows) {
    for (int i = 0; i < 4; ++i) {
        // Rows named "row 0" to "row 3", so the names show which row each interface belongs to.
        page.m_list.InsertItem(i, (L"row " + std::to_wstring(i)).c_str());
    }
    QAccessibleInterface* list = Accessible(page.m_list);
    ASSERT_NE(list, nullptr);
    std::vector<QAccessible::Id> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(QAccessible::uniqueId(list->child(i)));
        EXPECT_EQ(Name(list->child(i)), "row " + std::to_string(i)); // the items' own texts
    }

    // A row deleted takes its interface along; the rows after it keep theirs, one up.
    EXPECT_TRUE(page.m_list.DeleteItem(1));
    EXPECT_EQ(QAccessible::accessibleInterface(ids[1]), nullptr);
    // After deleting row 1 the rows are row 0, row 2 and row 3, so the interface of old row 2 now
    // sits at index 1.
    EXPECT_EQ(QAccessible::uniqueId(list->child(1)), ids[2]);
    EXPECT_EQ(Name(list->child(1)), "row 2");
    // A row inserted moves the ones after it down.
    EXPECT_EQ(page.m_list.InsertItem(0, L"new"), 0);
    // After inserting at 0 the rows are new, row 0, row 2 and row 3, so ids[0] sits at index 1 and
    // ids[3] at index 3.
    EXPECT_EQ(QAccessible::uniqueId(list->child(1)), ids[0]);
    EXPECT_EQ(QAccessible::uniqueId(list->child(3)), ids[3]);
    EXPECT_EQ(list->indexOfChild(QAccessible::accessibleInterface(ids[3])), 3);

    // The new row's id joins the list so that every interface is checked gone after
    // DeleteAllItems.
    ids.push_back(QAccessible::uniqueId(list->child(0)));
    EXPECT_TRUE(page.m_list.DeleteAllItems());
    EXPECT_EQ(list->childCount(), 0);
    for (const QAccessible::Id id : ids) {
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    }

    // The list going takes its rows' interfaces and its own.
    Fill(page.m_list, 3);
    list = Accessible(page.m_list);
    const QAccessible::Id listId = QAccessible::uniqueId(list);
    const QAccessible::Id rowId = QAccessible::uniqueId(list->child(2));
    page.DestroyWindow();
    // Pending deferred deletions are run before the ids are looked up.
    FlushDeferredDeletes();
    EXPECT_EQ(QAccessible::accessibleInterface(rowId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(listId), nullptr);
}

} // namespace

namespace {

// The entries of the recorder that tell of the list's description.
std::vector<std::string> Descriptions(const CAccessibleEventRecorder& recorder) {
    // A recorder event counts if it starts with the prefix (rfind at 0 is a prefix test). The text
    // after the first ": " is kept: "description of Test Page: no rows" gives "no rows".
    std::vector<std::string> said;
    for (const std::string& event : recorder.events) {
        if (event.rfind("description of Test Page: ", 0) == 0) {
            said.push_back(event.substr(event.find(": ") + 2));
        }
    }
    return said;
}

} // namespace

TEST_F(ListViewTest, AScreenReaderEnteringTheListHearsItsCurrentRowOrThatItHasNone) {
    QAccessibleInterface* list = Accessible(page.m_list);
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    CAccessibleEventRecorder recorder;
    // An empty list says so in its description, and tells when that changes, only then.
    EXPECT_EQ(list->text(QAccessible::Description).toStdString(), "no rows");
    Fill(page.m_list, 3);
    EXPECT_EQ(list->text(QAccessible::Description).toStdString(), "");
    page.m_list.DeleteAllItems();
    // Filling the list changed the description to "", and emptying it changed it back; only those
    // two changes were told.
    EXPECT_EQ(Descriptions(recorder), (std::vector<std::string>{"", "no rows"}));

    // Entered without a current row, the list makes its first row current, unselected, and
    // tells the screen reader of it once its own focus has been told.
    Fill(page.m_list, 3);
    Activate(page);
    page.m_list.SetFocus();
    // The current row is told only after the list's own focus has been told, so the test waits for
    // it.
    ASSERT_TRUE(RunUntil([&] { return list->focusChild() != nullptr; }));
    EXPECT_EQ(list->focusChild(), table->cellAt(0, 0));
    EXPECT_TRUE(table->cellAt(0, 0)->state().focused);
    EXPECT_EQ(page.m_list.GetSelectedCount(), 0u);
    // The Menu key then acts on it, as a right-click on it would.
    PressKey(GetWindowWidget(page.m_list), Qt::Key_Menu);
    EXPECT_EQ(page.m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
    // With rows selected, it leaves the selection as it is.
    page.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    PressKey(GetWindowWidget(page.m_list), Qt::Key_Menu);
    // Row 0 stays selected and row 2 was added, so the Menu key adds no row to the two.
    EXPECT_EQ(page.m_list.GetSelectedCount(), 2u);
}

TEST_F(ListViewTest, AMenuFromTheKeyboardStartsOnItsFirstItemAndReachesGreyedOnes) {
    Activate(page);
    page.m_list.SetFocus();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, L"&Copy");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 2, L"Copy C&ode");
    std::vector<std::string> seen;
    // TrackPopupMenu blocks until the menu closes, so the checks run from a zero-delay timer that
    // fires inside its event loop once the popup is up.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        // Qt's own interface for a menu: its items are its children.
        const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(popup);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::PopupMenu);
        ASSERT_EQ(iface->childCount(), 2);
        EXPECT_EQ(Name(iface->child(1)), "Copy Code");
        EXPECT_TRUE(iface->child(1)->state().disabled);
        const auto active = [popup] {
            const QAction* action = popup->activeAction();
            return action != nullptr ? action->text().remove(QLatin1Char('&')).toStdString()
                                     : std::string("none");
        };
        // The menu picks its first item on its own; the wait lets that happen before the active
        // item is read.
        EXPECT_TRUE(RunUntil([&] { return popup->activeAction() != nullptr; }));
        seen.push_back(active());
        PressKey(popup, Qt::Key_Down);
        seen.push_back(active());
        PressKey(popup, Qt::Key_Return); // a greyed item does nothing
        // Return on the greyed item does nothing, and Escape then closes the menu with no command,
        // so TrackPopupMenu with TPM_RETURNCMD returns 0.
        PressKey(popup, Qt::Key_Escape);
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &page.m_list), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"Copy", "Copy Code"}));
}
