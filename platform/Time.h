#pragma once
// Calendar time structures, the UTC and local clocks, conversion of UTC to a zone given by its
// bias, and the clocks of the zones of the tz database.

#include "WinTypes.h"

#include <chrono>
#include <functional>
#include <string_view>

#ifdef _WIN32
// Windows' own structures and conversion. The two clock readings go through the layer, so that
// a test can set "now" as on Linux: they read Windows' clock unless a test has set another.
void AfxGetSystemTime(LPSYSTEMTIME pSystemTime);
void AfxGetLocalTime(LPSYSTEMTIME pSystemTime);
#define GetSystemTime AfxGetSystemTime
#define GetLocalTime AfxGetLocalTime
#else
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1 to 12
    WORD wDayOfWeek; // 0 is Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// UTC equals local time plus Bias minutes. Names are fixed-size arrays with a terminating zero.
struct TIME_ZONE_INFORMATION {
    LONG Bias;
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate; // wMonth 0: the zone has no daylight saving
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;

// The current time in UTC.
void GetSystemTime(LPSYSTEMTIME pSystemTime);
// The current time in the computer's own zone, daylight saving included.
void GetLocalTime(LPSYSTEMTIME pSystemTime);

// Converts a UTC time to the zone's local time: the date carries over midnight, month and year
// ends, and the day of the week follows the date (the input's day of the week is not read).
// FALSE when a pointer is null or the input is no valid time of the years 1601 to 30827.
// Daylight rules are not evaluated: a zone with daylight dates gets Bias + StandardBias all year,
// which is right for the bias-only zones the program builds.
BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* pTimeZone,
                                     const SYSTEMTIME* pUniversalTime, LPSYSTEMTIME pLocalTime);
#endif

// The UTC time of an instant.
void GetSystemTimeAt(std::chrono::system_clock::time_point at, LPSYSTEMTIME pSystemTime);

// The clock of a zone of the tz database at one instant.
struct ZONE_CLOCK {
    SYSTEMTIME Time;          // the time the clocks there show
    LONG OffsetMinutes;       // their offset from UTC, daylight saving included
    LONG LowestOffsetMinutes; // the lowest offset the zone uses within a year either side
    // The offset the database calls the zone's standard time now; above the lowest offset where
    // it counts a lower one as daylight saving (Ireland's winter, Morocco's Ramadan).
    LONG StandardOffsetMinutes;
};

// Reads the clock of the zone named by its tz database id ("Europe/Dublin") at the instant.
// Whatever the computer's own zone is, it plays no part. FALSE when the system knows no such
// zone or the pointer is null. On Linux the system's tz database answers; on Windows the zone
// of Windows that CLDR's table gives for the id, with the rules Windows has for it.
BOOL GetZoneClock(std::wstring_view zoneId, std::chrono::system_clock::time_point at,
                  ZONE_CLOCK* pClock);

namespace afx_time {

using ClockFunction = std::function<std::chrono::system_clock::time_point()>;
using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

// Replaces the clock that GetSystemTime and GetLocalTime read; an empty function restores the
// system clock. Reading the clock from any thread is safe, also while it is being replaced.
void SetClockForTesting(ClockFunction now);
// Whether a test has replaced the clock.
bool HasClockForTesting();

// The time point the two clock readings are made from.
std::chrono::system_clock::time_point Now();

// The years a SYSTEMTIME can hold, as the conversions accept them.
inline constexpr int kFirstYear = 1601;
inline constexpr int kLastYear = 30827;
// Whether the time is a valid date and time of those years.
bool IsValidTime(const SYSTEMTIME& t);
// The caller makes sure the time is valid.
Milliseconds ToTimePoint(const SYSTEMTIME& t);
// The caller makes sure the year fits.
SYSTEMTIME FromTimePoint(Milliseconds t);
// The year of the day of t.
int YearOf(Milliseconds t);

} // namespace afx_time
