// The main window as the program runs it: the sheet of the four pages, Enter, resizing,
// maximising, the About link, and closing while a search runs.

#include "AccessibilityTestSupport.h"
#include "PagesTestSupport.h"

#include "app/MainWindow.h"
#include "app/OrloPropertySheet.h"
#include "app/TelvoriaApp.h"
#include "data/CodeTables.h"
#include "lookup/VehicleRules.h"
#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "res/Resource.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "platform/qt/GdiObjects.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#endif

namespace {

// Reads a window's text through GetWindowText into a std::wstring, so EXPECT_EQ can compare it
// with a wide literal and print both sides when they differ.
std::wstring Text(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.str();
}

// Runs the main window as start-up does, with body acting on it from inside its loop, then
// closes it as the user does. Returns when the main window run has returned.
void WithMainWindow(const std::function<void(COrloPropertySheet&)>& body) {
    // The lambda captures body by reference; that is sound because RunMainWindow below does not
    // return until the run it starts has returned, and the body acts from inside that run.
    RunSoon([&] {
        // The main window is reached through the application, as start-up stores it. If it is not
        // the property sheet, the assertion returns from this lambda before body runs.
        auto* sheet = dynamic_cast<COrloPropertySheet*>(AfxGetApp()->m_pMainWnd);
        ASSERT_NE(sheet, nullptr);
        body(*sheet);
        // The body may already have closed the sheet. WM_CLOSE goes only to a window that still
        // exists, and SendMessage handles it before the lambda returns.
        if (IsWindow(*sheet)) {
            sheet->SendMessage(WM_CLOSE);
        }
    });
    // Starts the run that the queued lambda acts in. Closing the sheet at the end of that lambda
    // is what lets this call return.
    RunMainWindow(*AfxGetApp());
}

// Callers must pass the index of a page of type Page; the cast's result is dereferenced without a
// check.
template <class Page> Page& PageOf(COrloPropertySheet& sheet, int nPage) {
    return *dynamic_cast<Page*>(sheet.GetPage(nPage));
}

#ifndef _WIN32
// A key as it reaches the focused control and, ignored there, its parents.
void PressKey(HWND hWnd, int key) {
    // Press and release go to the same widget, as one keystroke does. sendEvent delivers each at
    // once, so the page has handled Enter before PressKey returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(GetWindowWidget(hWnd), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(GetWindowWidget(hWnd), &release);
}
#endif

// The main window's dialogs, as the STD page's button and the About link open them, each with a
// control of its own.
struct Dialog {
    // Used in failure messages, and to tell About apart when the expected focus differs.
    const char* name;
    // A control id that only this dialog has; it is used to find the dialog's window once it is
    // shown.
    int nChildId;
    // Opens the dialog the way the user does, through the control that opens it.
    std::function<void()> open;
};

// The lambdas hold references to the page and the sheet, so the entries may only be used while the
// sheet lives, as they are inside WithMainWindow's body.
std::vector<Dialog> DialogsOf(COrloPropertySheet& sheet) {
    auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
    return {
        {"code browser", IDC_STATE,
         [&stdPage] { stdPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE_CODES, BN_CLICKED)); }},
        {"About", IDC_PRODUCT_NAME, [&sheet] {
             // The notification a click on the link sends its parent. hwndFrom is the link window
             // and idFrom its id, so the sheet's WM_NOTIFY handling takes it for a real click.
             NMHDR header{sheet.m_AboutLink, IDC_ABOUT_LINK, NM_CLICK};
             sheet.SendMessage(WM_NOTIFY, IDC_ABOUT_LINK, reinterpret_cast<LPARAM>(&header));
         }}};
}

// Rectangle of a child in the sheet's client coordinates.
CRect ChildRect(CWnd& sheet, HWND hChild) {
    // GetWindowRect gives screen coordinates. Converting to the sheet's client coordinates keeps
    // results comparable when the whole window moves, since that shifts screen positions but not
    // client ones.
    CRect rect;
    ::GetWindowRect(hChild, rect);
    sheet.ScreenToClient(rect);
    return rect;
}

class MainWindowTest : public ::testing::Test {
protected:
    // Runs once for the suite, ahead of every test.
    static void SetUpTestSuite() {
#ifndef _WIN32
        // Fixes Qt's default locale, so that whatever Qt formats by locale does not vary with the
        // machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        LoadProgramResources();
    }
};

} // namespace

