#include "MainWindow.h"

#include "OrloPropertySheet.h"

#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/WinApp.h"

void RunMainWindow(CWinApp& app) {
    // The STD, ISD and phone number pages start their agents here, idle until the first text.
    CSTDCodePage stdPage;
    CISDCodePage isdPage;
    CVehicleCodePage vehiclePage;
    CPhoneNumberPage numberPage;
    COrloPropertySheet sheet;
    // The tabs in this order; the first is shown first. A page gets its window when first shown.
    sheet.AddPage(&stdPage);
    sheet.AddPage(&isdPage);
    sheet.AddPage(&vehiclePage);
    sheet.AddPage(&numberPage);
    app.m_pMainWnd = &sheet;
    sheet.DoModal();
    app.m_pMainWnd = nullptr;
    // Going in reverse: the sheet, then the pages, each stopping its agent first. A search
    // still running meets windows that are gone, and its calls to them fail at once.
}
