// The code list and the page base: row heights, label colours, row painting and replacing
// rows from another thread.

#include "ListsTestPage.h"
#include "platform/Contrast.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>

#ifndef _WIN32
#include "platform/qt/WindowRecord.h"

#include <QAbstractScrollArea>
#include <QImage>
#endif

namespace {

constexpr COLORREF kEvenPeak = RGB(235, 255, 230), kEvenEdge = RGB(215, 240, 225);
constexpr COLORREF kOddPeak = RGB(238, 232, 205), kOddEdge = RGB(219, 229, 162);
constexpr COLORREF kSelectedPeak = RGB(205, 155, 155), kSelectedEdge = RGB(127, 90, 88);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Creates the page as a window of its own, off-screen.
struct OpenPage {
    explicit OpenPage(int rowHeight, int listId = 1000) : page(rowHeight, listId) {
        EXPECT_TRUE(page.Create(nullptr));
    }
    ~OpenPage() { page.DestroyWindow(); }
    CTestPage page;
};

// Runs SetRecords on a worker thread while this (the interface) thread handles the hand-over.
void SetRecordsFromWorker(CTestPage::List& list, const std::vector<TestRecord>& records) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        list.SetRecords(records);
        done = true;
        WakeSentMessageWaiters();
    });
    WaitHandlingSentMessages([&] { return done.load(); });
    worker.join();
}

std::vector<int> RecordIds(const CTestPage::List& list) {
    std::vector<int> ids;
    for (const TestRecord& r : list.m_records) {
        ids.push_back(r.Id);
    }
    return ids;
}

// Paints row `item` of the page's list into an image through the list's DrawItem.
struct PaintedRow {
    PaintedRow(CTestPage& page, UINT item, int height, UINT state = 0) : dc(300, height, kWhite) {
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = 1000;
        dis.itemID = item;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = page.m_List.m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = CRect(0, 0, 300, height);
        page.m_List.DrawItem(&dis);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CImageDC dc;
    DRAWITEMSTRUCT dis{};
};

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

} // namespace

TEST(OrloPage, AnswersItsRowHeight) {
    for (const int height : {40, 45, 56}) {
        OpenPage open(height);
        open.page.m_List.AddRecord({L"a", 1});
        EXPECT_EQ(open.page.RowHeight(), height);
    }
}

TEST(OrloPage, RowHeightSurvivesAFontChangeAndIsAskedAgain) {
    for (const BOOL redraw : {TRUE, FALSE}) {
        OpenPage open(40);
        CTestPage& page = open.page;
        page.m_List.SetRecords(MakeRecords(3));
        CFont large;
        large.Attach(CreateFontW(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
        page.m_List.SetFont(&large, redraw);
        EXPECT_EQ(page.RowHeight(), 40) << redraw;
        // The font change makes the list ask its page again, at once.
        page.m_nRowHeight = 52;
        page.m_List.SetFont(&large, redraw);
        EXPECT_EQ(page.RowHeight(), 52) << redraw;
        page.m_List.SetFont(nullptr, FALSE);
    }
}

TEST(OrloPage, OtherControlsMeasureAsBefore) {
    struct Case {
        int listId;
        UINT ctlId;
        UINT expected;
    } cases[] = {{1000, 1234, 17}, {0, 0, 17}, {0, 1000, 17}, {1000, 1000, 40}};
    for (const Case& c : cases) {
        OpenPage open(40, c.listId);
        MEASUREITEMSTRUCT mis{ODT_LISTVIEW, c.ctlId, 0, 0, 17, 0};
        open.page.SendMessage(WM_MEASUREITEM, c.ctlId, reinterpret_cast<LPARAM>(&mis));
        EXPECT_EQ(mis.itemHeight, c.expected) << c.listId << " " << c.ctlId;
    }
}

TEST(OrloPage, MappedLabelsGetTheirTextColour) {
    OpenPage open(45);
    CTestPage& page = open.page;
    page.m_textColours[1006] = RGB(94, 38, 5);
    page.m_textColours[4242] = RGB(1, 2, 3); // no such control: nothing changes
    // A label the page does not map keeps the system's text colour, which Windows' own dialog
    // handling also gives it.
    const COLORREF systemText = ::GetSysColor(COLOR_WINDOWTEXT);
    struct Case {
        int id;
        COLORREF expected;
    } cases[] = {{1006, RGB(94, 38, 5)}, {1007, systemText}, {1008, systemText}};
    for (const Case& c : cases) {
        CImageDC dc(1, 1);
        dc.SetTextColor(systemText);
        page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                         reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, c.id)));
        EXPECT_EQ(dc.GetTextColor(), c.expected) << c.id;
    }
}

