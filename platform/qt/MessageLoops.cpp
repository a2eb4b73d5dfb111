// The loops that run the program's messages over Qt's event loop: the program's and a modal
// dialog's.

#include "platform/Platform.h"
#include "WindowRecord.h"

#include <map>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>

using namespace afx_internal;

namespace {

// The modal loops running on the interface thread, by their dialogs.
std::map<HWND, QEventLoop*>& ModalLoops() {
    static std::map<HWND, QEventLoop*> loops;
    return loops;
}

} // namespace

void RunMessageLoop() {
    QApplication::exec();
}

void RunModalLoop(HWND hDlg, HWND hOwner, const std::function<void()>& afterLoop) {
    QWidget* dialog = GetWindowWidget(hDlg);
    if (!IsInterfaceThread() || dialog == nullptr) {
        afterLoop();
        return;
    }
    // The dialog was made hidden, so the focus is still where it was before.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QWidget* ownerWidget = GetWindowWidget(hOwner);
    const QPointer<QWidget> owner = ownerWidget != nullptr ? ownerWidget->window() : nullptr;
    QEventLoop loop;
    ModalLoops()[hDlg] = &loop;
    dialog->setWindowModality(Qt::ApplicationModal);
    ShowWindow(hDlg, SW_SHOWNORMAL);
    // The dialog may have ended, or gone, while it was shown.
    if (ModalLoops().contains(hDlg) && IsWindow(hDlg)) {
        loop.exec(QEventLoop::DialogExec);
    }
    ModalLoops().erase(hDlg);
    afterLoop();
    // The owner is active again with the focus where it was, whether or not a window manager
    // hands the activation back.
    if (owner != nullptr) {
        owner->activateWindow();
        if (focus != nullptr && focus->window() == owner) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

void ExitModalLoop(HWND hDlg) {
    const auto it = ModalLoops().find(hDlg);
    if (it != ModalLoops().end()) {
        it->second->exit();
        ModalLoops().erase(it);
    }
}
