#include "ListView.h"

#include "WindowRecord.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <map>
#include <memory>
#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>
#include <string_view>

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
// A cell's text is asked with a buffer this long, doubled while the answer fills it.
constexpr size_t kFirstTextChars = 256;
constexpr size_t kMaxTextChars = 65'536;

Qt::Alignment ColumnAlignment(int fmt) {
    switch (fmt & (LVCFMT_RIGHT | LVCFMT_CENTER)) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// A cell's text as the window answers LVM_GETITEMTEXTW: sent, not looked up, so that the
// object bound to the list (and a derived class's message map) answers before the class does.
std::wstring QueryItemText(HWND hWnd, int nItem, int nSubItem) {
    for (size_t size = kFirstTextChars;; size *= 2) {
        std::wstring buffer(size, L'\0');
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        SendMessageW(hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                     reinterpret_cast<LPARAM>(&item));
        if (item.pszText == nullptr) {
            return {};
        }
        if (item.pszText != buffer.data()) {
            // The answer points at a string of its own instead of filling the buffer.
            return std::wstring(item.pszText, wcsnlen(item.pszText, kMaxTextChars));
        }
        // The terminator, not the result, says how much came: a handler may return anything.
        const size_t length = wcsnlen(buffer.data(), size);
        if (length + 1 < size || size >= kMaxTextChars) {
            buffer.resize(std::min(length, size - 1));
            return buffer;
        }
    }
}

// What the header shows: the list's columns, read where the list keeps them, and no rows.
class ColumnModel : public QAbstractTableModel {
public:
    ColumnModel(const std::vector<Column>& columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(columns) {}

    int rowCount(const QModelIndex&) const override { return 0; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(m_columns.size())) {
            return {};
        }
        const Column& column = m_columns[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) {
            return ToQString(column.text);
        }
        if (role == Qt::TextAlignmentRole) {
            return static_cast<int>(ColumnAlignment(column.fmt) | Qt::AlignVCenter);
        }
        return {};
    }

    // The change to the columns runs between the model's announcements, as views expect.
    template <typename Change> void InsertColumn(int at, Change&& change) {
        beginInsertColumns(QModelIndex(), at, at);
        change();
        endInsertColumns();
    }

private:
    const std::vector<Column>& m_columns;
};

class ListAccessible;

QAccessibleInterface* ListAccessibleFactory(const QString& key, QObject* object);

class ListViewWidget : public WindowWidget<QAbstractScrollArea> {
public:
    ListViewWidget(HWND hWnd, QWidget* parent, DWORD style) : WindowWidget(hWnd, parent) {
        [[maybe_unused]] static const bool factoryInstalled = [] {
            QAccessible::installFactory(&ListAccessibleFactory);
            return true;
        }();
        setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        verticalScrollBar()->setSingleStep(1);
        viewport()->setAutoFillBackground(false);
        m_rowHeight = DefaultRowHeight();
    }
    ~ListViewWidget() override;
    ListViewWidget(const ListViewWidget&) = delete;
    ListViewWidget& operator=(const ListViewWidget&) = delete;

    void SetStyle(DWORD style, DWORD exStyle) {
        m_style = style;
        const bool border = (style & WS_BORDER) != 0 || (exStyle & WS_EX_CLIENTEDGE) != 0;
        setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        const bool header =
            (style & LVS_TYPEMASK) == LVS_REPORT && (style & LVS_NOCOLUMNHEADER) == 0;
        if (header && m_header == nullptr) {
            CreateHeader();
        }
        if (m_header != nullptr) {
            m_header->setVisible(header);
            LayoutHeader();
        }
        UpdateScrollRange();
    }

    bool OwnerDraw() const { return (m_style & LVS_OWNERDRAWFIXED) != 0; }
    bool OwnerData() const { return (m_style & LVS_OWNERDATA) != 0; }
    bool SingleSelection() const { return (m_style & LVS_SINGLESEL) != 0; }
    int Count() const { return static_cast<int>(m_states.size()); }
    UINT& State(int nItem) { return m_states[static_cast<size_t>(nItem)]; }
    UINT StateOf(int nItem) const { return m_states[static_cast<size_t>(nItem)]; }
    bool Valid(int nItem) const { return nItem >= 0 && nItem < Count(); }
    int FocusItem() const { return m_focus; }
    int TopIndex() const {
        SyncScrollRange();
        return verticalScrollBar()->value();
    }
    // Rows start below the header, which sits in the client area as a report view's does.
    int HeaderHeight() const {
        return m_header != nullptr && !m_header->isHidden() ? m_header->height() : 0;
    }
    int CountPerPage() const {
        return std::max(0, viewport()->height() - HeaderHeight()) / m_rowHeight;
    }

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
        LayoutHeader();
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
        return QRect(0, HeaderHeight() + (nItem - TopIndex()) * m_rowHeight, width, m_rowHeight);
    }

    int ItemAt(QPoint point) const {
        const int y = point.y() - HeaderHeight();
        if (y < 0) {
            return -1;
        }
        const int nItem = TopIndex() + y / m_rowHeight;
        return Valid(nItem) ? nItem : -1;
    }

    bool InView(int nItem) const {
        const int top = TopIndex();
        return nItem >= top && nItem <= top + CountPerPage();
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
        NotifyFocusMoved();
    }

    void SelectAll() {
        for (UINT& state : m_states) {
            state |= LVIS_SELECTED;
        }
        viewport()->update();
        if (QAccessible::isActive()) {
            QAccessibleEvent selection(this, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&selection);
        }
    }

    // Nothing is built for assistive technology unless one listens.
    void NotifyFocusMoved() {
        if (!QAccessible::isActive() || !Valid(m_focus)) {
            return;
        }
        QAccessibleEvent selection(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&selection);
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(m_focus);
        QAccessible::updateAccessibility(&focus);
    }

    // The one way to a row's text: its cells in column order, each asked of the window with
    // LVM_GETITEMTEXTW, joined by the separator (empty cells left out when skipEmpty).
    std::wstring RowText(int nItem, std::wstring_view separator, bool skipEmpty) {
        const HWND hWnd = m_hWnd;
        std::wstring text;
        bool first = true;
        // Each cell asks anew: an answering handler may change the list under the loop.
        for (int c = 0; c < std::max<int>(1, static_cast<int>(m_columns.size())); ++c) {
            const std::wstring cell = QueryItemText(hWnd, nItem, c);
            if (!IsWindow(hWnd)) {
                break;
            }
            if (skipEmpty && cell.empty()) {
                continue;
            }
            if (!first) {
                text += separator;
            }
            text += cell;
            first = false;
        }
        return text;
    }

    // The selected rows, one a line with no newline after the last, cells apart by a tab:
    // what a spreadsheet or a text field takes as rows and columns. Nothing selected copies
    // nothing.
    void CopySelection() {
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
            if (!IsWindow(hWnd)) {
                return;
            }
        }
        if (any) {
            QGuiApplication::clipboard()->setText(ToQString(text));
        }
    }

    // ---- Assistive technology: rows are children, built when first asked for ----------------

    QAccessibleInterface* RowInterface(int nItem);
    // Forgets the interfaces of rows from..to-1; the cache deletes them.
    void ForgetRows(int from, int to = INT_MAX);
    // Rows from `from` on moved by delta: their interfaces go with them.
    void MoveRows(int from, int delta);
    void SetAccessible(ListAccessible* pAccessible) { m_accessible = pAccessible; }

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
    bool event(QEvent* event) override {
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
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            LayoutHeader();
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

    // The header is a child of the viewport, so a click on it never reaches the rows; it has
    // a model of the columns only, and its sections follow the columns' widths both ways.
    void CreateHeader() {
        m_header = new QHeaderView(Qt::Horizontal, viewport());
        m_columnModel = new ColumnModel(m_columns, m_header);
        m_header->setModel(m_columnModel);
        m_header->setFocusPolicy(Qt::NoFocus);
        m_header->setSectionsClickable(false);
        m_header->setSectionsMovable(false);
        m_header->setHighlightSections(false);
        m_header->setStretchLastSection(false);
        m_header->setMinimumSectionSize(0);
        m_header->setSectionResizeMode(QHeaderView::Interactive);
        QObject::connect(m_header, &QHeaderView::sectionResized, this,
                         [this](int section, int, int size) {
                             if (!m_syncingHeader && section >= 0 &&
                                 section < static_cast<int>(m_columns.size())) {
                                 m_columns[static_cast<size_t>(section)].cx = size;
                                 viewport()->update();
                             }
                         });
        SyncHeaderSections();
    }

    // The height a section of the current font needs, whether or not there are columns yet.
    void LayoutHeader() {
        if (m_header == nullptr) {
            return;
        }
        QStyleOptionHeader option;
        option.initFrom(m_header);
        option.text = QStringLiteral("Xg");
        const int height =
            m_header->style()
                ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_header)
                .height();
        m_header->setGeometry(0, 0, viewport()->width(), height);
    }

    void SyncHeaderSections() {
        if (m_header == nullptr) {
            return;
        }
        m_syncingHeader = true;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            m_header->resizeSection(static_cast<int>(c), m_columns[c].cx);
        }
        m_syncingHeader = false;
    }

    DWORD m_style = 0;
    DWORD m_listExStyle = 0;
    std::vector<Column> m_columns;
    QHeaderView* m_header = nullptr;      // owned by the viewport; none until a style asks for it
    ColumnModel* m_columnModel = nullptr; // owned by the header
    bool m_syncingHeader = false;
    std::map<int, QAccessible::Id> m_rowIds; // the rows' interfaces built so far; the cache's
    ListAccessible* m_accessible = nullptr;  // the list's own, owned by the cache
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
    const int header = HeaderHeight();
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
        const Qt::Alignment align = ColumnAlignment(
            m_columns.empty() ? LVCFMT_LEFT : m_columns[static_cast<size_t>(c)].fmt);
        painter.setPen(
            palette().color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(font());
        const QString text = ToQString(CellText(nItem, c));
        if (!IsWindow(m_hWnd) || !Valid(nItem)) {
            return;
        }
        // A cut text ends with an ellipsis, as a report view's cells do.
        const QRect room = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
        painter.drawText(room, align | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
    }
    if (nItem == m_focus && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(QRect(row.left(), row.top(), (fullRow ? row.width() : x - row.left()) - 1,
                               row.height() - 1));
    }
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
        ForgetRows(count);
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
        ForgetRows(0);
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
        ForgetRows(index, index + 1);
        MoveRows(index + 1, -1);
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
        MoveRows(at, 1);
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
        const auto insert = [&] { m_columns.insert(m_columns.begin() + at, std::move(column)); };
        if (m_columnModel != nullptr) {
            m_columnModel->InsertColumn(at, insert);
        } else {
            insert();
        }
        SyncHeaderSections();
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
        SyncHeaderSections();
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

// ---- Assistive technology ----------------------------------------------------------------------

// One row. Qt's cache owns it from its registration; the list forgets it (and the cache
// deletes it) when the row goes or the list does, so its list pointer never dangles.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(ListViewWidget* list, int nItem) : m_list(list), m_nItem(nItem) {}

    const ListViewWidget* List() const { return m_list; }
    int Row() const { return m_nItem; }
    void SetRow(int nItem) { m_nItem = nItem; }

    bool isValid() const override { return m_list->Valid(m_nItem); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return ToQString(m_list->RowText(m_nItem, L", ", true));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect row = m_list->RowRect(m_nItem);
        return QRect(m_list->viewport()->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = (m_list->StateOf(m_nItem) & LVIS_SELECTED) != 0;
        state.focused = m_nItem == m_list->FocusItem() && m_list->hasFocus();
        state.offscreen = !m_list->InView(m_nItem);
        return state;
    }

private:
    ListViewWidget* m_list;
    int m_nItem;
};

// The list: a List whose children are its rows, however many, and nothing else.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListViewWidget* list)
        : QAccessibleWidget(list, QAccessible::List), m_list(list) {
        list->SetAccessible(this);
    }
    ~ListAccessible() override {
        if (m_list != nullptr) {
            m_list->SetAccessible(nullptr);
        }
    }
    ListAccessible(const ListAccessible&) = delete;
    ListAccessible& operator=(const ListAccessible&) = delete;

    // The widget is going: from here on the interface answers as an empty, invalid one.
    void Detach() { m_list = nullptr; }

    bool isValid() const override { return m_list != nullptr && QAccessibleWidget::isValid(); }
    int childCount() const override { return m_list != nullptr ? m_list->Count() : 0; }
    QAccessibleInterface* child(int index) const override {
        return m_list != nullptr ? m_list->RowInterface(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(child);
        return m_list != nullptr && row != nullptr && row->List() == m_list &&
                       m_list->Valid(row->Row())
                   ? row->Row()
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (m_list == nullptr) {
            return nullptr;
        }
        const int nItem = m_list->ItemAt(m_list->viewport()->mapFromGlobal(QPoint(x, y)));
        return nItem >= 0 ? child(nItem) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (m_list == nullptr || !m_list->hasFocus() || !m_list->Valid(m_list->FocusItem())) {
            return nullptr;
        }
        return child(m_list->FocusItem());
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_list != nullptr && !m_list->SingleSelection()) {
            state.multiSelectable = true;
            state.extSelectable = true;
        }
        return state;
    }

private:
    ListViewWidget* m_list;
};