TEST_F(MainWindowTest, OpensOnSTDCodesWithFourTabsAndNoStandardButtons) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        EXPECT_EQ(Text(sheet), L"Telvoria");
        CTabCtrl* tabs = sheet.GetTabControl();
        ASSERT_NE(tabs, nullptr);
        // The PSM_GETTABCONTROL message and GetTabControl must name one and the same control.
        EXPECT_EQ(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)), tabs->m_hWnd.get());
        ASSERT_EQ(tabs->GetItemCount(), 4);
        // The expected captions, in tab order from left to right.
        const wchar_t* captions[] = {L"STD Codes", L"ISD Codes", L"Vehicle Codes",
                                     L"Phone Numbers"};
        for (int i = 0; i < 4; ++i) {
            wchar_t text[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            // cchTextMax matches the buffer's 64 wide characters, so GetItem cannot write past it.
            item.cchTextMax = 64;
            ASSERT_TRUE(tabs->GetItem(i, &item));
            EXPECT_STREQ(text, captions[i]);
        }
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // Only the page shown has a window yet.
        EXPECT_NE(sheet.GetPage(0)->m_hWnd.get(), nullptr);
        EXPECT_EQ(sheet.GetPage(1)->m_hWnd.get(), nullptr);
        EXPECT_EQ(sheet.GetPage(2)->m_hWnd.get(), nullptr);
        EXPECT_EQ(sheet.GetPage(3)->m_hWnd.get(), nullptr);
        // None of the standard property sheet buttons exists. The id is printed when one is found.
        for (const int nId : {IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW}) {
            EXPECT_EQ(sheet.GetDlgItem(nId), nullptr) << nId;
        }
        // Resizable, with a size grip and minimise and maximise boxes.
        const DWORD style = sheet.GetStyle();
        for (const DWORD bit :
             {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
            // Each bit is tested alone, so a failure prints in hex which style bit is missing.
            EXPECT_EQ(style & bit, bit) << std::hex << bit;
        }
#ifndef _WIN32
        // What the layer tells the window manager of the style.
        const Qt::WindowFlags flags = GetWindowWidget(sheet)->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::MSWindowsFixedSizeDialogHint);
#endif
        // The size grip is found among the resizer's panels by its name.
        const CPanel* grip = sheet.m_Resizer.FindPanel(L"_resizeGrip");
        ASSERT_NE(grip, nullptr);
        EXPECT_TRUE(grip->IsVisible());
        // The About link: bold, 12 pixels in from the left, 10 above the bottom.
        EXPECT_EQ(Text(sheet.m_AboutLink), L"<a>About</a>");
        EXPECT_EQ(sheet.m_AboutLink.GetFontHandle(), g_BoldFont.m_hObject);
        CRect client;
        sheet.GetClientRect(client);
        const CRect link = ChildRect(sheet, sheet.m_AboutLink);
        // With a client bottom of 400, the link must span x 12 to 200 and y 375 to 390: 188 pixels
        // wide and 15 high.
        EXPECT_EQ(link, CRect(12, client.bottom - 25, 200, client.bottom - 10));
    });
}

TEST_F(MainWindowTest, EnterSearchesTheActivePageAndTheSheetStays) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
        TypeText(stdPage.m_SearchBox, "Delhi");
        // The first search comes from typing. Waiting for its two records shows that search has
        // finished before the list is cleared.
        ASSERT_TRUE(WaitForAgent([&] { return stdPage.m_List.m_records.size() == 2; }));
        // Emptying the list means the next wait can only pass if Enter searched again, not because
        // the old records are still there.
        stdPage.m_List.ClearRecords();
#ifdef _WIN32
        SendKey(stdPage.m_SearchBox, VK_RETURN);
#else
        PressKey(stdPage.m_SearchBox, Qt::Key_Return);
#endif
        // Enter must refill the list and leave the sheet open on the same page.
        EXPECT_TRUE(WaitForAgent([&] { return stdPage.m_List.m_records.size() == 2; }));
        EXPECT_TRUE(IsWindow(sheet));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        ASSERT_TRUE(sheet.SetActivePage(2));
        auto& vehiclePage = PageOf<CVehicleCodePage>(sheet, 2);
        TypeText(vehiclePage.m_SearchBox, "MH04");
        // The vehicle page's list is checked at once, without WaitForAgent, so its search must
        // have filled the list by the time TypeText returns.
        ASSERT_EQ(vehiclePage.m_List.GetItemCount(), 1);
        vehiclePage.m_List.ClearRecords();
