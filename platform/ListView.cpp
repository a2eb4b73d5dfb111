#include "ListView.h"

#include "WindowRecord.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

using namespace afx_internal;

namespace {

struct Column {
    int fmt;
    int cx;
    std::wstring text;
};

// What a plain list keeps of an item besides its state; an owner-data list keeps nothing.
struct ItemData {
    LPARAM lParam = 0;
    std::wstring text;
};

// Bounds on what a count from the program can cost: 4 bytes a row of an owner-data list.
constexpr int kMaxItems = 10'000'000;
constexpr int kMaxReserve = 65'536;
constexpr int kDispInfoChars = 260;
constexpr int kCellPadding = 6;

class ListViewWidget : public WindowWidget<QAbstractScrollArea> {
public:
    ListViewWidget(HWND hWnd, QWidget* parent, DWORD style) : WindowWidget(hWnd, parent) {
        setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        verticalScrollBar()->setSingleStep(1);
        viewport()->setAutoFillBackground(false);
        m_rowHeight = DefaultRowHeight();
    }

    void SetStyle(DWORD style, DWORD exStyle) {
        m_style = style;
        const bool border = (style & WS_BORDER) != 0 || (exStyle & WS_EX_CLIENTEDGE) != 0;
        setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        viewport()->update();
    }

    bool OwnerDraw() const { return (m_style & LVS_OWNERDRAWFIXED) != 0; }
    bool OwnerData() const { return (m_style & LVS_OWNERDATA) != 0; }
    bool SingleSelection() const { return (m_style & LVS_SINGLESEL) != 0; }
    int Count() const { return static_cast<int>(m_states.size()); }
    UINT& State(int nItem) { return m_states[static_cast<size_t>(nItem)]; }
    bool Valid(int nItem) const { return nItem >= 0 && nItem < Count(); }
    int TopIndex() const {
        SyncScrollRange();
        return verticalScrollBar()->value();
    }
    int CountPerPage() const { return viewport()->height() / m_rowHeight; }

    int DefaultRowHeight() const { return std::max(QFontMetrics(font()).height() + 2, 16); }

    // An owner-drawn list's row height is its parent's answer.
    void Measure() {
        if (OwnerDraw()) {
            const int nId = GetDlgCtrlID(m_hWnd);
            MEASUREITEMSTRUCT measure{ODT_LISTVIEW,
                                      static_cast<UINT>(nId),
                                      0,
                                      0,
                                      static_cast<UINT>(DefaultRowHeight()),
                                      0};
            SendMessageW(GetParent(m_hWnd), WM_MEASUREITEM, static_cast<WPARAM>(nId),
                         reinterpret_cast<LPARAM>(&measure));
            m_rowHeight = static_cast<int>(std::clamp<UINT>(measure.itemHeight, 1, SHRT_MAX));
        } else {
            m_rowHeight = DefaultRowHeight();
        }
        UpdateScrollRange();
    }

    void FontChanged() {
        if (!OwnerDraw()) {
            m_rowHeight = DefaultRowHeight();
        }
        UpdateScrollRange();
    }

    QRect RowRect(int nItem) const {
        int width = 0;
        for (const Column& column : m_columns) {
            width += column.cx;
        }
        if (m_columns.empty()) {
            width = viewport()->width();
        }
        return QRect(0, (nItem - TopIndex()) * m_rowHeight, width, m_rowHeight);
    }

    int ItemAt(QPoint point) const {
        if (point.y() < 0) {
            return -1;
        }
        const int nItem = TopIndex() + point.y() / m_rowHeight;
        return Valid(nItem) ? nItem : -1;
    }

    // Rows inserted one by one would each resize the scroll bar, and a resized bar posts events
    // of its own: the range catches up once, when something needs it or the loop comes round.
    void UpdateScrollRange() {
        viewport()->update();
        if (!m_rangePending) {
            m_rangePending = true;
            QTimer::singleShot(0, this, [this] { SyncScrollRange(); });
        }
    }

