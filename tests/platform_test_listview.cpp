// The list view: row heights from the parent, owner drawing, selection, owner data.

#include "WindowTestSupport.h"

#include <climits>
#include <cwchar>
#include <gtest/gtest.h>
#include <QWidget>

namespace {

class ListViewTest : public OpenTestPage {
protected:
    void Fill(CListCtrl& list, int count) {
        list.DeleteAllItems();
        for (int i = 0; i < count; ++i) {
            list.InsertItem(i, L"");
        }
    }
    static std::vector<int> Selected(const CListCtrl& list) {
        std::vector<int> rows;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0;
             i = list.GetNextItem(i, LVNI_SELECTED)) {
            rows.push_back(i);
        }
        return rows;
    }
    static CRect RowRect(const CListCtrl& list, int nItem) {
        CRect rect;
        EXPECT_TRUE(list.GetItemRect(nItem, &rect, LVIR_BOUNDS));
        return rect;
    }
};

TEST_F(ListViewTest, RowHeightIsAskedAtCreationAndAfterEachWindowPosChanged) {
    ASSERT_GE(page.events.size(), 2u);
    EXPECT_EQ(page.events[0], "WM_MEASUREITEM"); // asked while the page was being built
    EXPECT_EQ(page.events[1], "init");
    EXPECT_EQ(page.m_nMeasured, 1);
    page.m_list.InsertItem(0, L"");
    EXPECT_EQ(RowRect(page.m_list, 0), CRect(0, 0, 320, 40));

    // A new font alone changes nothing: the list asks again only after a size change notice.
    page.m_nRowHeight = 56;
    CFont large;
    large.Attach(CreateFontW(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    page.m_list.SetFont(&large);
    EXPECT_EQ(page.m_nMeasured, 1);
    EXPECT_EQ(RowRect(page.m_list, 0).Height(), 40);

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
    page.m_list.MoveWindow(7, 30, window.Width() + 20, window.Height() + 20);
    EXPECT_EQ(page.m_nMeasured, 3);
    EXPECT_EQ(RowRect(page.m_list, 0).Height(), 45);
}

// A list object that, like the program's list core, re-announces its size when its font
// changes, so that the parent's row height holds for any font.
class CFontAwareList : public CRecordingList {
protected:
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

BEGIN_MESSAGE_MAP(CFontAwareList, CRecordingList)
ON_MESSAGE(WM_SETFONT, &CFontAwareList::OnSetFont)
END_MESSAGE_MAP()

TEST_F(ListViewTest, AListObjectBoundInsteadGetsTheFontAndTheRowsToDraw) {
    CFontAwareList aware;
    const HWND list = page.m_list.UnsubclassWindow();
    ASSERT_TRUE(aware.SubclassWindow(list));
    aware.InsertItem(0, L"");
    const int measured = page.m_nMeasured;
    page.m_nRowHeight = 56;
    CFont large;
    large.Attach(CreateFontW(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    aware.SetFont(&large);
    EXPECT_EQ(aware.GetFontHandle(), large.m_hObject);
    EXPECT_EQ(page.m_nMeasured, measured + 1);
    EXPECT_EQ(RowRect(aware, 0).Height(), 56);

    GetWindowWidget(list)->grab();
    EXPECT_EQ(aware.draws.size(), 1u);
    EXPECT_TRUE(page.m_list.draws.empty());
}

TEST_F(ListViewTest, OnlyTheFocusedRowOfAFocusedListIsDrawnWithOdsFocus) {
    Fill(page.m_list, 5);
    page.m_list.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    Activate(page);
    page.m_list.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &page.m_list);
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    ASSERT_EQ(page.m_list.draws.size(), 5u);
    for (const CRecordingList::Draw& draw : page.m_list.draws) {
        EXPECT_EQ(draw.itemState, draw.itemId == 3 ? ODS_FOCUS : 0u) << draw.itemId;
    }

    page.m_search.SetFocus();
    page.m_list.draws.clear();
    GetWindowWidget(page.m_list)->grab();
    for (const CRecordingList::Draw& draw : page.m_list.draws) {
        EXPECT_EQ(draw.itemState, 0u) << draw.itemId;
    }
}

TEST_F(ListViewTest, ParentDrawsEveryVisibleRowAndNoOther) {
    Fill(page.m_list, 100);
    page.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    CRect client;
    page.m_list.GetClientRect(&client);
    const int visible = (client.Height() + 39) / 40;
    ASSERT_LT(visible, 100);
    QWidget* widget = GetWindowWidget(page.m_list);

    page.m_list.draws.clear();
    widget->grab();
    ASSERT_EQ(page.m_list.draws.size(), static_cast<size_t>(visible));
    for (int k = 0; k < visible; ++k) {
        const CRecordingList::Draw& draw = page.m_list.draws[static_cast<size_t>(k)];
        EXPECT_EQ(draw.itemId, static_cast<UINT>(k));
        EXPECT_EQ(draw.rcItem, CRect(0, k * 40, 320, k * 40 + 40)) << k;
        EXPECT_EQ(draw.itemState & ODS_SELECTED, k == 2 ? ODS_SELECTED : 0u) << k;
        EXPECT_EQ(draw.ctlType, ODT_LISTVIEW);
        EXPECT_EQ(draw.ctlId, static_cast<UINT>(kListId));
        EXPECT_EQ(draw.hwndItem, page.m_list.m_hWnd);
        EXPECT_TRUE(draw.hasPainter);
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
    EXPECT_EQ(page.m_list.InsertItem(3, L""), 3);
    EXPECT_EQ(Selected(page.m_list), std::vector<int>{6});
    EXPECT_TRUE(page.m_list.DeleteItem(0));
    EXPECT_EQ(Selected(page.m_list), std::vector<int>{5});
    EXPECT_EQ(page.m_list.InsertItem(-4, L""), 0); // clamped to the list
    EXPECT_EQ(page.m_list.InsertItem(500, L""), 11);
    EXPECT_EQ(page.m_list.InsertItem(LVIF_STATE, 12, L"", LVIS_SELECTED, LVIS_SELECTED, 0, 0), 12);
    EXPECT_EQ(Selected(page.m_list), (std::vector<int>{6, 12}));
    EXPECT_EQ(page.m_list.GetSelectedCount(), 2u);

    for (int i = 0; i < 5000; ++i) {
        page.m_list.InsertItem(page.m_list.GetItemCount(), L"");
    }
    EXPECT_EQ(page.m_list.GetItemCount(), 5013);
    EXPECT_TRUE(page.m_list.EnsureVisible(5012, FALSE));
    EXPECT_EQ(page.m_list.GetTopIndex(), 5013 - page.m_list.GetCountPerPage());
    EXPECT_TRUE(page.m_list.DeleteAllItems());
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), -1);

    CRect rect;
    EXPECT_FALSE(page.m_list.GetItemRect(0, &rect, LVIR_BOUNDS));
    EXPECT_FALSE(page.m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_FALSE(page.m_list.EnsureVisible(0, FALSE));
    EXPECT_FALSE(page.m_list.DeleteItem(0));
}

TEST_F(ListViewTest, KeysAndClicksSelectAsTheListsStyleSays) {
    CRecordingList single;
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
    };
    for (const Case& c : cases) {
        CRecordingList& list = c.singleSelection ? single : page.m_list;
        Fill(list, c.items);
        QWidget* widget = GetWindowWidget(list);
        QWidget* viewport = widget->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
        ASSERT_NE(viewport, nullptr);
        for (const Step& step : c.steps) {
            if (step.key != 0) {
                PressKey(widget, step.key, step.modifiers);
            } else if (step.row >= 0) {
                Click(viewport, RowRect(list, step.row).ToQRect().center(), step.modifiers);
            } else {
                Click(viewport, QPoint(5, c.items * RowRect(list, 0).Height() + 5), step.modifiers);
            }
        }
        EXPECT_EQ(Selected(list), c.selected) << c.name;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), c.focus) << c.name;
    }
}

TEST_F(ListViewTest, PagingAndEndsScrollToKeepTheFocusInView) {
    Fill(page.m_list, 200);
    QWidget* widget = GetWindowWidget(page.m_list);
    const int perPage = page.m_list.GetCountPerPage();
    ASSERT_GT(perPage, 1);

    PressKey(widget, Qt::Key_Down);
    PressKey(widget, Qt::Key_PageDown); // to the last row of the page
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), perPage - 1);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
    PressKey(widget, Qt::Key_PageDown); // then a page further
    const int focus = page.m_list.GetNextItem(-1, LVNI_FOCUSED);
    EXPECT_EQ(focus, 2 * (perPage - 1));
    EXPECT_EQ(page.m_list.GetTopIndex(), focus - perPage + 1);
    PressKey(widget, Qt::Key_PageUp); // to the first row of the page
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), page.m_list.GetTopIndex());

    PressKey(widget, Qt::Key_End);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), 199);
    EXPECT_EQ(page.m_list.GetTopIndex(), 200 - perPage);
    PressKey(widget, Qt::Key_Home);
    EXPECT_EQ(page.m_list.GetTopIndex(), 0);
}

