#include "Dialog.h"

#include "DialogTemplateEx.h"
#include "Resources.h"

#include <cstring>
#include <utility>

namespace {

// Every dialog's procedure. The dialog's object is bound to its window from the first message
// and sees each message through its message map before this procedure does: what reaches here
// is left to the dialog's own handling.
INT_PTR DialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || rControl.m_hWnd != nullptr) {
        return;
    }
    rControl.SubclassWindow(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC));
}

// ---- CDialog -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : m_pTemplate(&dialogTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // A loop still running here belongs to a DoModal further up the stack; let it go.
    if (m_hModalDlg != nullptr) {
        ExitModalLoop(std::exchange(m_hModalDlg, nullptr));
    }
}

const DialogTemplate* CDialog::GetTemplate() const {
    return m_pTemplate != nullptr ? m_pTemplate : FindDialogTemplate(m_nIDTemplate);
}

namespace {

// A child's template made without a parent: a top-level window with no frame of its own.
DWORD TopLevelStyle(DWORD templateStyle) {
#ifdef _WIN32
    // Windows gives a top-level window that is not a pop-up a caption and a frame.
    if ((templateStyle & WS_CHILD) != 0) {
        return (templateStyle & ~WS_CHILD) | WS_POPUP;
    }
#endif
    return templateStyle & ~WS_CHILD;
}

} // namespace

DWORD CDialog::WindowStyle(DWORD templateStyle, bool bHasParent) const {
    return bHasParent ? templateStyle : TopLevelStyle(templateStyle);
}

namespace {

// The dialog's extended template with the style it is made with: its DIALOGEX resource where
// the program has one (the Windows build's, compiled from the same templates), else made from
// the template.
std::vector<std::byte> TemplateBytes(const DialogTemplate& dialogTemplate, DWORD dwStyle) {
    // DLGTEMPLATEEX: version, signature, help id and extended style come before the style.
    constexpr size_t kStyleOffset = 12;
    const HMODULE hModule = AfxGetResourceHandle();
    const HRSRC hResource =
        dialogTemplate.nId != 0
            ? ::FindResourceW(hModule, MAKEINTRESOURCEW(dialogTemplate.nId), RT_DIALOG)
            : nullptr;
    const auto* pData =
        hResource != nullptr
            ? static_cast<const std::byte*>(::LockResource(::LoadResource(hModule, hResource)))
            : nullptr;
    const DWORD size = hResource != nullptr ? ::SizeofResource(hModule, hResource) : 0;
    if (pData != nullptr && ReadDialogTemplateEx(std::span(pData, size))) {
        std::vector<std::byte> bytes(pData, pData + size);
        // DS_SETFONT says whether a font follows: it stays as the resource has it.
        DWORD style = 0;
        std::memcpy(&style, bytes.data() + kStyleOffset, sizeof style);
        style = (dwStyle & ~DWORD(DS_SETFONT)) | (style & DS_SETFONT);
        std::memcpy(bytes.data() + kStyleOffset, &style, sizeof style);
        return bytes;
    }
    DialogTemplate windowTemplate = dialogTemplate;
    windowTemplate.style = dwStyle;
    return BuildDialogTemplateEx(windowTemplate);
}

} // namespace

HWND CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, DWORD dwStyle,
                                 HWND hParent) {
    const std::vector<std::byte> bytes = TemplateBytes(dialogTemplate, dwStyle);
    m_bEnded = false;
    const CWndCreationScope binding(this);
    const HWND hDlg = ::CreateDialogIndirectParamW(AfxGetInstanceHandle(),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                   hParent, &DialogProc, 0);
    if (hDlg != nullptr && m_hWnd != hDlg) {
        // Made, but never bound: no object would answer for it.
        ::DestroyWindow(hDlg);
        return nullptr;
    }
#ifdef _WIN32
    // Windows gives a dialog no icon: a top-level one shows the program's in its title bar and
    // the task switcher, until WM_SETICON gives it its own, as the layer over Qt shows it.
    if (hDlg != nullptr && (::GetWindowLongW(hDlg, GWL_STYLE) & WS_CHILD) == 0) {
        constexpr UINT kMainIcon = 128;
        for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
            const int side = ::GetSystemMetrics(size == ICON_BIG ? SM_CXICON : SM_CXSMICON);
            const HANDLE hIcon = ::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kMainIcon),
                                              IMAGE_ICON, side, side, LR_SHARED);
            if (hIcon != nullptr && ::SendMessageW(hDlg, WM_GETICON, size, 0) == 0) {
                ::SendMessageW(hDlg, WM_SETICON, size, reinterpret_cast<LPARAM>(hIcon));
            }
        }
    }
#endif
    return hDlg;
}

BOOL CDialog::CreateWith(const DialogTemplate* pTemplate, CWnd* pParentWnd) {
    if (pTemplate == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_pParentWnd = pParentWnd;
    const HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd.get() : nullptr;
    if (pParentWnd != nullptr && hParent == nullptr) {
        return FALSE;
    }
    return CreateFromTemplate(*pTemplate, WindowStyle(pTemplate->style, hParent != nullptr),
                              hParent) != nullptr;
}

BOOL CDialog::Create(CWnd* pParentWnd) {
    return CreateWith(GetTemplate(), pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pTemplate = nullptr;
    return CreateWith(GetTemplate(), pParentWnd);
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* pTemplate = GetTemplate();
    if (pTemplate == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    // Without a parent the active window owns the dialog, so it stays above it.
    const HWND hParent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd.get() : ::GetActiveWindow();
    m_nModalResult = -1;
    // Made hidden: the modal loop shows it.
    const HWND hDlg = CreateFromTemplate(
        *pTemplate, (pTemplate->style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP, hParent);
    if (hDlg == nullptr) {
        return -1;
    }
    const auto afterLoop = [hDlg] {
        if (::IsWindow(hDlg)) {
            ::ShowWindow(hDlg, SW_HIDE);
            ::DestroyWindow(hDlg);
        }
    };
    // EndDialog may already have come, from OnInitDialog.
    if (m_bEnded || !::IsWindow(hDlg)) {
        afterLoop();
        return m_nModalResult;
    }
    m_hModalDlg = hDlg;
    RunModalLoop(hDlg, hParent, afterLoop);
    m_hModalDlg = nullptr;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hModalDlg != nullptr) {
        ExitModalLoop(m_hModalDlg);
    } else if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
    }
}

void CDialog::PostNcDestroy() {
    // Destroyed while modal: DoModal returns what it has.
    if (m_hModalDlg != nullptr) {
        m_bEnded = true;
        ExitModalLoop(m_hModalDlg);
    }
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::MapDialogRect(LPRECT pRect) const {
    ::MapDialogRect(m_hWnd, pRect);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// ---- CPropertyPage -----------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT) : CDialog(nIDTemplate) {}

CPropertyPage::CPropertyPage(const DialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {}

CString CPropertyPage::GetCaption() const {
    const DialogTemplate* pTemplate = GetTemplate();
    return pTemplate != nullptr ? CString(pTemplate->caption) : CString();
}

DWORD CPropertyPage::WindowStyle(DWORD templateStyle, bool bHasParent) const {
    // Whatever the template says, a page in a window is a child without a frame of its own.
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    return bHasParent ? (templateStyle & ~kFrame) | WS_CHILD : TopLevelStyle(templateStyle);
}
