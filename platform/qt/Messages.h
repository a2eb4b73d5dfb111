/*
 * Declares message numbers, style bits, notification codes and the structures messages carry, as
 * constants and plain structs shared by the program and the Qt layer. The only functions,
 * MAKEWPARAM and MAKELPARAM, pack two 16-bit words into a message parameter. Notification codes
 * count down from each control's first code as unsigned values, so they wrap below zero and read
 * as negative ints. DLGTEMPLATE is packed to 2 bytes so that its fields lie back to back.
 */
#pragma once
// Message numbers, window and control styles, and the structures messages carry. The numbers
// are those the program's code and its dialog templates are written against.

#include "platform/qt/Gdi.h"
#include "platform/WinTypes.h"

using DWORD_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using HCURSOR = HICON;
using LPLONG = LONG*;

// Low word first: MAKEWPARAM(5, 0) is 5, the wParam of a WM_COMMAND for command 5 with
// notification code 0, as TrackPopupMenu sends it.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(MAKELONG(lo, hi));
}
// The same packing as MAKEWPARAM, typed for a message's lParam.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
// wParam is a SIZE_* type, and lParam the client width in its low word and the height in its high
// word.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
// Windows stops drawing a window until it is allowed again; Qt draws once the loop is idle, so
// the layer has nothing to hold.
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
// wParam is the sender's id and lParam a pointer to a structure that begins with NMHDR.
inline constexpr UINT WM_NOTIFY = 0x004E;
// lParam is the screen point, and (-1, -1) when the keyboard asked, as the list view sends it.
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_GETICON = 0x007F;
// Listed with the window messages although its number is lower than its neighbours'; only the
// values matter.
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_INITDIALOG = 0x0110;
// The low word of wParam is the command or control id and the high word the notification code;
// lParam is the control's window, or 0 from a menu.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
// The seven WM_CTLCOLOR* messages are consecutive, so WM_CTLCOLORSTATIC 0x138 minus 0x132 gives
// CTLCOLOR_STATIC, 6.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_COPY = 0x0301;
// Numbers from WM_USER up belong to a window class, as the property sheet's PSM_* below do;
// numbers from WM_APP up are left to the program.
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// nCtlColor of OnCtlColor: the WM_CTLCOLOR* message minus WM_CTLCOLORMSGBOX.
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// WM_SIZE types.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// WM_SETICON / WM_GETICON.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// Dialog command ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 9;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so a test for a caption needs
// both bits: (style & WS_CAPTION) == WS_CAPTION.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// These share their bits with WS_GROUP and WS_TABSTOP; a control reads them as the group and tab
// bits, a top-level window as its minimize and maximize boxes.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// An extended style, read with GWL_EXSTYLE and not with GWL_STYLE.
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// Dialog styles.
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_FIXEDSYS = 0x0008;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;

// ShowWindow.
inline constexpr int SW_HIDE = 0;
// SW_NORMAL shares its value with SW_SHOWNORMAL, and SW_MAXIMIZE with SW_SHOWMAXIMIZED, so a
// switch over a show command can name only one of each pair as a case.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos / WINDOWPOS flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// Virtual keys: WM_KEYDOWN's wParam, accelerators, GetKeyState. Letters and digits are their
// upper-case characters.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// VK_MENU is the Alt key; VK_APPS is the Menu key that asks for a context menu.
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_F1 = 0x70;

// GetWindowLongW.
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// Control classes, as dialog templates and CWnd::Create name them.
inline constexpr LPCWSTR WC_STATICW = L"Static";
inline constexpr LPCWSTR WC_EDITW = L"Edit";
inline constexpr LPCWSTR WC_BUTTONW = L"Button";
inline constexpr LPCWSTR WC_COMBOBOXW = L"ComboBox";
// WC_LINK has no W suffix but is a wide string like the others.
inline constexpr LPCWSTR WC_LISTVIEWW = L"SysListView32";
inline constexpr LPCWSTR WC_LINK = L"SysLink";
inline constexpr LPCWSTR WC_TABCONTROLW = L"SysTabControl32";
inline constexpr LPCWSTR WC_SCROLLBARW = L"ScrollBar";

// Scroll bar: only the size box, the grip in a resizable window's bottom right corner.
inline constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x0004;
inline constexpr DWORD SBS_SIZEGRIP = 0x0010;

// Static control.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
// The type is a value in the low five bits, not a set of flags: SS_ICON, 3, holds the bits of both
// SS_CENTER and SS_RIGHT, so compare (style & SS_TYPEMASK) == SS_ICON.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
// Shows an ampersand as itself instead of underlining the letter after it.
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;

