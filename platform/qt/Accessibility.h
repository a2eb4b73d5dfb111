#pragma once
// What assistive technology (AT-SPI on Linux, through Qt's accessibility) is told of the
// layer's windows beyond what Qt's own widgets say: static texts are labels with their current
// text, links are links that can be pressed, the edit boxes, combo boxes and lists of a dialog
// are named by the static text before them, top-level windows are windows or dialogs (modal
// ones marked so), and a live control's new text is announced.

#include "platform/Platform.h"

#include <functional>
#include <QAccessible>
#include <QString>

class QWidget;

class QAccessibleEvent;

namespace afx_internal {

// A control that paints its own text implements one of these for its accessible interface.
class AccessibleLabelSource {
public:
    virtual ~AccessibleLabelSource() = default;
    // What the control shows, as read: no mnemonic marks.
    virtual QString AccessibleText() const = 0;
    // An icon instead of a text.
    virtual bool ShowsImage() const = 0;
};

class AccessibleLinkSource {
public:
    virtual ~AccessibleLinkSource() = default;
    // The whole text without its markup, lines apart by a space.
    virtual QString AccessibleText() const = 0;
    // Does what a click on the link or Enter on the control does; false when there is none.
    virtual bool ActivateLink(int nLink) = 0;
};

// A dialog's widget. Inside another window the dialog is a page (of a property sheet, say),
// which assistive technology knows by its caption.
class AccessibleDialogSource {
public:
    virtual ~AccessibleDialogSource() = default;
};

// While it lives, Qt tells assistive technology of nothing: for a window being built, which
// nobody can read before it shows, and whose dozens of events would keep a screen reader busy
// when it should say the window.
class AccessibilitySilence {
public:
    AccessibilitySilence();
    ~AccessibilitySilence();
    AccessibilitySilence(const AccessibilitySilence&) = delete;
    AccessibilitySilence& operator=(const AccessibilitySilence&) = delete;

private:
    QAccessible::UpdateHandler m_previous;
};

// Installs, once, the interfaces of the layer's labels, links and top-level windows.
void InstallControlAccessibility();

// Names each edit box, combo box and list of the dialog as Windows names dialog controls: by
// the static text just before it (the nearest visible earlier sibling, when that is a static
// text); a control with none is named by the dialog's caption.
void NameDialogControls(HWND hDlg);

// A static text changed from oldText: assistive technology hears of its new name and text, a
// control named after it takes the new name, and a live one announces the text.
void StaticTextChanged(HWND hStatic, const QString& oldText);

// Has a screen reader say the text although the focus stays where it is: a search's count, a
// combo box's new value. It becomes for a moment the accessible description of the focused
// control of hWnd's top-level window, which is what Orca speaks. Texts announced while the
// program handles one event are said together, in order, each once, a control's newer text in
// place of its older one. Nothing is said for a hidden control.
void Announce(HWND hWnd, const QString& text);

// Tells assistive technology that the widget's accessible description, as its interface
// answers it, is now the text: with the text, which Qt's own event leaves out on AT-SPI.
void TellDescription(QWidget* widget, const QString& text);

// Lets a test see each event the layer sends to assistive technology, listened to or not (Qt
// drops events while no assistive technology listens); an empty function stops it.
void SetAccessibleEventObserverForTesting(std::function<void(QAccessibleEvent&)> observer);
// Shows a test an event that reaches assistive technology by another way than Qt's.
void NotifyAccessibleEventObserver(QAccessibleEvent& event);

} // namespace afx_internal