    void SyncScrollRange() const {
        if (!m_rangePending) {
            return;
        }
        m_rangePending = false;
        const int perPage = std::max(1, CountPerPage());
        QScrollBar* bar = verticalScrollBar();
        bar->setPageStep(perPage);
        bar->setRange(0, std::max(0, Count() - perPage));
    }

    bool EnsureVisible(int nItem) {
        if (!Valid(nItem)) {
            return false;
        }
        const int perPage = std::max(1, CountPerPage());
        if (nItem < TopIndex()) {
            verticalScrollBar()->setValue(nItem);
        } else if (nItem >= TopIndex() + perPage) {
            verticalScrollBar()->setValue(nItem - perPage + 1);
        }
        return true;
    }

    void SetSelected(int nItem, bool selected) {
        if (selected && SingleSelection()) {
            ClearSelection();
        }
        State(nItem) = selected ? State(nItem) | LVIS_SELECTED : State(nItem) & ~LVIS_SELECTED;
    }

    void SelectRange(int from, int to) {
        const auto [low, high] = std::minmax(from, to);
        for (int i = 0; i < Count(); ++i) {
            State(i) = i >= low && i <= high ? State(i) | LVIS_SELECTED : State(i) & ~LVIS_SELECTED;
        }
    }

    void ClearSelection() {
        for (UINT& state : m_states) {
            state &= ~LVIS_SELECTED;
        }
    }

