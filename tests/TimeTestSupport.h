#pragma once
// The clock and the zone of the test process, set for one test and given back afterwards.

#include "platform/Time.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class FixedClock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point now) {
        afx_time::SetClockForTesting([now] { return now; });
    }
    ~FixedClock() { afx_time::SetClockForTesting({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

#ifdef _WIN32
#include "WineTestSupport.h"

// Wine 8's own zone data is older than Windows' and the tz database for a few countries (see
// tests/win32/wine_zone_differences.txt): Kazakhstan keeps +6 and Paraguay switches to -4. A
// case of those countries checks Windows, not Wine.
inline bool WineZoneDataDiffers(std::wstring_view country) {
    return UnderWine() && (country == L"Kazakhstan" || country == L"Paraguay");
}
#else
inline bool WineZoneDataDiffers(std::wstring_view) {
    return false;
}
#endif

#ifndef _WIN32
// TZ, as the C library reads the computer's zone. (Windows reads its zone from the system
// alone: a test there runs in the zone of the computer, or of Wine's TZ, for its whole run.)
class ZoneForTest {
public:
    explicit ZoneForTest(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

private:
    std::optional<std::string> m_old;
};
#endif
