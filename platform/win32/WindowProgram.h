#pragma once
// The window program on Windows: the application object, run in the single-threaded
// apartment that the accessibility property services and the shell's calls need.

// Returns the program's exit status.
int RunWindowProgram();
