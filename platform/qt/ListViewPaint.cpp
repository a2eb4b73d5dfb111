/*
 * Paints the list's rows and shows its tooltips. paintEvent finds the rows that the damaged
 * rectangle covers. It either draws each of them through DrawRow or, for owner-draw lists, sends
 * the parent a WM_DRAWITEM with a device context over the same painter. DrawRow lays cells out
 * left to right by the columns' widths, fills selected cells and frames the row FramedItem names.
 * ShowTip asks the parent for an info tip first; if there is none and label tips are on, it offers
 * the full text of a cell that does not fit. After each call out, the code checks again that the
 * window and row still exist.
 */
#include "ListViewWidget.h"

#include "GdiObjects.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

using namespace afx_internal;

namespace afx_internal::list_view {

Qt::Alignment ColumnAlignment(int fmt) {
    // Only the right and center bits count; neither or both give left.
    switch (fmt & (LVCFMT_RIGHT | LVCFMT_CENTER)) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void ListViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    const int top = TopIndex();
    const int header = HeaderHeight();
    // Example: header 20, rows 18 high, damage from y 56: (56 - 20) / 18 = 2, so drawing starts at
    // top + 2. Damage above the header counts as y 0.
    const int first = top + std::max(0, event->rect().top() - header) / m_rowHeight;
    const int last = top + std::max(0, event->rect().bottom() - header) / m_rowHeight;
    const HWND hParent = GetParent(m_hWnd);
    const int nId = GetDlgCtrlID(m_hWnd);
    // Each row asks anew: a parent's handler may change the list under the loop.
    for (int i = first; i <= last && Valid(i); ++i) {
        const QRect row = RowRect(i);
        if (!OwnerDraw()) {
            DrawRow(painter, i, row);
            continue;
        }
        PainterDC dc(&painter);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = static_cast<UINT>(nId);
        draw.itemID = static_cast<UINT>(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ((State(i) & LVIS_SELECTED) != 0 ? ODS_SELECTED : 0) |
                         (i == FramedItem() ? ODS_FOCUS : 0);
        draw.hwndItem = m_hWnd;
        draw.hDC = dc.get();
        draw.rcItem = ToRect(row);
        draw.itemData =
            OwnerData() ? 0 : static_cast<ULONG_PTR>(m_data[static_cast<size_t>(i)].lParam);
        // The parent draws through the painter; saving and restoring keeps its pen and font
        // changes out of the next row.
        painter.save();
        SendMessageW(hParent, WM_DRAWITEM, static_cast<WPARAM>(nId),
                     reinterpret_cast<LPARAM>(&draw));
        painter.restore();
        // The parent may have destroyed the list while drawing; nothing more is painted then.
        if (!IsWindow(m_hWnd)) {
            return;
        }
    }
}

void ListViewWidget::DrawRow(QPainter& painter, int nItem, QRect row) {
    const bool selected = (State(nItem) & LVIS_SELECTED) != 0;
    const bool fullRow = (m_listExStyle & LVS_EX_FULLROWSELECT) != 0;
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const int columns = std::max<int>(1, static_cast<int>(m_columns.size()));
    int x = row.left();
    for (int c = 0; c < columns; ++c) {
        // With no columns, a single cell spans the whole row.
        const int width = m_columns.empty() ? row.width() : m_columns[static_cast<size_t>(c)].cx;
        const QRect cell(x, row.top(), width, row.height());
        x += width;
        // Without full-row select, only the first column shows the highlight.
        const bool highlighted = selected && (c == 0 || fullRow);
        if (highlighted) {
            painter.fillRect(cell, palette().color(group, QPalette::Highlight));
        }
        const Qt::Alignment align = ColumnAlignment(
            m_columns.empty() ? LVCFMT_LEFT : m_columns[static_cast<size_t>(c)].fmt);
        painter.setPen(
            palette().color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(font());
        const QString text = ToQString(CellText(nItem, c));
        // CellText may call the parent; if the window or row is gone, drawing stops.
        if (!IsWindow(m_hWnd) || !Valid(nItem)) {
            return;
        }
        // A cut text ends with an ellipsis, as a report view's cells do.
        const QRect room = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
        painter.drawText(room, align | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
    }
    if (nItem == FramedItem()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // The frame covers the drawn cells, or the whole row with full-row select; minus one keeps
        // its right and bottom edges inside.
        painter.drawRect(QRect(row.left(), row.top(), (fullRow ? row.width() : x - row.left()) - 1,
                               row.height() - 1));
    }
}

void ListViewWidget::ShowTip(const QHelpEvent& help) {
    const int nItem = ItemAt(help.pos());
    std::wstring tip;
    if (Valid(nItem) && (m_listExStyle & LVS_EX_INFOTIP) != 0) {
        std::array<wchar_t, kInfoTipChars> buffer{};
        NMLVGETINFOTIPW info{};
        info.pszText = buffer.data();
        info.cchTextMax = static_cast<int>(buffer.size());
        info.iItem = nItem;
        NotifyParent(m_hWnd, &info.hdr, LVN_GETINFOTIPW);
        if (!IsWindow(m_hWnd)) {
            return;
        }
        // Reads up to the terminator, never past the buffer, whatever the parent wrote.
        tip.assign(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
    }
    // A label tip is only a fallback, and not for owner-drawn rows, whose layout the parent
    // decides.
    if (tip.empty() && Valid(nItem) && (m_listExStyle & LVS_EX_LABELTIP) != 0 && !OwnerDraw()) {
        // The cell under the pointer, as DrawRow lays the cells out.
        int x = RowRect(nItem).left();
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int width = m_columns[c].cx;
            if (help.pos().x() >= x && help.pos().x() < x + width) {
                const std::wstring text = CellText(nItem, static_cast<int>(c));
                if (!IsWindow(m_hWnd)) {
                    return;
                }
                // Offered only when the text is wider than the cell's room between its padding.
                if (fontMetrics().horizontalAdvance(ToQString(text)) > width - 2 * kCellPadding) {
                    tip = text;
                }
                break;
            }
            x += width;
        }
    }
    if (tip.empty() || !Valid(nItem)) {
        QToolTip::hideText();
        return;
    }
    // Passing the row's rectangle hides the tip once the pointer leaves the row.
    QToolTip::showText(help.globalPos(), ToQString(tip), viewport(), RowRect(nItem));
}

} // namespace afx_internal::list_view
