#include "platform/qt/Accessibility.h"

#include "WindowRecord.h"

#include <memory>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QTimer>

using namespace afx_internal;

namespace {

std::function<void(QAccessibleEvent&)>& EventObserver() {
    static std::function<void(QAccessibleEvent&)> observer;
    return observer;
}

void Send(QAccessibleEvent& event) {
    if (EventObserver()) {
        EventObserver()(event);
    }
    QAccessible::updateAccessibility(&event);
}

// A text that assistive technology reads but cannot change, always read whole.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = Text();
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size())
                                      : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

protected:
    virtual QString Text() const = 0;
};

// A static text: a label with the text it shows now, or a graphic for an icon.
class LabelAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    LabelAccessible(QWidget* widget, const AccessibleLabelSource& source)
        : QAccessibleWidget(widget,
                            source.ShowsImage() ? QAccessible::Graphic : QAccessible::StaticText),
          m_source(source) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !m_source.ShowsImage()) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Text() : name;
        }
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !m_source.ShowsImage()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

private:
    QString Text() const override { return m_source.AccessibleText(); }

    const AccessibleLabelSource& m_source;
};

// A combo box of a dialog: named by its label (Qt's own names it by its current item on Linux,
// leaving the label to relations only a QLabel can give), its value and its text the current
// item (the text is what Orca reads as the value), its child the list it opens, with the items.
class ComboAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Text();
        }
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            // After the caller has its answer: the list stays open until the user closes it.
            QTimer::singleShot(0, Combo(), [combo = Combo()] { combo->showPopup(); });
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString Text() const override { return Combo()->currentText(); }
};

// A link control: a link named by its whole text, pressed as Enter presses it.
class LinkAccessible : public QAccessibleWidget {
public:
    LinkAccessible(QWidget* widget, AccessibleLinkSource& source)
        : QAccessibleWidget(widget, QAccessible::Link), m_source(source) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? m_source.AccessibleText() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            // After the caller has its answer: the link may open a modal dialog, and an
            // assistive technology waiting on the press would wait until it closes.
            QTimer::singleShot(0, widget(), [link = &m_source] { link->ActivateLink(0); });
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    AccessibleLinkSource& m_source;
};

// A top-level window of the layer: a window when it has a minimise or maximise box, a dialog
// otherwise; a modal dialog says so. Read anew each time: the style may change after creation.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const auto record = Lookup(WindowFromWidget(widget()));
        const bool boxes = record && (record->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        return boxes || !record ? QAccessible::Window : QAccessible::Dialog;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = role() == QAccessible::Dialog && widget()->isModal();
        return state;
    }
};

// A dialog inside another window, such as a property page: a page named by its caption, so
// that a screen reader names the page the focus moves into.
class PageAccessible : public QAccessibleWidget {
public:
    explicit PageAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::PropertyPage) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const auto record = Lookup(WindowFromWidget(widget()));
            return record ? StripMnemonics(ToQString(record->text)).simplified() : QString();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // Qt's cache takes what a factory returns.
    if (const auto* label = dynamic_cast<const AccessibleLabelSource*>(widget)) {
        return std::make_unique<LabelAccessible>(widget, *label).release();
    }
    if (auto* link = dynamic_cast<AccessibleLinkSource*>(widget)) {
        return std::make_unique<LinkAccessible>(widget, *link).release();
    }
    // Only a window's own widget: the pop-ups Qt makes inside one (a menu, a combo box's list)
    // keep Qt's own interfaces.
    if (GetWindowWidget(WindowFromWidget(widget)) != widget) {
        return nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return std::make_unique<ComboAccessible>(combo).release();
    }
    if (widget->isWindow()) {
        return std::make_unique<WindowAccessible>(widget).release();
    }
    if (dynamic_cast<const AccessibleDialogSource*>(widget) != nullptr) {
        return std::make_unique<PageAccessible>(widget).release();
    }
    return nullptr;
}

// The controls a dialog names after a label: those without a text of their own to show.
bool TakesLabel(const QWidget& widget) {
    return widget.inherits("QLineEdit") || widget.inherits("QComboBox") ||
           widget.inherits("QAbstractScrollArea");
}

