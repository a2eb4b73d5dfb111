/*
 * Holds the replaceable clock behind Now and converts between SYSTEMTIME and millisecond time
 * points with the <chrono> calendar. A test clock lives in a shared pointer guarded by a mutex;
 * readers take a copy and call it outside the lock. IsValidTime is the check that ToTimePoint and
 * FromTimePoint leave to their callers.
 */
#include "Time.h"

#include <memory>
#include <mutex>

namespace chr = std::chrono;

namespace {

// Readers copy the pointer under the lock and call outside it, so a slow test clock never
// holds up another thread's reading.
std::mutex g_clockMutex;
// Null means the system clock is read.
std::shared_ptr<const afx_time::ClockFunction> g_pClock;

std::shared_ptr<const afx_time::ClockFunction> TestClock() {
    std::lock_guard lock(g_clockMutex);
    return g_pClock;
}

} // namespace

namespace afx_time {

void SetClockForTesting(ClockFunction now) {
    // An empty function is stored as null, so Now falls back to system_clock; the copy is built
    // before locking to keep the lock short.
    auto pClock = now ? std::make_shared<const ClockFunction>(std::move(now)) : nullptr;
    std::lock_guard lock(g_clockMutex);
    // The old clock is released here unless a reader still holds a copy, in which case it lives
    // until that reader's call ends.
    g_pClock = std::move(pClock);
}

bool HasClockForTesting() {
    return TestClock() != nullptr;
}

chr::system_clock::time_point Now() {
    const std::shared_ptr<const ClockFunction> pClock = TestClock();
    return pClock ? (*pClock)() : chr::system_clock::now();
}

bool IsValidTime(const SYSTEMTIME& t) {
    // Years are checked first because chrono::year accepts far more than a SYSTEMTIME can hold.
    if (t.wYear < kFirstYear || t.wYear > kLastYear) {
        return false;
    }
    // ok() rejects month 0 or 13, day 0, 31 April and 29 February outside leap years.
    const chr::year_month_day date{chr::year{t.wYear}, chr::month{t.wMonth}, chr::day{t.wDay}};
    // A second of 60 is refused, so no leap second gets through.
    return date.ok() && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// Example: 2024-03-01 13:05:07.250 is the midnight of that day plus 13 h, 5 min, 7 s and 250 ms.
Milliseconds ToTimePoint(const SYSTEMTIME& t) {
    const chr::sys_days date =
        chr::year_month_day{chr::year{t.wYear}, chr::month{t.wMonth}, chr::day{t.wDay}};
    return date + chr::hours{t.wHour} + chr::minutes{t.wMinute} + chr::seconds{t.wSecond} +
           chr::milliseconds{t.wMilliseconds};
}

SYSTEMTIME FromTimePoint(Milliseconds t) {
    // floor rather than truncation keeps times before 1970 on their own day: -1 ms gives
    // 1969-12-31, whose remainder is 23:59:59.999.
    const chr::sys_days date = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{date};
    // The remainder is always within [0, 24 h) because of the floor above.
    const chr::hh_mm_ss clock{t - date};
    return SYSTEMTIME{
        static_cast<WORD>(int(ymd.year())),
        static_cast<WORD>(unsigned(ymd.month())),
        static_cast<WORD>(chr::weekday{date}.c_encoding()),
        static_cast<WORD>(unsigned(ymd.day())),
        static_cast<WORD>(clock.hours().count()),
        static_cast<WORD>(clock.minutes().count()),
        static_cast<WORD>(clock.seconds().count()),
        static_cast<WORD>(clock.subseconds().count()),
    };
}

// floor puts an instant before 1970 in the right year, e.g. -1 ms gives 1969.
int YearOf(Milliseconds t) {
    return int(chr::year_month_day{chr::floor<chr::days>(t)}.year());
}

} // namespace afx_time

void GetSystemTimeAt(chr::system_clock::time_point at, LPSYSTEMTIME pSystemTime) {
    // A null pointer is ignored; sub-millisecond parts are dropped downward.
    if (pSystemTime != nullptr) {
        *pSystemTime = afx_time::FromTimePoint(chr::floor<chr::milliseconds>(at));
    }
}
