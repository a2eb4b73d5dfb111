/*
 * Runs a property sheet as a dialog. PrepareTemplate sizes an empty template from the largest page
 * template, and DoModal or Create runs it. At WM_INITDIALOG, BuildSheet adds the tab control and
 * standard buttons, lays them out in pixels, installs the page-switching keys and shows the start
 * page. Each page's window is created the first time it is shown; ShowPage asks the page being
 * left, hides it, then places and shows the new one. Page and callback handlers may destroy the
 * sheet in the middle of a step, so m_hWnd is checked again after each one. OK, Cancel and Apply
 * visit only pages already created.
 */
#include "PropertySheet.h"

#include "Resources.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// The style DoModal uses, and the one Create uses, with WS_VISIBLE added, when it is passed -1.
constexpr DWORD kSheetStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;

// Dialog units: the margins around the tab control and the buttons, the buttons' size and
// the space between them.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

// The strip and frame of the tab control, in dialog units, for the template's first guess.
constexpr int kTabExtraWidth = 4;
constexpr int kTabExtraHeight = 18;

// A button the sheet can make: its control id, its caption and the style it adds to the common
// ones.
struct StandardButton {
    int nId;
    LPCWSTR text;
    DWORD style;
};

// The buttons are made in this order and laid out in the same order, right-aligned; Apply starts
// disabled.
constexpr StandardButton kButtons[] = {
    {IDOK, L"OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, L"Cancel", BS_PUSHBUTTON},
    {ID_APPLY_NOW, L"&Apply", BS_PUSHBUTTON | WS_DISABLED},
    {IDHELP, L"Help", BS_PUSHBUTTON},
};

// OK and Cancel are always wanted; Apply is dropped by PSH_NOAPPLYNOW, and Help is added only by
// PSH_HASHELP.
bool WantsButton(int nId, DWORD dwFlags) {
    switch (nId) {
    case ID_APPLY_NOW:
        return (dwFlags & PSH_NOAPPLYNOW) == 0;
    case IDHELP:
        return (dwFlags & PSH_HASHELP) != 0;
    default:
        return true;
    }
}

// The rectangle starts at 0,0, so after mapping, its right and bottom are the pixel size of cx by
// cy dialog units in this dialog's font.
CRect DialogUnits(HWND hDlg, int cx, int cy) {
    CRect rect(0, 0, cx, cy);
    ::MapDialogRect(hDlg, rect);
    return rect;
}

// The first control of the page that takes the focus from the keyboard.
HWND FirstTabStop(HWND hPage) {
    for (HWND hChild = ::GetWindow(hPage, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The control must have WS_TABSTOP, be visible and not be disabled; a disabled tab stop is
        // passed over.
        if ((::GetWindowLongW(hChild, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
            (WS_TABSTOP | WS_VISIBLE)) {
            return hChild;
        }
    }
    return nullptr;
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, with Shift or PageUp to the one before.
constexpr ACCEL kPageKeys[] = {
    {FVIRTKEY | FCONTROL, VK_TAB, ID_NEXT_PAGE},
    {FVIRTKEY | FCONTROL, VK_NEXT, ID_NEXT_PAGE},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, ID_PREV_PAGE},
    {FVIRTKEY | FCONTROL, VK_PRIOR, ID_PREV_PAGE},
};

// The sheet whose window hWnd is or lies in; null when it is in none. A dialog the sheet
// owns is a window of its own.
CPropertySheet* SheetOf(HWND hWnd) {
    // Climbs only through child windows and stops at the first top-level window, so an owned
    // dialog is not counted as part of the sheet.
    for (; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        // FromHandlePermanent finds only windows bound to a CWnd, so a plain child is passed over
        // on the way up.
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hWnd))) {
            return pSheet;
        }
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitSheet)
ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::HandleGetTabControl)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::HandleSetCurSel)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::HandleGetCurrentPageHwnd)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabSelChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabSelChange)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
// The keys' commands come as an accelerator's: 1 in wParam's high word.
ON_CONTROL(1, ID_NEXT_PAGE, &CPropertySheet::OnNextPage)
ON_CONTROL(1, ID_PREV_PAGE, &CPropertySheet::OnPrevPage)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption) {
    // pszCaption points into m_strCaption, which keeps the text alive for as long as the sheet
    // uses it.
    m_pParentWnd = pParentWnd;
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_DEFAULT;
    m_psh.pszCaption = m_strCaption;
    // The page to show when the window is built; BuildSheet falls back to 0 when it is out of
    // range.
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() {
    // Removes the hook and the key table in case the window never reached PostNcDestroy.
    RemoveTabKeys();
}

// A null page is ignored. Once the tab control exists, the page also gets a tab, and it is shown
// without asking when no page is active yet.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (pPage == nullptr) {
        return;
    }
    m_pages.push_back(pPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_tabCtrl.m_hWnd != nullptr) {
        const int nPage = GetPageCount() - 1;
        m_tabCtrl.InsertItem(nPage, pPage->GetCaption());
        if (m_nActive < 0) {
            ShowPage(nPage, false);
        }
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // An index out of range gives null, which SetActivePage and ShowPage rely on to reject it.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Before the window exists, no page is active.
    return m_hWnd != nullptr ? GetPage(m_nActive) : nullptr;
}

