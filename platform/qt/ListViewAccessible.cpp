/*
 * Exposes the list widget to assistive technology as a table. ListAccessible answers for the
 * widget and is made by a factory installed once. CellAccessible objects stand for single cells;
 * CellInterface creates them on demand and keeps them in the widget's m_cellIds map from (row,
 * column) to the id Qt's registry gave them. ForgetRows and MoveRows keep that map in step as rows
 * go or shift. The destructor drops all cells and detaches the table interface. The Notify methods
 * post focus and selection events, and an empty list describes itself as having no rows.
 */
#include "ListViewWidget.h"

#include "Accessibility.h"

#include <memory>
#include <QAccessibleWidget>

using namespace afx_internal;

namespace afx_internal::list_view {

namespace {

// What an empty list says of itself, so that a screen reader entering it says so.
const QString& NoRowsText() {
    // Built once on first call; ListAccessible::text and NotifyRowsChanged share the same text.
    static const QString text = QStringLiteral("no rows");
    return text;
}

} // namespace

// One cell: the row's only cell in a list of one column, which reads as the whole row. Qt's
// cache owns it from its registration; the list forgets it (and the cache deletes it) when the
// row goes or the list does, so its list pointer never dangles.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(ListViewWidget* list, int nItem, int nColumn)
        : m_list(list), m_nItem(nItem), m_nColumn(nColumn) {}

    const ListViewWidget* List() const { return m_list; }
    int Row() const { return m_nItem; }
    int Column() const { return m_nColumn; }
    void SetRow(int nItem) { m_nItem = nItem; }

