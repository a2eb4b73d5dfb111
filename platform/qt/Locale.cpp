/*
 * Answers GetCalendarInfoW for the Gregorian calendar of the user's default locale only, with day
 * and month names taken from QLocale. CalendarName turns a calendar type into a name, or an empty
 * string when it knows none, and GetCalendarInfoW sizes that name with its terminating zero and
 * copies it only into a buffer that holds it whole.
 */
#include "platform/Locale.h"

#include <cwchar>
#include <QLocale>

namespace {

// Qt counts days from Monday = 1, as the calendar-type numbers do.
QString CalendarName(CALTYPE calType) {
    const QLocale locale; // the user's locale, unless the program set another default
    if (calType >= CAL_SDAYNAME1 && calType < CAL_SDAYNAME1 + 7) {
        return locale.dayName(int(calType - CAL_SDAYNAME1) + 1, QLocale::LongFormat);
    }
    if (calType >= CAL_SABBREVDAYNAME1 && calType < CAL_SABBREVDAYNAME1 + 7) {
        return locale.dayName(int(calType - CAL_SABBREVDAYNAME1) + 1, QLocale::ShortFormat);
    }
    // Stand-alone forms: the nominative, as a calendar lists its months.
    if (calType >= CAL_SMONTHNAME1 && calType < CAL_SMONTHNAME1 + 12) {
        return locale.standaloneMonthName(int(calType - CAL_SMONTHNAME1) + 1, QLocale::LongFormat);
    }
    if (calType >= CAL_SABBREVMONTHNAME1 && calType < CAL_SABBREVMONTHNAME1 + 12) {
        return locale.standaloneMonthName(int(calType - CAL_SABBREVMONTHNAME1) + 1,
                                          QLocale::ShortFormat);
    }
    // Any other calendar type gives an empty name, which GetCalendarInfoW answers with 0.
    return {};
}

} // namespace

int GetCalendarInfoW(LCID locale, CALID calendar, CALTYPE calType, LPWSTR pCalData, int cchData,
                     DWORD*) {
    if (locale != LOCALE_USER_DEFAULT || calendar != CAL_GREGORIAN || cchData < 0) {
        return 0;
    }
    const std::wstring name = CalendarName(calType).toStdWString();
    if (name.empty()) {
        return 0;
    }
    // With "Monday", needed is 7: cchData 0 returns 7, a buffer of 6 gets 0 and nothing written,
    // and a buffer of 7 or more gets the name, its zero, and 7.
    const int needed = static_cast<int>(name.size()) + 1;
    if (cchData == 0) {
        return needed;
    }
    if (pCalData == nullptr || cchData < needed) {
        return 0;
    }
    std::wmemcpy(pCalData, name.c_str(), static_cast<size_t>(needed));
    return needed;
}
