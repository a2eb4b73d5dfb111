#include "platform/Dialog.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Icon.h"
#include "WindowRecord.h"

#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <utility>

using namespace afx_internal;

namespace {

// Icon 128, the class library's IDR_MAINFRAME: the program's own.
QIcon ProgramIcon() {
    constexpr UINT kMainIcon = 128;
    const HICON hIcon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kMainIcon));
    return hIcon != nullptr ? hIcon->icon : QIcon();
}

// Rounds half away from zero, as dialog units are converted.
int MulDiv(int number, int numerator, int denominator) {
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

class DialogWidget : public WindowWidget<QWidget>, public AccessibleDialogSource {
public:
    using WindowWidget::WindowWidget;

protected:
    // Enter and Escape are the dialog's, as its keyboard handling gives them; a child dialog
    // (a page) leaves them to the window that holds it.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    }
};

struct DialogWindow : WindowRecord {
    DialogWindow(const WindowCreateParams& params, const DialogTemplate& dialogTemplate)
        : WindowRecord(params) {
        font.CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.fontFace);
        const QFontMetrics metrics(font.m_hObject != nullptr ? font.m_hObject->font : QFont());
        // The average width of the letters, rounded, and the character height.
        const int alphabet = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = std::max(1, (alphabet / 26 + 1) / 2);
        baseY = std::max(1, metrics.height());

        const bool child = (style & WS_CHILD) != 0 && hParent != nullptr;
        QWidget* host = child ? ParentWidgetFor(hParent) : nullptr;
        if (!child && hParent != nullptr) {
            // An owned dialog stays above its owner.
            const QWidget* owner = ParentWidgetFor(hParent);
            host = owner != nullptr ? owner->window() : nullptr;
        }
        auto* w = new DialogWidget(hSelf, host);
        w->setAutoFillBackground(true);
        if (font.m_hObject != nullptr) {
            w->setFont(font.m_hObject->font);
        }
        widget = w;
        ApplyWindowFlags();
        if (!child) {
            w->setWindowTitle(ToQString(text));
            // The program's icon in the title bar and the task switcher, until WM_SETICON
            // gives the window one of its own.
            w->setWindowIcon(ProgramIcon());
        }
        const QSize client(MulDiv(dialogTemplate.cx, baseX, 4),
                           MulDiv(dialogTemplate.cy, baseY, 8));
        QPoint at(MulDiv(dialogTemplate.x, baseX, 4), MulDiv(dialogTemplate.y, baseY, 8));
        if (!child) {
            const QWidget* owner = host != nullptr ? host->window() : nullptr;
            const QRect area = owner != nullptr ? owner->geometry()
                               : QGuiApplication::primaryScreen() != nullptr
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect(0, 0, 1024, 768);
            at = area.center() - QPoint(client.width() / 2, client.height() / 2);
        }
        AdoptWidget(w, QRect(at, client));
        if (!child) {
            // The platform's window at once: where the platform knows the frame before the
            // window shows, a dialog that fits itself to the screen counts it in.
            w->winId();
        }
    }

    void ApplyWindowFlags() {
        if (!widget || (style & WS_CHILD) != 0) {
            if (widget) {
                widget->setWindowFlags(Qt::Widget);
            }
            return;
        }
        const bool boxes = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        Qt::WindowFlags flags = (boxes ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint;
        if ((style & WS_MINIMIZEBOX) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((style & WS_MAXIMIZEBOX) != 0) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
        if ((style & WS_THICKFRAME) == 0) {
            flags |= Qt::MSWindowsFixedSizeDialogHint;
        }
        if (widget->windowFlags() != flags) {
            // Qt hides a window whose flags change; the style says whether it shows.
            const bool visible = widget->isVisible();
            widget->setWindowFlags(flags);
            if (visible) {
                widget->show();
            }
        }
    }

    void OnStyleChanged() override { ApplyWindowFlags(); }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_CLOSE:
            SendMessageW(hSelf, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hSelf, IDCANCEL)));
            return 0;
        case WM_INITDIALOG:
            return TRUE;
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    QRect MapRect(int x, int y, int cx, int cy) const {
        return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4),
                     MulDiv(cy, baseY, 8));
    }

    CFont font;
    int baseX = 1;
    int baseY = 1;
};

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const auto record = Lookup(m_hWnd);
    if (!record || (record->style & WS_CHILD) != 0) {
        event->ignore();
        return;
    }
    int nId;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused push button is pressed; otherwise the default button, or IDOK.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button != nullptr && WindowFromWidget(button) != nullptr) {
            button->click();
            return;
        }
        nId = IDOK;
        for (HWND child : record->children) {
            if (const auto c = Lookup(child); c &&
                                              dynamic_cast<const QPushButton*>(c->widget.data()) &&
                                              (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                nId = c->nId;
                break;
            }
        }
        break;
    }
    case Qt::Key_Escape:
        nId = IDCANCEL;
        break;
    default:
        event->ignore();
        return;
    }
    SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, nId)));
}

