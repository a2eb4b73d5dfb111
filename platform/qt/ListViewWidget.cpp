/*
 * Sets up the list's scroll area and holds its geometry: row height, header height, each row's
 * rectangle, hit tests and the vertical scroll range counted in rows. The scroll bar's value is
 * the top row's index, one step per row. Changes call UpdateScrollRange, which repaints and posts
 * one deferred SyncScrollRange; TopIndex runs any pending sync first, so reads never see an old
 * range. Owner-draw lists take their row height from the parent's WM_MEASUREITEM answer.
 */
#include "ListViewWidget.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

using namespace afx_internal;

namespace afx_internal::list_view {

ListViewWidget::ListViewWidget(HWND hWnd, QWidget* parent, DWORD style)
    : WindowWidget(hWnd, parent) {
    InstallListAccessibleFactory();
    setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One scroll step is one row, since the bar's value is a row index.
    verticalScrollBar()->setSingleStep(1);
    viewport()->setAutoFillBackground(false);
    m_rowHeight = DefaultRowHeight();
}

void ListViewWidget::SetStyle(DWORD style, DWORD exStyle) {
    m_style = style;
    const bool border = (style & WS_BORDER) != 0 || (exStyle & WS_EX_CLIENTEDGE) != 0;
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
    const bool header = (style & LVS_TYPEMASK) == LVS_REPORT && (style & LVS_NOCOLUMNHEADER) == 0;
    if (header && m_header == nullptr) {
        CreateHeader();
    }
    if (m_header != nullptr) {
        m_header->setVisible(header);
        LayoutHeader();
    }
    UpdateScrollRange();
}

int ListViewWidget::TopIndex() const {
    SyncScrollRange();
    return verticalScrollBar()->value();
}

int ListViewWidget::HeaderHeight() const {
    return m_header != nullptr && !m_header->isHidden() ? m_header->height() : 0;
}

int ListViewWidget::CountPerPage() const {
    // Example: viewport 200 high, header 20, rows 18: (200 - 20) / 18 = 10 full rows.
    return std::max(0, viewport()->height() - HeaderHeight()) / m_rowHeight;
}

int ListViewWidget::DefaultRowHeight() const {
    // The font's height plus 2, but never below 16.
    return std::max(QFontMetrics(font()).height() + 2, 16);
}

void ListViewWidget::Measure() {
    if (OwnerDraw()) {
        const int nId = GetDlgCtrlID(m_hWnd);
        MEASUREITEMSTRUCT measure{
            ODT_LISTVIEW, static_cast<UINT>(nId), 0, 0, static_cast<UINT>(DefaultRowHeight()), 0};
        SendMessageW(GetParent(m_hWnd), WM_MEASUREITEM, static_cast<WPARAM>(nId),
                     reinterpret_cast<LPARAM>(&measure));
        // Kept between 1 and SHRT_MAX, so a zero answer never becomes a divisor.
        m_rowHeight = static_cast<int>(std::clamp<UINT>(measure.itemHeight, 1, SHRT_MAX));
    } else {
        m_rowHeight = DefaultRowHeight();
    }
    UpdateScrollRange();
}

void ListViewWidget::FontChanged() {
    if (!OwnerDraw()) {
        m_rowHeight = DefaultRowHeight();
    }
    LayoutHeader();
    UpdateScrollRange();
}

QRect ListViewWidget::RowRect(int nItem) const {
    int width = 0;
    for (const Column& column : m_columns) {
        width += column.cx;
    }
    if (m_columns.empty()) {
        width = viewport()->width();
    }
    // Rows above the top row get a negative y; the width is the sum of the columns, or the
    // viewport's with none.
    return QRect(0, HeaderHeight() + (nItem - TopIndex()) * m_rowHeight, width, m_rowHeight);
}

int ListViewWidget::ItemAt(QPoint point) const {
    const int y = point.y() - HeaderHeight();
    if (y < 0) {
        return -1;
    }
    const int nItem = TopIndex() + y / m_rowHeight;
    return Valid(nItem) ? nItem : -1;
}

bool ListViewWidget::InView(int nItem) const {
    const int top = TopIndex();
    // Counts the row just past the last full one, which may be partly visible.
    return nItem >= top && nItem <= top + CountPerPage();
}

void ListViewWidget::UpdateScrollRange() {
    viewport()->update();
    if (!m_rangePending) {
        m_rangePending = true;
        // However many changes come in one pass, only one sync is posted.
        QTimer::singleShot(0, this, [this] { SyncScrollRange(); });
    }
}

void ListViewWidget::SyncScrollRange() const {
    if (!m_rangePending) {
        return;
    }
    m_rangePending = false;
    const int perPage = std::max(1, CountPerPage());
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(perPage);
    // Example: 50 rows, 10 per page: range 0 to 40, so the last page ends on the last row.
    bar->setRange(0, std::max(0, Count() - perPage));
}

bool ListViewWidget::EnsureVisible(int nItem) {
    if (!Valid(nItem)) {
        return false;
    }
    const int perPage = std::max(1, CountPerPage());
    if (nItem < TopIndex()) {
        verticalScrollBar()->setValue(nItem);
    } else if (nItem >= TopIndex() + perPage) {
        // Scrolls so the row becomes the last on the page: row 25 with 10 per page gives top 16.
        verticalScrollBar()->setValue(nItem - perPage + 1);
    }
    return true;
}

void ListViewWidget::scrollContentsBy(int, int) {
    // Rows are placed from the bar's value at paint time, so a repaint is all a scroll needs.
    viewport()->update();
}

bool ListViewWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        LayoutHeader();
        UpdateScrollRange();
    }
    if (event->type() == QEvent::ToolTip) {
        ShowTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ListViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Entered without a current row, the list starts at its first, as Qt's item views do, so
    // that a screen reader has a row to say; the selection stays as it was.
    if (!Valid(m_focus) && Count() > 0) {
        m_focus = 0;
    }
    viewport()->update();
    // After the list's own focus event, which Qt sends once this returns.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            NotifyFocusMoved();
        }
    });
}

void ListViewWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace afx_internal::list_view
