#pragma once
// Windows and messages: handles, window procedures, message maps, the window calls, and CWnd.
//
// Every window belongs to the interface thread (the QApplication's), which creates it.
// SendMessage there calls the window procedure at once; from any other thread the call waits
// in the layer's own queue until the interface thread has handled it, and returns 0 as soon
// as the window is destroyed. PostMessage queues without waiting.

#include "CString.h"
#include "DC.h"
#include "Font.h"
#include "Platform.h"
#include "platform/WinApi.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <type_traits>

class CWnd;

// The message maps' one entry for every WM_CTLCOLOR* message.
#ifndef WM_CTLCOLOR
inline constexpr UINT WM_CTLCOLOR = 0x0019;
#endif

// ---- Message maps -----------------------------------------------------------------------------

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_CTLCOLOR stands for every WM_CTLCOLOR* message
    UINT nCode;    // notification code of WM_COMMAND and WM_NOTIFY
    UINT nID;      // control id of WM_COMMAND and WM_NOTIFY
    LRESULT (*pfnHandler)(CWnd* pThis, UINT message, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries; // ends with a null handler
};

namespace afx {

template <typename T> struct MemberOf;
template <typename C, typename R, typename... A> struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <typename C, typename R, typename... A> struct MemberOf<R (C::*)(A...) noexcept> {
    using Class = C;
};

// Checks at compile time that a handler belongs to the map's class and has the signature
// its message needs, and makes the entry that calls it.
template <typename ThisClass, auto Pfn, typename Signature> consteval void CheckHandler() {
    using C = typename MemberOf<decltype(Pfn)>::Class;
    static_assert(std::is_base_of_v<C, ThisClass>, "handler of another class");
    static_assert(std::is_base_of_v<CWnd, C>, "handler of a class that is not a window");
    static_assert(std::is_same_v<decltype(Pfn), Signature C::*>,
                  "handler with the wrong signature for its message");
}

template <auto Pfn> constexpr auto* Self(CWnd* pThis) {
    return static_cast<typename MemberOf<decltype(Pfn)>::Class*>(pThis);
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY MessageEntry(UINT message) {
    CheckHandler<ThisClass, Pfn, LRESULT(WPARAM, LPARAM)>();
    return {message, 0, 0, [](CWnd* p, UINT, WPARAM w, LPARAM l) -> LRESULT {
                return (Self<Pfn>(p)->*Pfn)(w, l);
            }};
}

template <typename ThisClass, auto Pfn>
consteval AFX_MSGMAP_ENTRY CommandEntry(UINT message, UINT nCode, UINT nId) {
    CheckHandler<ThisClass, Pfn, void()>();
    return {message, nCode, nId, [](CWnd* p, UINT, WPARAM, LPARAM) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)();
                return 0;
            }};
}

