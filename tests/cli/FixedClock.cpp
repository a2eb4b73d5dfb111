// For tests only, linked into a second build of the command line: the clock reads the instant
// that TELVORIA_TEST_NOW gives in seconds since 1970 (UTC), so that the program's answers can be
// compared byte for byte between runs and between platforms. The program as shipped has no such
// seam.

#include "platform/Time.h"

#include <chrono>
#include <cstdlib>

namespace {

struct ClockFromEnvironment {
    ClockFromEnvironment() {
        const char* text = std::getenv("TELVORIA_TEST_NOW");
        if (text == nullptr || *text == 0) {
            return;
        }
        const std::chrono::system_clock::time_point now{std::chrono::seconds{std::atoll(text)}};
        afx_time::SetClockForTesting([now] { return now; });
    }
};

const ClockFromEnvironment g_clock;

} // namespace