#ifdef _WIN32
        // The keypad's Enter is VK_RETURN on Windows too.
        SendKey(vehiclePage.m_SearchBox, VK_RETURN);
#else
        // On Qt, the keypad's Enter is Key_Enter, a different key from Key_Return, so both keys
        // get tested.
        PressKey(vehiclePage.m_SearchBox, Qt::Key_Enter);
#endif
        EXPECT_EQ(vehiclePage.m_List.GetItemCount(), 1);
        EXPECT_TRUE(IsWindow(sheet));
        EXPECT_EQ(sheet.GetActiveIndex(), 2);

        ASSERT_TRUE(sheet.SetActivePage(3));
        auto& numberPage = PageOf<CPhoneNumberPage>(sheet, 3);
        TypeText(numberPage.m_SearchBox, "080 2612 3456");
        ASSERT_TRUE(WaitForAgent([&] { return numberPage.m_List.m_records.size() == 1; }));
        numberPage.m_List.ClearRecords();
#ifdef _WIN32
        SendKey(numberPage.m_SearchBox, VK_RETURN);
#else
        PressKey(numberPage.m_SearchBox, Qt::Key_Return);
#endif
        EXPECT_TRUE(WaitForAgent([&] { return numberPage.m_List.m_records.size() == 1; }));
        EXPECT_TRUE(IsWindow(sheet));
        EXPECT_EQ(sheet.GetActiveIndex(), 3);
    });
}

#ifdef _WIN32
TEST_F(MainWindowTest, CtrlTabGoesThroughAllFourPages) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        Activate(sheet);
        PageOf<CSTDCodePage>(sheet, 0).m_SearchBox.SetFocus();
        // From page 0, four Ctrl+Tab presses visit pages 1, 2 and 3, then wrap back to 0.
        for (const int expected : {1, 2, 3, 0}) {
            // The key goes to whatever holds the focus now, which after each switch should be the
            // new page's search box.
            const HWND hFocus = ::GetFocus();
            ASSERT_NE(hFocus, nullptr);
            SendKey(hFocus, VK_TAB, kControl);
            EXPECT_EQ(sheet.GetActiveIndex(), expected);
            // Each page takes the focus into its search box.
            EXPECT_EQ(::GetDlgCtrlID(GetFocus()), IDC_SEARCH_TEXT) << expected;
        }
    });
}
#else
TEST_F(MainWindowTest, CtrlTabGoesThroughAllFourPages) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        // Shortcuts reach the active window only.
        QApplication::setActiveWindow(GetWindowWidget(sheet));
        PageOf<CSTDCodePage>(sheet, 0).m_SearchBox.SetFocus();
        // Same walk as on Windows. Each press is sent to Qt's focus widget as it stands before
        // that press.
        for (const int expected : {1, 2, 3, 0}) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::sendEvent(focus, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::sendEvent(focus, &release);
            EXPECT_EQ(sheet.GetActiveIndex(), expected);
            // Each page takes the focus into its search box.
            EXPECT_EQ(::GetDlgCtrlID(GetFocus()), IDC_SEARCH_TEXT) << expected;
        }
    });
}

#endif

// The timers are read from Qt's event dispatcher; Windows tells no window's timers.
#ifndef _WIN32
// The timers registered with the interface thread's event loop, on every object of the
// program's windows: each one wakes the program when it runs out.
int RunningTimers() {
    // Timers are registered per object, so the count gathers the application, every widget and
    // every object below a widget.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // A set, so an object reached both as a widget and as a child of another widget is counted
    // once.
    QSet<QObject*> objects{QCoreApplication::instance()};
    for (QWidget* widget : QApplication::allWidgets()) {
        objects.insert(widget);
        for (QObject* child : widget->findChildren<QObject*>()) {
            objects.insert(child);
        }
    }
    int count = 0;
    for (QObject* object : objects) {
        // Adds the number of timers the dispatcher holds for this object.
        count += int(dispatcher->registeredTimers(object).size());
    }
    return count;
}

