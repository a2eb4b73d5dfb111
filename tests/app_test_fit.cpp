// The main window and its dialogs on the screen the test runs on, however small or scaled (CTest
// runs this on several, off-screen): each lies inside the screen's work area, keeps its designed
// size where the screen has room for it, can be made no smaller than it starts, and shows every
// control inside it, the lists scrolling what they cannot show.

#include "PagesTestSupport.h"

#include "app/MainWindow.h"
#include "app/OrloPropertySheet.h"
#include "app/TelvoriaApp.h"
#include "lookup/NumberRules.h"
#include "pages/CodeBrowser.h"
#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/DialogTemplate.h"
#include "res/Resource.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#endif

namespace {

CRect WorkArea(HWND hWnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    EXPECT_TRUE(GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &monitor));
    return CRect(monitor.rcWork);
}

struct Control {
    HWND hWnd;
    CRect rect; // in the parent's client coordinates
};

// The controls a window shows, each with a window of its own.
std::vector<Control> VisibleControls(HWND hParent) {
    std::vector<Control> controls;
#ifdef _WIN32
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
#else
    QWidget* parent = GetWindowWidget(hParent);
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const HWND hChild = WindowFromWidget(child);
        if (hChild == nullptr || hChild == hParent || !child->isVisibleTo(parent)) {
            continue;
        }
#endif
        CRect rect;
        ::GetWindowRect(hChild, rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(hParent, &corners[0]);
        ::ScreenToClient(hParent, &corners[1]);
        controls.push_back({hChild, CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y)});
    }
    return controls;
}

std::string Name(HWND hWnd) {
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return std::to_string(::GetDlgCtrlID(hWnd)) + " \"" + Narrow(text) + "\"";
}

// Every control whole inside the client area, none covering another: each can be seen and
// reached. The pages of a sheet lie over its tab control, as they are meant to.
void ExpectEveryControlShows(HWND hWnd, const std::string& what, bool pagesOverTabs = false) {
    CRect client;
    ::GetClientRect(hWnd, client);
    const std::vector<Control> controls = VisibleControls(hWnd);
    ASSERT_FALSE(controls.empty()) << what;
    for (size_t i = 0; i < controls.size(); ++i) {
        const CRect& r = controls[i].rect;
        EXPECT_TRUE(r.Width() > 0 && r.Height() > 0) << what << ": " << Name(controls[i].hWnd);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << what << ": " << Name(controls[i].hWnd) << " at " << r.left << "," << r.top << " "
            << r.right << "," << r.bottom << " in " << client.right << "x" << client.bottom;
        for (size_t j = i + 1; j < controls.size() && !pagesOverTabs; ++j) {
            const CRect& s = controls[j].rect;
            const bool overlap =
                r.left < s.right && s.left < r.right && r.top < s.bottom && s.top < r.bottom;
            EXPECT_FALSE(overlap) << what << ": " << Name(controls[i].hWnd) << " and "
                                  << Name(controls[j].hWnd);
        }
    }
}

// On the screen's work area, and in each direction either its designed client size (at least)
// or as large as the work area: made smaller only where the screen is.
void ExpectFitsTheScreen(HWND hWnd, SIZE designed, const std::string& what) {
    const CRect work = WorkArea(hWnd);
    CRect window;
    ::GetWindowRect(hWnd, window);
    CRect client;
    ::GetClientRect(hWnd, client);
    EXPECT_TRUE(window.left >= work.left && window.top >= work.top && window.right <= work.right &&
                window.bottom <= work.bottom)
        << what << ": " << window.left << "," << window.top << " " << window.right << ","
        << window.bottom << " on " << work.left << "," << work.top << " " << work.right << ","
        << work.bottom;
    EXPECT_TRUE(client.Width() >= designed.cx || window.Width() == work.Width())
        << what << ": " << client.Width() << " wide of " << designed.cx;
    EXPECT_TRUE(client.Height() >= designed.cy || window.Height() == work.Height())
        << what << ": " << client.Height() << " high of " << designed.cy;
    // It can always be made as small as it started, and never needs more than the screen.
#ifdef _WIN32
    MINMAXINFO limits{};
    ::SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_LE(limits.ptMinTrackSize.x, std::min<LONG>(window.Width(), work.Width())) << what;
    EXPECT_LE(limits.ptMinTrackSize.y, std::min<LONG>(window.Height(), work.Height())) << what;
#else
    const QWidget* widget = GetWindowWidget(hWnd);
    EXPECT_LE(widget->minimumWidth(), std::min<LONG>(client.Width(), work.Width())) << what;
    EXPECT_LE(widget->minimumHeight(), std::min<LONG>(client.Height(), work.Height())) << what;
#endif
}

