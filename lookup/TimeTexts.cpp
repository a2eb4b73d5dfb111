/*
 * Works out what a country's clocks show at one instant from a table bias and an optional zone id,
 * and formats such times. ZoneClocksAt converts the instant to UTC once and caches each zone's
 * database reading, so Clock can be called for many rows with each zone read at most once. Clock
 * derives the standard offset from the bias and the reading, converts the UTC time with that
 * offset, and fills a CountryClock. ClockTimeText and FormatTimeText render times on the 12-hour
 * clock, placing right-to-left day and month names in isolates.
 */
#include "TimeTexts.h"

#include <algorithm>
#include <string_view>

namespace {

// The hour on the 12-hour clock: 0 is 12, 13 to 23 are 1 to 11.
int Hour12(int hour) {
    // Hour 12 stays 12, and hour 15 becomes 3.
    return hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
}

constexpr wchar_t kFirstStrongIsolate = 0x2068;
constexpr wchar_t kPopDirectionalIsolate = 0x2069;

bool IsRightToLeft(wchar_t ch) {
    const auto code = static_cast<unsigned long>(ch);
    // Hebrew to NKo, Samaritan to Arabic Extended, Hebrew and Arabic presentation forms, and
    // the right-to-left scripts beyond the basic plane.
    return (code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFDFF) ||
           (code >= 0xFE70 && code <= 0xFEFE) || (code >= 0x10800 && code <= 0x10FFF) ||
           (code >= 0x1E800 && code <= 0x1EFFF);
}

} // namespace

bool HasRightToLeft(const CString& text) {
    const std::wstring_view view = text.view();
    return std::any_of(view.begin(), view.end(), IsRightToLeft);
}

CString IsolatedIfRightToLeft(const CString& text) {
    // Text with no right-to-left character comes back unchanged, with no marks added.
    if (!HasRightToLeft(text)) {
        return text;
    }
    CString isolated;
    isolated += kFirstStrongIsolate;
    isolated += text;
    isolated += kPopDirectionalIsolate;
    return isolated;
}

ZoneClocksAt::ZoneClocksAt(std::chrono::system_clock::time_point at) : m_at(at) {
    GetSystemTimeAt(at, &m_utc);
}

CountryClock ZoneClocksAt::Clock(int bias, std::wstring_view zoneId, bool areaZone) {
    std::optional<ZONE_CLOCK>* pThere = nullptr;
    if (!zoneId.empty()) {
        // A failed reading is stored as nullopt, so the database is not asked again for that zone
        // at this instant.
        auto found = m_zones.find(std::wstring(zoneId));
        if (found == m_zones.end()) {
            ZONE_CLOCK reading{};
            found = m_zones
                        .emplace(std::wstring(zoneId), GetZoneClock(zoneId, m_at, &reading)
                                                           ? std::optional(reading)
                                                           : std::nullopt)
                        .first;
        }
        pThere = &found->second;
    }
    CountryClock clock;
    // Bias follows TIME_ZONE_INFORMATION, minutes west of UTC, so negating it gives minutes east:
    // bias -330 gives 330.
    int standardOffset = -bias;
    if (pThere != nullptr && pThere->has_value()) {
        const ZONE_CLOCK& there = **pThere;
        // The database counts a lower offset as daylight saving: the zone's own standard
        // offset is then not what the clocks show as standard time.
        const bool lowerIsDaylight = there.StandardOffsetMinutes > there.LowestOffsetMinutes;
        // A zone with StandardOffsetMinutes 60 and LowestOffsetMinutes 0 counts its lower offset
        // as daylight saving. An area zone then takes 0 as standard, and a country keeps its table
        // offset.
        if (areaZone) {
            standardOffset =
                lowerIsDaylight ? there.LowestOffsetMinutes : there.StandardOffsetMinutes;
        } else if (!lowerIsDaylight) {
            standardOffset = there.StandardOffsetMinutes;
        }
        clock.zoneKnown = true;
        clock.clockTime = there.Time;
        clock.utcOffset = there.OffsetMinutes;
        clock.differs = there.OffsetMinutes != standardOffset;
        // With standard 60, current offset 120 and lowest 60, the clock differs and is daylight
        // saving. An offset of 30 below a standard of 60 differs but is not daylight saving.
        clock.daylightSaving =
            there.OffsetMinutes > standardOffset && there.OffsetMinutes > there.LowestOffsetMinutes;
    }
    // Only Bias is set; with no transition dates the conversion applies that bias alone.
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = -standardOffset;
    SystemTimeToTzSpecificLocalTime(&zone, &m_utc, &clock.standardTime);
    clock.standardOffset = standardOffset;
    // Without a zone reading, the clock shows the standard time at the standard offset.
    if (!clock.zoneKnown) {
        clock.clockTime = clock.standardTime;
        clock.utcOffset = standardOffset;
    }
    return clock;
}

CountryClock CountryClockNow(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    // The ZoneClocksAt is temporary, so its cache lives only for this call; areaZone stays false.
    return ZoneClocksAt(afx_time::Now())
        .Clock(record.Bias, pZone != nullptr ? pZone->IanaZone.view() : std::wstring_view());
}

CString ClockTimeText(const CountryClock& clock, const std::array<CString, 7>& dayNames) {
    if (!clock.differs) {
        return CString();
    }
    const SYSTEMTIME& t = clock.clockTime;
    CString text;
    text.Format(L"%d:%02d %cM %s", Hour12(t.wHour), int(t.wMinute), t.wHour < 12 ? L'A' : L'P',
                clock.daylightSaving ? L"daylight time" : L"clock time");
    // A standard time of 23:30 with clocks at 00:30 the next day adds " on " and the day name; the
    // comparison uses only wDay.
    if (t.wDay != clock.standardTime.wDay && t.wDayOfWeek < dayNames.size()) {
        text += L" on " + IsolatedIfRightToLeft(dayNames[t.wDayOfWeek]);
    }
    return text;
}

CString FormatTimeText(const SYSTEMTIME& time, const std::array<CString, 7>& dayNames,
                       const std::array<CString, 12>& monthNames) {
    const int hour = Hour12(time.wHour);
    const wchar_t letter = time.wHour < 12 ? L'A' : L'P';
    const size_t day = time.wDayOfWeek;
    const size_t month = time.wMonth;
    const CString dayName =
        day < dayNames.size() ? IsolatedIfRightToLeft(dayNames[day]) : CString();
    // wMonth runs 1 to 12 against indexes 0 to 11, so 0 or 13 gives an empty name.
    const CString monthName = month >= 1 && month <= monthNames.size()
                                  ? IsolatedIfRightToLeft(monthNames[month - 1])
                                  : CString();
    CString text;
    text.Format(L"%d:%02d %cM on %s, %d %s %d", hour, int(time.wMinute), letter,
                dayName.GetString(), int(time.wDay), monthName.GetString(), int(time.wYear));
    return text;
}

SYSTEMTIME CountryTimeNow(int bias) {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    SYSTEMTIME local{};
    // The output is zero-initialised, so a conversion that fails leaves it all zero.
    SystemTimeToTzSpecificLocalTime(&zone, &utc, &local);
    return local;
}
