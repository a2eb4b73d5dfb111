#pragma once
// Driving windows as a user does, on both platforms: keys, typed text and clicks reach a window
// as its platform delivers them (Qt's events on Linux; on Windows the messages a message loop
// retrieves, with the same dialog handling as the program's own loop), and the loop runs until
// a state is reached.

#include "platform/CString.h"
#include "platform/WinApi.h"

#include <functional>
#include <string>
#include <string_view>

// The modifiers held down for a key or a click.
enum KeyModifiers : unsigned {
    kNoModifier = 0,
    kShift = 1,
    kControl = 2,
    kAlt = 4,
};

// A key pressed and released at the window, with the modifiers held: vk is a virtual-key code
// (VK_TAB, VK_RETURN, 'A' for the key A). A key that types a character (a letter, a digit, a
// space) types it, in lower case unless Shift is held.
void SendKey(HWND hWnd, UINT vk, unsigned modifiers = kNoModifier);

// Gives the window the focus and types each character of the UTF-8 text into it.
void TypeText(HWND hWnd, std::string_view text);

// A left click at a point of the window's client area.
void ClickAt(HWND hWnd, POINT point, unsigned modifiers = kNoModifier);

// Runs the message loop until done() holds; gives up after a generous while so that a fault
// fails the test instead of hanging it. Returns done().
bool RunUntil(const std::function<bool()>& done);

// Makes the window's top-level window the active one, as the window manager does when it is
// shown, without running the event loop. (A shown window painted by the loop can make Qt's
// raster engine split tall fills over its own thread pool, whose locks ThreadSanitizer cannot
// see.)
void Activate(HWND hWnd);

// Deletes what windows destroyed inside a window procedure left for later (Qt's widgets); on
// Windows a window is gone when DestroyWindow returns.
void FlushDeferredDeletes();

// The text as UTF-8, for the tests' messages.
std::string Narrow(const CString& text);

// A key pressed and released where the keyboard focus is, as a user presses it there.
void SendKeyToFocus(UINT vk, unsigned modifiers = kNoModifier);

// The name a screen reader reads for the window ("<none>" if it finds nothing to ask): Qt's
// accessibility on Linux, Active Accessibility's on Windows.
std::string ScreenReaderName(HWND hWnd);

// The window's top-level window closed from its frame (the close box), as a user closes it.
void CloseFromFrame(HWND hWnd);
