#include "CalendarNames.h"

#include "platform/Locale.h"

std::array<CString, 12> g_MonthNames;
std::array<CString, 7> g_DayNames;

namespace {

CString CalendarName(CALTYPE calType) {
    wchar_t buffer[260];
    return GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, calType, buffer, 260, nullptr) > 0
               ? CString(buffer)
               : CString();
}

} // namespace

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
