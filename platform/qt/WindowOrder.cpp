// The order of a window's children. Qt keeps two orders of its own: the one it paints
// overlapping siblings in, which the layer leaves alone, and the focus chain, which the layer
// keeps in step with the children's order.

#include "WindowOrder.h"

#include <algorithm>
#include <QWidget>

using namespace afx_internal;

namespace {

// The widget that takes the focus for a window without children, or null when it takes none.
QWidget* TabStopOf(const WindowRecord& record) {
    QWidget* widget = record.widget;
    if (widget != nullptr && widget->focusProxy() != nullptr) {
        widget = widget->focusProxy();
    }
    return widget != nullptr && widget->focusPolicy() != Qt::NoFocus ? widget : nullptr;
}

// The widgets that take the focus in the window and its children, in the children's order.
void CollectTabStops(const WindowRecordPtr& record, std::vector<QWidget*>& stops) {
    if (record->children.empty()) {
        if (QWidget* widget = TabStopOf(*record)) {
            stops.push_back(widget);
        }
        return;
    }
    for (HWND child : record->children) {
        if (const WindowRecordPtr childRecord = Lookup(child)) {
            CollectTabStops(childRecord, stops);
        }
    }
}

} // namespace

namespace afx_internal {

void PlaceAfter(const WindowRecordPtr& record, HWND hWndInsertAfter) {
    const WindowRecordPtr parent = Lookup(record->hParent);
    const WindowRecordPtr after = Lookup(hWndInsertAfter);
    if (!parent || !after || after == record || after->hParent != record->hParent) {
        return;
    }
    std::erase(parent->children, record->hSelf);
    const auto it = std::find(parent->children.begin(), parent->children.end(), hWndInsertAfter);
    parent->children.insert(it != parent->children.end() ? it + 1 : it, record->hSelf);

    std::vector<QWidget*> before;
    CollectTabStops(after, before);
    if (before.empty()) {
        return;
    }
    QWidget* previous = before.back();
    std::vector<QWidget*> moved;
    CollectTabStops(record, moved);
    for (QWidget* widget : moved) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace afx_internal

HWND GetWindow(HWND hWnd, UINT uCmd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return nullptr;
    }
    if (uCmd == GW_CHILD) {
        return record->children.empty() ? nullptr : record->children.front();
    }
    const WindowRecordPtr parent = Lookup(record->hParent);
    if (!parent) {
        return nullptr; // top-level windows are kept in no order here
    }
    const std::vector<HWND>& siblings = parent->children;
    const auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    if (it == siblings.end()) {
        return nullptr;
    }
    switch (uCmd) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 != siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != siblings.begin() ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    // Up through child windows only: an owned window is not its owner's child.
    for (WindowRecordPtr record = Lookup(hWnd); record && (record->style & WS_CHILD) != 0;
         record = Lookup(record->hParent)) {
        if (record->hParent == hWndParent) {
            return hWndParent != nullptr ? TRUE : FALSE;
        }
    }
    return FALSE;
}
