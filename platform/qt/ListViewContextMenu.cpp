#include "ListViewWidget.h"

#include <algorithm>
#include <QContextMenuEvent>

using namespace afx_internal;

namespace afx_internal::list_view {

void ListViewWidget::RequestContextMenu(const QPoint* pScreenPoint) {
    // From the keyboard with nothing selected, the menu is for the current row, selected alone,
    // as a right-click's is for the row clicked.
    if (pScreenPoint == nullptr && Valid(m_focus) &&
        std::none_of(m_states.begin(), m_states.end(),
                     [](UINT state) { return (state & LVIS_SELECTED) != 0; })) {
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
