#include "Wnd.h"

#include "Icon.h"
#include "WindowRecord.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <QApplication>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace afx_internal;

namespace {

constexpr const char* kHandleProperty = "telvoriaHwnd";

thread_local int t_dispatchDepth = 0;
thread_local int t_deferredMoves = 0;

// The subclass chain of one message being dispatched, for DefSubclassProc to continue.
struct SubclassFrame {
    HWND hWnd;
    std::vector<SubclassEntry> chain;
    size_t position;
};
thread_local std::vector<SubclassFrame*> t_subclassFrames;

LRESULT CallWindowProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT RunSubclassChain(WindowRecord& record, SubclassFrame& frame, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (frame.position < frame.chain.size()) {
        const SubclassEntry entry = frame.chain[frame.position];
        return entry.pfn(frame.hWnd, message, wParam, lParam, entry.uId, entry.dwRefData);
    }
    return CallWindowProcedure(record, message, wParam, lParam);
}

QSize ClientSize(const WindowRecord& record) {
    const QWidget* client = record.ClientWidget();
    return client != nullptr ? client->size() : QSize();
}

UINT SizeType(const WindowRecord& record) {
    if (record.widget && record.widget->isWindow()) {
        if (record.widget->isMinimized()) {
            return SIZE_MINIMIZED;
        }
        if (record.widget->isMaximized()) {
            return SIZE_MAXIMIZED;
        }
    }
    return SIZE_RESTORED;
}

LPARAM SizeParam(QSize size) {
    return MAKELPARAM(static_cast<WORD>(std::clamp(size.width(), 0, 0xFFFF)),
                      static_cast<WORD>(std::clamp(size.height(), 0, 0xFFFF)));
}

void SendSizeMessage(const WindowRecordPtr& record) {
    Dispatch(record, WM_SIZE, SizeType(*record), SizeParam(ClientSize(*record)));
}

// Removes the widget; later when a window procedure runs, which may sit in its event handler.
void DisposeWidget(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    if (t_dispatchDepth > 0) {
        widget->deleteLater();
    } else {
        const std::unique_ptr<QWidget> owned(widget);
    }
}

void CollectTree(const WindowRecordPtr& record, std::vector<WindowRecordPtr>& tree) {
    tree.push_back(record);
    for (HWND child : record->children) {
        if (WindowRecordPtr childRecord = Lookup(child)) {
            CollectTree(childRecord, tree);
        }
    }
}

// A child's widget is laid out by Qt only once shown; a resize event now lays out the parts
// (a scroll area's viewport) so client sizes are right while hidden too.
void ApplyGeometry(WindowRecord& record, QRect rect) {
    QWidget* widget = record.widget;
    if (widget == nullptr) {
        return;
    }
    const QSize oldSize = widget->size();
    const QSize size = record.AdjustSize(rect.size().expandedTo(QSize(0, 0)));
    if (widget->isWindow()) {
        const QSize frameExtra = widget->frameGeometry().size() - widget->size();
        widget->move(rect.topLeft());
        widget->resize((size - frameExtra).expandedTo(QSize(0, 0)));
    } else {
        widget->setGeometry(QRect(rect.topLeft(), size));
    }
    if (!widget->isVisible() && widget->size() != oldSize) {
        QResizeEvent event(widget->size(), oldSize);
        QCoreApplication::sendEvent(widget, &event);
    }
}

QRect WindowRectOf(const WindowRecord& record) {
    const QWidget* widget = record.widget;
    if (widget == nullptr) {
        return {};
    }
    if (widget->isWindow()) {
        return widget->frameGeometry();
    }
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The position in the parent's client coordinates, as MoveWindow takes it.
QPoint PositionInParent(const WindowRecord& record) {
    const QWidget* widget = record.widget;
    if (widget == nullptr) {
        return {};
    }
    if (widget->isWindow()) {
        return widget->frameGeometry().topLeft();
    }
    return widget->pos();
}

struct WindowClass {
    LPCWSTR name;
    std::shared_ptr<WindowRecord> (*make)(const WindowCreateParams&);
};

const WindowClass kWindowClasses[] = {
    {WC_STATICW, &MakeStaticWindow},         {WC_EDITW, &MakeEditWindow},
    {WC_BUTTONW, &MakeButtonWindow},         {WC_COMBOBOXW, &MakeComboBoxWindow},
    {WC_LISTVIEWW, &MakeListViewWindow},     {WC_LINK, &MakeLinkWindow},
    {WC_TABCONTROLW, &MakeTabControlWindow},
};

struct DeferredMove {
    HWND hWnd;
    HWND hWndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

BOOL ApplyWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget) {
        return FALSE;
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        QRect rect(PositionInParent(*record), WindowRectOf(*record).size());
        if ((flags & SWP_NOMOVE) == 0) {
            rect.moveTopLeft(QPoint(x, y));
        }
        if ((flags & SWP_NOSIZE) == 0) {
            rect.setSize(QSize(cx, cy));
        }
        ApplyGeometry(*record, rect);
    }
    if ((flags & SWP_NOZORDER) == 0 && hWndInsertAfter == nullptr) {
        record->widget->raise();
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(hWnd, SW_SHOWNA);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(hWnd, SW_HIDE);
    }
    return TRUE;
}

} // namespace