// Edit control.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_SETLIMITTEXT = 0x00C5;
// Two names for the same message, so either may be sent.
inline constexpr UINT EM_LIMITTEXT = EM_SETLIMITTEXT;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// Arrives in the high word of WM_COMMAND's wParam with the control's id in the low word, as
// MAKEWPARAM(id, EN_CHANGE).
inline constexpr WORD EN_CHANGE = 0x0300;

// Buttons.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
// The button type is a value in the low four bits: BS_AUTOCHECKBOX, 3, holds the bits of
// BS_DEFPUSHBUTTON and BS_CHECKBOX, so compare after masking.
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
// Zero, so a click's WM_COMMAND carries a wParam equal to the control's id alone.
inline constexpr WORD BN_CLICKED = 0;

// Combo box (drop-down list).
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// CBS_DROPDOWNLIST, 3, holds CBS_DROPDOWN's bit 2, so a test for it must compare the low two bits
// whole.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
// Returned as -1, as CB_GETCURSEL does with nothing selected.
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;

// Notifications through WM_NOTIFY.
struct NMHDR {
    // Every notification's structure begins with these three fields, so a WM_NOTIFY handler reads
    // code first and then casts the same pointer to the full type.
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

inline constexpr UINT NM_FIRST = 0U;
// Common codes count down from NM_FIRST as unsigned values: 0U - 2U wraps to 0xFFFFFFFE, which is
// -2 as an int.
inline constexpr UINT NM_CLICK = NM_FIRST - 2U;

// SysLink.
inline constexpr int MAX_LINKID_TEXT = 48;
inline constexpr int L_MAX_URL_LENGTH = 2084;
// LIF_* bits say which of LITEM's fields are in use; LIS_* are the bits of its state and
// stateMask.
inline constexpr UINT LIF_ITEMINDEX = 0x0001;
inline constexpr UINT LIF_STATE = 0x0002;
inline constexpr UINT LIF_ITEMID = 0x0004;
inline constexpr UINT LIF_URL = 0x0008;
inline constexpr UINT LIS_FOCUSED = 0x0001;
inline constexpr UINT LIS_ENABLED = 0x0002;

struct LITEM {
    UINT mask;
    int iLink;
    UINT state;
    UINT stateMask;
    WCHAR szID[MAX_LINKID_TEXT];
    WCHAR szUrl[L_MAX_URL_LENGTH];
};

// Begins with NMHDR, so a WM_NOTIFY lParam from a SysLink whose code is NM_CLICK converts to
// PNMLINK.
struct NMLINK {
    NMHDR hdr;
    LITEM item;
};
using PNMLINK = NMLINK*;

// Tab control.
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
inline constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
inline constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;
// The unsuffixed names are the wide messages, since only the W forms are declared.
inline constexpr UINT TCM_GETITEM = TCM_GETITEMW;
inline constexpr UINT TCM_INSERTITEM = TCM_INSERTITEMW;

// Bits of TCITEMW's mask: with TCIF_TEXT, pszText is read or filled up to cchTextMax characters;
// with TCIF_PARAM, lParam.
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using TCITEM = TCITEMW;

// 0U - 550U wraps, so TCN_SELCHANGE is -551 as an int and TCN_SELCHANGING -552.
inline constexpr UINT TCN_FIRST = 0U - 550U;
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

// List view.
inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
// The view is a value in the low two bits, LVS_ICON being 0 with no bit set, so compare (style &
// LVS_TYPEMASK) with LVS_REPORT rather than testing a bit.
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
// With this bit the parent draws each row through WM_DRAWITEM with ODT_LISTVIEW, and gives the row
// height through WM_MEASUREITEM.
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_ALIGNLEFT = 0x0800;
// The list keeps only a count and each row's state; the texts come from the parent through
// LVN_GETDISPINFOW.
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

// Extended list styles, set with LVM_SETEXTENDEDLISTVIEWSTYLE and kept by the widget in
// m_listExStyle, apart from the window's extended style.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
// The row under the pointer shows the parent's LVN_GETINFOTIP answer as its tooltip.
inline constexpr DWORD LVS_EX_INFOTIP = 0x00000400;
// A cell that shows its text cut shows the whole text as its tooltip.
inline constexpr DWORD LVS_EX_LABELTIP = 0x00004000;
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;

// List view messages are offsets from 0x1000: LVM_GETITEMTEXTW is 0x1000 + 115, 0x1073.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
inline constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
inline constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
inline constexpr UINT LVM_INSERTITEM = LVM_INSERTITEMW;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_INSERTCOLUMNW;
inline constexpr UINT LVM_GETITEMTEXT = LVM_GETITEMTEXTW;

// Bits of LVITEMW's mask naming the fields that a message reads or fills.
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
// State bits; the widget keeps LVIS_SELECTED and the like per row in m_states, and the focus apart
// in m_focus.
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
// Flags of LVM_GETNEXTITEM: LVNI_ALL, 0, asks for the next row of any state, and the others for
// the next focused or selected one.
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
// Chooses the part of the row that LVM_GETITEMRECT measures; 0 is the whole row.
inline constexpr int LVIR_BOUNDS = 0;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
// Zero is left alignment, so a column given no format is left-aligned.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

// iSubItem 0 is the item itself and 1 and up its other cells; when text is asked for, pszText and
// cchTextMax are the caller's buffer.
struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LVITEM = LVITEMW;

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
};
using LVCOLUMN = LVCOLUMNW;