SIZE DesignedSize(HWND hDlg, UINT nTemplate) {
    const DialogTemplate* pTemplate = FindDialogTemplate(nTemplate);
    EXPECT_NE(pTemplate, nullptr);
    CRect rect(0, 0, pTemplate != nullptr ? pTemplate->cx : 0,
               pTemplate != nullptr ? pTemplate->cy : 0);
    ::MapDialogRect(hDlg, rect);
    return {rect.Width(), rect.Height()};
}

// A list with more rows than it shows can be scrolled to its last row.
void ExpectScrollsToTheLastRow(CListCtrl& list, const std::string& what) {
    const int count = list.GetItemCount();
    ASSERT_GT(count, list.GetCountPerPage()) << what;
    EXPECT_GE(list.GetCountPerPage(), 2) << what << ": a list shows a few rows at least";
#ifdef _WIN32
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(::GetScrollInfo(list.m_hWnd, SB_VERT, &scroll)) << what;
    EXPECT_GT(scroll.nMax - scroll.nMin + 1, int(scroll.nPage)) << what;
#else
    // The scroll bar (shown as needed) catches up with the rows once the event loop comes round.
    QCoreApplication::processEvents();
    auto* area = static_cast<QAbstractScrollArea*>(GetWindowWidget(list.m_hWnd));
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << what;
#endif
    EXPECT_TRUE(list.EnsureVisible(count - 1, FALSE)) << what;
    EXPECT_GT(list.GetTopIndex(), 0) << what;
    list.EnsureVisible(0, FALSE);
}

template <class Page, class Record> void FillList(Page& page, const std::vector<Record>& records) {
    page.m_List.SetRecords(records);
}

class ScreenFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifndef _WIN32
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        LoadProgramResources();
    }
};

} // namespace

TEST_F(ScreenFit, TheMainWindowAndItsDialogsFitTheScreen) {
#if defined(__SANITIZE_THREAD__)
    constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
    constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
    constexpr bool kThreadSanitizer = false;
#endif
    if (kThreadSanitizer) {
        // Qt paints windows this large on a thread pool of its own, handed over under locks
        // that ThreadSanitizer cannot see in Qt's uninstrumented libraries; sizes are all this
        // test checks; the program's own threads are checked by the other tests.
        GTEST_SKIP() << "sizes only: not under ThreadSanitizer";
    }
#ifndef _WIN32
    // The screen CTest chose for this run, in the program's (logical) pixels.
    if (const char* expected = std::getenv("TELVORIA_TEST_WORK_AREA")) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(std::to_string(area.width()) + "x" + std::to_string(area.height()), expected);
    }
