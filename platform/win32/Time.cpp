// The clocks and the zones on Windows: Windows' own clock and time zones, a zone of the tz
// database found through CLDR's table of the Windows zone that keeps its time.

#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

// The layer's readings are defined here, in terms of Windows' own.
#undef GetSystemTime
#undef GetLocalTime

namespace chr = std::chrono;

namespace {

struct ZoneName {
    std::wstring_view id;      // of the tz database
    std::wstring_view windows; // key name of the Windows zone
};

constexpr ZoneName kWindowsZones[] = {
#include "WindowsZones.inc"
};

std::optional<std::wstring_view> WindowsZoneOf(std::wstring_view id) {
    const auto it =
        std::lower_bound(std::begin(kWindowsZones), std::end(kWindowsZones), id,
                         [](const ZoneName& z, std::wstring_view v) { return z.id < v; });
    if (it == std::end(kWindowsZones) || it->id != id) {
        return std::nullopt;
    }
    return it->windows;
}

// Windows' zones by key name, read once: the list only changes with a Windows update.
const std::map<std::wstring, DYNAMIC_TIME_ZONE_INFORMATION, std::less<>>& SystemZones() {
    static const auto zones = [] {
        std::map<std::wstring, DYNAMIC_TIME_ZONE_INFORMATION, std::less<>> all;
        DYNAMIC_TIME_ZONE_INFORMATION zone{};
        for (DWORD i = 0; EnumDynamicTimeZoneInformation(i, &zone) == ERROR_SUCCESS; ++i) {
            all.emplace(zone.TimeZoneKeyName, zone);
            zone = {};
        }
        return all;
    }();
    return zones;
}

// A zone's rules of one year, read once: reading them is a registry read, and they only change
// with a Windows update. False when Windows has none for that year.
bool RulesOfYear(const DYNAMIC_TIME_ZONE_INFORMATION& zone, int year,
                 TIME_ZONE_INFORMATION& rules) {
    static std::mutex mutex;
    static std::map<std::pair<std::wstring, int>, std::optional<TIME_ZONE_INFORMATION>> known;
    if (year < afx_time::kFirstYear || year > afx_time::kLastYear) {
        return false;
    }
    const std::lock_guard lock(mutex);
    auto [it, added] = known.try_emplace({zone.TimeZoneKeyName, year});
    if (added) {
        DYNAMIC_TIME_ZONE_INFORMATION copy = zone;
        TIME_ZONE_INFORMATION read{};
        if (GetTimeZoneInformationForYear(USHORT(year), &copy, &read)) {
            it->second = read;
        }
    }
    if (!it->second) {
        return false;
    }
    rules = *it->second;
    return true;
}

// UTC equals local time plus the bias: the offset is its negation.
LONG HighestBias(const TIME_ZONE_INFORMATION& tz) {
    LONG bias = tz.Bias + tz.StandardBias;
    if (tz.DaylightDate.wMonth != 0) {
        bias = std::max(bias, tz.Bias + tz.DaylightBias);
    }
    return bias;
}

LONG LowestBias(const TIME_ZONE_INFORMATION& tz) {
    LONG bias = tz.Bias + tz.StandardBias;
    if (tz.DaylightDate.wMonth != 0) {
        bias = std::min(bias, tz.Bias + tz.DaylightBias);
    }
    return bias;
}

} // namespace

void AfxGetSystemTime(LPSYSTEMTIME pSystemTime) {
    if (!afx_time::HasClockForTesting()) {
        ::GetSystemTime(pSystemTime);
        return;
    }
    GetSystemTimeAt(afx_time::Now(), pSystemTime);
}

void AfxGetLocalTime(LPSYSTEMTIME pSystemTime) {
    if (!afx_time::HasClockForTesting()) {
        ::GetLocalTime(pSystemTime);
        return;
    }
    // A test's "now" in the computer's zone, as Windows converts it.
    SYSTEMTIME utc{};
    GetSystemTimeAt(afx_time::Now(), &utc);
    if (pSystemTime != nullptr && !SystemTimeToTzSpecificLocalTime(nullptr, &utc, pSystemTime)) {
        *pSystemTime = utc;
    }
}

BOOL GetZoneClock(std::wstring_view zoneId, chr::system_clock::time_point at, ZONE_CLOCK* pClock) {
    if (pClock == nullptr) {
        return FALSE;
    }
    const std::optional<std::wstring_view> windowsZone = WindowsZoneOf(zoneId);
    if (!windowsZone) {
        return FALSE;
    }
    const auto& zones = SystemZones();
    const auto found = zones.find(*windowsZone);
    if (found == zones.end()) {
        return FALSE;
    }
    // The zone's rules of the year in question: Windows keeps them year by year.
    const DYNAMIC_TIME_ZONE_INFORMATION& zone = found->second;
    const afx_time::Milliseconds utc = chr::floor<chr::milliseconds>(at);
    if (!afx_time::IsValidTime(afx_time::FromTimePoint(utc))) {
        return FALSE;
    }
    const SYSTEMTIME utcTime = afx_time::FromTimePoint(utc);
    // By the rules of the year of the local time: the year of UTC first, then the local one
    // when the two differ around New Year. (SystemTimeToTzSpecificLocalTimeEx does the same but
    // Wine has no such function.)
    SYSTEMTIME local{};
    TIME_ZONE_INFORMATION rules{};
    for (WORD year = utcTime.wYear, tries = 0; tries < 2; ++tries) {
        if (!RulesOfYear(zone, year, rules) ||
            !SystemTimeToTzSpecificLocalTime(&rules, &utcTime, &local) ||
            !afx_time::IsValidTime(local)) {
            return FALSE;
        }
        if (local.wYear == year) {
            break;
        }
        year = local.wYear;
    }
    const auto offset = chr::floor<chr::minutes>(afx_time::ToTimePoint(local) - utc);
    // The lowest offset of the rules of the years either side of the instant.
    LONG highestBias = -LONG(offset.count());
    const int year = utcTime.wYear;
    bool changesItsClocks = false;
    LONG lowestBias = highestBias;
    for (const int y : {year - 1, year, year + 1}) {
        TIME_ZONE_INFORMATION yearRules{};
        if (RulesOfYear(zone, y, yearRules)) {
            highestBias = std::max(highestBias, HighestBias(yearRules));
            lowestBias = std::min(lowestBias, LowestBias(yearRules));
            changesItsClocks = changesItsClocks || yearRules.DaylightDate.wMonth != 0;
        }
    }
    pClock->Time = local;
    pClock->OffsetMinutes = LONG(offset.count());
    pClock->LowestOffsetMinutes = -highestBias;
    // Windows knows no daylight saving below standard time, so which of a zone's two offsets the
    // tz database calls standard (Ireland's summer, Morocco's year outside Ramadan) cannot be
    // told here: a zone that changes its clocks gives its higher one, which leaves a country the
    // table's standard offset, as that database's negative daylight saving does. A zone with one
    // offset all year gives it (Suriname's -03:00).
    pClock->StandardOffsetMinutes =
        changesItsClocks ? -lowestBias : -(rules.Bias + rules.StandardBias);
    return TRUE;
}
