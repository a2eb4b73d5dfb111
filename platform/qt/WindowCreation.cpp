// Creating and destroying windows, and what names them: parent, control id, style.

#include "WindowRecord.h"
#include "WindowSystem.h"

#include <algorithm>
#include <QTimer>

using namespace afx_internal;

namespace {

// Removes the widget; later when a window procedure runs, which may sit in its event handler.
void DisposeWidget(QWidget* widget) {
    // A null widget means there is nothing to hide or delete.
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    // While a window procedure is running, deleting now could free the widget that procedure is
    // inside, so deletion waits for the event loop.
    if (DispatchDepth() > 0) {
        widget->deleteLater();
    } else {
        // With no dispatch in progress, the unique_ptr deletes the widget as soon as this block
        // ends.
        const std::unique_ptr<QWidget> owned(widget);
    }
}

// Depth-first, parent before children, so tree[0] is the record passed in. A with children B
// (which has child C) and D gives A, B, C, D. A child handle that no longer looks up is skipped
// together with its subtree.
void CollectTree(const WindowRecordPtr& record, std::vector<WindowRecordPtr>& tree) {
    tree.push_back(record);
    for (HWND child : record->children) {
        if (WindowRecordPtr childRecord = Lookup(child)) {
            CollectTree(childRecord, tree);
        }
    }
}

// Pairs a class name with the factory that builds that class's record.
struct WindowClass {
    LPCWSTR name;
    std::shared_ptr<WindowRecord> (*make)(const WindowCreateParams&);
};

// CreateWindowExW matches names here without regard to case, and any name not listed makes
// creation fail.
const WindowClass kWindowClasses[] = {
    {WC_STATICW, &MakeStaticWindow},         {WC_EDITW, &MakeEditWindow},
    {WC_BUTTONW, &MakeButtonWindow},         {WC_COMBOBOXW, &MakeComboBoxWindow},
    {WC_LISTVIEWW, &MakeListViewWindow},     {WC_LINK, &MakeLinkWindow},
    {WC_TABCONTROLW, &MakeTabControlWindow}, {WC_SCROLLBARW, &MakeScrollBarWindow},
};
} // namespace

namespace afx_internal {

// Returns null for a null record, off the interface thread, for a parent that is missing or being
// destroyed, or when AddToTable refuses the record.
HWND Register(std::shared_ptr<WindowRecord> record) {
    if (!record || !IsInterfaceThread()) {
        return nullptr;
    }
    WindowRecordPtr parent;
    if (record->hParent != nullptr) {
        parent = Lookup(record->hParent);
        if (!parent || parent->bDestroying) {
            return nullptr;
        }
    }
    // The handle comes from the record itself.
    const HWND hWnd = record->hSelf;
    if (!AddToTable(record)) {
        return nullptr;
    }
    // The parent is linked only after the table add succeeds, so a failed add leaves the parent's
    // child list untouched.
    if (parent) {
        parent->children.push_back(hWnd);
    }
    // Creation hooks run only once the window can be looked up.
    CallCreationHooks(*record);
    return hWnd;
}

void CompleteCreation(HWND hWnd, bool bApplyVisibility) {
    WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return;
    }
    // OnCreated and the WM_SIZE dispatch can run code that destroys the window, so the lookups
    // afterwards stop the remaining steps. The local shared pointer keeps the record alive
    // meanwhile.
    record->OnCreated();
    if (!Lookup(hWnd) || !record->widget) {
        return;
    }
    // Recording the creation size means NotifyResized later sends WM_WINDOWPOSCHANGED only for a
    // size that differs from it.
    record->notifiedSize = record->widget->size();
    SendSizeMessage(record);
    if (!bApplyVisibility || !Lookup(hWnd) || !record->widget) {
        return;
    }
    const bool visible = (record->style & WS_VISIBLE) != 0;
    // A child widget is set explicitly either way, so one without WS_VISIBLE stays hidden when its
    // parent shows. A top-level widget is only shown here, never hidden.
    if (!record->widget->isWindow()) {
        record->widget->setVisible(visible);
    } else if (visible) {
        record->widget->show();
    }
}

} // namespace afx_internal

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE,
                     LPVOID) {
    if (pszClassName == nullptr || !IsInterfaceThread()) {
        return nullptr;
    }
    if (hWndParent != nullptr && !Lookup(hWndParent)) {
        return nullptr;
    }
    const CString className(pszClassName);
    const auto found =
        std::find_if(std::begin(kWindowClasses), std::end(kWindowClasses),
                     [&](const WindowClass& c) { return className.CompareNoCase(c.name) == 0; });
    if (found == std::end(kWindowClasses)) {
        return nullptr;
    }
    WindowCreateParams params;
    params.text = pszWindowName != nullptr ? pszWindowName : L"";
    params.style = dwStyle;
    params.exStyle = dwExStyle;
    // Negative sizes become zero: a width of -5 gives 0.
    params.rect = QRect(x, y, std::max(0, nWidth), std::max(0, nHeight));
    params.hParent = hWndParent;
    // A child's "menu" is its control id.
    params.nId = (dwStyle & WS_CHILD) != 0 ? static_cast<int>(reinterpret_cast<INT_PTR>(hMenu)) : 0;
    // A factory that returns null makes Register return null.
    const HWND hWnd = Register(found->make(params));
    CompleteCreation(hWnd);
    // A window destroyed during its own creation messages is reported as null.
    return IsWindow(hWnd) ? hWnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    // Only the owning thread may destroy a window. A second call while destruction is under way
    // returns TRUE without repeating any step.
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    if (record->bDestroying) {
        return TRUE;
    }
    std::vector<WindowRecordPtr> tree;
    CollectTree(record, tree);
    // Marking the whole tree first makes Register refuse new children under any of these windows,
    // and stopping the timers keeps them from firing during the teardown messages.
    for (const WindowRecordPtr& r : tree) {
        r->bDestroying = true;
        for (auto& [id, timer] : r->timers) {
            if (timer) {
                timer->stop();
            }
        }
    }
    for (const WindowRecordPtr& r : tree) {
        Dispatch(r, WM_DESTROY, 0, 0);
    }
    // Children get WM_NCDESTROY before their parents: for A, B, C, D, WM_DESTROY goes A B C D and
    // WM_NCDESTROY goes D C B A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Dispatch(*it, WM_NCDESTROY, 0, 0);
    }

    RemoveFromTable(tree);

    // Only the root is unlinked from its parent; the windows below it are removed as a whole.
    if (WindowRecordPtr parent = Lookup(record->hParent)) {
        std::erase(parent->children, hWnd);
    }
    // Other holders of these shared records may outlive this call, so subclasses and timers are
    // dropped explicitly.
    for (const WindowRecordPtr& r : tree) {
        r->subclasses.clear();
        r->timers.clear();
    }
    // The parent's widget takes the children's widgets with it.
    DisposeWidget(record->widget);
    return TRUE;
}