    // Moves the focus as a click or a key does, selecting by the modifiers.
    void MoveFocus(int nItem, Qt::KeyboardModifiers modifiers, bool toggle) {
        const bool multiple = !SingleSelection();
        if (multiple && (modifiers & Qt::ShiftModifier) != 0) {
            SelectRange(Valid(m_anchor) ? m_anchor : nItem, nItem);
        } else if (multiple && (modifiers & Qt::ControlModifier) != 0) {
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
    }

    std::wstring CellText(int nItem, int nSubItem) {
        if (!OwnerData()) {
            return nSubItem == 0 ? m_data[static_cast<size_t>(nItem)].text : std::wstring();
        }
        wchar_t buffer[kDispInfoChars] = {};
        NMLVDISPINFOW info{};
        info.item.mask = LVIF_TEXT;
        info.item.iItem = nItem;
        info.item.iSubItem = nSubItem;
        info.item.pszText = buffer;
        info.item.cchTextMax = kDispInfoChars;
        NotifyParent(m_hWnd, &info.hdr, LVN_GETDISPINFOW);
        if (info.item.pszText == nullptr) {
            return {};
        }
        // The parent may point the text at its own string instead of filling the buffer.
        const size_t limit = info.item.pszText == buffer ? kDispInfoChars : SIZE_MAX;
        return std::wstring(info.item.pszText, wcsnlen(info.item.pszText, limit));
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            UpdateScrollRange();
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusOutEvent(event);
        viewport()->update();
    }

private:
    void DrawRow(QPainter& painter, int nItem, QRect row);

    DWORD m_style = 0;
    DWORD m_listExStyle = 0;
    std::vector<Column> m_columns;
    std::vector<UINT> m_states;   // per item: LVIS_SELECTED and the like, the focus kept apart
    std::vector<ItemData> m_data; // as many as m_states for a plain list, none for owner data
    int m_rowHeight = 16;
    mutable bool m_rangePending = false;
    int m_focus = -1;
    int m_anchor = -1;
};

void ListViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    const int top = TopIndex();
    const int first = top + std::max(0, event->rect().top()) / m_rowHeight;
    const int last = top + std::max(0, event->rect().bottom()) / m_rowHeight;
    const HWND hParent = GetParent(m_hWnd);
    const int nId = GetDlgCtrlID(m_hWnd);
    // Each row asks anew: a parent's handler may change the list under the loop.
    for (int i = first; i <= last && Valid(i); ++i) {
        const QRect row = RowRect(i);
        if (!OwnerDraw()) {
            DrawRow(painter, i, row);
            continue;
        }
        CDC dc(&painter);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = static_cast<UINT>(nId);
        draw.itemID = static_cast<UINT>(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ((State(i) & LVIS_SELECTED) != 0 ? ODS_SELECTED : 0) |
                         (i == m_focus && hasFocus() ? ODS_FOCUS : 0);
        draw.hwndItem = m_hWnd;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = CRect(row);
        draw.itemData =
            OwnerData() ? 0 : static_cast<ULONG_PTR>(m_data[static_cast<size_t>(i)].lParam);
        painter.save();
        SendMessageW(hParent, WM_DRAWITEM, static_cast<WPARAM>(nId),
                     reinterpret_cast<LPARAM>(&draw));
        painter.restore();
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
        const int width = m_columns.empty() ? row.width() : m_columns[static_cast<size_t>(c)].cx;
        const QRect cell(x, row.top(), width, row.height());
        x += width;
        const bool highlighted = selected && (c == 0 || fullRow);
        if (highlighted) {
            painter.fillRect(cell, palette().color(group, QPalette::Highlight));
        }
        const int fmt = m_columns.empty() ? LVCFMT_LEFT : m_columns[static_cast<size_t>(c)].fmt & 3;
        const int align = fmt == LVCFMT_RIGHT    ? Qt::AlignRight
                          : fmt == LVCFMT_CENTER ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
        painter.setPen(
            palette().color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(font());
        const QString text = ToQString(CellText(nItem, c));
        if (!IsWindow(m_hWnd) || !Valid(nItem)) {
            return;
        }
        painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                         align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (nItem == m_focus && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(QRect(row.left(), row.top(), (fullRow ? row.width() : x - row.left()) - 1,
                               row.height() - 1));
    }
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
    const int count = Count();
    const int per = std::max(1, CountPerPage());
    const int focus = m_focus;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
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
        target = focus >= 0 && focus < bottom ? bottom : std::max(focus, 0) + std::max(1, per - 1);
        break;
    }
    case Qt::Key_PageUp: {
        const int top = TopIndex();
        target = focus > top ? top : focus - std::max(1, per - 1);
        break;
    }
    case Qt::Key_Space:
        if ((event->modifiers() & Qt::ControlModifier) != 0 && Valid(focus)) {
            MoveFocus(focus, Qt::ControlModifier, true);
            return;
        }
        event->ignore();
        return;
    default:
        // Enter, Escape and the rest go on to the dialog.
        event->ignore();
        return;
    }
    if (count == 0) {
        return;
    }
    MoveFocus(std::clamp(target, 0, count - 1), event->modifiers(), false);
}

void ListViewWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int nItem = ItemAt(event->position().toPoint());
    if (nItem < 0) {
        if (SingleSelection() || (event->modifiers() & Qt::ControlModifier) == 0) {
            ClearSelection();
            viewport()->update();
        }
        return;
    }
    MoveFocus(nItem, event->modifiers(), true);
}

LRESULT ListViewWidget::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_SETITEMCOUNT: {
        const int count = std::clamp(index, 0, kMaxItems);
        if (!OwnerData()) {
            // Only a hint for a plain list: no more room than a reasonable list needs.
            m_states.reserve(static_cast<size_t>(std::min(count, kMaxReserve)));
            m_data.reserve(static_cast<size_t>(std::min(count, kMaxReserve)));
            return TRUE;
        }
        m_states.resize(static_cast<size_t>(count));
        if (!Valid(m_focus)) {
            m_focus = -1;
        }
        if (!Valid(m_anchor)) {
            m_anchor = -1;
        }
        UpdateScrollRange();
        return TRUE;
    }
    case LVM_DELETEALLITEMS:
        m_states.clear();
        m_data.clear();
        m_focus = -1;
        m_anchor = -1;
        verticalScrollBar()->setValue(0);
        UpdateScrollRange();
        return TRUE;
    case LVM_DELETEITEM:
        if (!Valid(index) || OwnerData()) {
            return FALSE;
        }
        m_states.erase(m_states.begin() + index);
        m_data.erase(m_data.begin() + index);
        m_focus = m_focus == index ? -1 : m_focus > index ? m_focus - 1 : m_focus;
        m_anchor = m_anchor == index ? -1 : m_anchor > index ? m_anchor - 1 : m_anchor;
        UpdateScrollRange();
        return TRUE;
    case LVM_INSERTITEMW: {
        const auto* pItem = reinterpret_cast<const LVITEMW*>(lParam);
        if (pItem == nullptr || OwnerData() || Count() >= kMaxItems) {
            return -1;
        }
        const int at = std::clamp(pItem->iItem, 0, Count());
        ItemData item;
        if ((pItem->mask & LVIF_TEXT) != 0 && pItem->pszText != nullptr &&
            pItem->pszText != reinterpret_cast<LPWSTR>(-1)) {
            item.text = pItem->pszText;
        }
        if ((pItem->mask & LVIF_PARAM) != 0) {
            item.lParam = pItem->lParam;
        }
        const UINT state = (pItem->mask & LVIF_STATE) != 0 ? pItem->state & pItem->stateMask : 0;
        m_states.insert(m_states.begin() + at, state & ~(LVIS_FOCUSED | LVIS_SELECTED));
        m_data.insert(m_data.begin() + at, std::move(item));
        if (m_focus >= at) {
            ++m_focus;
        }
        if (m_anchor >= at) {
            ++m_anchor;
        }
        if ((state & LVIS_SELECTED) != 0) {
            SetSelected(at, true);
        }
        if ((state & LVIS_FOCUSED) != 0) {
            m_focus = at;
        }
        UpdateScrollRange();
        return at;
    }
    case LVM_INSERTCOLUMNW: {
        const auto* pColumn = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (pColumn == nullptr) {
            return -1;
        }
        const int at = std::clamp(index, 0, static_cast<int>(m_columns.size()));
        Column column{(pColumn->mask & LVCF_FMT) != 0 ? pColumn->fmt : LVCFMT_LEFT,
                      (pColumn->mask & LVCF_WIDTH) != 0 ? std::max(0, pColumn->cx) : 0,
                      (pColumn->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr
                          ? std::wstring(pColumn->pszText)
                          : std::wstring()};
        m_columns.insert(m_columns.begin() + at, std::move(column));
        viewport()->update();
        return at;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(m_columns.size())
                   ? m_columns[static_cast<size_t>(index)].cx
                   : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= static_cast<int>(m_columns.size())) {
            return FALSE;
        }
        int cx = static_cast<int>(lParam);
        if (cx < 0) {
            // The automatic widths: what the other columns leave of the client area.
            int others = 0;
            for (size_t c = 0; c < m_columns.size(); ++c) {
                others += c == static_cast<size_t>(index) ? 0 : m_columns[c].cx;
            }
            cx = std::max(0, viewport()->width() - others);
        }
        m_columns[static_cast<size_t>(index)].cx = cx;
        viewport()->update();
        return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = m_listExStyle;
        const auto mask = static_cast<DWORD>(wParam);
        const auto style = static_cast<DWORD>(lParam);
        m_listExStyle = mask == 0 ? style : (old & ~mask) | (style & mask);
        viewport()->update();
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(m_listExStyle);
    case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(lParam);
        for (int i = std::max(index + 1, 0); i < Count(); ++i) {
            if ((flags & LVNI_SELECTED) != 0 && (State(i) & LVIS_SELECTED) == 0) {
                continue;
            }
            if ((flags & LVNI_FOCUSED) != 0 && i != m_focus) {
                continue;
            }
            return i;
        }
        return -1;
    }
    case LVM_SETITEMSTATE: {
        const auto* pItem = reinterpret_cast<const LVITEMW*>(lParam);
        if (pItem == nullptr || (index != -1 && !Valid(index))) {
            return FALSE;
        }
        const UINT mask = pItem->stateMask;
        const auto apply = [&](int i) {
            const UINT other = mask & ~(LVIS_SELECTED | LVIS_FOCUSED);
            State(i) = (State(i) & ~other) | (pItem->state & other);
            if ((mask & LVIS_SELECTED) != 0) {
                SetSelected(i, (pItem->state & LVIS_SELECTED) != 0);
            }
        };
        if (index == -1) {
            // Selecting every item of a single-selection list selects none but the last.
            for (int i = 0; i < Count(); ++i) {
                apply(i);
            }
        } else {
            apply(index);
            if ((mask & LVIS_FOCUSED) != 0) {
                if ((pItem->state & LVIS_FOCUSED) != 0) {
                    m_focus = index;
                    m_anchor = index;
                } else if (m_focus == index) {
                    m_focus = -1;
                }
            }
        }
        viewport()->update();
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        if (!Valid(index)) {
            return 0;
        }
        return static_cast<LRESULT>((State(index) | (index == m_focus ? LVIS_FOCUSED : 0)) &
                                    static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_states.begin(), m_states.end(),
                             [](UINT state) { return (state & LVIS_SELECTED) != 0; });
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(index) ? TRUE : FALSE;
    case LVM_GETTOPINDEX:
        return TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage();
    case LVM_GETITEMRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect == nullptr || !Valid(index)) {
            return FALSE;
        }
        *pRect = CRect(RowRect(index));
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* pItem = reinterpret_cast<LVITEMW*>(lParam);
        if (pItem == nullptr || !Valid(index)) {
            return 0;
        }
        return CopyToBuffer(CellText(index, pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    }
    default:
        handled = false;
        return 0;
    }
}