int CPropertySheet::GetActiveIndex() const {
    // Before the window exists, this is the page requested for the start.
    return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

// Before the window exists, only the start page is recorded; after that, the page being left may
// refuse through OnKillActive.
BOOL CPropertySheet::SetActivePage(int nPage) {
    if (GetPage(nPage) == nullptr) {
        return FALSE;
    }
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return ShowPage(nPage, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return static_cast<CTabCtrl*>(CWnd::FromHandlePermanent(m_tabCtrl));
}

void CPropertySheet::PrepareTemplate(DWORD dwStyle, DWORD dwExStyle) {
    // The largest page template, in dialog units; a page without a template adds nothing.
    short cx = 0;
    short cy = 0;
    for (const CPropertyPage* pPage : m_pages) {
        if (const DialogTemplate* pTemplate = pPage->GetTemplate()) {
            cx = std::max(cx, pTemplate->cx);
            cy = std::max(cy, pTemplate->cy);
        }
    }
    // Width is two margins plus the tab frame; height is three margins (top, between the tabs and
    // the buttons, bottom), the tab strip and the button row. A 200 by 150 page gives 200 + 14 + 4
    // = 218 by 150 + 21 + 18 + 14 = 203.
    DLGTEMPLATE dlg{dwStyle,
                    dwExStyle,
                    0,
                    0,
                    0,
                    static_cast<short>(cx + 2 * kMargin + kTabExtraWidth),
                    static_cast<short>(cy + 3 * kMargin + kTabExtraHeight + kButtonHeight)};
    // The callback gets the template before it is copied and may change its style, extended style
    // and size.
    if ((m_psh.dwFlags & PSH_USECALLBACK) != 0 && m_psh.pfnCallback != nullptr) {
        m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&dlg));
    }
    // Takes the style, extended style and size from dlg as the callback left them; caption and
    // font are fixed here.
    m_template = DialogTemplate{0,
                                dlg.style,
                                0,
                                0,
                                dlg.cx,
                                dlg.cy,
                                m_psh.pszCaption != nullptr ? m_psh.pszCaption : L"",
                                L"MS Shell Dlg",
                                8,
                                {},
                                dlg.dwExtendedStyle};
    m_pTemplate = &m_template;
}

INT_PTR CPropertySheet::DoModal() {
    // A sheet whose window already exists cannot be run again, so DoModal returns -1.
    if (m_hWnd != nullptr) {
        return -1;
    }
    PrepareTemplate(kSheetStyle, 0);
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    PrepareTemplate(dwStyle == static_cast<DWORD>(-1) ? kSheetStyle | WS_VISIBLE : dwStyle,
                    dwExStyle);
    return CDialog::Create(pParentWnd);
}

LRESULT CPropertySheet::HandleInitSheet(WPARAM, LPARAM) {
    // The tab control, buttons and start page exist before the callback and OnInitDialog run, so
    // both can use them.
    BuildSheet();
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // The callback is told that the sheet is initialized; it may destroy the sheet, which the
    // check after it catches.
    if ((m_psh.dwFlags & PSH_USECALLBACK) != 0 && m_psh.pfnCallback != nullptr) {
        m_psh.pfnCallback(m_hWnd, PSCB_INITIALIZED, 0);
    }
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL bDefaultFocus = OnInitDialog();
    // The active page gave its first control the focus: FALSE keeps the dialog manager from
    // moving it to the first control of all, the tabs.
    const HWND hFocus = ::GetFocus();
    return m_hWnd != nullptr && hFocus != nullptr && ::IsChild(m_hWnd, hFocus) ? FALSE
                                                                               : bDefaultFocus;
}

BOOL CPropertySheet::OnInitDialog() {
    return CDialog::OnInitDialog();
}

