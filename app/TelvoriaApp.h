#pragma once
// The application object.

#include "pages/SharedResources.h"
#include "platform/WinApp.h"

class CTelvoriaApp : public CWinApp {
public:
    CTelvoriaApp();
    // Lookups, --help and --version answered on standard output; the window otherwise.
    std::optional<int> RunFromCommandLine(int argc, char** argv) override;
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID) override;
};
