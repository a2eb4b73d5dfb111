#pragma once
// The time in a country and the texts that show it, without windows.

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "platform/CString.h"
#include "platform/Time.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// What the clocks in a country show now, against its standard time.
struct CountryClock {
    SYSTEMTIME standardTime{};   // by standardOffset, no daylight saving
    SYSTEMTIME clockTime{};      // by the country's zone; the standard time when it is unknown
    int standardOffset = 0;      // minutes east of UTC of standardTime
    int utcOffset = 0;           // minutes east of UTC of clockTime
    bool zoneKnown = false;      // the system's time-zone database has the country's zone
    bool differs = false;        // the clocks do not show the standard time
    bool daylightSaving = false; // they are ahead of it, and of the zone's lowest offset
};

// The clocks of zones at one instant, each zone read from the database once: many rows read
// this way all show the same instant.
class ZoneClocksAt {
public:
    explicit ZoneClocksAt(std::chrono::system_clock::time_point at);

    // A country's clocks. Its standard time is the table's offset (bias), or the database's
    // standard offset where that differs and the zone counts no lower offset as daylight saving
    // (the table's Surinam is half an hour off). An area's zone (areaZone) is not the one the
    // table's offset belongs to: its standard time is the database's alone, the lowest offset
    // where the database counts that as daylight saving. Without the zone in the database the
    // table's offset holds and the clock time is not known.
    CountryClock Clock(int bias, std::wstring_view zoneId, bool areaZone = false);

private:
    std::chrono::system_clock::time_point m_at;
    SYSTEMTIME m_utc{};
    std::unordered_map<std::wstring, std::optional<ZONE_CLOCK>> m_zones;
};

// Reads the clock seam once, so the two times belong to the same instant.
CountryClock CountryClockNow(const CodeInfoISD& record, const CountryZoneInfo* pZone);
// Whether the text has a letter of a right-to-left script (Hebrew, Arabic and their neighbours).
bool HasRightToLeft(const CString& text);
// Such a text between FSI and PDI, so that it reads as one piece inside left-to-right text and
// leaves the order around it alone ("on <day name>, 17 <month name> 2026" keeps the day before
// the year); any other text as it is.
CString IsolatedIfRightToLeft(const CString& text);

// "3:07 PM daylight time", "3:37 AM clock time" (not daylight saving: Morocco during Ramadan,
// or a table out of date), with " on Mon" when the clocks are on another day than the standard
// time; empty when the clocks show the standard time.
CString ClockTimeText(const CountryClock& clock, const std::array<CString, 7>& dayNames);

// "h:mm AM on Day, d Month yyyy" on the 12-hour clock, the names isolated where the locale
// writes them right to left. A day of the week or month outside the name lists gives an empty
// name.
CString FormatTimeText(const SYSTEMTIME& time, const std::array<CString, 7>& dayNames,
                       const std::array<CString, 12>& monthNames);

// The standard time now in a country of the given bias (no daylight saving); all zero when the
// clock reads a time the conversion does not accept.
SYSTEMTIME CountryTimeNow(int bias);
