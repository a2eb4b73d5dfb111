/*
 * Ties CWnd objects to windows and routes each window's messages through the object's message map.
 * CreateEx opens a CWndCreationScope, whose per-thread CBT hook subclasses the first window made,
 * so the object answers from that window's first message. SubclassWindow stores the object in
 * GWLP_USERDATA and puts WndProc in place of the window's procedure. WndProc finds the object,
 * WindowProc records the current message for Default, and OnWndMsg searches the chain of maps
 * before falling back to the previous procedure. FromHandle gives the bound object, or a
 * per-thread temporary one for any other window.
 */
#include "Wnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// The object the window being created on this thread is to be bound to; the creation hook
// binds it to the first window made and clears it.
thread_local CWnd* t_pWndInit = nullptr;
// The innermost creation scope's hook while it is installed.
thread_local HHOOK t_hCreationHook = nullptr;

// HCBT_CREATEWND comes before the new window gets any message, so binding here lets the object see
// WM_NCCREATE and WM_CREATE.
LRESULT CreationHook(int nCode, WPARAM wParam, LPARAM lParam) {
    const bool bBind = nCode == HCBT_CREATEWND && t_pWndInit != nullptr;
    if (bBind) {
        // Clearing the pending object means only the first window made binds; children made during
        // its creation, such as a dialog's controls, pass through unbound.
        std::exchange(t_pWndInit, nullptr)->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    // The next hook is always called, whether or not this one bound the window.
    const LRESULT result = ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    // Its work done, the hook goes at once: every window made and every focus change while the
    // scope lasts (a dialog's controls, its pages) would still pass through it.
    if (bBind && t_hCreationHook != nullptr) {
        ::UnhookWindowsHookEx(std::exchange(t_hCreationHook, nullptr));
    }
    return result;
}

// What FromHandle gives for a window no object is bound to: one object a window, dropped once
// its window is gone. It lets go of its window before it goes, so that it destroys none.
class CTemporaryWnd {
public:
    // m_hWnd is set directly, without subclassing, so the window stays unbound and
    // FromHandlePermanent keeps returning null for it.
    explicit CTemporaryWnd(HWND hWnd) : m_pWnd(std::make_unique<CWnd>()) { m_pWnd->m_hWnd = hWnd; }
    // A moved-from holder has a null pointer, which is why the destructor checks it.
    CTemporaryWnd(CTemporaryWnd&&) = default;
    CTemporaryWnd& operator=(CTemporaryWnd&&) = default;
    // The handle is cleared first, so ~CWnd finds no bound window and destroys nothing.
    ~CTemporaryWnd() {
        if (m_pWnd) {
            m_pWnd->m_hWnd = nullptr;
        }
    }
    CWnd* get() const { return m_pWnd.get(); }

private:
    std::unique_ptr<CWnd> m_pWnd;
};
// Keyed by handle, so asking twice for the same unbound window gives the same object.
thread_local std::map<HWND, CTemporaryWnd> t_temporaryWnds;

// Window procedures of CWnd objects running on this thread, one inside another.
thread_local int t_messageDepth = 0;

} // namespace

// Scopes nest: the outer scope's pending object and hook are saved and restored by the destructor,
// so a window created inside another's creation binds to its own object.
CWndCreationScope::CWndCreationScope(CWnd* pWnd)
    : m_pPreviousWnd(std::exchange(t_pWndInit, pWnd)), m_hPreviousHook(t_hCreationHook),
      m_hHook(::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId())) {
    // If SetWindowsHookExW fails, m_hHook is null and nothing gets bound; CreateEx then destroys
    // the window it made.
    t_hCreationHook = m_hHook;
}

CWndCreationScope::~CWndCreationScope() {
    // Still installed when no window was made.
    if (m_hHook != nullptr && t_hCreationHook == m_hHook) {
        ::UnhookWindowsHookEx(m_hHook);
    }
    t_hCreationHook = m_hPreviousHook;
    t_pWndInit = m_pPreviousWnd;
}

// ---- CWnd --------------------------------------------------------------------------------------

CWnd::~CWnd() {
    // The derived parts are gone: the window's last messages go to the procedure it had.
    if (FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(UnsubclassWindow());
    }
    m_hWnd = nullptr;
}

// GWLP_USERDATA holds the object SubclassWindow stored and is reset to zero by UnsubclassWindow.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd != nullptr ? reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA))
                           : nullptr;
}