TEST_F(MainWindowTest, AHiddenPageLeavesTheProgramAsleep) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        QApplication::setActiveWindow(GetWindowWidget(sheet));
        // Reads the focus widget at each call, since every page switch moves the focus to the new
        // page.
        const auto nextPage = [] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
        };
        // Every page shown once: the ISD and phone number pages have started their clocks.
        for (int n = 0; n < sheet.GetPageCount(); ++n) {
            nextPage();
        }
        // The page shown, and the timers that may run while the focus is in its list: only
        // the clock of the page shown.
        const struct {
            int nPage;
            int timers;
        } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {0, 0}};
        for (const auto& c : cases) {
            // At most once round the pages: keys that stop switching fail here, not hang.
            for (int n = 0; n < sheet.GetPageCount() && sheet.GetActiveIndex() != c.nPage; ++n) {
                nextPage();
            }
            ASSERT_EQ(sheet.GetActiveIndex(), c.nPage);
            ::SetFocus(::GetDlgItem(*sheet.GetPage(c.nPage), IDC_CODE_LIST));
            // Lets the page switch and the focus change be handled, so timers they start or stop
            // are registered or gone before the count.
            QCoreApplication::processEvents();
            EXPECT_EQ(RunningTimers(), c.timers) << "page " << c.nPage;
        }
    });
}
#endif

TEST_F(MainWindowTest, ResizingStretchesTheTabsAndThePageAndKeepsTheLinkInItsCorner) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        const HWND hTabs = *sheet.GetTabControl();
        const HWND hPage = *sheet.GetPage(0);
        // The first rectangles hold the left edges, and the page's top, that every step must keep.
        const CRect tabsBefore = ChildRect(sheet, hTabs);
        const CRect pageBefore = ChildRect(sheet, hPage);
        // First the window grows by 120 by 80. From there it narrows by 40 and grows taller by 30.
        for (const auto& [dx, dy] : {std::pair{120, 80}, std::pair{-40, 30}}) {
            // Sizes are compared with the rectangles just before each step, so both the tabs and
            // the page must change by exactly the window's change.
            const CRect tabs = ChildRect(sheet, hTabs);
            const CRect page = ChildRect(sheet, hPage);
            CRect window;
            sheet.GetWindowRect(window);
            // Only the size changes; the window's left and top stay put, so client coordinates
            // stay comparable.
            sheet.MoveWindow(window.left, window.top, window.Width() + dx, window.Height() + dy);
            const CRect tabsAfter = ChildRect(sheet, hTabs);
            EXPECT_EQ(tabsAfter.Width(), tabs.Width() + dx);
            EXPECT_EQ(tabsAfter.Height(), tabs.Height() + dy);
            EXPECT_EQ(tabsAfter.left, tabsBefore.left);
            const CRect pageAfter = ChildRect(sheet, hPage);
            EXPECT_EQ(pageAfter.Width(), page.Width() + dx);
            EXPECT_EQ(pageAfter.Height(), page.Height() + dy);
            EXPECT_EQ(pageAfter.left, pageBefore.left);
            EXPECT_EQ(pageAfter.top, pageBefore.top);
            CRect client;
            sheet.GetClientRect(client);
            const CRect link = ChildRect(sheet, sheet.m_AboutLink);
            // Whatever the size, the link keeps 12 pixels from the left and 10 from the bottom of
            // the client area.
            EXPECT_EQ(link.left, 12);
            EXPECT_EQ(client.bottom - link.bottom, 10);
        }
    });
}

TEST_F(MainWindowTest, MaximisingAndRestoringKeepThePage) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        CRect normal;
        sheet.GetWindowRect(normal);
        // Maximising must neither switch pages nor hide the page shown.
        sheet.ShowWindow(SW_SHOWMAXIMIZED);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(IsWindowVisible(*sheet.GetPage(1)));
        sheet.ShowWindow(SW_RESTORE);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(IsWindowVisible(*sheet.GetPage(1)));
        // Restoring must not show page 0 again over the active page 1.
        EXPECT_FALSE(IsWindowVisible(*sheet.GetPage(0)));
    });
}

TEST_F(MainWindowTest, AboutOpensFromItsLinkAndLeavesTheSearchAlone) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
        // A search with one result, which the About dialog must leave as it was.
        TypeText(stdPage.m_SearchBox, "Pune");
        ASSERT_TRUE(WaitForAgent([&] { return stdPage.m_List.m_records.size() == 1; }));
        std::wstring caption, title, description;
        // Queued before the click, it finds the About dialog while it is shown, copies its texts
        // out, and closes it so the click's handling can return. The strings are read only after
        // that.
        RunSoon([&] {
#ifdef _WIN32
            const HWND hAbout = ShownWindowWith(IDC_PRODUCT_NAME);
#else
            // On Qt the About dialog is the active modal widget while it is shown.
            const HWND hAbout = WindowFromWidget(QApplication::activeModalWidget());
#endif
            CWnd* about = CWnd::FromHandle(hAbout);
            ASSERT_NE(about, nullptr);
            caption = Text(*about);
            title = Text(*about->GetDlgItem(IDC_PRODUCT_NAME));
            description = Text(*about->GetDlgItem(IDC_DESCRIPTION));
            about->SendMessage(WM_CLOSE);
        });
        // A click on the link, as the user makes it.