struct HDWP__ {
    std::vector<DeferredMove> moves;
};

// ---- The record ------------------------------------------------------------------------------

WindowRecord::WindowRecord(const WindowCreateParams& params)
    : hSelf(NewHandle()), hParent(params.hParent), owner(std::this_thread::get_id()),
      nId(params.nId), style(params.style), exStyle(params.exStyle), text(params.text) {}

WindowRecord::~WindowRecord() {
    // Only reached with windows still alive when the program ends: let go of the objects.
    if (pWnd != nullptr) {
        pWnd->m_hWnd = nullptr;
    }
    if (pTemporaryWnd) {
        pTemporaryWnd->m_hWnd = nullptr;
    }
}

void WindowRecord::AdoptWidget(QWidget* w, const QRect& rect) {
    widget = w;
    w->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hSelf)));
    w->setEnabled((style & WS_DISABLED) == 0);
    ApplyGeometry(*this, rect);
    // Hidden widgets are laid out by Qt only when shown; do it now so the client size is right.
    QResizeEvent event(w->size(), QSize());
    QCoreApplication::sendEvent(w, &event);
}

void WindowRecord::SetText(const std::wstring& newText) {
    text = newText;
    if (widget && widget->isWindow()) {
        widget->setWindowTitle(ToQString(text));
    }
}

LRESULT WindowRecord::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        SetText(lParam != 0 ? std::wstring(reinterpret_cast<LPCWSTR>(lParam)) : std::wstring());
        return TRUE;
    case WM_GETTEXT:
        return CopyToBuffer(GetText(), reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetText().size());
    case WM_SETFONT:
        hFont = reinterpret_cast<HFONT>(wParam);
        if (widget) {
            widget->setFont(hFont != nullptr ? hFont->font : QFont());
            if (LOWORD(lParam) != 0) {
                widget->update();
            }
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(hFont);
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? hIconBig : hIconSmall;
        const HICON old = std::exchange(slot, reinterpret_cast<HICON>(lParam));
        if (widget && widget->isWindow()) {
            const HICON shown = hIconBig != nullptr ? hIconBig : hIconSmall;
            widget->setWindowIcon(shown != nullptr ? shown->icon : QIcon());
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hIconBig : hIconSmall);
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos == nullptr || (pos->flags & SWP_NOSIZE) == 0) {
            if (WindowRecordPtr self = Lookup(hSelf)) {
                notifiedSize = widget ? widget->size() : QSize();
                SendSizeMessage(self);
            }
        }
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hSelf);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
        return 0;
    }
}

// ---- Internals shared with the window classes --------------------------------------------------

namespace afx_internal {

struct WndAccess {
    static LRESULT WindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return pWnd->WindowProc(message, wParam, lParam);
    }
    static BOOL OnChildNotify(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* pResult) {
        return pWnd->OnChildNotify(message, wParam, lParam, pResult);
    }
    static void PostNcDestroy(CWnd* pWnd) { pWnd->PostNcDestroy(); }
};

bool IsInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

HWND Register(std::shared_ptr<WindowRecord> record, CWnd* pAttach) {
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
    const HWND hWnd = record->hSelf;
    if (!AddToTable(record)) {
        return nullptr;
    }
    if (parent) {
        parent->children.push_back(hWnd);
    }
    if (pAttach != nullptr && pAttach->m_hWnd == nullptr) {
        pAttach->m_hWnd = hWnd;
        record->pWnd = pAttach;
    }
    return hWnd;
}

