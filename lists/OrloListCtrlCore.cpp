/*
 * Message handling for the code list and for the lookup page that hosts it. The list re-measures
 * its rows when its font changes. It answers LVM_GETITEMTEXTW and the Copy commands from RowText
 * and CodeText, and runs a function sent to it on its own thread. It keeps each row's cut texts,
 * and the page returns them as that row's tooltip. The page sets the list's row height and turns
 * on its tooltips, and it colours its controls' texts by control id.
 */
#include "OrloListCtrlCore.h"

#include "platform/Menu.h"
#include "res/Resource.h"

#include <functional>

namespace {

constexpr UINT ID_COPY_CODE = 0x8C01;

} // namespace

BEGIN_MESSAGE_MAP(COrloListCtrlCore, CListCtrl)
ON_MESSAGE(WM_SETFONT, &COrloListCtrlCore::OnSetFont)
ON_MESSAGE(WM_ORLO_RUNONOWNER, &COrloListCtrlCore::OnRunOnOwner)
ON_MESSAGE(LVM_GETITEMTEXTW, &COrloListCtrlCore::OnGetItemText)
ON_MESSAGE(WM_CONTEXTMENU, &COrloListCtrlCore::OnContextMenu)
#ifdef _WIN32
ON_MESSAGE(WM_COPY, &COrloListCtrlCore::OnCopy)
ON_MESSAGE(WM_KEYDOWN, &COrloListCtrlCore::OnKeyDown)
#endif
END_MESSAGE_MAP()

LRESULT COrloListCtrlCore::OnSetFont(WPARAM, LPARAM) {
    CRect rect;
    // Read before the font is applied, so the size sent below is the list's current one: the
    // window itself does not change.
    GetWindowRect(rect);
    // The list takes the new font first, so the rows are measured with it.
    const LRESULT result = Default();
    // The list view takes a size change as its cue to measure its rows again.
    WINDOWPOS position{};
    position.hwnd = m_hWnd;
    position.cx = rect.Width();
    position.cy = rect.Height();
    position.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return result;
}

CString COrloListCtrlCore::CutTexts(int nItem) const {
    const auto it = m_cutTexts.find(static_cast<UINT>(nItem));
    return it != m_cutTexts.end() ? it->second : CString();
}

// A row's cut texts are joined by newlines; DrawItem forgets a row's texts before painting it
// again, so a repaint does not add them twice.
void COrloListCtrlCore::NoteCutText(UINT nItem, const CString& text) {
    CString& texts = m_cutTexts[nItem];
    if (!texts.IsEmpty()) {
        texts += L"\n";
    }
    texts += text;
}

// Empty here; the list template overrides this and the next method with the page's text for the
// row's record.
CString COrloListCtrlCore::RowText(int) const {
    return CString();
}

CString COrloListCtrlCore::CodeText(int) const {
    return CString();
}

LRESULT COrloListCtrlCore::OnContextMenu(WPARAM, LPARAM lParam) {
    // The coordinates are signed screen coordinates. (-1, -1) is the value WM_CONTEXTMENU carries
    // when it comes from the keyboard.
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: below the focused row, or at the list's corner.
        const int nItem = GetNextItem(-1, LVNI_FOCUSED);
        CRect row;
        // The item rectangle is in client coordinates, hence the conversion that follows.
        point = nItem >= 0 && GetItemRect(nItem, row, LVIR_BOUNDS) ? POINT{row.left, row.bottom}
                                                                   : POINT{0, 0};
        ClientToScreen(&point);
    }
    // The selected rows' codes; a row without one (a mobile number) adds nothing, and Copy Code
    // is greyed when no selected row has a code.
    CString codes;
    for (int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0;
         nItem = GetNextItem(nItem, LVNI_SELECTED)) {
        const CString code = CodeText(nItem);
        if (!code.IsEmpty()) {
            codes += codes.IsEmpty() ? code : L"\n" + code;
        }
    }
    const auto enabled = [](bool bEnabled) { return bEnabled ? MF_STRING : MF_STRING | MF_GRAYED; };
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(enabled(GetSelectedCount() > 0), ID_EDIT_COPY, L"&Copy");
    menu.AppendMenu(enabled(!codes.IsEmpty()), ID_COPY_CODE, L"Copy C&ode");
    // With TPM_RETURNCMD the chosen id is returned rather than posted; a dismissed menu returns 0
    // and falls to default.
    switch (menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y,
                                this)) {
    case ID_EDIT_COPY:
        // Goes through WM_COPY, which Ctrl+C also sends.
        SendMessage(WM_COPY);
        break;
    case ID_COPY_CODE:
        CopyTextToClipboard(codes);
        break;
    default:
        break;
    }
    return 0;
}