#ifdef _WIN32
        ClickAt(sheet.m_AboutLink, {5, 5});
#else
        QWidget* link = GetWindowWidget(sheet.m_AboutLink);
        const QPointF at(5, 5);
        // The global position is the same point as at, mapped from the link widget to the screen.
        const QPointF global(link->mapToGlobal(QPoint(5, 5)));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(link, &press);
        // On release no button is held any more, so the buttons state is NoButton while the button
        // that changed is LeftButton.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(link, &release);
#endif

        EXPECT_EQ(caption, L"About: Telvoria");
        EXPECT_EQ(title, L"Telvoria 1.3");
        EXPECT_EQ(description, L"Finds ISD codes, STD codes, Vehicle Codes.");
        EXPECT_TRUE(IsWindow(sheet));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // The search text and its single result must outlast the dialog.
        EXPECT_EQ(Text(stdPage.m_SearchBox), L"Pune");
        EXPECT_EQ(stdPage.m_List.m_records.size(), 1u);
    });
}

TEST_F(MainWindowTest, ClosingWhileASearchRunsEndsTheRunCleanly) {
    // Each pass closes the window at a different delay after typing, so the close meets the
    // searches at different points of their work.
    for (const int afterTypingMs : {0, 380, 420, 450}) {
        bool typed = false;
        WithMainWindow([&](COrloPropertySheet& sheet) {
            auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
            // Typing on the ISD page first starts a search there too, so two pages may have work
            // in progress when the window closes.
            ASSERT_TRUE(sheet.SetActivePage(1));
            auto& isdPage = PageOf<CISDCodePage>(sheet, 1);
            TypeText(isdPage.m_SearchBox, "a");
            ASSERT_TRUE(sheet.SetActivePage(0));
            TypeText(stdPage.m_SearchBox, "1");
            // The sleep blocks the interface thread, so nothing of the loop runs in the meantime.
            // The close then arrives with the searches in whatever state they reached.
            std::this_thread::sleep_for(std::chrono::milliseconds(afterTypingMs));
            // Set only when the body got this far; a failed assertion above returns before it.
            typed = true;
        });
        // The run has returned: the pages stopped their agents, whatever they were doing.
        EXPECT_TRUE(typed) << afterTypingMs;
        // After the run, the application keeps no main window.
        EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    }
}