TEST(OrloListCtrl, RowBackgroundLines) {
    OpenPage open(40);
    CTestPage& page = open.page;
    page.m_List.SetRecords(MakeRecords(2));
    PaintedRow row(page, 0, 40);

    // The top and bottom pixel lines show the list's background.
    for (const int x : {0, 5, 150, 299}) {
        EXPECT_EQ(row.At(x, 0), kWhite) << x;
        EXPECT_EQ(row.At(x, 39), kWhite) << x;
    }
    // Lines 1 to 9 run from the edge colour toward the peak, 10 to 38 back to the edge.
    EXPECT_EQ(row.At(0, 1), kEvenEdge);
    EXPECT_EQ(row.At(0, 10), kEvenPeak);
    for (int y = 2; y <= 10; ++y) {
        EXPECT_LT(Distance(row.At(0, y), kEvenPeak), Distance(row.At(0, y - 1), kEvenPeak)) << y;
    }
    for (int y = 11; y <= 38; ++y) {
        EXPECT_LE(Distance(row.At(0, y), kEvenEdge), Distance(row.At(0, y - 1), kEvenEdge)) << y;
    }
    EXPECT_LE(Distance(row.At(0, 38), kEvenEdge), 3);
    // The background starts at the list's left edge; the texts 10 pixels to its right.
    EXPECT_EQ(row.At(0, 20), row.At(299, 20));
    ASSERT_EQ(page.m_painted.size(), 1u);
    EXPECT_EQ(page.m_painted[0].rcItemAfter.left, 10);
    EXPECT_EQ(row.dis.rcItem.left, 10); // the move is written back
}

TEST(OrloListCtrl, RowColoursByParityAndSelection) {
    OpenPage open(45);
    CTestPage& page = open.page;
    page.m_List.SetRecords(MakeRecords(4));
    struct Case {
        UINT item;
        UINT state;
        COLORREF edge;
        COLORREF peak;
    } cases[] = {
        {0, 0, kEvenEdge, kEvenPeak},
        {1, 0, kOddEdge, kOddPeak},
        {2, 0, kEvenEdge, kEvenPeak},
        {3, ODS_FOCUS, kOddEdge, kOddPeak}, // the focus frame keeps the colours
        {0, ODS_SELECTED, kSelectedEdge, kSelectedPeak},
        {1, ODS_SELECTED | ODS_FOCUS, kSelectedEdge, kSelectedPeak},
    };
    for (const Case& c : cases) {
        PaintedRow row(page, c.item, 45, c.state);
        EXPECT_EQ(row.At(3, 1), c.edge) << c.item << " " << c.state;
        EXPECT_EQ(row.At(3, 11), c.peak) << c.item << " " << c.state; // 1 + 10.75
    }
}

// The list's current row, while the list has the focus, shows a frame inside its card that
// stands out from every kind of row; nothing else of the row changes.
TEST(OrloListCtrl, AFocusedRowShowsAFrameThatStandsOut) {
    OpenPage open(40);
    CTestPage& page = open.page;
    page.m_List.SetRecords(MakeRecords(2));
    for (const auto& [item, state] : {std::pair{0u, 0u}, {1u, 0u}, {0u, UINT(ODS_SELECTED)}}) {
        PaintedRow plain(page, item, 40, state);
        PaintedRow focused(page, item, 40, state | ODS_FOCUS);
        int framed = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 300; ++x) {
                const COLORREF was = plain.At(x, y);
                const COLORREF is = focused.At(x, y);
                const bool onFrame = (x == 1 || x == 298)
                                         ? (y >= 2 && y <= 37)
                                         : (y == 2 || y == 37) && x >= 1 && x <= 298;
                if (!onFrame) {
                    EXPECT_EQ(is, was) << x << "," << y << " of row " << item << " " << state;
                } else if (is != was) {
                    ++framed;
                    EXPECT_GE(ContrastRatio(is, was), 3.0) << x << "," << y;
                }
            }
        }
        // Dashes half the frame's length.
        const int length = 2 * 298 + 2 * 34;
        EXPECT_GE(framed, length * 2 / 5) << item << " " << state;
        EXPECT_LE(framed, length * 3 / 5) << item << " " << state;
    }
}