void CompleteCreation(HWND hWnd, bool bApplyVisibility) {
    WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return;
    }
    record->OnCreated();
    if (!Lookup(hWnd) || !record->widget) {
        return;
    }
    record->notifiedSize = record->widget->size();
    SendSizeMessage(record);
    if (!bApplyVisibility || !Lookup(hWnd) || !record->widget) {
        return;
    }
    const bool visible = (record->style & WS_VISIBLE) != 0;
    if (!record->widget->isWindow()) {
        record->widget->setVisible(visible);
    } else if (visible) {
        record->widget->show();
    }
}

LRESULT Dispatch(const WindowRecordPtr& record, UINT message, WPARAM wParam, LPARAM lParam) {
    struct DepthGuard {
        DepthGuard() { ++t_dispatchDepth; }
        ~DepthGuard() { --t_dispatchDepth; }
    } depth;
    if (record->subclasses.empty()) {
        return CallWindowProcedure(*record, message, wParam, lParam);
    }
    SubclassFrame frame{record->hSelf, record->subclasses, 0};
    struct FrameGuard {
        explicit FrameGuard(SubclassFrame* f) { t_subclassFrames.push_back(f); }
        ~FrameGuard() { t_subclassFrames.pop_back(); }
    } guard(&frame);
    return RunSubclassChain(*record, frame, message, wParam, lParam);
}

void NotifyResized(HWND hWnd) {
    if (t_deferredMoves > 0) {
        return;
    }
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->bDestroying) {
        return;
    }
    const QSize size = record->widget->size();
    if (size == record->notifiedSize) {
        return;
    }
    record->notifiedSize = size;
    const QPoint position = PositionInParent(*record);
    WINDOWPOS pos{hWnd,
                  nullptr,
                  position.x(),
                  position.y(),
                  size.width(),
                  size.height(),
                  SWP_NOZORDER | SWP_NOACTIVATE};
    Dispatch(record, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

QWidget* ParentWidgetFor(HWND hParent) {
    const WindowRecordPtr parent = Lookup(hParent);
    return parent ? parent->ClientWidget() : nullptr;
}

int DispatchDepth() {
    return t_dispatchDepth;
}

void NotifyParentCommand(HWND hCtl, WORD code) {
    const WindowRecordPtr record = Lookup(hCtl);
    if (!record || record->hParent == nullptr) {
        return;
    }
    SendMessageW(record->hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->nId), code),
                 reinterpret_cast<LPARAM>(hCtl));
}

LRESULT NotifyParent(HWND hCtl, NMHDR* pHeader, UINT code) {
    const WindowRecordPtr record = Lookup(hCtl);
    if (!record || record->hParent == nullptr) {
        return 0;
    }
    pHeader->hwndFrom = hCtl;
    pHeader->idFrom = static_cast<UINT_PTR>(static_cast<UINT>(record->nId));
    pHeader->code = code;
    return SendMessageW(record->hParent, WM_NOTIFY, pHeader->idFrom,
                        reinterpret_cast<LPARAM>(pHeader));
}

HBRUSH QueryControlColour(HWND hCtl, UINT message, CDC* pDC) {
    const HWND hParent = GetParent(hCtl);
    const LRESULT result =
        hParent != nullptr
            ? SendMessageW(hParent, message, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                           reinterpret_cast<LPARAM>(hCtl))
            : 0;
    return reinterpret_cast<HBRUSH>(result);
}

QString ToQString(const std::wstring& text) {
    return QString::fromStdWString(text);
}

std::wstring FromQString(const QString& text) {
    return text.toStdWString();
}

} // namespace afx_internal

namespace {

LRESULT CallWindowProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd* pWnd = record.pWnd) {
        return WndAccess::WindowProc(pWnd, message, wParam, lParam);
    }
    return record.DefProc(message, wParam, lParam);
}

} // namespace

// ---- Messages ----------------------------------------------------------------------------------

LRESULT DefWindowProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->DefProc(message, wParam, lParam) : 0;
}

// ---- Subclassing -------------------------------------------------------------------------------