void CPropertySheet::BuildSheet() {
    // The dialog's font is handed on to the tab control and each button.
    const auto hFont = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    // As large as the sheet until LayOut fits it: on Windows a tab control too narrow for its
    // tabs makes the arrows that scroll them, which would go unused.
    CRect client;
    GetClientRect(client);
    // If the tab control cannot be made, the sheet goes on without tabs, buttons or pages.
    if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, client, this,
                          AFX_IDC_TAB_CONTROL)) {
        return;
    }
    m_tabCtrl.SendMessage(WM_SETFONT, hFont, FALSE);
    // One tab per page in page order, so tab index and page index are the same.
    for (int i = 0; i < GetPageCount(); ++i) {
        m_tabCtrl.InsertItem(i, GetPage(i)->GetCaption());
    }
    std::vector<HWND> buttons;
    for (const StandardButton& button : kButtons) {
        // With m_bStandardButtons false, no button is made at all.
        if (!m_bStandardButtons || !WantsButton(button.nId, m_psh.dwFlags)) {
            continue;
        }
        const HWND hButton = CreateWindowExW(
            0, WC_BUTTONW, button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | button.style, 0, 0, 0,
            0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.nId)),
            AfxGetInstanceHandle(), nullptr);
        ::SendMessageW(hButton, WM_SETFONT, hFont, FALSE);
        buttons.push_back(hButton);
    }
    LayOut(buttons);
    if (m_hWnd == nullptr) {
        return;
    }
    AddTabKeys();
    if (GetPageCount() > 0) {
        // A start page out of range falls back to the first page.
        const int nStart = static_cast<int>(m_psh.nStartPage) < GetPageCount()
                               ? static_cast<int>(m_psh.nStartPage)
                               : 0;
        ShowPage(nStart, false);
    }
}

void CPropertySheet::LayOut(const std::vector<HWND>& buttons) {
    // The client area: the largest page inside the tab control, the button row below it.
    const CRect margin = DialogUnits(m_hWnd, kMargin, kMargin);
    const CRect button = DialogUnits(m_hWnd, kButtonWidth, kButtonHeight);
    const CRect gap = DialogUnits(m_hWnd, kButtonGap, kButtonGap);
    CRect tab;
    for (const CPropertyPage* pPage : m_pages) {
        if (const DialogTemplate* pTemplate = pPage->GetTemplate()) {
            const CRect page = DialogUnits(m_hWnd, pTemplate->cx, pTemplate->cy);
            tab.right = std::max(tab.right, page.right);
            tab.bottom = std::max(tab.bottom, page.bottom);
        }
    }
    // AdjustRect with TRUE grows the page area to the whole tab control, tab strip and frame
    // included.
    m_tabCtrl.AdjustRect(TRUE, tab);
    // The row's room is kept for the buttons the sheet wants, made or not.
    const auto nButtons = static_cast<LONG>(
        std::count_if(std::begin(kButtons), std::end(kButtons), [this](const StandardButton& b) {
            return WantsButton(b.nId, m_psh.dwFlags);
        }));
    // For example, four buttons 50 units wide with 4-unit gaps take 4 * 50 + 3 * 4 = 212 units,
    // converted to pixels.
    const LONG rowWidth =
        nButtons > 0 ? nButtons * button.Width() + (nButtons - 1) * gap.Width() : 0;
    // The client area is as wide as the wider of the tab control and the button row, plus a margin
    // on each side.
    const LONG clientWidth = std::max(tab.Width(), rowWidth) + 2 * margin.Width();
    const LONG clientHeight = tab.Height() + button.Height() + 3 * margin.Height();

    // Keeps the window's centre where the dialog put it.
    CRect window;
    CRect client;
    GetWindowRect(window);
    GetClientRect(client);
    const LONG width = clientWidth + window.Width() - client.Width();
    const LONG height = clientHeight + window.Height() - client.Height();
    // Moving left and top by half the change in size keeps the centre in place; FALSE skips the
    // repaint.
    MoveWindow(window.left + (window.Width() - width) / 2,
               window.top + (window.Height() - height) / 2, width, height, FALSE);
    // Moving the window can run handlers that destroy the sheet.
    if (m_hWnd == nullptr) {
        return;
    }

    // The tab control fills the width between the margins, which is wider than the page when the
    // button row is wider.
    m_tabCtrl.MoveWindow(margin.Width(), margin.Height(), clientWidth - 2 * margin.Width(),
                         tab.Height(), FALSE);
    // Buttons are placed from the right edge leftwards, last made first, so they keep kButtons
    // order from left to right.
    LONG x = clientWidth - margin.Width() - button.Width();
    const LONG y = tab.Height() + 2 * margin.Height();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        ::MoveWindow(*it, x, y, button.Width(), button.Height(), FALSE);
        x -= button.Width() + gap.Width();
    }
}