// Builds the dialog window and its controls and runs WM_INITDIALOG; null on failure, with
// nothing left behind.
HWND BuildDialog(const DialogTemplate& dialogTemplate, DWORD style, HWND hParent, CWnd* pOwner) {
    if (!IsInterfaceThread() || (hParent != nullptr && !IsWindow(hParent))) {
        return nullptr;
    }
    WindowCreateParams params;
    params.text = dialogTemplate.caption != nullptr ? dialogTemplate.caption : L"";
    params.style = style;
    params.exStyle = dialogTemplate.exStyle;
    params.hParent = hParent;
    // Not heard of until it shows; its first focus is, below.
    std::optional<AccessibilitySilence> silence(std::in_place);
    auto record = std::make_shared<DialogWindow>(params, dialogTemplate);
    const HWND hDlg = Register(record, pOwner);
    if (hDlg == nullptr) {
        const std::unique_ptr<QWidget> unused(record->widget.data());
        return nullptr;
    }
    CompleteCreation(hDlg, false);
    const HFONT hFont = record->font.m_hObject;
    SendMessageW(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (!IsWindow(hDlg)) {
            return nullptr;
        }
        const QRect rect = record->MapRect(item.x, item.y, item.cx, item.cy);
        const DWORD itemStyle = (WS_CHILD | WS_VISIBLE | item.style) & ~item.notStyle;
        const HWND hCtl = CreateWindowExW(item.exStyle, item.className, item.text, itemStyle,
                                          rect.x(), rect.y(), rect.width(), rect.height(), hDlg,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.nId)),
                                          nullptr, nullptr);
        if (hCtl == nullptr) {
            DestroyWindow(hDlg);
            return nullptr;
        }
        SendMessageW(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    if (!IsWindow(hDlg)) {
        return nullptr;
    }
    NameDialogControls(hDlg);

    HWND hFocus = nullptr;
    for (HWND child : record->children) {
        if ((GetWindowLongW(child, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
            (WS_TABSTOP | WS_VISIBLE)) {
            hFocus = child;
            break;
        }
    }
    const bool bSetFocus =
        SendMessageW(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFocus), 0) != 0;
    silence.reset();
    if (bSetFocus && IsWindow(hFocus)) {
        SetFocus(hFocus);
    }
    return IsWindow(hDlg) ? hDlg : nullptr;
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || rControl.m_hWnd != nullptr) {
        return;
    }
    rControl.SubclassWindow(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC));
}

BOOL MapDialogRect(HWND hDlg, LPRECT pRect) {
    const auto record = std::dynamic_pointer_cast<DialogWindow>(Lookup(hDlg));
    if (!record || pRect == nullptr) {
        return FALSE;
    }
    const QRect rect = record->MapRect(pRect->left, pRect->top, pRect->right - pRect->left,
                                       pRect->bottom - pRect->top);
    *pRect = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return TRUE;
}

const DialogTemplate* FindDialogTemplate(UINT nId) {
    for (const DialogTemplate* dialogTemplate : ProgramDialogTemplates()) {
        if (dialogTemplate != nullptr && dialogTemplate->nId == nId) {
            return dialogTemplate;
        }
    }
    return nullptr;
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

DWORD CDialog::WindowStyle(DWORD templateStyle, bool bHasParent) const {
    return bHasParent ? templateStyle : templateStyle & ~WS_CHILD;
}

BOOL CDialog::CreateWith(const DialogTemplate* pTemplate, CWnd* pParentWnd) {
    if (pTemplate == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_pParentWnd = pParentWnd;
    const HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    if (pParentWnd != nullptr && hParent == nullptr) {
        return FALSE;
    }
    m_bEnded = false;
    const HWND hDlg =
        BuildDialog(*pTemplate, WindowStyle(pTemplate->style, hParent != nullptr), hParent, this);
    if (hDlg == nullptr) {
        return FALSE;
    }
    // Hidden explicitly too: Qt would show a child along with its parent.
    const bool visible = (GetWindowLongW(hDlg, GWL_STYLE) & WS_VISIBLE) != 0;
    ::ShowWindow(hDlg, visible ? SW_SHOWNORMAL : SW_HIDE);
    return TRUE;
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
    if (pTemplate == nullptr || m_hWnd != nullptr || !IsInterfaceThread()) {
        return -1;
    }
    // Without a parent the active window owns the dialog, so it stays above it.
    const HWND hParent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd.get()
                                                 : WindowFromWidget(QApplication::activeWindow());
    m_nModalResult = -1;
    m_bEnded = false;
    const HWND hDlg =
        BuildDialog(*pTemplate, (pTemplate->style & ~WS_CHILD) | WS_POPUP, hParent, this);
    if (hDlg == nullptr) {
        return -1;
    }
    const auto afterLoop = [hDlg] {
        if (IsWindow(hDlg)) {
            ::ShowWindow(hDlg, SW_HIDE);
            ::DestroyWindow(hDlg);
        }
    };
    // EndDialog may already have come, from OnInitDialog.
    if (m_bEnded || !IsWindow(hDlg)) {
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
    return bHasParent ? (templateStyle & ~kFrame) | WS_CHILD : templateStyle & ~WS_CHILD;
}
