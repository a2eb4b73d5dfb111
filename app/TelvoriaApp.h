/*
 * The application object: InitInstance runs the window until it closes, then returns FALSE.
 */
#pragma once
// The application object.

#include "pages/SharedResources.h"
#include "platform/WinApp.h"

class CTelvoriaApp : public CWinApp {
public:
    CTelvoriaApp();
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID) override;
};