void CPropertySheet::AddTabKeys() {
    // Seen in whatever loop runs the messages, before the focused control sees the key.
    std::array<ACCEL, std::size(kPageKeys)> keys{};
    std::copy(std::begin(kPageKeys), std::end(kPageKeys), keys.begin());
    m_hPageKeys = ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    // A thread-local WH_GETMESSAGE hook needs no module handle and sees every message this thread
    // takes from its queue.
    m_hKeyHook = ::SetWindowsHookExW(WH_GETMESSAGE, &CPropertySheet::KeyHookProc, nullptr,
                                     ::GetCurrentThreadId());
}

void CPropertySheet::RemoveTabKeys() {
    // Safe to call more than once; the destructor and PostNcDestroy both call it.
    if (m_hKeyHook != nullptr) {
        ::UnhookWindowsHookEx(std::exchange(m_hKeyHook, nullptr));
    }
    if (m_hPageKeys != nullptr) {
        ::DestroyAcceleratorTable(std::exchange(m_hPageKeys, nullptr));
    }
}

LRESULT CPropertySheet::KeyHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // A key taken becomes WM_NULL, so another sheet's hook further on leaves it alone.
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    // Only key-downs being removed from the queue are handled, so a message that is peeked and
    // left in the queue is not translated twice.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg != nullptr &&
        (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
        CPropertySheet* pSheet = SheetOf(pMsg->hwnd);
        if (pSheet != nullptr && pSheet->m_hPageKeys != nullptr &&
            ::TranslateAcceleratorW(pSheet->m_hWnd, pSheet->m_hPageKeys, pMsg)) {
            pMsg->message = WM_NULL;
        }
    }
    // Every message is passed on to the next hook, including one turned into WM_NULL.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// With bAskLeaving, the page being left may veto through OnKillActive; callers that already asked,
// such as the tab notifications, pass false.
BOOL CPropertySheet::ShowPage(int nPage, bool bAskLeaving) {
    CPropertyPage* pPage = GetPage(nPage);
    if (pPage == nullptr || m_hWnd == nullptr) {
        return FALSE;
    }
    // Showing the active page again only places it again.
    if (nPage == m_nActive) {
        PlacePage(*pPage);
        return TRUE;
    }
    // Read before the old page hides, which hands its focus on to some other control.
    const HWND hFocus = ::GetFocus();
    const bool bTabsHaveFocus =
        hFocus != nullptr && (hFocus == m_tabCtrl.m_hWnd || ::IsChild(m_tabCtrl, hFocus));

    CPropertyPage* pOld = GetActivePage();
    if (pOld != nullptr && bAskLeaving && !pOld->OnKillActive()) {
        return FALSE;
    }
    // Either page's handler may have closed the sheet.
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // A page gets its window the first time it is shown.
    if (pPage->m_hWnd == nullptr) {
        if (!pPage->Create(this)) {
            return FALSE;
        }
        // Placing the page after the tab control in z-order puts its controls right after the tabs
        // in the dialog's tab order, which follows z-order.
        ChainAfterTabs(*pPage);
    }
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    if (pOld != nullptr && pOld->m_hWnd != nullptr) {
        pOld->ShowWindow(SW_HIDE);
    }
    // m_nActive is set before OnSetActive, so GetActivePage already returns the new page inside
    // that handler.
    m_nActive = nPage;
    PlacePage(*pPage);
    pPage->ShowWindow(SW_SHOW);
    pPage->OnSetActive();
    m_tabCtrl.SetCurSel(nPage);
    // The user going through the tabs with the arrow keys stays on the tabs.
    if (!bTabsHaveFocus && pPage->m_hWnd != nullptr) {
        FocusPage(*pPage);
    }
    return TRUE;
}