    // A cell turns invalid once its row is gone or the columns shrink below it, e.g. column 2
    // after the list drops to 2 columns.
    bool isValid() const override {
        return m_list->Valid(m_nItem) && m_nColumn < m_list->ColumnCount();
    }
    // The cell has no QObject; Qt reaches it through the id it was registered under.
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
        // The text is asked of the list on every call, so the name follows the current row
        // contents.
        return ToQString(m_list->AskCellText(m_nItem, m_nColumn));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect row = m_list->CellRect(m_nItem, m_nColumn);
        // CellRect is in viewport coordinates; Qt expects screen coordinates here.
        return QRect(m_list->viewport()->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = isSelected();
        // Only the first cell of the focus row reports focus, matching focusChild and the child
        // index NotifyFocusMoved posts.
        state.focused = m_nItem == m_list->FocusItem() && m_nColumn == 0 && m_list->hasFocus();
        state.offscreen = !m_list->InView(m_nItem);
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the table-cell interface is offered; every other type gets null.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // ---- Its place in the table ---------------------------------------------------------------
    bool isSelected() const override {
        return isValid() && (m_list->StateOf(m_nItem) & LVIS_SELECTED) != 0;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_nColumn; }
    int rowIndex() const override { return m_nItem; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Not owned. Cells are deleted before the widget goes, so it is never read after that.
    ListViewWidget* m_list;
    // Rewritten by SetRow when MoveRows shifts the rows below an insertion or removal.
    int m_nItem;
    int m_nColumn;
};

// The list: a table of its rows and columns, however many, which manages its descendants (as
// Qt's own item views do), so that a screen reader asks for the rows it needs and never walks
// them all.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(ListViewWidget* list)
        : QAccessibleWidget(list, QAccessible::Table), m_list(list) {
        // The widget holds this interface so that its destructor can call Detach.
        list->SetAccessible(this);
    }
    ~ListAccessible() override {
        // After Detach, m_list is null and the widget is not touched.
        if (m_list != nullptr) {
            m_list->SetAccessible(nullptr);
        }
    }
    ListAccessible(const ListAccessible&) = delete;
    ListAccessible& operator=(const ListAccessible&) = delete;

    // The widget is going: from here on the interface answers as an empty, invalid one.
    void Detach() { m_list = nullptr; }

    bool isValid() const override { return m_list != nullptr && QAccessibleWidget::isValid(); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && m_list != nullptr && m_list->Count() == 0) {
            return NoRowsText();
        }
        return QAccessibleWidget::text(t);
    }
    // One child per cell, e.g. 10 rows by 3 columns gives 30.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // Children run row by row: with 3 columns, index 7 is row 2, column 1.
        return m_list != nullptr && index >= 0 ? cellAt(index / columns, index % columns) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        // The inverse of child: row 2, column 1 of 3 columns gives 7. Cells of another list, or
        // invalid ones, give -1.
        return m_list != nullptr && cell != nullptr && cell->List() == m_list && cell->isValid()
                   ? cell->Row() * columnCount() + cell->Column()
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (m_list == nullptr) {
            return nullptr;
        }
        // x and y are screen coordinates; ItemAt and ColumnAt take viewport ones.
        const QPoint at = m_list->viewport()->mapFromGlobal(QPoint(x, y));
        const int nItem = m_list->ItemAt(at);
        // A point right of the last column (ColumnAt gives -1) reads as the row's first cell.
        return nItem >= 0 ? cellAt(nItem, std::max(0, m_list->ColumnAt(at.x()))) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (m_list == nullptr || !m_list->hasFocus() || !m_list->Valid(m_list->FocusItem())) {
            return nullptr;
        }
        return cellAt(m_list->FocusItem(), 0);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Any list not restricted to a single selection reports both multi- and extended
        // selection.
        if (m_list != nullptr && !m_list->SingleSelection()) {
            state.multiSelectable = true;
            state.extSelectable = true;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // ---- The table: rows and columns ---------------------------------------------------------
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return m_list != nullptr ? m_list->CellInterface(row, column) : nullptr;
    }
    // With no widget left, the table still reports 1 column and 0 rows.
    int columnCount() const override { return m_list != nullptr ? m_list->ColumnCount() : 1; }
    int rowCount() const override { return m_list != nullptr ? m_list->Count() : 0; }
    QString columnDescription(int column) const override {
        return m_list != nullptr ? m_list->ColumnHeading(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    // Walks every row and asks StateOf each time, so the cost grows with the row count.
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int i = 0; m_list != nullptr && i < m_list->Count(); ++i) {
            if ((m_list->StateOf(i) & LVIS_SELECTED) != 0) {
                rows.append(i);
            }
        }
        return rows;
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        // A selected row counts all its columns as selected, which is why selectedCellCount is
        // rows times columns.
        for (const int row : selectedRows()) {
            for (int column = 0; column < columnCount(); ++column) {
                cells.append(cellAt(row, column));
            }
        }
        return cells;
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<int> selectedColumns() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return m_list != nullptr && m_list->Valid(row) &&
               (m_list->StateOf(row) & LVIS_SELECTED) != 0;
    }
    // The selection is the user's: assistive technology reads it and moves the focus.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ListViewWidget* m_list;
};

// Any other object gets null, which leaves it to other factories.
QAccessibleInterface* ListAccessibleFactory(const QString&, QObject* object) {
    auto* list = dynamic_cast<ListViewWidget*>(object);
    // Qt's cache takes what a factory returns.
    return list != nullptr ? std::make_unique<ListAccessible>(list).release() : nullptr;
}

void InstallListAccessibleFactory() {
    // The static initializer runs once, so repeated calls install the factory only once.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(&ListAccessibleFactory);
        return true;
    }();
}

ListViewWidget::~ListViewWidget() {
    // Cells are deleted first. Then the table interface is detached, so it answers as invalid
    // instead of reading a destroyed widget.
    ForgetRows(0);
    if (m_accessible != nullptr) {
        m_accessible->Detach();
    }
}

QRect ListViewWidget::CellRect(int nItem, int nColumn) const {
    // With no columns defined, the whole row is the one cell.
    const QRect row = RowRect(nItem);
    if (m_columns.empty()) {
        return row;
    }
    int x = row.left();
    // The cell's left edge sums the earlier widths: widths 100 and 80 put column 2 at row.left() +
    // 180. nColumn must index m_columns.
    for (int c = 0; c < nColumn; ++c) {
        x += m_columns[static_cast<size_t>(c)].cx;
    }
    return QRect(x, row.top(), m_columns[static_cast<size_t>(nColumn)].cx, row.height());
}

