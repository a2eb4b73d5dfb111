#pragma once
// The window program on Windows: the application object, run in the single-threaded
// apartment that the accessibility property services and the shell's calls need.

#include "platform/WinApi.h"

// Returns the program's exit status.
int RunWindowProgram();

// What the program's message loops do with each message they retrieve: a key of a dialog or
// sheet goes to its dialog handling (Tab, arrows, mnemonics), anything else is translated and
// dispatched.
void DispatchLoopMessage(MSG& msg);
