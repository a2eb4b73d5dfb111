#pragma once
// The property sheet: a dialog of pages behind a tab control, with OK, Cancel, Apply and
// (on request) Help in a row at the bottom right.
//
// The sheet fits its largest page, each page's template size taken in the sheet's dialog units
// (MS Shell Dlg 8, which the pages' templates use as well). A page's window is made the first time
// the page is shown, as a child of the sheet over the tab control's display area; the sheet never
// owns the page objects, and destroying the sheet's window destroys the pages' windows only.

#include "Dialog.h"
#include "TabCtrl.h"

#include <vector>

// Control ids of the sheet's own windows.
inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
inline constexpr int ID_APPLY_NOW = 0x3021;
// The commands of the sheet's keys for the next and the previous page.
inline constexpr WORD ID_NEXT_PAGE = 0x3022;
inline constexpr WORD ID_PREV_PAGE = 0x3023;

class CPropertySheet : public CDialog {
public:
    // iSelectPage is the page shown first.
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The page is only referred to; it must outlive the sheet's window.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Null out of range.
    CPropertyPage* GetPage(int nPage) const;
    // -1 when the page is not in the sheet.
    int GetPageIndex(const CPropertyPage* pPage) const;
    // Null while the sheet has no window or no page.
    CPropertyPage* GetActivePage() const;
    // The page shown, or before the window exists the one that will be shown first.
    int GetActiveIndex() const;
    // Shows the page, after the page shown so far agreed (OnKillActive). The page shown
    // already is placed again over the tab control's display area. Without a window, sets the
    // page shown first. FALSE for a page that is not in the sheet or that cannot be shown.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // Null while the sheet has no window.
    CTabCtrl* GetTabControl() const;

    // Runs the sheet modally; returns IDOK, IDCANCEL or the EndDialog code, -1 when it cannot
    // be built.
    INT_PTR DoModal() override;
    // A sheet that is not modal; dwStyle -1 gives the default, which is shown.
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1),
                DWORD dwExStyle = 0);

    // Runs once the tab control, the buttons and the first page exist; a derived class calls
    // this first.
    BOOL OnInitDialog() override;
    // IDOK: the page shown agrees to leave, every page made so far gets OnOK, the sheet ends
    // with IDOK. IDCANCEL (Escape, the close box too): every page made gets OnCancel, the
    // sheet ends with IDCANCEL. A derived class's map entry for either replaces this.
    void OnOK() override;
    void OnCancel() override;

    PROPSHEETHEADERW m_psh{};
    // FALSE: the button row keeps its room but gets none of the buttons, for a sheet whose
    // pages act on their own; set before the window is made.
    BOOL m_bStandardButtons = TRUE;

protected:
    void PostNcDestroy() override;

    LRESULT HandleInitSheet(WPARAM wParam, LPARAM lParam);
    LRESULT HandleGetTabControl(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT HandleGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);
    void OnTabSelChanging(NMHDR* pHeader, LRESULT* pResult);
    void OnTabSelChange(NMHDR* pHeader, LRESULT* pResult);
    void OnApplyNow();

    DECLARE_MESSAGE_MAP()

private:
    void PrepareTemplate(DWORD dwStyle, DWORD dwExStyle);
    // The tab control with a tab for each page, the buttons, the first page.
    void BuildSheet();
    // Fits the window to the largest page and the button row, and places them.
    void LayOut(const std::vector<HWND>& buttons);
    // Ctrl+Tab and the like, through a hook that sees each key before its window does; the
    // sheet the key's window lies in translates it with its table.
    void AddTabKeys();
    void RemoveTabKeys();
    static LRESULT KeyHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    // nPage must be in range. bAskLeaving: whether the page shown still has to agree.
    BOOL ShowPage(int nPage, bool bAskLeaving);
    void PlacePage(CPropertyPage& page);
    // Tab goes from the tabs into the page, then on to the buttons, as the page were placed
    // right after the tab control.
    void ChainAfterTabs(const CPropertyPage& page);
    void FocusPage(const CPropertyPage& page);
    void SwitchPage(int nStep);
    void OnNextPage();
    void OnPrevPage();
    // The pages that have a window, for OnOK and OnCancel.
    template <typename F> void ForEachMadePage(F&& visit);

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    CTabCtrl m_tabCtrl;
    DialogTemplate m_template{};
    HACCEL m_hPageKeys = nullptr;
    HHOOK m_hKeyHook = nullptr;
};