const AccessibleLabelSource* TextLabel(HWND hWnd) {
    const auto* label = dynamic_cast<const AccessibleLabelSource*>(GetWindowWidget(hWnd));
    return label != nullptr && !label->ShowsImage() ? label : nullptr;
}

// The label before a control: the nearest earlier sibling that shows, if it is a static text.
QString LabelBefore(const WindowRecord& parent, HWND hCtl) {
    const auto at = std::find(parent.children.begin(), parent.children.end(), hCtl);
    for (auto it = std::make_reverse_iterator(at); it != parent.children.rend(); ++it) {
        if ((GetWindowLongW(*it, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        const AccessibleLabelSource* label = TextLabel(*it);
        return label != nullptr ? label->AccessibleText().simplified() : QString();
    }
    return {};
}

void NameControl(const WindowRecord& parent, HWND hCtl) {
    QWidget* widget = GetWindowWidget(hCtl);
    if (widget == nullptr || !TakesLabel(*widget)) {
        return;
    }
    QString name = LabelBefore(parent, hCtl);
    if (name.isEmpty()) {
        name = StripMnemonics(ToQString(parent.text)).simplified();
    }
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

} // namespace

BOOL SetWindowLiveSetting(HWND hWnd, int nLiveSetting) {
    const auto record = Lookup(hWnd);
    if (!record || nLiveSetting < LiveSetting_Off || nLiveSetting > LiveSetting_Assertive) {
        return FALSE;
    }
    record->liveSetting = nLiveSetting;
    return TRUE;
}

BOOL SetWindowAccessibleName(HWND hWnd, LPCWSTR pszName) {
    QWidget* widget = GetWindowWidget(hWnd);
    if (widget == nullptr) {
        return FALSE;
    }
    widget->setAccessibleName(pszName != nullptr ? QString::fromWCharArray(pszName) : QString());
    return TRUE;
}

namespace afx_internal {

void InstallControlAccessibility() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&ControlAccessibleFactory);
        return true;
    }();
}

void NameDialogControls(HWND hDlg) {
    InstallControlAccessibility();
    const auto record = Lookup(hDlg);
    if (!record) {
        return;
    }
    // The list is copied: naming a control never creates one, but a handler might.
    const std::vector<HWND> children = record->children;
    for (HWND hCtl : children) {
        NameControl(*record, hCtl);
    }
}

void StaticTextChanged(HWND hStatic, const QString& oldText) {
    const auto record = Lookup(hStatic);
    QWidget* widget = GetWindowWidget(hStatic);
    const AccessibleLabelSource* label = TextLabel(hStatic);
    if (!record || widget == nullptr || label == nullptr) {
        return;
    }
    const QString text = label->AccessibleText();
    if (text == oldText) {
        return;
    }
    // The control after it that took the old text as its name takes the new one.
    if (const auto parent = Lookup(record->hParent)) {
        const auto at = std::find(parent->children.begin(), parent->children.end(), hStatic);
        if (at != parent->children.end() && at + 1 != parent->children.end()) {
            QWidget* next = GetWindowWidget(*(at + 1));
            if (next != nullptr && TakesLabel(*next) &&
                next->accessibleName() == oldText.simplified()) {
                NameControl(*parent, *(at + 1));
            }
        }
    }
    if (!QAccessible::isActive() && !EventObserver()) {
        return;
    }
    QAccessibleTextUpdateEvent update(widget, 0, oldText, text);
    Send(update);
    QAccessibleEvent name(widget, QAccessible::NameChanged);
    Send(name);
    if (record->liveSetting != LiveSetting_Off && !text.isEmpty()) {
        QAccessibleEvent alert(widget, QAccessible::Alert);
        Send(alert);
        Announce(hStatic, text.simplified());
    }
}

void SetAccessibleEventObserverForTesting(std::function<void(QAccessibleEvent&)> observer) {
    EventObserver() = std::move(observer);
}

void NotifyAccessibleEventObserver(QAccessibleEvent& event) {
    if (EventObserver()) {
        EventObserver()(event);
    }
}

} // namespace afx_internal
