// The fonts and calendar names every row painter and the main sheet share.

#include "SharedResources.h"

#include "platform/Locale.h"

// Constructed in this order, destroyed in the reverse.
CFont g_LargeFont;
CFont g_NormalFont;
CFont g_BoldFont;
std::array<CString, 12> g_MonthNames;
std::array<CString, 7> g_DayNames;

namespace {

// A name that cannot be read stays empty.
CString CalendarName(CALTYPE calType) {
    wchar_t buffer[260];
    return GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, calType, buffer, 260, nullptr) > 0
               ? CString(buffer)
               : CString();
}

} // namespace

void InitSharedResources() {
    g_LargeFont.Attach(CreateFontW(22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                   L"Trebuchet MS"));
    g_NormalFont.CreatePointFont(100, L"Tahoma");
    g_BoldFont.Attach(CreateFontW(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                  L"Tahoma"));
    InitCalendarNames();
}

void InitCalendarNames() {
    // The calendar counts Monday as day 1 and Sunday as day 7; the program counts from Sunday.
    for (int day = 1; day <= 6; ++day) {
        g_DayNames[day] = CalendarName(CAL_SABBREVDAYNAME1 + day - 1);
    }
    g_DayNames[0] = CalendarName(CAL_SABBREVDAYNAME1 + 6);
    for (int month = 0; month < 12; ++month) {
        g_MonthNames[month] = CalendarName(CAL_SMONTHNAME1 + month);
    }
}
