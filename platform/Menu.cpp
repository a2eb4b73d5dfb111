#include "Menu.h"

#include "WindowRecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

using namespace afx_internal;

BOOL CMenu::CreatePopupMenu() {
    if (m_bCreated) {
        return FALSE;
    }
    m_bCreated = true;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR pszNewItem) {
    if (!m_bCreated) {
        return FALSE;
    }
    m_items.push_back({nFlags, nIDNewItem, pszNewItem != nullptr ? pszNewItem : L""});
    return TRUE;
}

UINT_PTR CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd) {
    if (!m_bCreated || m_items.empty() || !IsInterfaceThread()) {
        return 0;
    }
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd.get() : nullptr;
    QWidget* owner = hWnd != nullptr ? GetWindowWidget(hWnd) : nullptr;
    QMenu menu(owner);
    for (const Item& item : m_items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(QVariant::fromValue<qulonglong>(item.id));
        action->setEnabled((item.flags & MF_GRAYED) == 0);
    }
    const QAction* chosen = menu.exec(QPoint(x, y));
    if (hWnd != nullptr && !IsWindow(hWnd)) {
        return 0;
    }
    const UINT_PTR nId = chosen != nullptr ? chosen->data().toULongLong() : 0;
    if ((nFlags & TPM_RETURNCMD) != 0) {
        return nId;
    }
    if (nId != 0 && hWnd != nullptr) {
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), 0), 0);
    }
    return nId != 0 ? TRUE : FALSE;
}

BOOL CopyTextToClipboard(const CString& text) {
    if (!IsInterfaceThread() || QGuiApplication::clipboard() == nullptr) {
        return FALSE;
    }
    QGuiApplication::clipboard()->setText(ToQString(text.str()));
    return TRUE;
}
