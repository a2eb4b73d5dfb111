#include "ListViewWidget.h"

#include <QApplication>

using namespace afx_internal;

namespace afx_internal::list_view {

namespace {

// A pause longer than this begins a new search, as in report views.
constexpr qint64 kTypingPauseMs = 1000;

} // namespace

bool ListViewWidget::TypeAhead(const QString& typed) {
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        return false;
    }
    if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > kTypingPauseMs) {
        m_typed.clear();
    }
    // A space only goes on with letters typed before it; alone it is the space bar's.
    if (typed.at(0).isSpace() && m_typed.isEmpty()) {
        return false;
    }
    m_sinceTyped.start();
    m_typed += typed;
    const int count = Count();
    if (count == 0) {
        return true;
    }
    // A first letter looks past the focused row, so that typing it again goes on to the next
    // row with it; more letters look from the focused row itself.
    const bool sameLetter = m_typed.size() > 1 && m_typed.count(m_typed.at(0)) == m_typed.size();
    const QString prefix = sameLetter ? m_typed.left(1) : m_typed;
    const int start =
        Valid(m_focus) ? (m_typed.size() == 1 || sameLetter ? m_focus + 1 : m_focus) : 0;
    const HWND hWnd = m_hWnd;
    for (int n = 0; n < count; ++n) {
        const int nItem = (start + n) % count;
        const QString text = ToQString(QueryItemText(hWnd, nItem, 0));
        if (!IsWindow(hWnd) || !Valid(nItem)) {
            return true;
        }
        if (text.startsWith(prefix, Qt::CaseInsensitive)) {
            MoveFocus(nItem, Qt::NoModifier, false);
            return true;
        }
    }
    return true;
}

} // namespace afx_internal::list_view