#ifdef _WIN32
LRESULT COrloListCtrlCore::OnCopy(WPARAM, LPARAM) {
    CString text;
    for (int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0;
         nItem = GetNextItem(nItem, LVNI_SELECTED)) {
        // Rows are joined by newlines. An empty row after the first text still adds a line, so
        // rows "A", "", "B" copy as "A\n\nB".
        text += text.IsEmpty() ? RowText(nItem) : L"\n" + RowText(nItem);
    }
    // With nothing selected the clipboard is left as it was.
    if (GetSelectedCount() > 0) {
        CopyTextToClipboard(text);
    }
    return 0;
}

LRESULT COrloListCtrlCore::OnKeyDown(WPARAM wParam, LPARAM) {
    // A negative state means the key is down. Ctrl with Alt (AltGr) is passed on, so typed
    // characters are not taken for shortcuts.
    if (::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
        if (wParam == 'C') {
            SendMessage(WM_COPY);
            return 0;
        }
        if (wParam == 'A' && (GetStyle() & LVS_SINGLESEL) == 0) {
            // Item -1 sets the state on every row; single-selection lists skip this and take the
            // default.
            SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
            return 0;
        }
    }
    return Default();
}
#endif

LRESULT COrloListCtrlCore::OnGetItemText(WPARAM wParam, LPARAM lParam) {
    auto* pItem = reinterpret_cast<LVITEMW*>(lParam);
    if (pItem == nullptr) {
        return 0;
    }
    // One column: the whole row is the first cell's text.
    const CString text = pItem->iSubItem == 0 ? RowText(static_cast<int>(wParam)) : CString();
    return CopyToBuffer(text.view(), pItem->pszText, pItem->cchTextMax);
}

LRESULT COrloListCtrlCore::OnRunOnOwner(WPARAM, LPARAM lParam) {
    // No function was sent: 0 tells the sender nothing ran.
    if (lParam == 0) {
        return 0;
    }
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 1;
}

BEGIN_MESSAGE_MAP(COrloPage, CPropertyPage)
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_NOTIFY(LVN_GETINFOTIPW, IDC_CODE_LIST, &COrloPage::OnGetInfoTip)
END_MESSAGE_MAP()

COrloPage::COrloPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

COrloPage::COrloPage(const DialogTemplate& dialogTemplate) : CPropertyPage(dialogTemplate) {}

BOOL COrloPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    if (CWnd* pStatus = GetDlgItem(IDC_STATUS)) {
        SetWindowLiveSetting(pStatus->m_hWnd, LiveSetting_Polite);
    }
    if (CWnd* pList = m_nListCtrlId != 0 ? GetDlgItem(m_nListCtrlId) : nullptr) {
        // With info tips on, the list asks its page for tooltips through LVN_GETINFOTIPW, handled
        // in OnGetInfoTip.
        pList->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
#ifdef _WIN32
        // No label comes before the list, which Windows would name it by: it takes the page's
        // caption, as the layer over Qt names it.
        CString caption;
        GetWindowText(caption);
        SetWindowAccessibleName(pList->m_hWnd, caption);
#endif
    }
    return result;
}

void COrloPage::OnGetInfoTip(NMHDR* pHeader, LRESULT* pResult) {
    auto* pTip = reinterpret_cast<NMLVGETINFOTIPW*>(pHeader);
    const auto* pList =
        dynamic_cast<const COrloListCtrlCore*>(CWnd::FromHandlePermanent(pHeader->hwndFrom));
    if (pList != nullptr && pTip->pszText != nullptr) {
        // The tooltip is the row's cut texts, or empty when none of its texts was cut.
        CopyToBuffer(pList->CutTexts(pTip->iItem).view(), pTip->pszText, pTip->cchTextMax);
    }
    *pResult = 0;
}

void COrloPage::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct) {
    if (m_nListCtrlId != 0 && pMeasureItemStruct != nullptr &&
        static_cast<UINT>(m_nListCtrlId) == pMeasureItemStruct->CtlID) {
        // Only the page's list gets the row height; the base handler still runs for every control.
        pMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
    }
    CPropertyPage::OnMeasureItem(nIDCtl, pMeasureItemStruct);
}

HBRUSH COrloPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base brush is kept; only controls listed in m_textColours get another text colour.
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pDC != nullptr && pWnd != nullptr) {
        const auto it = m_textColours.find(pWnd->GetDlgCtrlID());
        if (it != m_textColours.end()) {
            pDC->SetTextColor(it->second);
        }
    }
    return hBrush;
}