HWND GetParent(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->hParent : nullptr;
}

// Only direct children are searched, in the order of the parent's child list, and the first match
// wins. Windows created without WS_CHILD have id 0, so asking for id 0 can return one of them.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    const WindowRecordPtr record = Lookup(hDlg);
    if (!record) {
        return nullptr;
    }
    for (HWND child : record->children) {
        const WindowRecordPtr childRecord = Lookup(child);
        if (childRecord && childRecord->nId == nIDDlgItem) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->nId : 0;
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return 0;
    }
    // An unknown handle or index gives 0, which cannot be told apart from a stored 0.
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(record->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(record->exStyle);
    case GWL_ID:
        return record->nId;
    default:
        return 0;
    }
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return 0;
    }
    switch (nIndex) {
    case GWL_STYLE: {
        // Returns the old value. The XOR keeps only the bits that differ, so the widget is touched
        // only for visibility or enablement that actually changed.
        const DWORD old = std::exchange(record->style, static_cast<DWORD>(dwNewLong));
        const DWORD changed = old ^ record->style;
        if (record->widget && (changed & WS_VISIBLE) != 0) {
            record->widget->setVisible((record->style & WS_VISIBLE) != 0);
        }
        if (record->widget && (changed & WS_DISABLED) != 0) {
            record->widget->setEnabled((record->style & WS_DISABLED) == 0);
        }
        // OnStyleChanged runs on every set, even when no bit changed.
        record->OnStyleChanged();
        // WS_THICKFRAME decides between a fixed size and the handler's limits in ApplySizeLimits,
        // so those limits are worked out again.
        if ((changed & WS_THICKFRAME) != 0) {
            ApplySizeLimits(record);
        }
        return static_cast<LONG>(old);
    }
    case GWL_EXSTYLE: {
        const DWORD old = std::exchange(record->exStyle, static_cast<DWORD>(dwNewLong));
        record->OnStyleChanged();
        return static_cast<LONG>(old);
    }
    case GWL_ID:
        return std::exchange(record->nId, dwNewLong);
    default:
        return 0;
    }
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return 0;
    }
    switch (nIndex) {
    case GWLP_WNDPROC:
        // A record without its own procedure reports DefWindowProcW, so callers that chain to the
        // old procedure always get something callable.
        return reinterpret_cast<LONG_PTR>(record->wndProc != nullptr ? record->wndProc
                                                                     : &DefWindowProcW);
    case GWLP_USERDATA:
        // The acquire load pairs with the acq_rel exchange in SetWindowLongPtrW.
        return record->userData.load(std::memory_order_acquire);
    default:
        return GetWindowLongW(hWnd, nIndex);
    }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return 0;
    }
    switch (nIndex) {
    case GWLP_WNDPROC: {
        const LONG_PTR old = GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
        const auto wndProc = reinterpret_cast<WNDPROC>(dwNewLong);
        // Storing DefWindowProcW is kept as null, which matches how GetWindowLongPtrW reports it.
        record->wndProc = wndProc != &DefWindowProcW ? wndProc : nullptr;
        return old;
    }
    case GWLP_USERDATA:
        return record->userData.exchange(dwNewLong, std::memory_order_acq_rel);
    default:
        // Other indexes are truncated to LONG before being stored.
        return SetWindowLongW(hWnd, nIndex, static_cast<LONG>(dwNewLong));
    }
}

QWidget* GetWindowWidget(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->widget.data() : nullptr;
}

HWND WindowFromWidget(const QWidget* pWidget) {
    // Walks up from the given widget, so an inner part of a control maps to its window. The
    // nearest widget carrying the property decides: a stale handle there gives null instead of
    // searching further up.
    for (const QWidget* w = pWidget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(kHandleProperty);
        if (value.isValid()) {
            const HWND hWnd = reinterpret_cast<HWND>(value.value<quintptr>());
            return IsWindow(hWnd) ? hWnd : nullptr;
        }
    }
    return nullptr;
}
