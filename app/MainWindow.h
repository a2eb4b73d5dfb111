#pragma once
// The main window's run: the three pages in the main sheet, shown modally until the user
// closes it, then everything torn down again.

class CWinApp;

// Returns once the sheet is closed and no page, agent or window of it is left.
void RunMainWindow(CWinApp& app);