template <typename ThisClass, auto Pfn>
consteval AFX_MSGMAP_ENTRY NotifyEntry(UINT nCode, UINT nId) {
    CheckHandler<ThisClass, Pfn, void(NMHDR*, LRESULT*)>();
    return {WM_NOTIFY, nCode, nId, [](CWnd* p, UINT, WPARAM, LPARAM l) -> LRESULT {
                LRESULT result = 0;
                (Self<Pfn>(p)->*Pfn)(reinterpret_cast<NMHDR*>(l), &result);
                return result;
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY SizeEntry() {
    CheckHandler<ThisClass, Pfn, void(UINT, int, int)>();
    return {WM_SIZE, 0, 0, [](CWnd* p, UINT, WPARAM w, LPARAM l) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
                return 0;
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY TimerEntry() {
    CheckHandler<ThisClass, Pfn, void(UINT_PTR)>();
    return {WM_TIMER, 0, 0, [](CWnd* p, UINT, WPARAM w, LPARAM) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)(w);
                return 0;
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY MeasureItemEntry() {
    CheckHandler<ThisClass, Pfn, void(int, LPMEASUREITEMSTRUCT)>();
    return {WM_MEASUREITEM, 0, 0, [](CWnd* p, UINT, WPARAM w, LPARAM l) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
                return TRUE;
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY DrawItemEntry() {
    CheckHandler<ThisClass, Pfn, void(int, LPDRAWITEMSTRUCT)>();
    return {WM_DRAWITEM, 0, 0, [](CWnd* p, UINT, WPARAM w, LPARAM l) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
                return TRUE;
            }};
}

LRESULT InvokeCtlColor(CWnd* pThis, UINT message, WPARAM wParam, LPARAM lParam,
                       HBRUSH (*pfnCall)(CWnd*, CDC*, CWnd*, UINT));

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY CtlColorEntry() {
    CheckHandler<ThisClass, Pfn, HBRUSH(CDC*, CWnd*, UINT)>();
    return {WM_CTLCOLOR, 0, 0, [](CWnd* p, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                return InvokeCtlColor(p, m, w, l, [](CWnd* self, CDC* dc, CWnd* ctl, UINT kind) {
                    return (Self<Pfn>(self)->*Pfn)(dc, ctl, kind);
                });
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY QueryDragIconEntry() {
    CheckHandler<ThisClass, Pfn, HCURSOR()>();
    return {WM_QUERYDRAGICON, 0, 0, [](CWnd* p, UINT, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((Self<Pfn>(p)->*Pfn)());
            }};
}

template <typename ThisClass, auto Pfn> consteval AFX_MSGMAP_ENTRY VoidEntry(UINT message) {
    CheckHandler<ThisClass, Pfn, void()>();
    return {message, 0, 0, [](CWnd* p, UINT, WPARAM, LPARAM) -> LRESULT {
                (Self<Pfn>(p)->*Pfn)();
                return 0;
            }};
}

} // namespace afx

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Entries are searched in order, then the base class's map: the first match handles the message.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            AFX_MSGMAP_ENTRY{0, 0, 0, nullptr}};                                                   \
        static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries};      \
        return &messageMap;                                                                        \
    }

#define ON_MESSAGE(message, memberFxn) ::afx::MessageEntry<ThisClass, memberFxn>(message),
#define ON_COMMAND(id, memberFxn) ::afx::CommandEntry<ThisClass, memberFxn>(WM_COMMAND, 0, id),
#define ON_CONTROL(code, id, memberFxn)                                                            \
    ::afx::CommandEntry<ThisClass, memberFxn>(WM_COMMAND, code, id),
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) ::afx::NotifyEntry<ThisClass, memberFxn>(code, id),
#define ON_WM_SIZE() ::afx::SizeEntry<ThisClass, &ThisClass::OnSize>(),
#define ON_WM_TIMER() ::afx::TimerEntry<ThisClass, &ThisClass::OnTimer>(),
#define ON_WM_MEASUREITEM() ::afx::MeasureItemEntry<ThisClass, &ThisClass::OnMeasureItem>(),
#define ON_WM_DRAWITEM() ::afx::DrawItemEntry<ThisClass, &ThisClass::OnDrawItem>(),
#define ON_WM_CTLCOLOR() ::afx::CtlColorEntry<ThisClass, &ThisClass::OnCtlColor>(),
#define ON_WM_QUERYDRAGICON() ::afx::QueryDragIconEntry<ThisClass, &ThisClass::OnQueryDragIcon>(),
#define ON_WM_CLOSE() ::afx::VoidEntry<ThisClass, &ThisClass::OnClose>(WM_CLOSE),
#define ON_WM_DESTROY() ::afx::VoidEntry<ThisClass, &ThisClass::OnDestroy>(WM_DESTROY),
// clang-format on

// ---- CWnd -------------------------------------------------------------------------------------

// A window object's handle. The interface thread binds and unbinds it while a worker may be
// reading it to send (SendMessage, SetWindowText, a code list's SetRecords): each read and
// write is atomic, and a handle read just before the window went fails safely because handles
// are never reused.
class CWndHandle {
public:
    CWndHandle() = default;
    CWndHandle(HWND hWnd) : m_value(hWnd) {}
    CWndHandle(const CWndHandle& other) : m_value(other.get()) {}
    CWndHandle& operator=(HWND hWnd) {
        m_value.store(hWnd, std::memory_order_release);
        return *this;
    }
    CWndHandle& operator=(const CWndHandle& other) { return *this = other.get(); }
    HWND get() const { return m_value.load(std::memory_order_acquire); }
    operator HWND() const { return get(); }

private:
    std::atomic<HWND> m_value{nullptr};
};

// While it lives, the next window this thread creates is bound to pWnd, through a creation hook
// (WH_CBT), before the window's first message; the hook goes once it has bound the window.
class CWndCreationScope {
public:
    explicit CWndCreationScope(CWnd* pWnd);
    CWndCreationScope(const CWndCreationScope&) = delete;
    CWndCreationScope& operator=(const CWndCreationScope&) = delete;
    ~CWndCreationScope();

private:
    CWnd* m_pPreviousWnd;
    HHOOK m_hPreviousHook;
    HHOOK m_hHook;
};

// A window object: bound to at most one window, which it destroys when it goes first. Binding
// replaces the window's procedure with the class library's (GWLP_WNDPROC), which finds the
// object in GWLP_USERDATA and runs its message map; what the map leaves goes to the procedure
// the window had. All calls but SendMessage, PostMessage and SetWindowText belong to the
// interface thread.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // The bound object, or one the window keeps for this purpose; null for no window.
    static CWnd* FromHandle(HWND hWnd);
    // The bound object only.
    static CWnd* FromHandlePermanent(HWND hWnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Binds this object to an existing window, whose messages then go through this object's
    // message map first. Fails when either is already bound.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void SetWindowText(LPCWSTR pszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    HFONT GetFontHandle() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    void GetClientRect(LPRECT pRect) const;
    void GetWindowRect(LPRECT pRect) const;
    void ScreenToClient(LPPOINT pPoint) const;
    void ScreenToClient(LPRECT pRect) const;
    void ClientToScreen(LPPOINT pPoint) const;
    void ClientToScreen(LPRECT pRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT pRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT pRect, BOOL bErase = TRUE);
    void UpdateWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    CWnd* GetDlgItem(int nID) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetDlgItemText(int nID, LPCWSTR pszString);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    CWndHandle m_hWnd;

protected:
    // The message being handled: what Default() passes on to the window's built-in handling.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when the message map (or the layer's own routing) handled the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A parent passes WM_DRAWITEM and WM_MEASUREITEM of a control to the control's object.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the window is gone and this object let go of it.
    virtual void PostNcDestroy() {}

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Handlers a derived class's map may name; each runs the built-in handling.
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    HCURSOR OnQueryDragIcon();
    void OnClose();
    void OnDestroy();

private:
    // The procedure of every bound window.
    static LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT nCode, UINT nID) const;

    MSG m_currentMsg{};
    WNDPROC m_pfnSuper = nullptr; // the window's procedure before binding
};