struct ListViewWindow : WindowRecord {
    explicit ListViewWindow(const WindowCreateParams& params) : WindowRecord(params) {
        QWidget* host = (params.style & WS_CHILD) != 0 && params.hParent != nullptr
                            ? ParentWidgetFor(params.hParent)
                            : nullptr;
        auto* w = new ListViewWidget(hSelf, host, style);
        w->SetStyle(style, exStyle);
        view = w;
        AdoptWidget(w, params.rect);
    }

    QWidget* ClientWidget() const override { return view ? view->viewport() : widget.data(); }

    // The list asks its row height once it exists; its parent already knows it.
    void OnCreated() override {
        if (view) {
            view->Measure();
        }
    }

    void OnStyleChanged() override {
        if (view) {
            view->SetStyle(style, exStyle);
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!view) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        switch (message) {
        case WM_WINDOWPOSCHANGED:
            // A size change notice makes the list ask its row height again.
            view->Measure();
            return WindowRecord::DefProc(message, wParam, lParam);
        case WM_SETFONT: {
            const LRESULT result = WindowRecord::DefProc(message, wParam, lParam);
            if (view) {
                view->FontChanged();
            }
            return result;
        }
        default: {
            bool handled = false;
            const LRESULT result = view->Handle(message, wParam, lParam, handled);
            return handled ? result : WindowRecord::DefProc(message, wParam, lParam);
        }
        }
    }

    QPointer<ListViewWidget> view;
};

} // namespace

std::shared_ptr<WindowRecord> afx_internal::MakeListViewWindow(const WindowCreateParams& params) {
    return std::make_shared<ListViewWindow>(params);
}

// ---- CListCtrl ---------------------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWW, L"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

BOOL CListCtrl::SetItemCount(int nItems) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)));
}

BOOL CListCtrl::SetItemCountEx(int nItems, DWORD dwFlags) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems), dwFlags));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

int CListCtrl::InsertItem(const LVITEMW* pItem) {
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCWSTR pszItem) {
    return InsertItem(LVIF_TEXT, nItem, pszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR pszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam) {
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(pszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR pszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(pszColumnHeading);
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), cx));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)), nFlags));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE,
                                         static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT pRect, UINT nCode) const {
    if (pRect == nullptr) {
        return FALSE;
    }
    pRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pRect)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    std::wstring buffer(kDispInfoChars * 4, L'\0');
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto length =
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    buffer.resize(static_cast<size_t>(std::max<LRESULT>(0, length)));
    return CString(std::move(buffer));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM && lParam != 0) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr) {
            *pResult = TRUE;
        }
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