// Read through Qt's accessible interfaces, as AT-SPI reads them.
#ifndef _WIN32
TEST_F(MainWindowTest, AScreenReaderHearsTheCountAndReadsTheWindowsAndAbout) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        // Looks up the accessible interface that Qt gives the widget behind a window handle.
        const auto iface = [](HWND hWnd) {
            return QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
        };
        QAccessibleInterface* window = iface(sheet);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Telvoria");
        // The main window is not modal; the About dialog checked below is.
        EXPECT_FALSE(window->state().modal);

        auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
        CAccessibleEventRecorder recorder;
        TypeText(stdPage.m_SearchBox, "Pune");
        // The recorder must first hear the count announced as an alert.
        ASSERT_TRUE(
            WaitForAgent([&] { return recorder.Contains("alert: 1 matching locations found."); }));
        // Said through the search box, which keeps the focus: for a moment its description.
        const auto saidBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const std::string said = "description of Place or STD Code:: 1 matching locations found.";
        while (!recorder.Contains(said) && std::chrono::steady_clock::now() < saidBy) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // On failure, prints every recorded event.
        EXPECT_TRUE(recorder.Contains(said)) << testing::PrintToString(recorder.events);
        EXPECT_TRUE(GetWindowWidget(stdPage.m_SearchBox)->hasFocus());

        QAccessibleInterface* link = iface(sheet.m_AboutLink);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name).toStdString(), "About");
        ASSERT_NE(link->actionInterface(), nullptr);

        struct Seen {
            QAccessible::Role role;
            std::string name;
            bool modal;
            std::vector<std::string> labels;
            std::vector<std::string> links;
        };
        std::optional<Seen> seen;
        // The accessible press action, as a screen reader invokes it on the link.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Runs from the event loop once About is up. It reads the dialog only through its
        // accessible interface, stores what it saw, and closes the dialog.
        QTimer::singleShot(0, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            QAccessibleInterface* about = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(about, nullptr);
            Seen s{about->role(),
                   about->text(QAccessible::Name).toStdString(),
                   about->state().modal != 0,
                   {},
                   {}};
            // Children are sorted by role: static texts into labels, links into links. Other roles
            // are not kept.
            for (int i = 0; i < about->childCount(); ++i) {
                const QAccessibleInterface* child = about->child(i);
                const std::string name = child->text(QAccessible::Name).toStdString();
                if (child->role() == QAccessible::StaticText) {
                    s.labels.push_back(name);
                } else if (child->role() == QAccessible::Link) {
                    s.links.push_back(name);
                }
            }
            // Assigned last, so seen holds a value only if every step above it ran.
            seen = s;
            SendMessageW(WindowFromWidget(widget), WM_CLOSE, 0, 0);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Keeps the events flowing, so the timer runs and About opens and closes, until seen is
        // set or 20 seconds have passed.
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->role, QAccessible::Dialog);
        EXPECT_EQ(seen->name, "About: Telvoria");
        EXPECT_TRUE(seen->modal);
        // The version is read as one ("1.3" alone would not say what it is).
        EXPECT_EQ(seen->labels,
                  (std::vector<std::string>{"Telvoria version 1.3",
                                            "Finds ISD codes, STD codes, Vehicle Codes."}));
        ASSERT_EQ(seen->links.size(), 2u);
        // rfind with position 0 matches only at the start, so this checks that the link's name
        // begins with the prefix.
        EXPECT_EQ(seen->links[0].rfind("Send bugs, suggestions to: ", 0), 0u) << seen->links[0];
        EXPECT_EQ(seen->links[1].rfind("Developed by: ", 0), 0u) << seen->links[1];
    });
}

#endif

// Wrapped at its words as the label paints it, the text needs no more room than the label has.
#ifdef _WIN32
static void ExpectHolds(HWND hLabel, const CString& text, int nPage) {
    CRect rect;
    ::GetClientRect(hLabel, rect);
    const HDC hDC = ::GetDC(hLabel);
    const HGDIOBJ hOld =
        ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageW(hLabel, WM_GETFONT, 0, 0)));
    // Starts at the label's width and zero height. With DT_CALCRECT, DrawTextW only measures the
    // wrapped text and widens or deepens the rectangle to what it needs.
    CRect needed(0, 0, rect.Width(), 0);
    ::DrawTextW(hDC, text.GetString(), text.GetLength(), needed,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hLabel, hDC);
    EXPECT_LE(needed.Width(), rect.Width()) << nPage << ": " << Narrow(text);
    EXPECT_LE(needed.Height(), rect.Height()) << nPage << ": " << Narrow(text);
}
#else
static void ExpectHolds(HWND hLabel, const CString& text, int nPage) {
    CRect rect;
    ::GetClientRect(hLabel, rect);
    const QString shown = QString::fromWCharArray(text.GetString(), text.GetLength());
    // Measured in the label's font, wrapped within the label's rectangle. The result is how much
    // room the text needs, which may be more than the rectangle.
    const QRect needed = QFontMetrics(GetWindowWidget(hLabel)->font())
                             .boundingRect(ToQRect(rect), Qt::TextWordWrap, shown);
    EXPECT_LE(needed.width(), rect.Width()) << nPage << ": " << shown.toStdString();
    EXPECT_LE(needed.height(), rect.Height()) << nPage << ": " << shown.toStdString();
}
#endif