BOOL SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                       DWORD_PTR dwRefData) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || pfnSubclass == nullptr || record->owner != std::this_thread::get_id() ||
        record->bDestroying) {
        return FALSE;
    }
    for (SubclassEntry& entry : record->subclasses) {
        if (entry.pfn == pfnSubclass && entry.uId == uIdSubclass) {
            entry.dwRefData = dwRefData;
            return TRUE;
        }
    }
    record->subclasses.insert(record->subclasses.begin(), {pfnSubclass, uIdSubclass, dwRefData});
    return TRUE;
}

BOOL RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    return std::erase_if(record->subclasses,
                         [&](const SubclassEntry& entry) {
                             return entry.pfn == pfnSubclass && entry.uId == uIdSubclass;
                         }) > 0
               ? TRUE
               : FALSE;
}

LRESULT DefSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return 0;
    }
    const auto frame = std::find_if(t_subclassFrames.rbegin(), t_subclassFrames.rend(),
                                    [hWnd](const SubclassFrame* f) { return f->hWnd == hWnd; });
    if (frame == t_subclassFrames.rend()) {
        return CallWindowProcedure(*record, message, wParam, lParam);
    }
    SubclassFrame& current = **frame;
    ++current.position;
    struct Restore {
        SubclassFrame& frame;
        ~Restore() { --frame.position; }
    } restore{current};
    return RunSubclassChain(*record, current, message, wParam, lParam);
}

// ---- Creation and identity ---------------------------------------------------------------------

namespace {

// Builds a window of a known class, bound to pWnd from its first message when pWnd is given.
HWND CreateBoundWindow(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                       const QRect& rect, HWND hWndParent, int nId, CWnd* pWnd) {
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
    params.rect = rect;
    params.hParent = hWndParent;
    params.nId = nId;
    const HWND hWnd = Register(found->make(params), pWnd);
    CompleteCreation(hWnd);
    return IsWindow(hWnd) ? hWnd : nullptr;
}

} // namespace

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, int nId) {
    return CreateBoundWindow(dwExStyle, pszClassName, pszWindowName, dwStyle,
                             QRect(x, y, std::max(0, nWidth), std::max(0, nHeight)), hWndParent,
                             nId, nullptr);
}

BOOL DestroyWindow(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    if (record->bDestroying) {
        return TRUE;
    }
    std::vector<WindowRecordPtr> tree;
    CollectTree(record, tree);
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
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Dispatch(*it, WM_NCDESTROY, 0, 0);
    }

    RemoveFromTable(tree);

    if (WindowRecordPtr parent = Lookup(record->hParent)) {
        std::erase(parent->children, hWnd);
    }
    for (const WindowRecordPtr& r : tree) {
        r->subclasses.clear();
        r->timers.clear();
        if (r->pTemporaryWnd) {
            r->pTemporaryWnd->m_hWnd = nullptr;
        }
        if (CWnd* pWnd = std::exchange(r->pWnd, nullptr)) {
            pWnd->m_hWnd = nullptr;
            WndAccess::PostNcDestroy(pWnd);
        }
    }
    // The parent's widget takes the children's widgets with it.
    DisposeWidget(record->widget);
    return TRUE;
}

HWND GetParent(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->hParent : nullptr;
}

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
        const DWORD old = std::exchange(record->style, static_cast<DWORD>(dwNewLong));
        const DWORD changed = old ^ record->style;
        if (record->widget && (changed & WS_VISIBLE) != 0) {
            record->widget->setVisible((record->style & WS_VISIBLE) != 0);
        }
        if (record->widget && (changed & WS_DISABLED) != 0) {
            record->widget->setEnabled((record->style & WS_DISABLED) == 0);
        }
        record->OnStyleChanged();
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

QWidget* GetWindowWidget(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->widget.data() : nullptr;
}

HWND WindowFromWidget(const QWidget* pWidget) {
    for (const QWidget* w = pWidget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(kHandleProperty);
        if (value.isValid()) {
            const HWND hWnd = reinterpret_cast<HWND>(value.value<quintptr>());
            return IsWindow(hWnd) ? hWnd : nullptr;
        }
    }
    return nullptr;
}

// ---- Text --------------------------------------------------------------------------------------

BOOL SetWindowTextW(HWND hWnd, LPCWSTR pszString) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszString)) != 0 ? TRUE
                                                                                       : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR pszString, int nMaxCount) {
    if (pszString == nullptr || nMaxCount <= 0) {
        return 0;
    }
    pszString[0] = 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(pszString)));
}

int GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Geometry, visibility, painting ------------------------------------------------------------

BOOL GetClientRect(HWND hWnd, LPRECT pRect) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || pRect == nullptr) {
        return FALSE;
    }
    const QSize size = ClientSize(*record);
    *pRect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT pRect) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || pRect == nullptr) {
        return FALSE;
    }
    const QRect rect = WindowRectOf(*record);
    *pRect = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* pPoint) {
    const WindowRecordPtr record = Lookup(hWnd);
    const QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    const QPoint p = client->mapFromGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* pPoint) {
    const WindowRecordPtr record = Lookup(hWnd);
    const QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    const QPoint p = client->mapToGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    ApplyGeometry(*record, QRect(x, y, nWidth, nHeight));
    NotifyResized(hWnd);
    if (bRepaint && record->widget) {
        record->widget->update();
    }
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    const BOOL ok = ApplyWindowPos(hWnd, hWndInsertAfter, x, y, cx, cy, uFlags);
    NotifyResized(hWnd);
    return ok;
}

HDWP BeginDeferWindowPos(int nNumWindows) {
    if (nNumWindows < 0) {
        return nullptr;
    }
    auto batch = std::make_unique<HDWP__>();
    batch->moves.reserve(static_cast<size_t>(nNumWindows));
    return batch.release();
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags) {
    if (hWinPosInfo != nullptr && IsWindow(hWnd)) {
        hWinPosInfo->moves.push_back({hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    }
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
    if (hWinPosInfo == nullptr) {
        return FALSE;
    }
    const std::unique_ptr<HDWP__> batch(hWinPosInfo);
    if (!IsInterfaceThread()) {
        return FALSE;
    }
    ++t_deferredMoves;
    for (const DeferredMove& m : batch->moves) {
        ApplyWindowPos(m.hWnd, m.hWndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags);
    }
    --t_deferredMoves;
    for (const DeferredMove& m : batch->moves) {
        NotifyResized(m.hWnd);
    }
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    QWidget* widget = record->widget;
    const BOOL wasVisible = (record->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    const bool topLevel = widget->isWindow();
    switch (nCmdShow) {
    case SW_HIDE:
        widget->hide();
        record->style &= ~WS_VISIBLE;
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        topLevel ? widget->showMaximized() : widget->show();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        topLevel ? widget->showMinimized() : widget->show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        topLevel ? widget->showNormal() : widget->show();
        break;
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        widget->show();
        break;
    default:
        return wasVisible;
    }
    record->style |= WS_VISIBLE;
    NotifyResized(hWnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record && record->widget && record->widget->isVisible() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget) {
        return FALSE;
    }
    const BOOL wasDisabled = (record->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    record->widget->setEnabled(bEnable != FALSE);
    record->style = bEnable ? (record->style & ~WS_DISABLED) : (record->style | WS_DISABLED);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record && record->widget && record->widget->isEnabled() ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL) {
    const WindowRecordPtr record = Lookup(hWnd);
    QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr) {
        return FALSE;
    }
    if (pRect != nullptr) {
        client->update(CRect(*pRect).ToQRect());
    } else {
        client->update();
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    if (record->widget->isVisible()) {
        record->widget->repaint();
    }
    return TRUE;
}

HWND SetFocus(HWND hWnd) {
    const HWND previous = GetFocus();
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return nullptr;
    }
    record->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() {
    return IsInterfaceThread() ? WindowFromWidget(QApplication::focusWidget()) : nullptr;
}

// ---- Timers ------------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfnTimer) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (nIDEvent == 0 || !record || !record->widget || record->bDestroying ||
        record->owner != std::this_thread::get_id()) {
        return 0;
    }
    QPointer<QTimer>& slot = record->timers[nIDEvent];
    if (slot) {
        slot->disconnect();
    } else {
        // A child of the widget, so that it never outlives the window's widget.
        slot = new QTimer(record->widget);
        // Qt's default coarse timers may fire a long timer seconds early; a clock that ticks
        // on the minute would then show the minute that is ending.
        slot->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(slot, &QTimer::timeout, slot, [hWnd, nIDEvent, pfnTimer] {
        if (pfnTimer != nullptr) {
            if (IsWindow(hWnd)) {
                pfnTimer(hWnd, WM_TIMER, nIDEvent, 0);
            }
        } else {
            SendMessageW(hWnd, WM_TIMER, nIDEvent, 0);
        }
    });
    slot->start(static_cast<int>(std::clamp<UINT>(uElapse, 10, INT_MAX)));
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    const auto it = record->timers.find(nIDEvent);
    if (it == record->timers.end() || !it->second || !it->second->isActive()) {
        return FALSE;
    }
    // Stopped, not deleted: this may run inside the timer's own tick.
    it->second->stop();
    return TRUE;
}

// ---- Brushes -----------------------------------------------------------------------------------

namespace {

constexpr int kSysColorCount = 31;

constexpr COLORREF SysColor(int nIndex) {
    switch (nIndex) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    default:
        return RGB(240, 240, 240);
    }
}

struct StockBrushes {
    HBRUSH__ brushes[kSysColorCount];
    constexpr StockBrushes() : brushes{} {
        for (int i = 0; i < kSysColorCount; ++i) {
            brushes[i].colour = SysColor(i);
        }
    }
};

StockBrushes g_stockBrushes;

bool IsStockBrush(HBRUSH hBrush) {
    return hBrush >= std::begin(g_stockBrushes.brushes) &&
           hBrush < std::end(g_stockBrushes.brushes);
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF colour) {
    return std::make_unique<HBRUSH__>(HBRUSH__{colour}).release();
}

BOOL DeleteObject(HBRUSH hBrush) {
    if (hBrush == nullptr) {
        return FALSE;
    }
    if (!IsStockBrush(hBrush)) {
        const std::unique_ptr<HBRUSH__> owned(hBrush);
    }
    return TRUE;
}

COLORREF GetSysColor(int nIndex) {
    return SysColor(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex) {
    return nIndex >= 0 && nIndex < kSysColorCount ? &g_stockBrushes.brushes[nIndex] : nullptr;
}

// ---- CWnd --------------------------------------------------------------------------------------

CWnd::~CWnd() {
    if (m_hWnd == nullptr) {
        return;
    }
    // The derived parts are gone: the window's last messages go to its class only.
    const HWND hWnd = std::exchange(m_hWnd, nullptr);
    if (const WindowRecordPtr record = Lookup(hWnd); record && record->pWnd == this) {
        record->pWnd = nullptr;
        ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record ? record->pWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return nullptr;
    }
    if (record->pWnd != nullptr) {
        return record->pWnd;
    }
    if (!record->pTemporaryWnd) {
        record->pTemporaryWnd = std::make_unique<CWnd>();
        record->pTemporaryWnd->m_hWnd = hWnd;
    }
    return record->pTemporaryWnd.get();
}

BOOL CWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, pszClassName, pszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    const HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    if (pParentWnd != nullptr && !IsWindow(hParent)) {
        return FALSE;
    }
    const HWND hWnd =
        CreateBoundWindow(dwExStyle, pszClassName, pszWindowName, dwStyle, CRect(rect).ToQRect(),
                          hParent, static_cast<int>(nID), this);
    return hWnd != nullptr && m_hWnd == hWnd ? TRUE : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || m_hWnd != nullptr || record->pWnd != nullptr ||
        record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    record->pWnd = this;
    m_hWnd = hWnd;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    return pParent != nullptr &&
           SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow() {
    const HWND hWnd = std::exchange(m_hWnd, nullptr);
    if (const WindowRecordPtr record = Lookup(hWnd); record && record->pWnd == this) {
        record->pWnd = nullptr;
    }
    return hWnd;
}

BOOL CWnd::DestroyWindow() {
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCWSTR pszString) {
    ::SetWindowTextW(m_hWnd, pszString);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = GetWindowTextLength();
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(std::max(0, copied)));
    rString = CString(std::move(buffer));
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->m_hObject : nullptr),
                bRedraw);
}

HFONT CWnd::GetFontHandle() const {
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

void CWnd::GetClientRect(LPRECT pRect) const {
    ::GetClientRect(m_hWnd, pRect);
}

void CWnd::GetWindowRect(LPRECT pRect) const {
    ::GetWindowRect(m_hWnd, pRect);
}

void CWnd::ScreenToClient(LPPOINT pPoint) const {
    ::ScreenToClient(m_hWnd, pPoint);
}

void CWnd::ScreenToClient(LPRECT pRect) const {
    if (pRect == nullptr) {
        return;
    }
    POINT topLeft{pRect->left, pRect->top};
    POINT bottomRight{pRect->right, pRect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *pRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ClientToScreen(LPPOINT pPoint) const {
    ::ClientToScreen(m_hWnd, pPoint);
}

void CWnd::ClientToScreen(LPRECT pRect) const {
    if (pRect == nullptr) {
        return;
    }
    POINT topLeft{pRect->left, pRect->top};
    POINT bottomRight{pRect->right, pRect->bottom};
    ::ClientToScreen(m_hWnd, &topLeft);
    ::ClientToScreen(m_hWnd, &bottomRight);
    *pRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT pRect, BOOL bRepaint) {
    if (pRect != nullptr) {
        ::MoveWindow(m_hWnd, pRect->left, pRect->top, pRect->right - pRect->left,
                     pRect->bottom - pRect->top, bRepaint);
    }
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x,
                          y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT pRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, pRect, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, pfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, LPCWSTR pszString) {
    ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), pszString);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD old = GetStyle();
    const DWORD style = (old & ~dwRemove) | dwAdd;
    if (!IsWindow(m_hWnd) || style == old) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD old = GetExStyle();
    const DWORD style = (old & ~dwRemove) | dwAdd;
    if (!IsWindow(m_hWnd) || style == old) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style));
    return TRUE;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    struct Restore {
        MSG& current;
        MSG saved;
        ~Restore() { current = saved; }
    } restore{m_currentMsg, m_currentMsg};
    m_currentMsg = MSG{m_hWnd, message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

const AFX_MSGMAP_ENTRY* CWnd::FindMessageEntry(UINT message, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnHandler != nullptr;
             ++entry) {
            if (entry->nMessage != message) {
                continue;
            }
            if (message == WM_COMMAND &&
                (entry->nCode != nCode || static_cast<WORD>(entry->nID) != nID)) {
                continue;
            }
            if (message == WM_NOTIFY && (entry->nCode != nCode || entry->nID != nID)) {
                continue;
            }
            return entry;
        }
    }
    return nullptr;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    UINT lookup = message;
    UINT nCode = 0;
    UINT nID = 0;
    if (message == WM_COMMAND) {
        nCode = HIWORD(wParam);
        nID = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr) {
            return FALSE;
        }
        nCode = header->code;
        nID = static_cast<UINT>(header->idFrom);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookup = WM_CTLCOLOR;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, nCode, nID);
    if (entry == nullptr) {
        return FALSE;
    }
    *pResult = entry->pfnHandler(this, message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    using ThisClass = CWnd;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {ON_WM_DRAWITEM() ON_WM_MEASUREITEM()
                                                       AFX_MSGMAP_ENTRY{0, 0, 0, nullptr}};
    static constexpr AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

void CWnd::OnSize(UINT, int, int) {
    Default();
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct) {
    if (CWnd* pChild = FromHandlePermanent(::GetDlgItem(m_hWnd, nIDCtl))) {
        LRESULT result = 0;
        if (WndAccess::OnChildNotify(pChild, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                                     reinterpret_cast<LPARAM>(pMeasureItemStruct), &result)) {
            return;
        }
    }
    Default();
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct) {
    if (pDrawItemStruct != nullptr) {
        if (CWnd* pChild = FromHandlePermanent(pDrawItemStruct->hwndItem)) {
            LRESULT result = 0;
            if (WndAccess::OnChildNotify(pChild, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                                         reinterpret_cast<LPARAM>(pDrawItemStruct), &result)) {
                return;
            }
        }
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::OnClose() {
    Default();
}

void CWnd::OnDestroy() {
    Default();
}

LRESULT afx::InvokeCtlColor(CWnd* pThis, UINT message, WPARAM wParam, LPARAM lParam,
                            HBRUSH (*pfnCall)(CWnd*, CDC*, CWnd*, UINT)) {
    CDC stateOnly;
    CDC* pDC = wParam != 0 ? CDC::FromHandle(reinterpret_cast<HDC>(wParam)) : &stateOnly;
    CWnd* pCtl = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    const UINT nCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC
                               ? message - WM_CTLCOLORMSGBOX
                               : CTLCOLOR_STATIC;
    return reinterpret_cast<LRESULT>(pfnCall(pThis, pDC, pCtl, nCtlColor));
}
