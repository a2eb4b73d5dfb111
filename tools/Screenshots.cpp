// Renders the program's windows to PNG files, off-screen, for the README: the main sheet with
// a search typed on each page, the About dialog and the code browser.
//   telvoria_screenshots [FOLDER]   (default: docs/screenshots)

#include "app/MainWindow.h"
#include "app/OrloPropertySheet.h"
#include "data/CodeTables.h"
#include "data/PlacesToday.h"
#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/SharedResources.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/Time.h"
#include "platform/WinApp.h"
#include "res/Resource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

QString g_folder;
bool g_failed = false;

void Save(QWidget* widget, const char* name) {
    const QString path = QDir(g_folder).filePath(name);
    if (widget == nullptr || !widget->grab().save(path, "PNG")) {
        std::fprintf(stderr, "telvoria_screenshots: could not write %s\n", qPrintable(path));
        g_failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Type(HWND hWnd, const QString& text) {
    QWidget* widget = GetWindowWidget(hWnd);
    widget->setFocus();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// Waits for the page's agent to show its rows, then lets the window paint them.
void WaitForRows(const std::function<size_t()>& rows) {
    WaitHandlingSentMessages([&] { return rows() > 0; }, std::chrono::seconds(20));
    QCoreApplication::processEvents();
}

// Runs inside a modal dialog that action opens: shoot it, then close it.
void ShootModal(const char* name, const std::function<void()>& prepare,
                const std::function<void()>& open) {
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (prepare) {
            prepare();
        }
        QCoreApplication::processEvents();
        Save(dialog, name);
        ::SendMessageW(WindowFromWidget(dialog), WM_CLOSE, 0, 0);
    });
    open();
}

void Click(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "Asia/Kolkata", 1);
    tzset();
    QApplication application(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(g_folder);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // One moment for every run, so the pictures only change when the program does.
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::December / 17 / 2026) + std::chrono::hours(9) +
               std::chrono::minutes(42);
    });
    LoadCodeTables();
    InitSharedResources();

    // The program's own main window, shot from inside its loop.
    QTimer::singleShot(0, [&] {
        auto& sheet = *dynamic_cast<COrloPropertySheet*>(AfxGetApp()->m_pMainWnd);
        auto& stdPage = *dynamic_cast<CSTDCodePage*>(sheet.GetPage(0));
        auto& isdPage = *dynamic_cast<CISDCodePage*>(sheet.GetPage(1));
        auto& vehiclePage = *dynamic_cast<CVehicleCodePage*>(sheet.GetPage(2));
        auto& numberPage = *dynamic_cast<CPhoneNumberPage*>(sheet.GetPage(3));
        QWidget* window = GetWindowWidget(sheet);
        // A place found by its name today.
        Type(stdPage.m_SearchBox, "bengaluru");
        WaitForRows([&] { return stdPage.m_List.m_records.size(); });
        Save(window, "std-codes.png");
        // A selected row, and a long name cut before its code.
        stdPage.m_SearchBox.SetWindowText(L"");
        WaitHandlingSentMessages([&] { return stdPage.m_List.m_records.empty(); },
                                 std::chrono::seconds(20));
        Type(stdPage.m_SearchBox, "kotha");
        WaitForRows([&] { return stdPage.m_List.m_records.size(); });
        stdPage.m_List.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Save(window, "std-codes-selected.png");

        sheet.SetActivePage(1);
        Type(isdPage.m_SearchBox, "new");
        WaitForRows([&] { return isdPage.m_List.m_records.size(); });
        Save(window, "isd-codes.png");

        sheet.SetActivePage(2);
        Type(vehiclePage.m_SearchBox, "TG");
        WaitForRows([&] { return vehiclePage.m_List.m_records.size(); });
        Save(window, "vehicle-codes.png");

        // A number abroad in its summer: the standard time and the clocks there.
        sheet.SetActivePage(3);
        Type(numberPage.m_SearchBox, "+61 2 9374 4000");
        WaitForRows([&] { return numberPage.m_List.m_records.size(); });
        Save(window, "phone-numbers.png");

        ShootModal("about.png", nullptr, [&] {
            Click(GetWindowWidget(sheet.m_AboutLink), {5, 5});
        });

        sheet.SetActivePage(0);
        ShootModal(
            "code-browser.png",
            [] {
                const HWND hBrowser = WindowFromWidget(QApplication::activeModalWidget());
                const HWND hState = ::GetDlgItem(hBrowser, IDC_STATE);
                // The places of Telangana, a state the table files under Andhra Pradesh.
                const auto& states = g_PlacesToday.States;
                const auto telangana =
                    std::find_if(states.begin(), states.end(),
                                 [](const StateInfo& state) { return state.Name == L"Telangana"; });
                ::SendMessageW(hState, CB_SETCURSEL, WPARAM(telangana - states.begin()) + 1, 0);
                ::SendMessageW(hBrowser, WM_COMMAND, MAKEWPARAM(IDC_STATE, CBN_SELCHANGE), 0);
            },
            [&] { stdPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE_CODES, BN_CLICKED)); });
        sheet.SendMessage(WM_CLOSE);
    });
    RunMainWindow(*AfxGetApp());
    return g_failed ? 1 : 0;
}