TEST(OrloListCtrl, NothingIsDrawnWithoutARecordOrAPainter) {
    OpenPage open(56);
    CTestPage& page = open.page;
    page.m_List.SetRecords(MakeRecords(2));
    for (const UINT item : {2u, 100u, UINT(-1)}) {
        PaintedRow row(page, item, 56);
        EXPECT_EQ(row.At(0, 20), kWhite) << item;
    }
    page.m_List.m_pfnPaintRow = nullptr;
    PaintedRow row(page, 0, 56);
    EXPECT_EQ(row.At(0, 20), kWhite);
    EXPECT_TRUE(page.m_painted.empty());
}

TEST(OrloListCtrl, SetRecordsFromAWorkerReplacesRows) {
    OpenPage open(40);
    CTestPage::List& list = open.page.m_List;
    SetRecordsFromWorker(list, MakeRecords(5, 100));
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(RecordIds(list), (std::vector<int>{100, 101, 102, 103, 104}));
    SetRecordsFromWorker(list, MakeRecords(2, 200)); // replaces, never adds
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(RecordIds(list), (std::vector<int>{200, 201}));
    SetRecordsFromWorker(list, {});
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.m_records.empty());
}

TEST(OrloListCtrl, AWorkerReplacingRowsWhileThePageGoesStopsSafely) {
    // A search finishing while the sheet closes: the worker's SetRecords reads the list's
    // handle while the interface thread destroys the page's windows.
    OpenPage open(40);
    CTestPage::List& list = open.page.m_List;
    const std::vector<TestRecord> records = MakeRecords(30);
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            list.SetRecords(records);
            ++calls;
            WakeSentMessageWaiters();
        }
    });
    WaitHandlingSentMessages([&] { return calls.load() >= 10; });
    open.page.DestroyWindow();
    const int atDestroy = calls.load();
    // The interface thread keeps still a while, so the worker's reads of the cleared handle
    // are not ordered after the clearing by anything but the handle itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    worker.join();
    EXPECT_GT(calls.load(), atDestroy) << "calls to a window that is gone must return at once";
    EXPECT_EQ(list.m_hWnd, nullptr);
    // The rows of the last replacement before the window went; none arrived after it.
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(RecordIds(list), expected);
}

TEST(OrloListCtrl, ClearThenAddKeepsCallOrder) {
    OpenPage open(56);
    CTestPage::List& list = open.page.m_List;
    list.SetRecords(MakeRecords(4));
    list.ClearRecords();
    EXPECT_EQ(list.GetItemCount(), 0);
    for (const int id : {7, 3, 9}) {
        list.AddRecord({L"x", id});
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(RecordIds(list), (std::vector<int>{7, 3, 9}));
}

TEST(OrloListCtrl, WithoutAWindowSetRecordsDoesNothing) {
    CTestPage page(40);
    page.m_List.SetRecords(MakeRecords(3));
    EXPECT_TRUE(page.m_List.m_records.empty());
}

// What reached the screen is read from the list view's widget, which only Linux has.
#ifndef _WIN32
TEST(OrloListCtrl, RowsReplacedFromAWorkerPaintOnScreen) {
    OpenPage open(40);
    CTestPage& page = open.page;
    CWndResizer resizer;
    ASSERT_TRUE(resizer.Hook(&page));
    resizer.GetPanel(1000)->SetAnchor(ANCHOR_ALL);
    CRect window;
    page.GetWindowRect(window);
    page.MoveWindow(window.left, window.top, window.Width() + 120, window.Height() + 80);
    page.ShowWindow(SW_SHOW);
    SetRecordsFromWorker(page.m_List, MakeRecords(3, 10));
    page.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    auto* area = qobject_cast<QAbstractScrollArea*>(GetWindowWidget(page.m_List.m_hWnd));
    ASSERT_NE(area, nullptr);
    const QImage image = area->viewport()->grab().toImage();
    auto at = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
    EXPECT_EQ(at(0, 1), kEvenEdge);
    EXPECT_EQ(at(0, 10), kEvenPeak);
    EXPECT_EQ(at(0, 41), kSelectedEdge);
    EXPECT_EQ(at(0, 81), kEvenEdge);
    EXPECT_NE(at(0, 39), kEvenEdge); // the gap between two rows
    // Each visible row was painted with its own record.
    bool sawRow2 = false;
    for (const auto& p : page.m_painted) {
        EXPECT_EQ(p.recordId, 10 + int(p.itemID));
        sawRow2 = sawRow2 || p.itemID == 2;
    }
    EXPECT_TRUE(sawRow2);
}
#endif
