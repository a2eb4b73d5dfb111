#pragma once
// Numbers of the program's resources and of the controls of its dialog templates.

// Dialog templates.
inline constexpr unsigned IDD_ABOUT = 100;
inline constexpr unsigned IDD_STD_PAGE = 102;
inline constexpr unsigned IDD_VEHICLE_PAGE = 103;
inline constexpr unsigned IDD_CODE_BROWSER = 131;
inline constexpr unsigned IDD_ISD_PAGE = 132;
inline constexpr unsigned IDD_PHONE_NUMBER_PAGE = 141;

// The application icon group.
inline constexpr unsigned IDR_MAINFRAME = 128;

// Controls of the lookup pages.
inline constexpr int IDC_CODE_LIST = 1000;
inline constexpr int IDC_SEARCH_TEXT = 1001;
inline constexpr int IDC_STATUS = 1006;
inline constexpr int IDC_TIME_NOTE = 1007;
inline constexpr int IDC_LOCAL_TIME = 1008;
inline constexpr int IDC_LOCAL_TIME_PROMPT = 1010;
inline constexpr int IDC_BROWSE_CODES = 1013;
// The phone number page's line of example numbers.
inline constexpr int IDC_NUMBER_FORMS = 1020;

// Controls of the code browser.
inline constexpr int IDC_BROWSER_LIST = 1000;
inline constexpr int IDC_LETTER_RANGE = 1001;
inline constexpr int IDC_STATE = 1002;
inline constexpr int IDC_LOCATION_COUNT = 1003;
inline constexpr int IDC_FILTERED_COUNT = 1004;
inline constexpr int IDC_SHOW_2_DIGITS = 1005;
inline constexpr int IDC_SHOW_3_DIGITS = 1006;
inline constexpr int IDC_SHOW_4_DIGITS = 1007;

// Controls of the About dialog.
inline constexpr int IDC_MAIL_LINK = 1000;
inline constexpr int IDC_WEB_LINK = 1001;
inline constexpr int IDC_ABOUT_ICON = 1002;
inline constexpr int IDC_PRODUCT_NAME = 1009;
inline constexpr int IDC_DESCRIPTION = 1010;

// Controls of the main sheet.
inline constexpr int IDC_ABOUT_LINK = 5001;
