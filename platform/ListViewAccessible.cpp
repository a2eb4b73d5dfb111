/*
 * Exposes a ListViewWidget to assistive technology through Qt's accessibility. A factory,
 * installed once, gives each list a ListAccessible that reports the rows as its children. Each row
 * is a RowAccessible that is made on first request and registered with Qt's cache. The widget maps
 * row indexes to cache ids so that the same interface comes back on later requests, and ForgetRows
 * and MoveRows keep that map in step as rows go or shift. Row interfaces hold only the list and an
 * index and read every answer from the widget when asked.
 */
#include "ListViewWidget.h"

#include <memory>
#include <QAccessibleWidget>

using namespace afx_internal;

namespace afx_internal::list_view {

// One row. Qt's cache owns it from its registration; the list forgets it (and the cache
// deletes it) when the row goes or the list does, so its list pointer never dangles.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(ListViewWidget* list, int nItem) : m_list(list), m_nItem(nItem) {}

    // Lets indexOfChild and RowInterface check that a row interface belongs to this very list.
    const ListViewWidget* List() const { return m_list; }
    int Row() const { return m_nItem; }
    void SetRow(int nItem) { m_nItem = nItem; }

    // A row is valid only while its index is a current row of the list; after that, every answer
    // is empty or invalid.
    bool isValid() const override { return m_list->Valid(m_nItem); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        // The parent is the list's own interface, which the factory below makes on Qt's first
        // query for the widget.
        return QAccessible::queryAccessibleInterface(m_list);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        // The name is the row's cells joined by ", ", the same text the list reports for the row.
        return ToQString(m_list->RowText(m_nItem, L", ", true));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // RowRect is in viewport coordinates; only its corner is mapped to the screen, because the
        // size does not change.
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
        // Being the list's focus row is not enough: the row counts as focused only while the
        // widget itself has the keyboard focus.
        state.focused = m_nItem == m_list->FocusItem() && m_list->hasFocus();
        // A row scrolled out of the viewport is reported offscreen but stays a valid child.
        state.offscreen = !m_list->InView(m_nItem);
        return state;
    }

private:
    // Not owned; the list outlives its rows because its destructor deletes their interfaces first.
    ListViewWidget* m_list;
    int m_nItem;
};

// The list: a List whose children are its rows, however many, and nothing else.
class ListAccessible : public QAccessibleWidget {
public:
    // Registers itself with the widget, so the widget's destructor can Detach it and this
    // destructor can clear the widget's pointer.
    explicit ListAccessible(ListViewWidget* list)
        : QAccessibleWidget(list, QAccessible::List), m_list(list) {
        list->SetAccessible(this);
    }
    // Runs when Qt's cache deletes the interface while the widget still exists; the widget must
    // not keep a pointer to it.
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
    // Every row is a child, so child indexes run from 0 to Count() - 1 and match row indexes one
    // to one.
    int childCount() const override { return m_list != nullptr ? m_list->Count() : 0; }
    QAccessibleInterface* child(int index) const override {
        return m_list != nullptr ? m_list->RowInterface(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only a row of this same list at a current index has an index; another list's row, or any
        // other interface, gives -1.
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
        // ItemAt takes viewport coordinates and gives a negative value for a point on no row, such
        // as the header.
        const int nItem = m_list->ItemAt(m_list->viewport()->mapFromGlobal(QPoint(x, y)));
        return nItem >= 0 ? child(nItem) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // There is no focus child unless the widget has the focus and its focus row exists.
        if (m_list == nullptr || !m_list->hasFocus() || !m_list->Valid(m_list->FocusItem())) {
            return nullptr;
        }
        return child(m_list->FocusItem());
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Unless the list is single-selection, it reports that several rows, and ranges of rows,
        // can be selected.
        if (m_list != nullptr && !m_list->SingleSelection()) {
            state.multiSelectable = true;
            state.extSelectable = true;
        }
        return state;
    }

private:
    ListViewWidget* m_list;
};

// Returns null for any object that is not a ListViewWidget.
QAccessibleInterface* ListAccessibleFactory(const QString&, QObject* object) {
    auto* list = dynamic_cast<ListViewWidget*>(object);
    // Qt's cache takes what a factory returns.
    return list != nullptr ? std::make_unique<ListAccessible>(list).release() : nullptr;
}

void InstallListAccessibleFactory() {
    // A function-local static is initialized only once, so repeated calls install the factory a
    // single time.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(&ListAccessibleFactory);
        return true;
    }();
}

