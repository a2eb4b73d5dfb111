#pragma once
// The window calls as the layer over Qt answers them: messages, window procedures and
// subclasses, creation, dialogs, geometry, focus, timers, hooks, menus and accelerators.
//
// Every window belongs to the interface thread (the QApplication's), which creates it.
// SendMessageW there calls the window procedure at once; from any other thread the call waits
// in the layer's own queue until the interface thread has handled it, and returns 0 as soon
// as the window is destroyed. PostMessageW queues without waiting.

#include "platform/qt/Gdi.h"
#include "platform/qt/Messages.h"

struct HMENU__;
using HMENU = HMENU__*;

// ---- Messages --------------------------------------------------------------------------------

LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs later on the interface thread; FALSE when the window does not exist.
BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in handling of the window's class, whoever the window is bound to.
LRESULT DefWindowProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();

// ---- Subclassing: procedures that see a window's messages before its class does -------------

using SUBCLASSPROC = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR uIdSubclass, DWORD_PTR dwRefData);
// The newest subclass runs first; (pfn, uId) names one, a second call updates its data.
BOOL SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                       DWORD_PTR dwRefData);
// FALSE when the window has no such subclass.
BOOL GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                       DWORD_PTR* pdwRefData);
BOOL RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass);
// From inside a subclass procedure: passes the message on to the next one, or the class.
LRESULT DefSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Window procedures ------------------------------------------------------------------------

using WNDPROC = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_USERDATA = -21;
// GWLP_WNDPROC: the procedure that gets the window's messages after its subclasses; at first
// DefWindowProcW, its class's handling. GWLP_USERDATA: a value the program keeps with the
// window, 0 at first. Only the window's thread may set them; the style indices work as with
// GetWindowLongW. 0 for a window that does not exist.
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// Calls a window procedure that another one replaced.
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam,
                        LPARAM lParam);

// ---- Hooks: the creation of each window of this thread, before its first message; each
// key message before its window sees it -------------------------------------------------------

inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_CREATEWND = 3;
inline constexpr int HC_ACTION = 0;
inline constexpr WPARAM PM_REMOVE = 1;
using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);
struct HHOOK__;
using HHOOK = HHOOK__*;

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};

// Only hooks of the calling thread (dwThreadId its own, hMod null), the newest called first.
// WH_CBT: HCBT_CREATEWND with the new window as wParam and a CBT_CREATEWNDW as lParam, before
// the window's first message; the window is made whatever the hooks answer, and its
// CREATESTRUCTW names no class.
// WH_GETMESSAGE: HC_ACTION, PM_REMOVE and the MSG of each key going to one of the thread's
// windows (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP for keys that have a virtual-key
// code), before the window sees it; a hook that changes the message to WM_NULL takes the key.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hMod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hHook);
LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam);

// ---- Creation and identity -------------------------------------------------------------------

// pszClassName is one of the WC_* control classes; a child's hMenu is its control id. Null on
// failure: unknown class, dead parent, or a thread other than the interface thread.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
// Whether hWnd is a descendant of hWndParent.
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
LONG GetWindowLongW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;
// A window's first child, or the next window of the same parent; children are in z-order,
// which is also the order the keyboard goes through them.
HWND GetWindow(HWND hWnd, UINT uCmd);

// ---- Dialogs ---------------------------------------------------------------------------------

using DLGPROC = INT_PTR (*)(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// An extended template in memory (DLGTEMPLATEEX, as the resource compiler writes it). The
// dialog procedure sees the dialog's messages first; what it leaves (returning FALSE) gets
// the dialog's built-in handling. WM_INITDIALOG carries lParamInit.
HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW pTemplate, HWND hWndParent,
                                DLGPROC pDialogFunc, LPARAM lParamInit);
// Dialog units of hDlg's template to pixels: x * average character width / 4,
// y * character height / 8. FALSE for a window that is not a dialog.
BOOL MapDialogRect(HWND hDlg, LPRECT pRect);

// ---- Text ------------------------------------------------------------------------------------

BOOL SetWindowTextW(HWND hWnd, LPCWSTR pszString);
int GetWindowTextW(HWND hWnd, LPWSTR pszString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);

// ---- Geometry, visibility, painting -----------------------------------------------------------

