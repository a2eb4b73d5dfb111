// The program's dialog templates, found by number. Positions and sizes are in dialog units.

#include "res/ProductSettings.h"
#include "res/Resource.h"

#include "platform/DialogTemplate.h"
#include "platform/WinApi.h"

#include <array>

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT | DS_FIXEDSYS;
constexpr DWORD kSearchBoxStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Rows drawn by the page, one item per record, no header.
constexpr DWORD kCodeListStyle =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;

// Beside the search box, reaching to the page's right margin and two lines high, so that the
// longest message ("Search text cannot contain both numbers and letters.") shows whole.
// Three lines start higher, beside the search box's top, and still end above the list.
constexpr DialogItemTemplate StatusLabel(short pageWidth, short lines = 2) {
    constexpr short kLeft = 186;
    constexpr short kMargin = 7;
    constexpr short kLineHeight = 8;
    return {WC_STATICW,
            IDC_STATUS,
            L"",
            kLeft,
            short(lines > 2 ? 5 : 9),
            short(pageWidth - kMargin - kLeft),
            short(lines * kLineHeight),
            SS_LEFT};
}

constexpr short kSTDPageWidth = 303;
constexpr short kPageWidth = 304;

constexpr DialogItemTemplate kSTDPageItems[] = {
    {WC_STATICW, -1, L"Place or STD Code:", 7, 9, 62, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 7, 96, 15, kSearchBoxStyle},
    // Shorter than the other pages' lists, to make room for the code browser's button.
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 289, 222, kCodeListStyle},
    StatusLabel(kSTDPageWidth),
    {WC_BUTTONW, IDC_BROWSE_CODES, L"&Browse Codes...", 7, 257, 65, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DialogTemplate kSTDPage{
    IDD_STD_PAGE, kPageStyle, 0, 0, kSTDPageWidth, 278, L"STD Codes", L"MS Shell Dlg", 8,
    kSTDPageItems};

constexpr DialogItemTemplate kISDPageItems[] = {
    {WC_STATICW, -1, L"Place or ISD Code:", 7, 9, 61, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 6, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 290, 220, kCodeListStyle},
    StatusLabel(kPageWidth),
    // Two lines across the page: the note says whole what the rows show.
    {WC_STATICW, IDC_TIME_NOTE,
     L"Standard time of each country; where the clocks there differ now (daylight saving), the "
     L"clock time follows it.",
     7, 262, 290, 16, SS_LEFT},
    {WC_STATICW, IDC_LOCAL_TIME, L"<Time>", 49, 254, 143, 8, SS_LEFT},
    {WC_STATICW, IDC_LOCAL_TIME_PROMPT, L"Local Time:", 7, 254, 41, 8, SS_LEFT},
};

constexpr DialogTemplate kISDPage{
    IDD_ISD_PAGE, kPageStyle, 0, 0, kPageWidth, 278, L"ISD Codes", L"MS Shell Dlg", 8,
    kISDPageItems};

constexpr DialogItemTemplate kVehiclePageItems[] = {
    {WC_STATICW, -1, L"Place or Vehicle Code:", 7, 9, 72, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 6, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 30, 290, 241, kCodeListStyle},
    // The state or the office read before the count can take a third line.
    StatusLabel(kPageWidth, 3),
};

constexpr DialogTemplate kVehiclePage{
    IDD_VEHICLE_PAGE, kPageStyle, 0, 0, kPageWidth, 278, L"Vehicle Codes", L"MS Shell Dlg", 8,
    kVehiclePageItems};

constexpr DialogItemTemplate kPhoneNumberPageItems[] = {
    {WC_STATICW, -1, L"Phone Number:", 7, 9, 72, 8, SS_LEFT},
    {WC_EDITW, IDC_SEARCH_TEXT, L"", 84, 6, 96, 15, kSearchBoxStyle},
    {WC_LISTVIEWW, IDC_CODE_LIST, L"", 7, 50, 290, 198, kCodeListStyle},
    // Under the search box, the page's whole width and three lines high: the answers and the
    // reasons for none are sentences.
    {WC_STATICW, IDC_STATUS, L"", 7, 24, 290, 24, SS_LEFT},
    {WC_STATICW, IDC_NUMBER_FORMS,
     L"For example: +91 20 2612 3456, 020-2612 3456, 98765 43210, +1 (876) 555 0100, "
     L"0044 20 7946 0000.",
     7, 253, 290, 18, SS_LEFT},
};

constexpr DialogTemplate kPhoneNumberPage{
    IDD_PHONE_NUMBER_PAGE, kPageStyle, 0, 0, 304, 278, L"Phone Numbers", L"MS Shell Dlg", 8,
    kPhoneNumberPageItems};

constexpr DWORD kDropDownStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheckBoxStyle = BS_AUTOCHECKBOX | WS_TABSTOP;

constexpr DialogItemTemplate kCodeBrowserItems[] = {
    {WC_STATICW, -1, L"Select State:", 7, 7, 42, 8, SS_LEFT},
    {WC_COMBOBOXW, IDC_STATE, L"", 84, 7, 98, 256, kDropDownStyle},
    {WC_STATICW, IDC_LOCATION_COUNT, L"<LocationCount>", 189, 8, 66, 8, SS_LEFT},
    {WC_STATICW, -1, L"City in:", 7, 23, 42, 8, SS_LEFT},
    {WC_COMBOBOXW, IDC_LETTER_RANGE, L"", 84, 23, 98, 240, kDropDownStyle},
    {WC_STATICW, IDC_FILTERED_COUNT, L"<LocationCount>", 190, 26, 66, 8, SS_LEFT, 0, WS_VISIBLE},
    {WC_BUTTONW, IDC_SHOW_2_DIGITS, L"Show 2-digit codes", 282, 58, 76, 10, kCheckBoxStyle},
    {WC_BUTTONW, IDC_SHOW_3_DIGITS, L"Show 3-digit codes", 282, 72, 76, 10, kCheckBoxStyle},
    {WC_BUTTONW, IDC_SHOW_4_DIGITS, L"Show 4-digit codes", 282, 86, 76, 10, kCheckBoxStyle},
    {WC_LISTVIEWW, IDC_BROWSER_LIST, L"", 7, 57, 267, 206,
     WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA},
    {WC_BUTTONW, IDCANCEL, L"&Close", 308, 249, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DWORD kModalStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

constexpr DialogTemplate kCodeBrowser{
    IDD_CODE_BROWSER, kModalStyle, 0, 0, 365, 270, L"Code Browser", L"MS Shell Dlg", 8,
    kCodeBrowserItems};

constexpr DialogItemTemplate kAboutItems[] = {
    {WC_BUTTONW, IDOK, L"OK", 207, 135, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_STATICW, IDC_ABOUT_ICON, L"", 9, 8, 20, 20, SS_ICON},
    {WC_STATICW, IDC_PRODUCT_NAME, L"<prodname>", 42, 7, 207, 13, SS_LEFT | WS_GROUP},
    {WC_STATICW, IDC_DESCRIPTION, L"<Updated>", 43, 21, 215, 19, SS_LEFT | WS_GROUP},
    {WC_LINK, IDC_MAIL_LINK, L"Send bugs, suggestions to: <a>" TELVORIA_SUPPORT_EMAIL L"</a>", 42,
     86, 183, 10, WS_TABSTOP},
    {WC_LINK, IDC_WEB_LINK, L"Developed by:\n" TELVORIA_CREDIT L"\n\n<a>" TELVORIA_WEBSITE L"</a>",
     43, 51, 183, 35, WS_TABSTOP},
};

constexpr DialogTemplate kAbout{IDD_ABOUT,  kModalStyle,     0, 0,          264, 156,
                                L"<About>", L"MS Shell Dlg", 8, kAboutItems};

constexpr std::array<const DialogTemplate*, 6> kTemplates{
    &kAbout, &kSTDPage, &kISDPage, &kVehiclePage, &kPhoneNumberPage, &kCodeBrowser};

} // namespace

std::span<const DialogTemplate* const> ProgramDialogTemplates() {
    return kTemplates;
}