TEST_F(MainWindowTest, StatusLabelsHoldTheirLongestMessageAndGrowWithTheWindow) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        for (int nPage = 0; nPage < sheet.GetPageCount(); ++nPage) {
            ASSERT_TRUE(sheet.SetActivePage(nPage));
            const HWND hLabel = ::GetDlgItem(*sheet.GetPage(nPage), IDC_STATUS);
            ASSERT_NE(hLabel, nullptr) << nPage;
            CRect rect;
            ::GetClientRect(hLabel, rect);
            // Messages every page can show: the mixed-text message and a long count.
            std::vector<CString> messages{MIXED_TEXT_MESSAGE, L"2638 matching locations found."};
            // The phone number page's answers and reasons are sentences of their own.
            const bool numbers = dynamic_cast<CPhoneNumberPage*>(sheet.GetPage(nPage)) != nullptr;
            for (const wchar_t* number :
                 {L"phone", L"+91 20 2612 3456", L"020 9876 5432", L"1601 234 567",
                  L"+39 1234 5678 9012 3 ext. 123456", L"+91 (0) 1860 500 1234"}) {
                // On the other pages this stops at the first number, so the loop adds nothing.
                if (!numbers) {
                    break;
                }
                std::vector<PhoneNumberInfo> rows;
                // Looks the number up as the page does and keeps only the status text it produces;
                // the rows are not used.
                messages.push_back(LookUpPhoneNumber(number, ProgramNumberStores(), rows).status);
            }
            // So are the vehicle page's, with the state or office read before the count.
            const bool vehicles = dynamic_cast<CVehicleCodePage*>(sheet.GetPage(nPage)) != nullptr;
            // The same pattern as above: each text is searched as the vehicle page does, and the
            // status it produces is kept.
            for (const wchar_t* text : {L"BH", L"DN", L"DL 3C AB 1234"}) {
                if (!vehicles) {
                    break;
                }
                std::vector<VehicleCodeRow> rows;
                messages.push_back(
                    VehicleStatusText(SearchVehicle(text, ProgramVehicleStores(), rows)));
            }
            for (const CString& message : messages) {
                ExpectHolds(hLabel, message, nPage);
            }
            // The fixed notes under the lists show whole too.
            for (const int nNote : {IDC_TIME_NOTE, IDC_NUMBER_FORMS}) {
                // Only pages that have the note are checked; GetDlgItem gives null on the others.
                if (const HWND hNote = ::GetDlgItem(*sheet.GetPage(nPage), nNote)) {
                    ExpectHolds(hNote, CString(Text(*CWnd::FromHandle(hNote)).c_str()), nPage);
                }
            }
            CRect window;
            sheet.GetWindowRect(window);
            // A window 150 pixels wider must give the label 150 more, so a label 300 wide must
            // become 450.
            sheet.MoveWindow(window.left, window.top, window.Width() + 150, window.Height());
            CRect wider;
            ::GetClientRect(hLabel, wider);
            EXPECT_EQ(wider.Width(), rect.Width() + 150) << nPage;
            // The window goes back to its size, so the next page starts from the same width.
            sheet.MoveWindow(window.left, window.top, window.Width(), window.Height());
        }
    });
}

TEST_F(MainWindowTest, TheSheetKeepsAtLeastItsFirstSize) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        CRect first;
        sheet.GetClientRect(first);
        CRect window;
        sheet.GetWindowRect(window);
        // Asks for 200 by 150. The client area must stay at its first size, so the sheet does not
        // shrink below it.
        sheet.MoveWindow(window.left, window.top, 200, 150);
        CRect small;
        sheet.GetClientRect(small);
        EXPECT_EQ(small.Width(), first.Width());
        EXPECT_EQ(small.Height(), first.Height());
        // Larger still works, and back.
        sheet.MoveWindow(window.left, window.top, window.Width() + 50, window.Height() + 40);
        sheet.GetClientRect(small);
        EXPECT_EQ(small.Width(), first.Width() + 50);
    });
}