// Converts the tab control's window rectangle to sheet client coordinates; AdjustRect with FALSE
// then shrinks it to the display area below the tabs.
void CPropertySheet::PlacePage(CPropertyPage& page) {
    CRect rect;
    m_tabCtrl.GetWindowRect(rect);
    ScreenToClient(rect);
    m_tabCtrl.AdjustRect(FALSE, rect);
    page.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertySheet::ChainAfterTabs(const CPropertyPage& page) {
    ::SetWindowPos(page, m_tabCtrl, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CPropertySheet::FocusPage(const CPropertyPage& page) {
    if (const HWND hFirst = FirstTabStop(page)) {
        ::SetFocus(hFirst);
    }
}

// Does nothing with fewer than two pages or before any page is active.
void CPropertySheet::SwitchPage(int nStep) {
    const int count = GetPageCount();
    if (count < 2 || m_nActive < 0 || m_tabCtrl.m_hWnd == nullptr) {
        return;
    }
    // As if the user chose the tab: the pages and a derived sheet hear of it the same way.
    NMHDR header{m_tabCtrl.m_hWnd, AFX_IDC_TAB_CONTROL, TCN_SELCHANGING};
    // A nonzero answer to TCN_SELCHANGING, which is what OnTabSelChanging returns for a refusing
    // page, stops the switch.
    if (SendMessage(WM_NOTIFY, AFX_IDC_TAB_CONTROL, reinterpret_cast<LPARAM>(&header)) != 0 ||
        m_hWnd == nullptr || m_nActive < 0) {
        return;
    }
    // The modulo wraps around: with 3 pages, active 0 and step -1, (0 - 1 + 3) % 3 = 2.
    m_tabCtrl.SetCurSel((m_nActive + nStep + count) % count);
    header.code = TCN_SELCHANGE;
    SendMessage(WM_NOTIFY, AFX_IDC_TAB_CONTROL, reinterpret_cast<LPARAM>(&header));
}

void CPropertySheet::OnNextPage() {
    SwitchPage(1);
}

void CPropertySheet::OnPrevPage() {
    SwitchPage(-1);
}

void CPropertySheet::OnTabSelChanging(NMHDR*, LRESULT* pResult) {
    // TRUE, which a refusal of OnKillActive gives, vetoes the change of tab.
    CPropertyPage* pPage = GetActivePage();
    *pResult = pPage != nullptr && !pPage->OnKillActive() ? TRUE : FALSE;
}

void CPropertySheet::OnTabSelChange(NMHDR*, LRESULT*) {
    // The leave was already asked in TCN_SELCHANGING, so ShowPage does not ask again. If the show
    // fails, the tab goes back to the page that is still active.
    if (!ShowPage(m_tabCtrl.GetCurSel(), false) && m_hWnd != nullptr && m_nActive >= 0) {
        m_tabCtrl.SetCurSel(m_nActive);
    }
}

LRESULT CPropertySheet::HandleGetTabControl(WPARAM, LPARAM) {
    // GetSafeHwnd gives null when the tab control has no window.
    return reinterpret_cast<LRESULT>(m_tabCtrl.GetSafeHwnd());
}

LRESULT CPropertySheet::HandleSetCurSel(WPARAM wParam, LPARAM) {
    // wParam is the page index; the leaving page may refuse, as with SetActivePage.
    return SetActivePage(static_cast<int>(wParam));
}

LRESULT CPropertySheet::HandleGetCurrentPageHwnd(WPARAM, LPARAM) {
    const CPropertyPage* pPage = GetActivePage();
    return reinterpret_cast<LRESULT>(pPage != nullptr ? pPage->GetSafeHwnd() : nullptr);
}

template <typename F> void CPropertySheet::ForEachMadePage(F&& visit) {
    // Iterates over a copy, so a visit that adds pages leaves the loop intact; pages without a
    // window are skipped.
    const std::vector<CPropertyPage*> pages = m_pages;
    for (CPropertyPage* pPage : pages) {
        if (pPage->m_hWnd != nullptr) {
            visit(*pPage);
        }
    }
}

void CPropertySheet::OnOK() {
    // If the active page refuses to be left, the sheet stays open and no page hears OnOK.
    if (CPropertyPage* pPage = GetActivePage(); pPage != nullptr && !pPage->OnKillActive()) {
        return;
    }
    ForEachMadePage([](CPropertyPage& page) { page.OnOK(); });
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    ForEachMadePage([](CPropertyPage& page) { page.OnCancel(); });
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() {
    // The same as OK, except that the sheet stays open and Apply is disabled until something
    // enables it again.
    if (CPropertyPage* pPage = GetActivePage(); pPage != nullptr && !pPage->OnKillActive()) {
        return;
    }
    ForEachMadePage([](CPropertyPage& page) { page.OnOK(); });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
}

void CPropertySheet::PostNcDestroy() {
    // With no active page, and keys removed, a later Create starts without a page taken for the
    // active one.
    m_nActive = -1;
    RemoveTabKeys();
    CDialog::PostNcDestroy();
}