#endif
    RunSoon([] {
        auto* sheet = dynamic_cast<COrloPropertySheet*>(AfxGetApp()->m_pMainWnd);
        ASSERT_NE(sheet, nullptr);
        // The sheet at its designed size shows each page at the size of its template.
        SIZE page{0, 0};
        for (int n = 0; n < sheet->GetPageCount(); ++n) {
            const DialogTemplate* pTemplate = sheet->GetPage(n)->GetTemplate();
            ASSERT_NE(pTemplate, nullptr);
            const SIZE designed = DesignedSize(*sheet->GetPage(0), pTemplate->nId);
            page = {std::max(page.cx, designed.cx), std::max(page.cy, designed.cy)};
        }
        CRect client;
        sheet->GetClientRect(client);
        CRect shown;
        sheet->GetPage(0)->GetClientRect(shown);
        // The sheet's own room around the page.
        const SIZE designed{client.Width() - shown.Width() + page.cx,
                            client.Height() - shown.Height() + page.cy};
        ExpectFitsTheScreen(*sheet, designed, "main window");
        ExpectEveryControlShows(*sheet, "main window", true);
        auto& stdPage = *dynamic_cast<CSTDCodePage*>(sheet->GetPage(0));
        auto& isdPage = *dynamic_cast<CISDCodePage*>(sheet->GetPage(1));
        auto& vehiclePage = *dynamic_cast<CVehicleCodePage*>(sheet->GetPage(2));
        auto& numberPage = *dynamic_cast<CPhoneNumberPage*>(sheet->GetPage(3));
        std::vector<PhoneNumberInfo> numbers;
        LookUpPhoneNumber(L"+1 212 555 0100", ProgramNumberStores(), numbers);
        ASSERT_FALSE(numbers.empty());
        numbers.resize(60, numbers.front());
        const std::vector<VehicleCodeRow> vehicles(g_CodeTables.VehicleCodes.begin(),
                                                   g_CodeTables.VehicleCodes.end());
        const std::function<void()> fill[] = {
            [&] { FillList(stdPage, g_CodeTables.STDCodes); },
            [&] { FillList(isdPage, g_CodeTables.ISDCodes); },
            [&] { FillList(vehiclePage, vehicles); },
            [&] { FillList(numberPage, numbers); },
        };
        for (int n = 0; n < sheet->GetPageCount(); ++n) {
            ASSERT_TRUE(sheet->SetActivePage(n));
            CPropertyPage& shownPage = *sheet->GetPage(n);
            const std::string what = "page " + std::to_string(n);
            ExpectEveryControlShows(shownPage, what);
            // The page inside the sheet's client area.
            CRect rect;
            shownPage.GetWindowRect(rect);
            sheet->ScreenToClient(rect);
            EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                        rect.bottom <= client.bottom)
                << what;
            fill[n]();
            ExpectScrollsToTheLastRow(
                *dynamic_cast<CListCtrl*>(shownPage.GetDlgItem(IDC_CODE_LIST)), what);
        }
        ASSERT_TRUE(sheet->SetActivePage(0));

        // The dialogs, as their link and button open them.
        struct Dialog {
            const char* name;
            UINT nTemplate;
            int nChildId;
            std::function<void()> open;
        } dialogs[] = {
            {"code browser", IDD_CODE_BROWSER, IDC_STATE,
             [&] { stdPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE_CODES, BN_CLICKED)); }},
            {"About", IDD_ABOUT, IDC_PRODUCT_NAME,
             [&] {
                 NMHDR header{sheet->m_AboutLink, IDC_ABOUT_LINK, NM_CLICK};
                 sheet->SendMessage(WM_NOTIFY, IDC_ABOUT_LINK, reinterpret_cast<LPARAM>(&header));
             }},
        };
        for (const Dialog& dialog : dialogs) {
            bool seen = false;
            RunSoon([&] {
#ifdef _WIN32
                const HWND hDialog = ShownWindowWith(dialog.nChildId);
                ASSERT_NE(hDialog, nullptr) << dialog.name;
#else
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr) << dialog.name;
                const HWND hDialog = WindowFromWidget(modal);
#endif
                ExpectFitsTheScreen(hDialog, DesignedSize(hDialog, dialog.nTemplate), dialog.name);
                ExpectEveryControlShows(hDialog, dialog.name);
                if (dialog.nTemplate == IDD_CODE_BROWSER) {
                    ExpectScrollsToTheLastRow(*dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(
                                                  ::GetDlgItem(hDialog, IDC_BROWSER_LIST))),
                                              dialog.name);
                }
                seen = true;
                ::SendMessageW(hDialog, WM_CLOSE, 0, 0);
            });
            dialog.open();
            EXPECT_TRUE(seen) << dialog.name;
        }
        sheet->SendMessage(WM_CLOSE);
    });
    RunMainWindow(*AfxGetApp());
}