int ListViewWidget::ColumnAt(int x) const {
    // right is the running right edge. With widths 100 and 80, x = 150 gives column 1 and x = 200
    // gives -1. With no columns defined, each column spans the viewport width.
    int right = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        right += m_columns.empty() ? viewport()->width() : m_columns[static_cast<size_t>(c)].cx;
        if (x < right) {
            return c;
        }
    }
    return -1;
}

QString ListViewWidget::ColumnHeading(int nColumn) const {
    // A hidden header or an out-of-range column yields an empty heading.
    if ((m_style & LVS_NOCOLUMNHEADER) != 0 || nColumn < 0 ||
        nColumn >= static_cast<int>(m_columns.size())) {
        return {};
    }
    return ToQString(m_columns[static_cast<size_t>(nColumn)].text);
}

QAccessibleInterface* ListViewWidget::CellInterface(int nItem, int nColumn) {
    if (!Valid(nItem) || nColumn < 0 || nColumn >= ColumnCount()) {
        return nullptr;
    }
    const std::pair key{nItem, nColumn};
    // A stored id is reused only if the registry still holds a cell of this list, row and column;
    // any other entry is stale and removed.
    if (const auto it = m_cellIds.find(key); it != m_cellIds.end()) {
        auto* known = dynamic_cast<CellAccessible*>(QAccessible::accessibleInterface(it->second));
        if (known != nullptr && known->List() == this && known->Row() == nItem &&
            known->Column() == nColumn) {
            return known;
        }
        m_cellIds.erase(it); // deleted by someone else: the cache, when the application ends
    }
    auto cell = std::make_unique<CellAccessible>(this, nItem, nColumn);
    QAccessibleInterface* pCell = cell.get();
    // The registry takes ownership; only its id is kept, so a later lookup can notice that the
    // cell was deleted.
    m_cellIds.emplace(key, QAccessible::registerAccessibleInterface(cell.release()));
    return pCell;
}

// The map is ordered by (row, column), so the bounds {from, 0} and {to, 0} cover every column of
// rows from to to - 1; e.g. 3 and 5 drop rows 3 and 4.
void ListViewWidget::ForgetRows(int from, int to) {
    const auto first = m_cellIds.lower_bound({from, 0});
    const auto last = m_cellIds.lower_bound({to, 0});
    for (auto it = first; it != last; ++it) {
        QAccessible::deleteAccessibleInterface(it->second);
    }
    m_cellIds.erase(first, last);
}

void ListViewWidget::MoveRows(int from, int delta) {
    const auto first = m_cellIds.lower_bound({from, 0});
    if (first == m_cellIds.end()) {
        return;
    }
    // The tail is copied out and erased first. Re-keying in place could collide with keys not yet
    // moved: with delta +1, row 3 would land on row 4's entry.
    const std::vector<std::pair<std::pair<int, int>, QAccessible::Id>> moved(first,
                                                                             m_cellIds.end());
    m_cellIds.erase(first, m_cellIds.end());
    for (const auto& [cell, id] : moved) {
        // Entries whose cell the registry no longer holds are dropped, not moved.
        if (auto* pCell = dynamic_cast<CellAccessible*>(QAccessible::accessibleInterface(id))) {
            pCell->SetRow(cell.first + delta);
            m_cellIds.emplace(std::pair{cell.first + delta, cell.second}, id);
        }
    }
}

void ListViewWidget::NotifyFocusMoved() {
    if (!QAccessible::isActive() || !Valid(m_focus)) {
        return;
    }
    // SelectionWithin is posted before Focus. The focus child index, row times column count, is
    // the first cell of the focus row, as child() numbers it.
    QAccessibleEvent selection(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_focus * ColumnCount());
    QAccessible::updateAccessibility(&focus);
}

void ListViewWidget::NotifySelectionChanged() {
    if (QAccessible::isActive()) {
        QAccessibleEvent selection(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&selection);
    }
}

void ListViewWidget::NotifyRowsChanged() {
    const bool empty = Count() == 0;
    // Only a change between empty and non-empty updates the description, so repeated calls with
    // the same state post nothing.
    if (empty == m_bToldEmpty) {
        return;
    }
    m_bToldEmpty = empty;
    TellDescription(this, empty ? NoRowsText() : QString());
}

} // namespace afx_internal::list_view