BOOL GetClientRect(HWND hWnd, LPRECT pRect);
BOOL GetWindowRect(HWND hWnd, LPRECT pRect); // screen coordinates
BOOL ScreenToClient(HWND hWnd, LPPOINT pPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT pPoint);
// x and y are in the parent's client coordinates (the screen's for a top-level window).
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
// hWndInsertAfter null (HWND_TOP) raises the window; another window of the same parent puts
// the window right after it in the keyboard's order (the layer keeps the order in which Qt
// paints overlapping siblings apart from it).
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
inline const HWND HWND_TOP = nullptr;

// The screens: a monitor's whole area and its work area (without the desktop's panels), in
// screen coordinates.
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;
// The monitor the window is on; for a window that is on none, as dwFlags says.
HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags);
BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO pInfo);

// A batch of moves applied together: the windows hear of their new sizes only once all moved.
struct HDWP__;
using HDWP = HDWP__*;
HDWP BeginDeferWindowPos(int nNumWindows);
// A window that does not exist is left out of the batch.
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);

// Returns whether the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL bErase);
// Paints what is invalid now, rather than when the event loop gets to it.
BOOL UpdateWindow(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
// The top-level window the user works in; null when none of the program's is.
HWND GetActiveWindow();

inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CYVSCROLL = 20;
// The widths and heights of a scroll bar's parts, as the style draws them.
int GetSystemMetrics(int nIndex);
// Whether a key is down (bit 0x8000) as of the key message last retrieved: the modifiers of
// the key the hooks are looking at.
SHORT GetKeyState(int nVirtKey);

// ---- Timers -----------------------------------------------------------------------------------

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
// WM_TIMER with wParam nIDEvent reaches the window procedure every uElapse milliseconds (at
// least 10) until KillTimer. Setting an existing id restarts it. Returns nIDEvent, or 0 for a
// window that does not exist, a thread other than the interface thread, or id 0.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfnTimer);
BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent);

// ---- Menus and accelerators ------------------------------------------------------------------

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
// An item's text may mark its access key with '&'.
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem);
int GetMenuItemCount(HMENU hMenu);
// Shows the menu at the screen point (x, y) and waits. With TPM_RETURNCMD returns the chosen
// item's id, 0 for none; otherwise sends the choice to hWnd as WM_COMMAND and returns whether
// there was one. Returns 0 at once off the interface thread or for an empty menu, and when
// hWnd goes while the menu is open.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect);

// Keys that become commands: a key with exactly the modifiers named (FCONTROL, FSHIFT, FALT)
// sends its cmd to the window as WM_COMMAND with 1 in wParam's high word. Virtual keys only
// (FVIRTKEY); a table without FVIRTKEY entries is refused.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;
struct HACCEL__;
using HACCEL = HACCEL__*;
HACCEL CreateAcceleratorTableW(LPACCEL pAccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// For WM_KEYDOWN and WM_SYSKEYDOWN: sends the command of the first entry the key matches to
// hWnd and returns TRUE; FALSE for any other message or key.
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, MSG* pMsg);

// ---- Common controls, icons, the shell --------------------------------------------------------

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
// The layer's controls need no registration; this checks the request and accepts it.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInitCtrls);

// The icon group pszName of the module (null: the program's own), as a shared icon that lives
// as long as the program. Null when there is no such group or it holds no readable image, or
// off the interface thread.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszName);
// Shared icons are never freed: TRUE for an icon LoadIconW gave, FALSE for anything else.
BOOL DestroyIcon(HICON hIcon);

inline constexpr int SW_SHOWDEFAULT = 10;
// What ShellExecuteW returns: above 32 on success.
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;
inline constexpr INT_PTR SE_ERR_FNF = 2;
// Opens lpFile, a "mailto:", "http:" or "https:" address, with verb "open" (or null). Nothing
// else is run: other verbs, local files and programs are refused with SE_ERR_FNF.
HINSTANCE ShellExecuteW(HWND hWnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, int nShowCmd);

// ---- Accessibility ----------------------------------------------------------------------------

// Tells assistive technology of an event. Only EVENT_OBJECT_LIVEREGIONCHANGED for a live
// control's client (OBJID_CLIENT, CHILDID_SELF) is known: the control's text is announced
// again, changed or not.
inline constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
inline constexpr LONG OBJID_CLIENT = static_cast<LONG>(0xFFFFFFFC);
inline constexpr LONG CHILDID_SELF = 0;
BOOL NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild);
