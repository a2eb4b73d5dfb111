// The program's dialog templates, found by number. Positions and sizes are in dialog units.

#include "res/Resource.h"

#include "platform/DialogTemplate.h"
#include "platform/Messages.h"

#include <array>

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT | DS_FIXEDSYS;
constexpr DWORD kSearchBoxStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Rows drawn by the page, one item per record, no header.
constexpr DWORD kCodeListStyle =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;

constexpr DialogItemTemplate kSTDPageItems[] = {
    {WC_STATICW, -1, L"Place or STD Code:", 7, 9, 62, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 7, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 289, 241, kCodeListStyle},
    {WC_STATICW, IDC_STATUS, L"", 186, 9, 102, 8, SS_LEFT},
};

constexpr DialogTemplate kSTDPage{
    IDD_STD_PAGE, kPageStyle, 0, 0, 303, 278, L"STD Codes", L"MS Shell Dlg", 8, kSTDPageItems};

constexpr DialogItemTemplate kISDPageItems[] = {
    {WC_STATICW, -1, L"Place or ISD Code:", 7, 9, 61, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 6, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 290, 220, kCodeListStyle},
    {WC_STATICW, IDC_STATUS, L"", 186, 9, 102, 8, SS_LEFT},
    {WC_STATICW, IDC_TIME_NOTE,
     L"Time is displayed using Standard Time of respective Zone (DST not considred).", 7, 263, 251,
     8, SS_LEFT},
    {WC_STATICW, IDC_LOCAL_TIME, L"<Time>", 49, 254, 143, 8, SS_LEFT},
    {WC_STATICW, IDC_LOCAL_TIME_PROMPT, L"Local Time:", 7, 254, 41, 8, SS_LEFT},
};

constexpr DialogTemplate kISDPage{
    IDD_ISD_PAGE, kPageStyle, 0, 0, 304, 278, L"ISD Codes", L"MS Shell Dlg", 8, kISDPageItems};

constexpr DialogItemTemplate kVehiclePageItems[] = {
    {WC_STATICW, -1, L"Place or Vehicle Code:", 7, 9, 72, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 6, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 290, 241, kCodeListStyle},
    {WC_STATICW, IDC_STATUS, L"", 186, 9, 102, 8, SS_LEFT},
};

constexpr DialogTemplate kVehiclePage{
    IDD_VEHICLE_PAGE, kPageStyle, 0, 0, 304, 278, L"Vehicle Codes", L"MS Shell Dlg", 8,
    kVehiclePageItems};

constexpr std::array<const DialogTemplate*, 3> kTemplates{&kSTDPage, &kISDPage, &kVehiclePage};

} // namespace

std::span<const DialogTemplate* const> ProgramDialogTemplates() {
    return kTemplates;
}