// ---- Owner data --------------------------------------------------------------------------------

constexpr DialogItemTemplate kBrowserItems[] = {
    {WC_LISTVIEWW, kListId, L"", 7, 7, 267, 206,
     WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA},
};
constexpr DialogTemplate kBrowserTemplate{
    0, WS_CHILD | DS_SETFONT, 0, 0, 280, 220, L"Browser", L"MS Shell Dlg", 8, kBrowserItems};

class COwnerDataPage : public CPropertyPage {
public:
    COwnerDataPage() : CPropertyPage(kBrowserTemplate) {}

    CListCtrl m_list;
    std::vector<std::pair<int, int>> requests;
    std::wstring stateName = L"Andaman & Nicobar";

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, m_list); }
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        m_list.InsertColumn(0, L"City", LVCFMT_LEFT, 140);
        m_list.InsertColumn(1, L"STD Code", LVCFMT_RIGHT, 64);
        m_list.InsertColumn(2, L"State", LVCFMT_LEFT, 160);
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        return TRUE;
    }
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

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDataPage, CPropertyPage)
ON_NOTIFY(LVN_GETDISPINFO, kListId, &COwnerDataPage::OnGetDispInfo)
END_MESSAGE_MAP()

TEST(OwnerDataList, CellTextsComeFromTheParentForVisibleRowsOnly) {
    COwnerDataPage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.m_list.SetItemCount(5000));
    EXPECT_EQ(page.m_list.GetItemCount(), 5000);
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
    ASSERT_EQ(page.requests.size(), static_cast<size_t>(visible * 3));
    for (size_t k = 0; k < page.requests.size(); ++k) {
        EXPECT_EQ(page.requests[k].first, top + static_cast<int>(k / 3));
        EXPECT_EQ(page.requests[k].second, static_cast<int>(k % 3));
    }

    EXPECT_EQ(page.m_list.GetItemText(7, 1), L"r7 c1");
    EXPECT_EQ(page.m_list.GetItemText(7, 2), L"Andaman & Nicobar");

    // Rows that go with a smaller count take their state with them.
    page.m_list.SetItemState(4000, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), 4000);
    page.m_list.SetItemCount(3);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    page.m_list.SetItemCount(-5);
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
    page.m_list.SetItemCount(INT_MAX);
    EXPECT_EQ(page.m_list.GetItemCount(), 10'000'000);

    // A million rows cost a count and a state each, and scroll to the end at once.
    page.m_list.SetItemCount(1'000'000);
    PressKey(GetWindowWidget(page.m_list), Qt::Key_End);
    EXPECT_EQ(page.m_list.GetNextItem(-1, LVNI_FOCUSED), 999'999);
    EXPECT_EQ(page.m_list.GetTopIndex(), 1'000'000 - page.m_list.GetCountPerPage());
}

} // namespace
