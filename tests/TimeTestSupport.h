#pragma once
// The clock and the zone of the test process, set for one test and given back afterwards.

#include "platform/Time.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class FixedClock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point now) {
        afx_time::SetClockForTesting([now] { return now; });
    }
    ~FixedClock() { afx_time::SetClockForTesting({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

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
