// For tests only: the clock of every country's zone, as this platform reads it, day by day over
// the years given, written as the changes of its offset from UTC:
//   zone_clocks FIRST_YEAR LAST_YEAR
//   Europe/Dublin 2025-03-30T12:30Z +60 lowest +0
// One line where a zone starts and one at each change; "unknown" where the system has no such
// zone. Two platforms agree where their outputs do.

#include "data/CountryZones.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace chr = std::chrono;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zone_clocks FIRST_YEAR LAST_YEAR\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int last = std::atoi(argv[2]);
    LoadCountryZones();
    std::set<std::wstring> zones;
    for (const CountryZoneInfo& country : g_CountryZones) {
        zones.insert(country.IanaZone.str());
    }
    const chr::sys_days from = chr::year{first} / 1 / 1;
    const chr::sys_days to = chr::year{last + 1} / 1 / 1;
    for (const std::wstring& zone : zones) {
        const std::string name = ToUtf8(zone);
        std::string previous;
        // Twice a day, so that a change is seen on its day whatever the zone's hour for it.
        for (chr::sys_days day = from; day < to; day += chr::days{1}) {
            for (const auto at :
                 {day + chr::minutes{30}, day + chr::hours{12} + chr::minutes{30}}) {
                ZONE_CLOCK clock{};
                char state[64] = "unknown";
                if (GetZoneClock(zone, at, &clock)) {
                    std::snprintf(state, sizeof state, "%+d lowest %+d", int(clock.OffsetMinutes),
                                  int(clock.LowestOffsetMinutes));
                }
                if (state != previous) {
                    const chr::year_month_day date{day};
                    const auto hour = chr::floor<chr::hours>(at - day).count();
                    std::printf("%s %04d-%02u-%02uT%02d:30Z %s\n", name.c_str(), int(date.year()),
                                unsigned(date.month()), unsigned(date.day()), int(hour), state);
                    previous = state;
                }
            }
        }
    }
    return 0;
}
