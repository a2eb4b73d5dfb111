/*
 * Keeps the list's selection and focus and turns keys and mouse presses into changes of them.
 * Selection is the LVIS_SELECTED bit of each entry in m_states; focus is m_focus, and m_anchor is
 * where a Shift range starts. Key and mouse handlers pick a target row and pass it to MoveFocus.
 * MoveFocus applies Shift as a range, Ctrl as a toggle or a plain focus move, and no modifier as a
 * single selection, then scrolls the row into view and notifies. CopySelection puts the selected
 * rows on the clipboard as lines of tab-separated cells.
 */
#include "ListViewWidget.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace afx_internal;

namespace afx_internal::list_view {

void ListViewWidget::SetSelected(int nItem, bool selected) {
    // In a single-selection list, selecting a row first clears the others, so at most one row
    // stays selected.
    if (selected && SingleSelection()) {
        ClearSelection();
    }
    State(nItem) = selected ? State(nItem) | LVIS_SELECTED : State(nItem) & ~LVIS_SELECTED;
}

void ListViewWidget::SelectRange(int from, int to) {
    const auto [low, high] = std::minmax(from, to);
    for (int i = 0; i < Count(); ++i) {
        // Rows outside the range lose their selection. Example: from 5 to 2 selects rows 2 to 5
        // and clears every other row.
        State(i) = i >= low && i <= high ? State(i) | LVIS_SELECTED : State(i) & ~LVIS_SELECTED;
    }
}

void ListViewWidget::ClearSelection() {
    for (UINT& state : m_states) {
        state &= ~LVIS_SELECTED;
    }
}

void ListViewWidget::MoveFocus(int nItem, Qt::KeyboardModifiers modifiers, bool toggle) {
    const bool multiple = !SingleSelection();
    if (multiple && (modifiers & Qt::ShiftModifier) != 0) {
        // Without a valid anchor the range is only the target row; the anchor stays, so further
        // Shift moves extend from the same start.
        SelectRange(Valid(m_anchor) ? m_anchor : nItem, nItem);
    } else if (multiple && (modifiers & Qt::ControlModifier) != 0) {
        // Ctrl with arrow keys moves focus only; a click or Ctrl+Space toggles.
        if (toggle) {
            SetSelected(nItem, (State(nItem) & LVIS_SELECTED) == 0);
        }
        m_anchor = nItem;
    } else {
        ClearSelection();
        SetSelected(nItem, true);
        m_anchor = nItem;
    }
    m_focus = nItem;
    EnsureVisible(nItem);
    viewport()->update();
    NotifyFocusMoved();
}

void ListViewWidget::SelectAll() {
    for (UINT& state : m_states) {
        state |= LVIS_SELECTED;
    }
    viewport()->update();
    NotifySelectionChanged();
}

void ListViewWidget::CopySelection() {
    const HWND hWnd = m_hWnd;
    std::wstring text;
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        if ((State(i) & LVIS_SELECTED) == 0) {
            continue;
        }
        if (any) {
            text += L'\n';
        }
        text += RowText(i, L"\t", false);
        any = true;
        // A handler may have destroyed the window; the clipboard is then left unchanged.
        if (!IsWindow(hWnd)) {
            return;
        }
    }
    if (any) {
        QGuiApplication::clipboard()->setText(ToQString(text));
    }
}

bool ListViewWidget::event(QEvent* event) {
    // The list's own keys win over any shortcut of the dialog.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) ||
            (key->matches(QKeySequence::SelectAll) && !SingleSelection())) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && !SingleSelection()) {
        SelectAll();
        return;
    }
    const int count = Count();
    const int per = std::max(1, CountPerPage());
    const int focus = m_focus;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        // With no focus (-1), Up goes to row 0.
        target = focus <= 0 ? 0 : focus - 1;
        break;
    case Qt::Key_Down:
        target = focus < 0 ? 0 : focus + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    case Qt::Key_PageDown: {
        // First to the last row of the page, then a page further.
        const int bottom = std::min(count - 1, TopIndex() + per - 1);
        // Example: top 10, 8 per page, focus 12: the bottom row is 17, so focus goes to 17;
        // pressed again from 17 it goes to 24, clamped to the last row further below.
        target = focus >= 0 && focus < bottom ? bottom : std::max(focus, 0) + std::max(1, per - 1);
        break;
    }
    case Qt::Key_PageUp: {
        const int top = TopIndex();
        // Example: top 10, focus 14 goes to 10; from 10, with 8 per page, it goes to 3; a negative
        // target is clamped to 0 below.
        target = focus > top ? top : focus - std::max(1, per - 1);
        break;
    }
    case Qt::Key_Space:
        if ((event->modifiers() & Qt::ControlModifier) != 0 && Valid(focus)) {
            MoveFocus(focus, Qt::ControlModifier, true);
            return;
        }
        if (TypeAhead(event->text())) {
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Menu:
        RequestContextMenu(nullptr);
        return;
    case Qt::Key_F10:
        if ((event->modifiers() & Qt::ShiftModifier) != 0) {
            RequestContextMenu(nullptr);
            return;
        }
        event->ignore();
        return;
    default:
        if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
                0 &&
            TypeAhead(event->text())) {
            return;
        }
        // Enter, Escape and the rest go on to the dialog.
        event->ignore();
        return;
    }
    // On an empty list the key is still taken, but nothing moves.
    if (count == 0) {
        return;
    }
    MoveFocus(std::clamp(target, 0, count - 1), event->modifiers(), false);
}

void ListViewWidget::mousePressEvent(QMouseEvent* event) {
    // What the header leaves unhandled selects nothing.
    if (event->position().y() < HeaderHeight()) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int nItem = ItemAt(event->position().toPoint());
    if (nItem < 0) {
        // A click below the last row clears the selection, except Ctrl on a multi-selection list.
        if (SingleSelection() || (event->modifiers() & Qt::ControlModifier) == 0) {
            ClearSelection();
            viewport()->update();
        }
        return;
    }
    MoveFocus(nItem, event->modifiers(), true);
}

} // namespace afx_internal::list_view