// The bound object comes first; a temporary one is made only for a live window that has none.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
        return pWnd;
    }
    if (hWnd == nullptr || !::IsWindow(hWnd)) {
        return nullptr;
    }
    // Temporaries of destroyed windows are dropped here, so a pointer returned for an unbound
    // window is valid only until a later call on this thread after that window is gone.
    std::erase_if(t_temporaryWnds, [](const auto& entry) { return !::IsWindow(entry.first); });
    return t_temporaryWnds.try_emplace(hWnd, hWnd).first->second.get();
}

BOOL CWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, pszClassName, pszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // An object holds one window at a time; a second Create on it fails.
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    const HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd.get() : nullptr;
    // A parent object without a live window fails here, instead of silently making a top-level
    // window.
    if (pParentWnd != nullptr && !::IsWindow(hParent)) {
        return FALSE;
    }
    // The scope must exist across CreateWindowExW, because the hook binds the window from inside
    // that call.
    const CWndCreationScope binding(this);
    const HWND hWnd = ::CreateWindowExW(
        dwExStyle, pszClassName, pszWindowName, dwStyle, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, hParent,
        // A child's id; a top-level window's would be its menu.
        (dwStyle & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr,
        nullptr, nullptr);
    // Binding failed, for instance because the hook could not be installed, so the window is
    // destroyed rather than left without an object.
    if (hWnd != nullptr && m_hWnd != hWnd) {
        // Made, but not bound: no object would answer for it.
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Fails when this object already has a window, when the handle is no window, or when the
    // window is bound to another object.
    if (m_hWnd != nullptr || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr) {
        return FALSE;
    }
    // Only the window's own thread may replace its procedure.
    const LONG_PTR previous =
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProc));
    // Zero is the failure result, since a live window always has a procedure.
    if (previous == 0) {
        return FALSE;
    }
    // Kept so that DefWindowProc passes unhandled messages to the window's own procedure.
    m_pfnSuper = reinterpret_cast<WNDPROC>(previous);
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_hWnd = hWnd;
    return TRUE;
}

