#include "OrloListCtrlCore.h"

#include <functional>

BEGIN_MESSAGE_MAP(COrloListCtrlCore, CListCtrl)
ON_MESSAGE(WM_SETFONT, &COrloListCtrlCore::OnSetFont)
ON_MESSAGE(WM_ORLO_RUNONOWNER, &COrloListCtrlCore::OnRunOnOwner)
ON_MESSAGE(LVM_GETITEMTEXTW, &COrloListCtrlCore::OnGetItemText)
END_MESSAGE_MAP()

LRESULT COrloListCtrlCore::OnSetFont(WPARAM, LPARAM) {
    CRect rect;
    GetWindowRect(rect);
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

CString COrloListCtrlCore::RowText(int) const {
    return CString();
}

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
    if (lParam == 0) {
        return 0;
    }
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 1;
}

BEGIN_MESSAGE_MAP(COrloPage, CPropertyPage)
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COrloPage::COrloPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

COrloPage::COrloPage(const DialogTemplate& dialogTemplate) : CPropertyPage(dialogTemplate) {}

void COrloPage::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct) {
    if (m_nListCtrlId != 0 && pMeasureItemStruct != nullptr &&
        static_cast<UINT>(m_nListCtrlId) == pMeasureItemStruct->CtlID) {
        pMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
    }
    CPropertyPage::OnMeasureItem(nIDCtl, pMeasureItemStruct);
}

HBRUSH COrloPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pDC != nullptr && pWnd != nullptr) {
        const auto it = m_textColours.find(pWnd->GetDlgCtrlID());
        if (it != m_textColours.end()) {
            pDC->SetTextColor(it->second);
        }
    }
    return hBrush;
}