// What the window manager is told of each top-level window: its buttons, whether its border
// sizes it, its icon; and the owner active again, its focus back, once a dialog closes.
#ifdef _WIN32
TEST_F(MainWindowTest, WindowsShowTheButtonsOfTheirStyleTheIconAndGiveTheFocusBack) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        struct Seen {
            DWORD style = 0;
            bool hasIcon = false;
        };
        // An icon counts if the window answers WM_GETICON for either size, or if its class has
        // one.
        const auto see = [](HWND hWnd) {
            return Seen{DWORD(::GetWindowLongW(hWnd, GWL_STYLE)),
                        ::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0) != 0 ||
                            ::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0) != 0 ||
                            ::GetClassLongPtrW(hWnd, GCLP_HICON) != 0};
        };
        const Seen main = see(sheet);
        EXPECT_TRUE(main.style & WS_MINIMIZEBOX);
        EXPECT_TRUE(main.style & WS_MAXIMIZEBOX);
        EXPECT_TRUE(main.style & WS_THICKFRAME);
        EXPECT_TRUE(main.hasIcon);

        auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
        Activate(sheet);
        stdPage.m_SearchBox.SetFocus();
        for (const Dialog& dialog : DialogsOf(sheet)) {
            // A control that had the focus before the dialog opened.
            const HWND hFocus = ::GetDlgItem(stdPage, IDC_CODE_LIST);
            ::SetFocus(hFocus);
            std::optional<Seen> seen;
            // Queued before the dialog opens. It finds the dialog while it is shown, records its
            // style and icon, and closes it so open() can return.
            RunSoon([&] {
                const HWND hDialog = ShownWindowWith(dialog.nChildId);
                ASSERT_NE(hDialog, nullptr) << dialog.name;
                seen = see(hDialog);
                ::SendMessageW(hDialog, WM_CLOSE, 0, 0);
            });
            dialog.open();
            ASSERT_TRUE(seen.has_value()) << dialog.name;
            EXPECT_FALSE(seen->style & WS_MINIMIZEBOX) << dialog.name;
            EXPECT_FALSE(seen->style & WS_MAXIMIZEBOX) << dialog.name;
            EXPECT_TRUE(seen->style & WS_SYSMENU) << dialog.name;
            EXPECT_FALSE(seen->style & WS_THICKFRAME) << dialog.name << " has no sizing border";
            EXPECT_TRUE(seen->hasIcon) << dialog.name;
            // Once the dialog closes, its owner must be the active window again.
            EXPECT_EQ(::GetActiveWindow(), sheet.m_hWnd) << dialog.name;
            // The browser's opener puts the focus into the search box; About leaves it be.
            EXPECT_EQ(GetFocus(), dialog.name == std::string("About")
                                      ? hFocus
                                      : stdPage.m_SearchBox.GetSafeHwnd())
                << dialog.name;
        }
    });
}
#else
TEST_F(MainWindowTest, WindowsShowTheButtonsOfTheirStyleTheIconAndGiveTheFocusBack) {
    WithMainWindow([](COrloPropertySheet& sheet) {
        struct Seen {
            Qt::WindowFlags flags;
            bool fixedSize = false;
            bool hasIcon = false;
        };
        const auto see = [](const QWidget* window) {
            // A widget whose minimum and maximum sizes are equal cannot be resized, which is how a
            // dialog without a sizing border appears on Qt.
            return Seen{window->windowFlags(), window->minimumSize() == window->maximumSize(),
                        !window->windowIcon().isNull()};
        };
        const Seen main = see(GetWindowWidget(sheet));
        EXPECT_TRUE(main.flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(main.flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(main.fixedSize);
        EXPECT_TRUE(main.hasIcon);

        auto& stdPage = PageOf<CSTDCodePage>(sheet, 0);
        // Polls in slices of up to 10 milliseconds and stops after 10 seconds either way; the
        // expectations below report a window that never became active.
        const auto waitActive = [&] {
            // The window system hands the activation over in its own time.
            QElapsedTimer waited;
            waited.start();
            while (QApplication::activeWindow() != GetWindowWidget(sheet) &&
                   waited.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        };
        GetWindowWidget(sheet)->activateWindow();
        waitActive();
        stdPage.m_SearchBox.SetFocus();
        for (const Dialog& dialog : DialogsOf(sheet)) {
            // A control that had the focus before the dialog opened.
            const HWND hFocus = ::GetDlgItem(stdPage, IDC_CODE_LIST);
            ::SetFocus(hFocus);
            Seen seen;
            // Queued before the dialog opens and run while it is the active modal widget. It
            // records the dialog and closes it, so open() returns.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr) << dialog.name;
                seen = see(modal);
                ::SendMessageW(WindowFromWidget(modal), WM_CLOSE, 0, 0);
            });
            dialog.open();
            // Gives the window system time to hand activation back to the sheet before it is
            // checked.
            waitActive();
            EXPECT_FALSE(seen.flags & Qt::WindowMinimizeButtonHint) << dialog.name;
            EXPECT_FALSE(seen.flags & Qt::WindowMaximizeButtonHint) << dialog.name;
            EXPECT_TRUE(seen.flags & Qt::WindowCloseButtonHint) << dialog.name;
            EXPECT_TRUE(seen.fixedSize) << dialog.name << " has no sizing border";
            EXPECT_TRUE(seen.hasIcon) << dialog.name;
            EXPECT_EQ(QApplication::activeWindow(), GetWindowWidget(sheet)) << dialog.name;
            // The browser's opener puts the focus into the search box; About leaves it be.
            EXPECT_EQ(GetFocus(), dialog.name == std::string("About")
                                      ? hFocus
                                      : stdPage.m_SearchBox.GetSafeHwnd())
                << dialog.name;
        }
    });
}
#endif