// A missing item gives a null handle, which SubclassWindow rejects through IsWindow.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    return pParent != nullptr &&
           SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow() {
    // The handle is cleared before anything else, so the object counts as unbound even when the
    // window was never bound to it.
    const HWND hWnd = std::exchange(m_hWnd, nullptr);
    // The procedure and user data are restored only when the window is still bound to this object;
    // the handle is returned either way.
    if (FromHandlePermanent(hWnd) == this) {
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(std::exchange(m_pfnSuper, nullptr)));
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
    // One more character than the length for the terminating zero.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    // Cut down to what was actually copied, since the reported length can be larger; a negative
    // count is treated as zero.
    buffer.resize(static_cast<size_t>(std::max(0, copied)));
    rString = CString(std::move(buffer));
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    // A null font sends a null handle, which makes the control draw with the system font.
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

// Both corners are converted with separate calls; a null rectangle is left alone.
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
    // A null insert-after object sends a null handle, which is HWND_TOP.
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

// Returns the window that had the focus before, which may be a temporary object from FromHandle.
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

// Returns FALSE when there is no window or nothing would change; the flags parameter is not used,
// so the frame is not recalculated.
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

// Re-sends the message that WindowProc recorded for this object, so a handler can pass its message
// on to the window's own procedure.
LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The previous message is put back on every return, so a message sent while a handler runs
    // does not change what Default sees afterwards.
    struct Restore {
        MSG& current;
        MSG saved;
        ~Restore() {
            current = saved;
            // The drawing contexts' temporary objects last until the outermost message ends.
            if (--t_messageDepth == 0) {
                AfxDeleteTemporaryDCs();
            }
        }
    } restore{m_currentMsg, m_currentMsg};
    // The counter spans all objects on the thread, so temporary drawing contexts go only when the
    // outermost message finishes.
    ++t_messageDepth;
    m_currentMsg = MSG{};
    m_currentMsg.hwnd = m_hWnd;
    m_currentMsg.message = message;
    m_currentMsg.wParam = wParam;
    m_currentMsg.lParam = lParam;
    LRESULT result = 0;
    // Messages not found in the map go to the window's previous procedure.
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

const AFX_MSGMAP_ENTRY* CWnd::FindMessageEntry(UINT message, UINT nCode, UINT nID) const {
    // The derived class's map is searched first and then each base map, so a derived entry for a
    // message hides the base class's entry.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // Each map's list ends with an entry whose handler is null.
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnHandler != nullptr;
             ++entry) {
            if (entry->nMessage != message) {
                continue;
            }
            // The id is compared as a WORD because the command's id comes from LOWORD(wParam).
            if (message == WM_COMMAND &&
                (entry->nCode != nCode || static_cast<WORD>(entry->nID) != nID)) {
                continue;
            }
            // For WM_NOTIFY, both the notification code and the sending control's id must match.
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
    const NMHDR* header = nullptr;
    if (message == WM_COMMAND) {
        nCode = HIWORD(wParam);
        nID = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        header = reinterpret_cast<const NMHDR*>(lParam);
        // A notification without its header is not handled and goes to the previous procedure.
        if (header == nullptr) {
            return FALSE;
        }
        nCode = header->code;
        nID = static_cast<UINT>(header->idFrom);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // All seven WM_CTLCOLOR* messages share one map entry; InvokeCtlColor works out which kind
        // was sent.
        lookup = WM_CTLCOLOR;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, nCode, nID);
#ifdef _WIN32
    // Windows' SysLink tells Enter on a link as NM_RETURN; a link of the class library has one
    // notification for a click and a key, NM_CLICK, with the same NMLINK.
    wchar_t className[16] = {};
    // Tried only when no NM_RETURN entry exists and the sender's class is SysLink, so a map entry
    // for NM_RETURN still takes priority.
    if (entry == nullptr && header != nullptr && nCode == static_cast<UINT>(NM_RETURN) &&
        ::GetClassNameW(header->hwndFrom, className, 16) > 0 &&
        ::lstrcmpiW(className, WC_LINK) == 0) {
        entry = FindMessageEntry(lookup, static_cast<UINT>(NM_CLICK), nID);
    }
#endif
    if (entry == nullptr) {
        return FALSE;
    }
    *pResult = entry->pfnHandler(this, message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A bound window passes unhandled messages to the procedure it had before; a temporary object,
    // which has none, goes to DefWindowProcW.
    return m_pfnSuper != nullptr ? ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam)
                                 : ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        // A window whose object has already let go of it still gets default handling.
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // The window's last message: the object lets go of it.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd) {
        // The object is unbound before PostNcDestroy, so that code never sees the object tied to a
        // dead window.
        pWnd->UnsubclassWindow();
        pWnd->PostNcDestroy();
    }
    return result;
}

// By default a child handles none of the messages its parent passes on, so the parent falls back
// to Default.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    using ThisClass = CWnd;
    // Measuring and drawing owner-drawn items are passed on to the child control, for every class
    // that keeps these base entries.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {ON_WM_DRAWITEM() ON_WM_MEASUREITEM()
                                                       AFX_MSGMAP_ENTRY{0, 0, 0, nullptr}};
    // A null base map ends the chain.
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

// The child is found by control id, because WM_MEASUREITEM carries no window handle; without a
// bound child, the default handling follows.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct) {
    if (CWnd* pChild = FromHandlePermanent(::GetDlgItem(m_hWnd, nIDCtl))) {
        LRESULT result = 0;
        if (pChild->OnChildNotify(WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                                  reinterpret_cast<LPARAM>(pMeasureItemStruct), &result)) {
            return;
        }
    }
    Default();
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct) {
    if (pDrawItemStruct != nullptr) {
        // Here the child comes from hwndItem instead of the id.
        if (CWnd* pChild = FromHandlePermanent(pDrawItemStruct->hwndItem)) {
            LRESULT result = 0;
            if (pChild->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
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
    // A zero wParam gets a CDC with no device context, so the handler still receives a usable
    // object.
    CDC stateOnly;
    CDC* pDC = wParam != 0 ? CDC::FromHandle(reinterpret_cast<HDC>(wParam)) : &stateOnly;
    CWnd* pCtl = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    // Example: WM_CTLCOLORSTATIC minus WM_CTLCOLORMSGBOX is 6, which is CTLCOLOR_STATIC;
    // WM_CTLCOLOR itself is also treated as static.
    const UINT nCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC
                               ? message - WM_CTLCOLORMSGBOX
                               : CTLCOLOR_STATIC;
    return reinterpret_cast<LRESULT>(pfnCall(pThis, pDC, pCtl, nCtlColor));
}
