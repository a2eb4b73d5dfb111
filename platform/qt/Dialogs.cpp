// Dialogs made from extended templates in memory (CreateDialogIndirectParamW), and dialog units.

#include "platform/DialogTemplateEx.h"
#include "platform/Font.h"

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

// A template in memory comes without its length; it is read within this many bytes at most,
// far more than the largest the program has.
constexpr size_t kLongestDialogTemplate = 65'536;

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
    DialogWindow(const WindowCreateParams& params, const DialogTemplateInfo& dialogTemplate,
                 DLGPROC pDialogProc)
        : WindowRecord(params), dialogProc(pDialogProc) {
        font.CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.fontFace.empty()
                                                                ? nullptr
                                                                : dialogTemplate.fontFace.c_str());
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
        // The dialog procedure first; what it leaves gets the dialog's own handling. A message
        // it handles answers 0, WM_INITDIALOG TRUE.
        if (dialogProc != nullptr && dialogProc(hSelf, message, wParam, lParam) != FALSE) {
            return message == WM_INITDIALOG ? TRUE : 0;
        }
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
    DLGPROC dialogProc;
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

} // namespace

HWND CreateDialogIndirectParamW(HINSTANCE, LPCDLGTEMPLATEW pTemplate, HWND hParent,
                                DLGPROC pDialogProc, LPARAM lParamInit) {
    if (pTemplate == nullptr || !IsInterfaceThread() ||
        (hParent != nullptr && !IsWindow(hParent))) {
        return nullptr;
    }
    // Its length is known only once read: it is read within what it says of itself.
    const std::optional<DialogTemplateInfo> info = ReadDialogTemplateEx(
        std::span(reinterpret_cast<const std::byte*>(pTemplate), kLongestDialogTemplate));
    if (!info) {
        return nullptr;
    }
    WindowCreateParams params;
    params.text = info->caption;
    params.style = info->style;
    params.exStyle = info->exStyle;
    params.hParent = hParent;
    // Not heard of until it shows; its first focus is, below.
    std::optional<AccessibilitySilence> silence(std::in_place);
    auto record = std::make_shared<DialogWindow>(params, *info, pDialogProc);
    const HWND hDlg = Register(record);
    if (hDlg == nullptr) {
        const std::unique_ptr<QWidget> unused(record->widget.data());
        return nullptr;
    }
    CompleteCreation(hDlg, false);
    const HFONT hFont = record->font.m_hObject;
    SendMessageW(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

    for (const DialogItemInfo& item : info->items) {
        if (!IsWindow(hDlg)) {
            return nullptr;
        }
        const QRect rect = record->MapRect(item.x, item.y, item.cx, item.cy);
        const HWND hCtl = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style, rect.x(), rect.y(),
            rect.width(), rect.height(), hDlg,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.nId)), nullptr, nullptr);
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
        SendMessageW(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFocus), lParamInit) != 0;
    silence.reset();
    if (bSetFocus && IsWindow(hFocus)) {
        SetFocus(hFocus);
    }
    if (!IsWindow(hDlg)) {
        return nullptr;
    }
    // Shown or hidden as its style says, explicitly: Qt would show a child along with its parent.
    const bool visible = (GetWindowLongW(hDlg, GWL_STYLE) & WS_VISIBLE) != 0;
    ShowWindow(hDlg, visible ? SW_SHOWNORMAL : SW_HIDE);
    return hDlg;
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
