#pragma once
// What the class library asks of its platform beyond the Windows API: the loops that run
// messages (the program's, a modal dialog's, a wait for another thread), the clipboard, and how
// a control's changes are announced. Answered over Qt in platform/qt/, and by Windows in
// platform/win32/Platform.cpp.

#include "platform/WinApi.h"

#include <chrono>
#include <functional>

class CString;

// Runs the program's message loop until the application is told to quit.
void RunMessageLoop();

// Shows the dialog, made hidden, modally over its owner hOwner (null: none), which takes no
// input meanwhile, and runs messages until ExitModalLoop(hDlg) or until the dialog is
// destroyed. Then runs afterLoop (which may hide and destroy the dialog) and gives the owner
// back the activation and the focus it had, with or without a window manager.
void RunModalLoop(HWND hDlg, HWND hOwner, const std::function<void()>& afterLoop);
// Ends the modal loop of hDlg; nothing when it runs none.
void ExitModalLoop(HWND hDlg);

// For the interface thread waiting for a worker that may itself be waiting in SendMessageW:
// handles the messages sent to the interface thread's windows until done() is true. The
// worker calls WakeSentMessageWaiters() after it changed what done() reads. On any other
// thread it only waits.
void WaitHandlingSentMessages(const std::function<bool()>& done);
// The same, giving up after timeout; returns done().
bool WaitHandlingSentMessages(const std::function<bool()>& done, std::chrono::milliseconds timeout);
void WakeSentMessageWaiters();

// How many pixels each edge of a window's frame, as GetWindowRect gives it, may be off from
// the frame on the screen: Qt gives the frame in whole logical pixels, each edge rounded to
// the nearest, so on a fractional scale an edge may be most of a pixel wider than said (1);
// exact (0) elsewhere.
LONG GetWindowFrameTolerance(HWND hWnd);

// Puts the text on the clipboard, as plain text; FALSE off the interface thread.
BOOL CopyTextToClipboard(const CString& text);

// How a control's text changes are announced, as UI Automation's LiveSetting: off (the
// default), polite or assertive. A live static text announces each new text that is not empty.
inline constexpr int LiveSetting_Off = 0;
inline constexpr int LiveSetting_Polite = 1;
inline constexpr int LiveSetting_Assertive = 2;
BOOL SetWindowLiveSetting(HWND hWnd, int nLiveSetting);

// The name assistive technology reads for a control instead of its text, as UI Automation's
// Name property set on the control; an empty name gives the text back.
BOOL SetWindowAccessibleName(HWND hWnd, LPCWSTR pszName);
