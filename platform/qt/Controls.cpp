/*
 * Implements static text, edit, button, combo box and link controls on Qt widgets behind a
 * Win32-style message interface. Each control is a WindowRecord subclass whose constructor builds
 * a WindowWidget-based Qt widget and hands it over through AdoptWidget. DefProc answers the
 * control's messages by driving that widget, and passes anything else to WindowRecord. Widgets
 * find their record again by handle through Lookup, so a widget whose record is gone does nothing.
 * User actions reach the parent as WM_COMMAND codes through NotifyParentCommand, or as NM_CLICK
 * through NotifyParent for links. Static text, check boxes and links ask the parent for their
 * colours with WM_CTLCOLORSTATIC before each paint.
 */
#include "platform/Controls.h"

#include "Contrast.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Icon.h"
#include "WindowRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using namespace afx_internal;

namespace {

// The widget a control goes into: its parent's for a child, none for a top-level window.
QWidget* HostWidget(const WindowCreateParams& params) {
    // Both the WS_CHILD style and a parent handle are needed; a WS_CHILD control with no parent
    // gets no host widget.
    return (params.style & WS_CHILD) != 0 && params.hParent != nullptr
               ? ParentWidgetFor(params.hParent)
               : nullptr;
}

Qt::FocusPolicy FocusPolicyFor(DWORD style) {
    // StrongFocus takes the focus by Tab and by click; a control without WS_TABSTOP is skipped by
    // Tab but still takes the focus when clicked.
    return (style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

QColor TextColour(const QWidget& widget) {
    // A disabled widget reads the Disabled colour group, so its text is greyed the way the theme
    // greys it.
    return widget.palette().color(widget.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText);
}

// Asks the parent for the control's colours; a brush other than the dialog face fills the
// background. Returns the text colour the parent chose.
QColor PrepareStaticPaint(HWND hWnd, QWidget& widget, QPainter& painter) {
    // The context is seeded with the theme's text colour, so a parent that handles
    // WM_CTLCOLORSTATIC without setting a colour gives the theme colour back unchanged.
    PainterDC dc(nullptr);
    const COLORREF themeText = FromQColor(TextColour(widget));
    SetTextColor(dc.get(), themeText);
    const HBRUSH brush = QueryControlColour(hWnd, WM_CTLCOLORSTATIC, dc.get());
    COLORREF background = FromQColor(widget.palette().color(QPalette::Window));
    // A null brush, or the dialog-face brush, leaves the widget's own background alone; only
    // another brush is painted and counts as the background in the test below.
    if (brush != nullptr && brush != GetSysColorBrush(COLOR_BTNFACE)) {
        painter.fillRect(widget.rect(), ToQColor(brush->colour));
        background = brush->colour;
    }
    // A colour of the parent's own that a dark window background (a dark theme's) leaves
    // unreadable gives way to the theme's text colour. The colours were chosen for a light
    // window, where they stay as they are.
    constexpr double kDarkBackground = 0.2;
    const COLORREF chosen = GetTextColor(dc.get());
    // All three tests must hold before the parent's colour is overridden. A parent that set no
    // colour returns themeText at once, and on a light background the parent's colour is kept
    // whatever its contrast.
    if (chosen != themeText && RelativeLuminance(background) < kDarkBackground &&
        ContrastRatio(chosen, background) < kLegibleContrast) {
        return ToQColor(themeText);
    }
    return ToQColor(chosen);
}

// ---- Static ------------------------------------------------------------------------------------

struct StaticWindow;

// Paints the text or icon of the StaticWindow registered under its handle, and gives the same
// text, or the fact that it shows an image, to assistive technology.
class StaticWidget : public WindowWidget<QWidget>, public AccessibleLabelSource {
public:
    StaticWidget(HWND hWnd, QWidget* parent) : WindowWidget(hWnd, parent) {
        InstallControlAccessibility();
    }

    QString AccessibleText() const override;
    bool ShowsImage() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Keeps the static's text and icon in the record; its widget reads both back through Lookup each
// time it paints.
struct StaticWindow : WindowRecord {
    explicit StaticWindow(const WindowCreateParams& params) : WindowRecord(params) {
        auto* w = new StaticWidget(hSelf, HostWidget(params));
        // A static never takes the focus, whether by Tab or by click.
        w->setFocusPolicy(Qt::NoFocus);
        AdoptWidget(w, params.rect);
    }

    // The types under SS_TYPEMASK are values rather than flags, so callers compare the result for
    // equality.
    DWORD Type() const { return style & SS_TYPEMASK; }

    void SetText(const std::wstring& newText) override {
        const auto* label = dynamic_cast<const StaticWidget*>(widget.data());
        // The old text is read before the base class replaces the record's text, so
        // StaticTextChanged gets both the previous and the current label; with no widget the old
        // text is empty.
        const QString oldText = label != nullptr ? label->AccessibleText() : QString();
        WindowRecord::SetText(newText);
        if (widget) {
            widget->update();
            StaticTextChanged(hSelf, oldText);
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case STM_SETICON: {
            // As STM_SETICON does, the previous handle goes back to the caller. It is not
            // destroyed here, and the record holds just the handle.
            const HICON old = std::exchange(hIcon, reinterpret_cast<HICON>(wParam));
            if (widget) {
                widget->update();
            }
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(hIcon);
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    HICON hIcon = nullptr;
};

QString StaticWidget::AccessibleText() const {
    const auto record = Lookup(m_hWnd);
    // The widget can outlive its record; it then has no text to report.
    if (!record) {
        return {};
    }
    const QString text = ToQString(record->text);
    // Mnemonic markers are stripped unless SS_NOPREFIX asks for the text as written, the same rule
    // that paintEvent applies.
    return (record->style & SS_NOPREFIX) != 0 ? text : StripMnemonics(text);
}

bool StaticWidget::ShowsImage() const {
    const auto record = Lookup(m_hWnd);
    // True only for the SS_ICON type, whether or not an icon has been set.
    return record && (record->style & SS_TYPEMASK) == SS_ICON;
}

void StaticWidget::paintEvent(QPaintEvent*) {
    // The cast relies on the fact that only StaticWindow creates a StaticWidget with its own
    // handle.
    const auto record = std::static_pointer_cast<StaticWindow>(Lookup(m_hWnd));
    if (!record) {
        return;
    }
    QPainter painter(this);
    const QColor colour = PrepareStaticPaint(m_hWnd, *this, painter);
    // PrepareStaticPaint sends WM_CTLCOLORSTATIC to the parent, whose handler can destroy this
    // window. Painting stops then, although the shared pointer keeps the record itself alive.
    if (!IsWindow(m_hWnd)) {
        return;
    }
    if (record->Type() == SS_ICON) {
        if (record->hIcon != nullptr) {
            // The icon is at most 32 pixels square and shrinks to the smaller side: a 40 x 20
            // control draws it 20 x 20 at the top-left corner.
            const int side = std::min({32, width(), height()});
            record->hIcon->icon.paint(&painter, QRect(0, 0, side, side));
        }
        return;
    }
    // Text starts at the top and wraps at word boundaries within the widget's width.
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (record->Type()) {
    case SS_CENTER:
        flags |= Qt::AlignHCenter;
        break;
    case SS_RIGHT:
        flags |= Qt::AlignRight;
        break;
    // SS_LEFT and any other type are drawn left-aligned.
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    QString text = ToQString(record->text);
    if ((record->style & SS_NOPREFIX) == 0) {
        text = StripMnemonics(text);
    }
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(rect(), flags, text);
}

// ---- Edit --------------------------------------------------------------------------------------

using EditWidget = WindowWidget<QLineEdit>;

// Unlike the static, an edit control keeps its text in the QLineEdit, not in the record, so
// GetText and SetText go to the widget.
struct EditWindow : WindowRecord {
    explicit EditWindow(const WindowCreateParams& params) : WindowRecord(params) {
        auto* w = new EditWidget(hSelf, HostWidget(params));
        // A QPointer becomes null if Qt deletes the widget, which is why each method tests edit
        // before using it.
        edit = w;
        // A text set, even an empty one, tells assistive technology the caret moved, and a
        // screen reader that reads it after the box has the focus takes it as the focus.
        if (!params.text.empty()) {
            w->setText(ToQString(params.text));
        }
        // Either WS_BORDER or WS_EX_CLIENTEDGE gives the box a frame.
        w->setFrame((style & WS_BORDER) != 0 || (exStyle & WS_EX_CLIENTEDGE) != 0);
        w->setReadOnly((style & ES_READONLY) != 0);
        w->setEchoMode((style & ES_PASSWORD) != 0 ? QLineEdit::Password : QLineEdit::Normal);
        // With both bits set, the value equals neither ES_CENTER nor ES_RIGHT, so it falls through
        // to left alignment.
        const DWORD align = style & (ES_CENTER | ES_RIGHT);
        w->setAlignment(align == ES_CENTER  ? Qt::AlignHCenter | Qt::AlignVCenter
                        : align == ES_RIGHT ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
        w->setFocusPolicy(FocusPolicyFor(style));
        AdoptWidget(w, params.rect);
        // Connected after the first text: creating the control is no change.
        const HWND hWnd = hSelf;
        // The widget is the connection's context, so the connection ends with it. Capturing the
        // handle rather than the record holds no reference. QLineEdit emits textChanged for
        // SetText as well as for typing, so both send EN_CHANGE.
        QObject::connect(w, &QLineEdit::textChanged, w,
                         [hWnd] { NotifyParentCommand(hWnd, EN_CHANGE); });
    }

    std::wstring GetText() const override {
        return edit ? FromQString(edit->text()) : std::wstring();
    }

    void SetText(const std::wstring& newText) override {
        if (edit) {
            // The record's own text field is left untouched; the line edit is the only store.
            edit->setText(ToQString(newText));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!edit) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        switch (message) {
        case EM_SETLIMITTEXT: {
            const int limit = static_cast<int>(wParam);
            // A limit of zero or less, which includes a wParam too large for int, becomes
            // kNoLimit, so EM_GETLIMITTEXT reports kNoLimit back.
            edit->setMaxLength(limit <= 0 ? kNoLimit : limit);
            return 0;
        }
        case EM_GETLIMITTEXT:
            return edit->maxLength();
        case EM_SETSEL: {
            const int length = static_cast<int>(edit->text().size());
            // Going through LONG_PTR turns a wParam of -1 into a start of -1, which removes the
            // selection.
            const int start = static_cast<int>(static_cast<LONG_PTR>(wParam));
            if (start < 0) {
                edit->deselect();
                return 0;
            }
            int end = static_cast<int>(lParam);
            // An end of -1 means the end of the text. For "hello", EM_SETSEL(2, -1) selects from 2
            // with length 3. EM_SETSEL(4, 1) passes length -3, and Qt then selects the same range
            // backwards from 4.
            end = end < 0 ? length : std::min(end, length);
            const int from = std::min(start, length);
            edit->setSelection(from, end - from);
            return 0;
        }
        case EM_GETSEL: {
            // With no selection, both ends are the caret position.
            const int start = edit->hasSelectedText() ? static_cast<int>(edit->selectionStart())
                                                      : edit->cursorPosition();
            const int end = edit->hasSelectedText() ? static_cast<int>(edit->selectionEnd())
                                                    : edit->cursorPosition();
            // Either pointer may be null, and each is written only if present.
            if (auto* pStart = reinterpret_cast<DWORD*>(wParam)) {
                *pStart = static_cast<DWORD>(start);
            }
            if (auto* pEnd = reinterpret_cast<DWORD*>(lParam)) {
                *pEnd = static_cast<DWORD>(end);
            }
            // The packed result keeps 16 bits of each position; the pointers receive the full
            // values.
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
        }
        case EM_REPLACESEL:
            // QLineEdit::insert replaces the selection, so a null lParam just deletes the selected
            // text.
            edit->insert(lParam != 0 ? QString::fromWCharArray(reinterpret_cast<LPCWSTR>(lParam))
                                     : QString());
            return 0;
        case EM_SCROLLCARET:
            // The line edit keeps its caret in view by itself.
            return TRUE;
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    static constexpr int kNoLimit = 0x7FFFFFFE;
    QPointer<QLineEdit> edit;
};

// ---- Buttons -----------------------------------------------------------------------------------

using PushButtonWidget = WindowWidget<QPushButton>;

// BS_CHECKBOX leaves the tick to the program; BS_AUTOCHECKBOX ticks on each click.
class CheckBoxWidget : public WindowWidget<QCheckBox> {
public:
    // automatic is true for BS_AUTOCHECKBOX.
    CheckBoxWidget(HWND hWnd, QWidget* parent, bool automatic)
        : WindowWidget(hWnd, parent), m_automatic(automatic) {}

protected:
    // QAbstractButton calls nextCheckState on each click. Skipping it leaves a BS_CHECKBOX
    // unchanged while clicked is still emitted, so the program sets the tick with BM_SETCHECK.
    void nextCheckState() override {
        if (m_automatic) {
            QCheckBox::nextCheckState();
        }
    }
    void paintEvent(QPaintEvent* event) override {
        PainterDC dc(nullptr);
        SetTextColor(dc.get(), FromQColor(TextColour(*this)));
        // Only the text colour the parent sets is used; the returned brush is ignored and the
        // check box paints its own background.
        QueryControlColour(m_hWnd, WM_CTLCOLORSTATIC, dc.get());
        const QColor colour = ToQColor(GetTextColor(dc.get()));
        // The palette is set only when the colour differs, so repeated paints do not keep
        // resetting it; changing a palette makes Qt repaint the widget.
        if (palette().color(QPalette::WindowText) != colour) {
            QPalette p = palette();
            p.setColor(QPalette::WindowText, colour);
            setPalette(p);
        }
        QCheckBox::paintEvent(event);
    }

private:
    bool m_automatic;
};

struct ButtonWindow : WindowRecord {
    explicit ButtonWindow(const WindowCreateParams& params) : WindowRecord(params) {
        QWidget* host = HostWidget(params);
        const DWORD type = style & BS_TYPEMASK;
        QAbstractButton* w;
        // Only BS_CHECKBOX and BS_AUTOCHECKBOX become check boxes; any other button type becomes a
        // push button.
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
            w = new CheckBoxWidget(hSelf, host, type == BS_AUTOCHECKBOX);
        } else {
            w = new PushButtonWidget(hSelf, host);
        }
        button = w;
        w->setText(ToQString(params.text));
        w->setFocusPolicy(FocusPolicyFor(style));
        AdoptWidget(w, params.rect);
        const HWND hWnd = hSelf;
        // clicked comes from user clicks and from click(), not from setChecked, so BM_SETCHECK
        // sends no BN_CLICKED while BM_CLICK does.
        QObject::connect(w, &QAbstractButton::clicked, w,
                         [hWnd] { NotifyParentCommand(hWnd, BN_CLICKED); });
    }

    void SetText(const std::wstring& newText) override {
        // The record's text is kept in step with the button's label.
        text = newText;
        if (button) {
            button->setText(ToQString(newText));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!button) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        switch (message) {
        case BM_GETCHECK:
            // A push button is not checkable and always reports BST_UNCHECKED.
            return button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            if (button->isCheckable()) {
                // Any value other than BST_CHECKED, BST_INDETERMINATE included, clears the tick.
                button->setChecked(wParam == BST_CHECKED);
            }
            return 0;
        case BM_CLICK:
            button->click();
            return 0;
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    QPointer<QAbstractButton> button;
};

// ---- Combo box ---------------------------------------------------------------------------------

using ComboWidget = WindowWidget<QComboBox>;

struct ComboBoxWindow : WindowRecord {
    explicit ComboBoxWindow(const WindowCreateParams& params) : WindowRecord(params) {
        auto* w = new ComboWidget(hSelf, HostWidget(params));
        combo = w;
        // The box is a drop-down list without an edit field, whatever the combo style says.
        w->setEditable(false);
        w->setFocusPolicy(FocusPolicyFor(style));
        // The template's height is that of the open list; the closed box keeps its own.
        closedHeight = w->sizeHint().height();
        AdoptWidget(w, params.rect);
        const HWND hWnd = hSelf;
        // activated fires only for a user's choice, not for setCurrentIndex, so CB_SETCURSEL sends
        // no CBN_SELCHANGE. The record is looked up by handle, so a signal that comes after the
        // record is gone does nothing.
        QObject::connect(w, &QComboBox::activated, w, [hWnd](int index) {
            if (const auto record = std::static_pointer_cast<ComboBoxWindow>(Lookup(hWnd))) {
                record->OnUserChoice(index);
            }
        });
    }

    QSize AdjustSize(QSize requested) const override {
        // Only the width is taken from a request: 120 x 100 becomes 120 x closedHeight.
        return QSize(requested.width(), closedHeight);
    }

    void OnUserChoice(int index) {
        // While a screen reader listens, Qt can hand the Enter that picks an item from the open
        // list over twice: the same item picked again at once is the same choice.
        if (index == lastChoice && sinceChoice.isValid() && sinceChoice.elapsed() < 250) {
            return;
        }
        lastChoice = index;
        sinceChoice.start();
        // The choice is said first, then what the parent announces of it (a count).
        if (combo) {
            Announce(hSelf, combo->currentText());
        }
        NotifyParentCommand(hSelf, CBN_SELCHANGE);
    }

    bool ValidIndex(WPARAM index) const {
        // Read as LONG_PTR, a wParam of (WPARAM)-1 counts as negative and invalid. combo must be
        // non-null, which DefProc checks before any caller runs.
        return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < combo->count();
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!combo) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        // The string is read only when a message that carries text calls the lambda.
        const auto text = [lParam] {
            return lParam != 0 ? QString::fromWCharArray(reinterpret_cast<LPCWSTR>(lParam))
                               : QString();
        };
        switch (message) {
        case CB_ADDSTRING:
            // Each new item's data starts at 0, so CB_GETITEMDATA on it gives 0 until
            // CB_SETITEMDATA stores a value; addItem appends, so the new index is count - 1.
            combo->addItem(text(), QVariant::fromValue<qulonglong>(0));
            return combo->count() - 1;
        case CB_INSERTSTRING: {
            const auto index = static_cast<LONG_PTR>(wParam);
            // With 3 items, index 3 appends, 4 gives CB_ERR, and -1 appends at 3.
            if (index > combo->count()) {
                return CB_ERR;
            }
            const int at = index < 0 ? combo->count() : static_cast<int>(index);
            combo->insertItem(at, text(), QVariant::fromValue<qulonglong>(0));
            return at;
        }
        case CB_DELETESTRING:
            if (!ValidIndex(wParam)) {
                return CB_ERR;
            }
            combo->removeItem(static_cast<int>(wParam));
            // The result is the number of items left.
            return combo->count();
        case CB_RESETCONTENT:
            combo->clear();
            return 0;
        case CB_GETCOUNT:
            return combo->count();
        case CB_SETCURSEL:
            if (!ValidIndex(wParam)) {
                // An out-of-range index, -1 included, clears the current selection and still
                // reports CB_ERR.
                combo->setCurrentIndex(-1);
                return CB_ERR;
            }
            combo->setCurrentIndex(static_cast<int>(wParam));
            return static_cast<LRESULT>(wParam);
        case CB_GETCURSEL:
            return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
        case CB_SETITEMDATA:
            if (!ValidIndex(wParam)) {
                return CB_ERR;
            }
            combo->setItemData(static_cast<int>(wParam),
                               QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
            return 0;
        case CB_GETITEMDATA:
            if (!ValidIndex(wParam)) {
                return CB_ERR;
            }
            // Data is stored as qulonglong, so a pointer-sized lParam comes back whole.
            return static_cast<LRESULT>(combo->itemData(static_cast<int>(wParam)).toULongLong());
        case CB_GETLBTEXTLEN:
            if (!ValidIndex(wParam)) {
                return CB_ERR;
            }
            return static_cast<LRESULT>(
                FromQString(combo->itemText(static_cast<int>(wParam))).size());
        case CB_GETLBTEXT: {
            // As the system's: the buffer must hold CB_GETLBTEXTLEN characters and the zero.
            if (!ValidIndex(wParam) || lParam == 0) {
                return CB_ERR;
            }
            const std::wstring item = FromQString(combo->itemText(static_cast<int>(wParam)));
            return CopyToBuffer(item, reinterpret_cast<LPWSTR>(lParam),
                                static_cast<int>(item.size()) + 1);
        }
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    int closedHeight = 0;
    QPointer<QComboBox> combo;
    int lastChoice = -1;
    QElapsedTimer sinceChoice;
};

// ---- SysLink -----------------------------------------------------------------------------------

struct LinkPart {
    QString text;
    // Index into the record's targets, in the order the links appear.
    int nLink; // -1 for plain text
};

// A link's id and href attributes; either stays empty if the anchor does not give it.
struct LinkTarget {
    std::wstring id;
    std::wstring url;
};

// Only ASCII A to Z are folded, so word must be given in lower case. A match that would run past
// the end is false.
bool StartsWithNoCase(const std::wstring& s, size_t at, std::wstring_view word) {
    if (at + word.size() > s.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (ToLowerAZ(s[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// Reads the attributes of "<a ...>" from after "<a" up to ">"; returns the position after it.
size_t ParseAnchorAttributes(const std::wstring& s, size_t at, LinkTarget& target) {
    // For `<a href="u" id=k>`, scanning after "<a" reads href quoted as u and id unquoted as k,
    // then returns the position after '>'.
    while (at < s.size() && s[at] != L'>') {
        if (iswspace(s[at])) {
            ++at;
            continue;
        }
        const size_t nameStart = at;
        while (at < s.size() && s[at] != L'=' && s[at] != L'>' && !iswspace(s[at])) {
            ++at;
        }
        std::wstring name = s.substr(nameStart, at - nameStart);
        for (wchar_t& c : name) {
            c = ToLowerAZ(c);
        }
        std::wstring value;
        if (at < s.size() && s[at] == L'=') {
            ++at;
            // An unterminated quote takes the rest of the string as the value.
            const wchar_t quote = at < s.size() && (s[at] == L'"' || s[at] == L'\'') ? s[at] : 0;
            if (quote != 0) {
                const size_t end = s.find(quote, at + 1);
                const size_t stop = end == std::wstring::npos ? s.size() : end;
                value = s.substr(at + 1, stop - at - 1);
                at = end == std::wstring::npos ? s.size() : end + 1;
            } else {
                const size_t valueStart = at;
                while (at < s.size() && s[at] != L'>' && !iswspace(s[at])) {
                    ++at;
                }
                value = s.substr(valueStart, at - valueStart);
            }
        }
        // Other attributes are read and dropped; if a name repeats, its last value wins.
        if (name == L"href") {
            target.url = value;
        } else if (name == L"id") {
            target.id = value;
        }
    }
    // With no closing '>', the whole rest of the string was attributes and the end is returned.
    return at < s.size() ? at + 1 : at;
}

// "<a>" starts a link (case does not matter), "</a>" or the end of the text ends it; anything
// else is shown as written.
void ParseLinkMarkup(const std::wstring& markup, std::vector<LinkPart>& parts,
                     std::vector<LinkTarget>& targets) {
    parts.clear();
    targets.clear();
    QString plain;
    size_t at = 0;
    while (at < markup.size()) {
        // "<a" must be followed by '>' or white space, so "<abbr>" stays plain text, and so does
        // "<a" at the very end.
        const bool anchor = StartsWithNoCase(markup, at, L"<a") && at + 2 < markup.size() &&
                            (markup[at + 2] == L'>' || iswspace(markup[at + 2]));
        if (!anchor) {
            plain += QString::fromWCharArray(&markup[at], 1);
            ++at;
            continue;
        }
        if (!plain.isEmpty()) {
            parts.push_back({plain, -1});
            plain.clear();
        }
        LinkTarget target;
        at = ParseAnchorAttributes(markup, at + 2, target);
        size_t end = at;
        // The first "</a>" in any case ends the link, so a second "<a" inside it is shown as text.
        while (end < markup.size() && !StartsWithNoCase(markup, end, L"</a>")) {
            ++end;
        }
        // "Go <a href=u>here</a> now" gives parts {"Go ", -1}, {"here", 0}, {" now", -1} and one
        // target with url u.
        parts.push_back({ToQString(markup.substr(at, end - at)), static_cast<int>(targets.size())});
        targets.push_back(std::move(target));
        // An anchor without "</a>" runs to the end of the text.
        at = end < markup.size() ? end + 4 : end;
    }
    if (!plain.isEmpty()) {
        parts.push_back({plain, -1});
    }
}

struct LinkWindow;

// Draws a link control's parts, turns left clicks and Enter or Space into NM_CLICK, and reports
// its text to assistive technology.
class LinkWidget : public WindowWidget<QWidget>, public AccessibleLinkSource {
public:
    LinkWidget(HWND hWnd, QWidget* parent) : WindowWidget(hWnd, parent) {
        InstallControlAccessibility();
    }

    QString AccessibleText() const override;
    bool ActivateLink(int nLink) override { return Activate(nLink); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override {
        // Only a left press arms a link; the release must land on the same link, so dragging off
        // it cancels.
        m_pressedLink =
            event->button() == Qt::LeftButton ? LinkAt(event->position().toPoint()) : -1;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const int link = LinkAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && link >= 0 && link == m_pressedLink) {
            Activate(link);
        }
        m_pressedLink = -1;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Move events arrive without a pressed button because LinkWindow turns mouse tracking on.
        setCursor(LinkAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                           : Qt::ArrowCursor);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Space) {
            // With no link to activate, the key goes on to QWidget, which passes it to the parent
            // widget, such as a dialog.
            if (Activate(kFocusLink)) {
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

private:
    // Each part's lines and where they show: a part ends its line where the text breaks it.
    template <typename F> void ForEachPart(F&& visit) const;
    int LinkAt(QPoint point) const;
    bool Activate(int nLink);

    int m_pressedLink = -1;
    // The link Enter presses and the focus rectangle surrounds.
    static constexpr int kFocusLink = 0;
};

struct LinkWindow : WindowRecord {
    explicit LinkWindow(const WindowCreateParams& params) : WindowRecord(params) {
        auto* w = new LinkWidget(hSelf, HostWidget(params));
        w->setFocusPolicy(FocusPolicyFor(style));
        w->setMouseTracking(true);
        // The parts are ready before the widget is sized and can paint.
        ParseLinkMarkup(text, parts, targets);
        AdoptWidget(w, params.rect);
    }

    void SetText(const std::wstring& newText) override {
        // text keeps the raw markup; parts and targets are rebuilt from it on every change.
        text = newText;
        ParseLinkMarkup(text, parts, targets);
        if (widget) {
            widget->update();
        }
    }

    std::vector<LinkPart> parts;
    std::vector<LinkTarget> targets;
};

template <typename F> void LinkWidget::ForEachPart(F&& visit) const {
    const auto record = std::static_pointer_cast<LinkWindow>(Lookup(m_hWnd));
    if (!record) {
        return;
    }
    // There is no wrapping to the width, only explicit line breaks. "Go\nto " then link "here"
    // lays out "Go" at (0, 0), "to " at (0, h) and "here" at (advance of "to ", h).
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    int x = 0;
    int y = 0;
    for (const LinkPart& part : record->parts) {
        // A line break in the text, inside a link or out of it, starts the next line.
        const QStringList lines =
            QString(part.text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += lineHeight;
            }
            const int width = metrics.horizontalAdvance(lines[i]);
            visit(part, lines[i], QRect(x, y, width, lineHeight));
            x += width;
        }
    }
}

int LinkWidget::LinkAt(QPoint point) const {
    int found = -1;
    // Should rectangles overlap, the last part that matches wins.
    ForEachPart([&](const LinkPart& part, const QString&, QRect area) {
        if (part.nLink >= 0 && area.contains(point)) {
            found = part.nLink;
        }
    });
    return found;
}

bool LinkWidget::Activate(int nLink) {
    const auto record = std::static_pointer_cast<LinkWindow>(Lookup(m_hWnd));
    if (!record || nLink < 0 || nLink >= static_cast<int>(record->targets.size())) {
        return false;
    }
    // The notice is zeroed first; the id and URL are copied into fixed fields with capacities
    // MAX_LINKID_TEXT and L_MAX_URL_LENGTH.
    NMLINK link{};
    link.item.mask = LIF_ITEMINDEX | LIF_ITEMID | LIF_URL | LIF_STATE;
    link.item.iLink = nLink;
    // The focused state is reported only while the widget has the keyboard focus.
    link.item.state = LIS_ENABLED | (hasFocus() ? LIS_FOCUSED : 0);
    link.item.stateMask = LIS_ENABLED | LIS_FOCUSED;
    const LinkTarget& target = record->targets[static_cast<size_t>(nLink)];
    CopyToBuffer(target.id, link.item.szID, MAX_LINKID_TEXT);
    CopyToBuffer(target.url, link.item.szUrl, L_MAX_URL_LENGTH);
    NotifyParent(m_hWnd, &link.hdr, NM_CLICK);
    return true;
}

QString LinkWidget::AccessibleText() const {
    QStringList lines;
    ForEachPart([&](const LinkPart&, const QString& line, QRect) { lines << line; });
    // Lines are joined with spaces and runs of white space collapse, so "Go\nto " and "here" read
    // as "Go to here".
    return lines.join(QLatin1Char(' ')).simplified();
}

void LinkWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = PrepareStaticPaint(m_hWnd, *this, painter);
    // The link colour comes from the palette and is not asked of the parent; plain text uses the
    // parent's colour.
    const QColor linkColour = palette().color(QPalette::Link);
    QFont plainFont = font();
    QFont linkFont = font();
    linkFont.setUnderline(true);
    ForEachPart([&](const LinkPart& part, const QString& line, QRect area) {
        painter.setFont(part.nLink >= 0 ? linkFont : plainFont);
        painter.setPen(part.nLink >= 0 ? linkColour : colour);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    });
    // The focused link is framed, as the link control shows where Enter goes.
    if (hasFocus()) {
        QRect frame;
        ForEachPart([&](const LinkPart& part, const QString&, QRect area) {
            if (part.nLink == kFocusLink) {
                // A link that crosses a line break contributes each line's rectangle, and the
                // frame is their bounding box.
                frame = frame.united(area);
            }
        });
        if (!frame.isEmpty()) {
            // Around the text, not over it, and inside the control: the outline's columns
            // and rows are left..right and top..bottom.
            const int left = std::max(0, frame.left() - 1);
            const int right = std::min(width() - 1, frame.right() + 1);
            const int bottom = std::min(height() - 1, frame.bottom());
            painter.setPen(QPen(colour, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // For a frame spanning 10..49 and 0..15 in a 100 x 16 control, left is 9, right 50 and
            // bottom 15, giving QRect(9, 0, 41, 15), which a 1-pixel pen outlines over columns
            // 9..50 and rows 0..15.
            painter.drawRect(QRect(left, frame.top(), right - left, bottom - frame.top()));
        }
    }
}

} // namespace

namespace afx_internal {

// Each factory builds its record, and the record's constructor creates and adopts the Qt widget.
std::shared_ptr<WindowRecord> MakeStaticWindow(const WindowCreateParams& params) {
    return std::make_shared<StaticWindow>(params);
}
std::shared_ptr<WindowRecord> MakeEditWindow(const WindowCreateParams& params) {
    return std::make_shared<EditWindow>(params);
}
std::shared_ptr<WindowRecord> MakeButtonWindow(const WindowCreateParams& params) {
    return std::make_shared<ButtonWindow>(params);
}
std::shared_ptr<WindowRecord> MakeComboBoxWindow(const WindowCreateParams& params) {
    return std::make_shared<ComboBoxWindow>(params);
}
std::shared_ptr<WindowRecord> MakeLinkWindow(const WindowCreateParams& params) {
    return std::make_shared<LinkWindow>(params);
}

} // namespace afx_internal

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInitCtrls) {
    // Nothing is initialised here and the requested classes are not read; the call is TRUE only
    // for a non-null structure whose dwSize matches.
    return pInitCtrls != nullptr && pInitCtrls->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