// Deletes the registered row interfaces from row 0 on, so none can outlive the list. It then
// detaches the list's interface so that it answers as empty.
ListViewWidget::~ListViewWidget() {
    ForgetRows(0);
    if (m_accessible != nullptr) {
        m_accessible->Detach();
    }
}

// Hands out one interface per row: the registered one while its cache id still resolves to a row
// of this list at this index, otherwise a new one.
QAccessibleInterface* ListViewWidget::RowInterface(int nItem) {
    if (!Valid(nItem)) {
        return nullptr;
    }
    if (const auto it = m_rowIds.find(nItem); it != m_rowIds.end()) {
        // accessibleInterface gives null for an id the cache no longer holds, so the check below
        // fails and the entry is dropped.
        auto* known = dynamic_cast<RowAccessible*>(QAccessible::accessibleInterface(it->second));
        if (known != nullptr && known->List() == this && known->Row() == nItem) {
            return known;
        }
        m_rowIds.erase(it); // deleted by someone else: the cache, when the application ends
    }
    auto row = std::make_unique<RowAccessible>(this, nItem);
    QAccessibleInterface* pRow = row.get();
    // registerAccessibleInterface takes ownership and returns the id kept in the map; the raw
    // pointer was read before release.
    m_rowIds.emplace(nItem, QAccessible::registerAccessibleInterface(row.release()));
    return pRow;
}

// Deletes through the cache the interfaces of rows in the half-open range [from, to) and removes
// their map entries.
void ListViewWidget::ForgetRows(int from, int to) {
    const auto first = m_rowIds.lower_bound(from);
    const auto last = m_rowIds.lower_bound(to);
    for (auto it = first; it != last; ++it) {
        QAccessible::deleteAccessibleInterface(it->second);
    }
    m_rowIds.erase(first, last);
}

// Shifts the registered rows at or after from by delta. For example, rows 5 and 7 with MoveRows(5,
// 1) become 6 and 8.
void ListViewWidget::MoveRows(int from, int delta) {
    const auto first = m_rowIds.lower_bound(from);
    if (first == m_rowIds.end()) {
        return;
    }
    // The entries are copied out and erased before they are reinserted, because a map key cannot
    // change in place and a new key could land on an entry not moved yet.
    const std::vector<std::pair<int, QAccessible::Id>> moved(first, m_rowIds.end());
    m_rowIds.erase(first, m_rowIds.end());
    for (const auto& [nItem, id] : moved) {
        // An id whose interface the cache no longer holds is dropped rather than moved.
        if (auto* row = dynamic_cast<RowAccessible*>(QAccessible::accessibleInterface(id))) {
            row->SetRow(nItem + delta);
            m_rowIds.emplace(nItem + delta, id);
        }
    }
}

// Raises SelectionWithin first, then Focus naming the focus row as the child. It does nothing
// while no assistive technology listens or when no row has the focus.
void ListViewWidget::NotifyFocusMoved() {
    if (!QAccessible::isActive() || !Valid(m_focus)) {
        return;
    }
    QAccessibleEvent selection(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_focus);
    QAccessible::updateAccessibility(&focus);
}

void ListViewWidget::NotifySelectionChanged() {
    if (QAccessible::isActive()) {
        QAccessibleEvent selection(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&selection);
    }
}

} // namespace afx_internal::list_view