// LVN_GETDISPINFOW is 0U - 177U, -177 as an int, and LVN_GETINFOTIPW 0U - 158U, -158.
inline constexpr UINT LVN_FIRST = 0U - 100U;
inline constexpr UINT LVN_GETDISPINFOW = LVN_FIRST - 77;
inline constexpr UINT LVN_GETDISPINFO = LVN_GETDISPINFOW;

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
using NMLVDISPINFO = NMLVDISPINFOW;

inline constexpr UINT LVN_GETINFOTIPW = LVN_FIRST - 58;
inline constexpr UINT LVN_GETINFOTIP = LVN_GETINFOTIPW;
// dwFlags: the item's text shows whole already.
inline constexpr DWORD LVGIT_UNFOLDED = 0x0001;

// The parent writes the tip into pszText (cchTextMax characters with the terminating zero);
// an empty text shows none.
struct NMLVGETINFOTIPW {
    NMHDR hdr;
    DWORD dwFlags;
    LPWSTR pszText;
    int cchTextMax;
    int iItem;
    int iSubItem;
    LPARAM lParam;
};
using NMLVGETINFOTIP = NMLVGETINFOTIPW;

// Owner drawing.
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODT_LISTVIEW = 102;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// itemState bits combine: a selected row that has the focus has ODS_SELECTED | ODS_FOCUS, 0x0011.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

// The parent writes itemHeight, and an owner-drawn list takes it as its row height.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// hDC is the device context to draw into and rcItem the row's rectangle in it; itemAction and
// itemState hold the ODA_* and ODS_* bits above.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Carried by WM_WINDOWPOSCHANGED; flags holds the SWP_* bits that tell which of x, y, cx and cy
// changed.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

// WM_GETMINMAXINFO: the sizes a top-level window may take, its frame included.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// System colours the controls fall back on.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;

// Property sheets.
// wParam: the page's index (there are no page handles); returns SetActivePage's result.
inline constexpr UINT PSM_SETCURSEL = WM_USER + 101;
// Returns the tab control's window.
inline constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
// Returns the window of the page shown, or null.
inline constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;

// The flags combine: PSH_NOAPPLYNOW | PSH_USECALLBACK is 0x0180.
inline constexpr DWORD PSH_DEFAULT = 0x0000;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
inline constexpr DWORD PSH_USECALLBACK = 0x0100;
inline constexpr DWORD PSH_HASHELP = 0x0200;

// The sheet callback's messages.
inline constexpr UINT PSCB_INITIALIZED = 1;
inline constexpr UINT PSCB_PRECREATE = 2;

// What the callback may change before the sheet's window is made: the style bits and the
// extended style end up on the window. The size is the sheet's first guess, in dialog units;
// the sheet fits its pages whatever it says.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    // Packed to 2 bytes, the struct is 18: two DWORDs, then five 16-bit fields with no padding
    // between them.
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)
using LPDLGTEMPLATE = DLGTEMPLATE*;
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// PSCB_PRECREATE: hwndDlg is null, lParam the DLGTEMPLATE*. PSCB_INITIALIZED: the sheet's
// window, once its tab control, buttons and first page exist. The result is not used.
using PFNPROPSHEETCALLBACK = int (*)(HWND hwndDlg, UINT uMsg, LPARAM lParam);

// Pages are counted by index, in nPages and nStartPage as in PSM_SETCURSEL.
struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags; // PSH_*
    HWND hwndParent;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
    PFNPROPSHEETCALLBACK pfnCallback; // called with PSH_USECALLBACK
};

// Pop-up menus.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_SEPARATOR = 0x0800;
// With TPM_RETURNCMD, TrackPopupMenu returns the chosen id and sends nothing; without it, it sends
// WM_COMMAND with the id to the window and returns TRUE, or FALSE when nothing was chosen.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