QAccessibleInterface* ListAccessibleFactory(const QString&, QObject* object) {
    auto* list = dynamic_cast<ListViewWidget*>(object);
    // Qt's cache takes what a factory returns.
    return list != nullptr ? std::make_unique<ListAccessible>(list).release() : nullptr;
}

ListViewWidget::~ListViewWidget() {
    ForgetRows(0);
    if (m_accessible != nullptr) {
        m_accessible->Detach();
    }
}

QAccessibleInterface* ListViewWidget::RowInterface(int nItem) {
    if (!Valid(nItem)) {
        return nullptr;
    }
    if (const auto it = m_rowIds.find(nItem); it != m_rowIds.end()) {
        auto* known = dynamic_cast<RowAccessible*>(QAccessible::accessibleInterface(it->second));
        if (known != nullptr && known->List() == this && known->Row() == nItem) {
            return known;
        }
        m_rowIds.erase(it); // deleted by someone else: the cache, when the application ends
    }
    auto row = std::make_unique<RowAccessible>(this, nItem);
    QAccessibleInterface* pRow = row.get();
    m_rowIds.emplace(nItem, QAccessible::registerAccessibleInterface(row.release()));
    return pRow;
}

void ListViewWidget::ForgetRows(int from, int to) {
    const auto first = m_rowIds.lower_bound(from);
    const auto last = m_rowIds.lower_bound(to);
    for (auto it = first; it != last; ++it) {
        QAccessible::deleteAccessibleInterface(it->second);
    }
    m_rowIds.erase(first, last);
}

void ListViewWidget::MoveRows(int from, int delta) {
    const auto first = m_rowIds.lower_bound(from);
    if (first == m_rowIds.end()) {
        return;
    }
    const std::vector<std::pair<int, QAccessible::Id>> moved(first, m_rowIds.end());
    m_rowIds.erase(first, m_rowIds.end());
    for (const auto& [nItem, id] : moved) {
        if (auto* row = dynamic_cast<RowAccessible*>(QAccessible::accessibleInterface(id))) {
            row->SetRow(nItem + delta);
            m_rowIds.emplace(nItem + delta, id);
        }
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
    return CString(QueryItemText(m_hWnd, nItem, nSubItem));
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
