#include "ListViewWidget.h"

#include <QContextMenuEvent>

using namespace afx_internal;

namespace afx_internal::list_view {

void ListViewWidget::RequestContextMenu(const QPoint* pScreenPoint) {
    // From the keyboard the menu is for the current row, as a right-click's is for the row
    // clicked: not selected, it is selected alone.
    if (pScreenPoint == nullptr && Valid(m_focus) && (StateOf(m_focus) & LVIS_SELECTED) == 0) {
        MoveFocus(m_focus, Qt::NoModifier, false);
    }
    const LPARAM at =
        pScreenPoint != nullptr
            ? MAKELPARAM(static_cast<WORD>(pScreenPoint->x()), static_cast<WORD>(pScreenPoint->y()))
            : MAKELPARAM(static_cast<WORD>(-1), static_cast<WORD>(-1));
    SendMessageW(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), at);
}

void ListViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Mouse) {
        RequestContextMenu(nullptr);
        return;
    }
    if (event->pos().y() < HeaderHeight()) {
        return;
    }
    // A right-click on a row that is not selected selects it alone, as in report views.
    const int nItem = ItemAt(event->pos());
    if (nItem >= 0 && (StateOf(nItem) & LVIS_SELECTED) == 0) {
        MoveFocus(nItem, Qt::NoModifier, false);
    }
    const QPoint screen = event->globalPos();
    RequestContextMenu(&screen);
}

} // namespace afx_internal::list_view
