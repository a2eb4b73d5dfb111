#pragma once
// What assistive technology (AT-SPI on Linux, through Qt's accessibility) is told of the
// layer's windows beyond what Qt's own widgets say: static texts are labels with their current
// text, links are links that can be pressed, the edit boxes, combo boxes and lists of a dialog
// are named by the static text before them, top-level windows are windows or dialogs (modal
// ones marked so), and a live control's new text is announced.

#include "WinTypes.h"

#include <functional>
#include <QString>

class QAccessibleEvent;

// How a control's text changes are announced, as UI Automation's LiveSetting: off (the
// default), polite or assertive. A live static text announces each new text that is not empty.
inline constexpr int LiveSetting_Off = 0;
inline constexpr int LiveSetting_Polite = 1;
inline constexpr int LiveSetting_Assertive = 2;
BOOL SetWindowLiveSetting(HWND hWnd, int nLiveSetting);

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

// Installs, once, the interfaces of the layer's labels, links and top-level windows.
void InstallControlAccessibility();

// Names each edit box, combo box and list of the dialog as Windows names dialog controls: by
// the static text just before it (the nearest visible earlier sibling, when that is a static
// text); a control with none is named by the dialog's caption.
void NameDialogControls(HWND hDlg);

// A static text changed from oldText: assistive technology hears of its new name and text, a
// control named after it takes the new name, and a live one announces the text.
void StaticTextChanged(HWND hStatic, const QString& oldText);

// Lets a test see each event the layer sends to assistive technology, listened to or not (Qt
// drops events while no assistive technology listens); an empty function stops it.
void SetAccessibleEventObserverForTesting(std::function<void(QAccessibleEvent&)> observer);

} // namespace afx_internal
