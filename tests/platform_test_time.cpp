// Calendar time: conversion of UTC to a zone given by its bias, and the clocks behind a
// replaceable "now".

#include "TimeTestSupport.h"

#include "platform/Time.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace chr = std::chrono;

// Calendar fields down to the minute; seconds and milliseconds are passed separately to MakeTime
// and Utc.
struct Moment {
    int year, month, day, hour, minute;
};

// Each field is narrowed to WORD with no range check, so invalid values such as month 13 or
// millisecond 1000 reach the conversion under test unchanged.
SYSTEMTIME MakeTime(Moment m, int second = 0, int milliseconds = 0) {
    SYSTEMTIME t{};
    t.wYear = WORD(m.year);
    t.wMonth = WORD(m.month);
    t.wDay = WORD(m.day);
    t.wHour = WORD(m.hour);
    t.wMinute = WORD(m.minute);
    t.wSecond = WORD(second);
    t.wMilliseconds = WORD(milliseconds);
    t.wDayOfWeek = 5; // wrong on purpose: the conversion must not read it
    return t;
}

// Value-initialised, so both daylight dates stay zero and only Bias is set; local time is UTC
// minus the bias in minutes, e.g. −330 turns 08:37 into 14:07.
TIME_ZONE_INFORMATION BiasOnly(LONG bias) {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    return zone;
}

// Formatting every field, day of week included, into one string makes any mismatch show in full in
// the failure message.
std::string Text(const SYSTEMTIME& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d (day %d) %02d:%02d:%02d.%03d", t.wYear,
                  t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// Builds a UTC time point from the civil date through std::chrono's calendar, used both to feed
// the test clock and to compare readings.
chr::system_clock::time_point Utc(Moment m, int second, int milliseconds) {
    const chr::sys_days date = chr::year{m.year} / m.month / m.day;
    return date + chr::hours{m.hour} + chr::minutes{m.minute} + chr::seconds{second} +
           chr::milliseconds{milliseconds};
}

} // namespace

// Example: 2011-12-31 23:30 with bias −720 gains twelve hours and becomes 2012-01-01 11:30, a
// Sunday, day 0.
TEST(SystemTimeToTzSpecificLocalTime, CarriesTheDateAndFollowsTheDayOfWeek) {
    struct Case {
        const char* what;
        Moment utc;
        LONG bias;
        Moment local;
        int dayOfWeek;
    } cases[] = {
        {"year end forward (New Zealand)", {2011, 12, 31, 23, 30}, -720, {2012, 1, 1, 11, 30}, 0},
        {"year end back", {2012, 1, 1, 3, 0}, 300, {2011, 12, 31, 22, 0}, 6},
        {"midnight back (Cook Islands)", {2011, 7, 3, 8, 37}, 600, {2011, 7, 2, 22, 37}, 6},
        {"same day (USA)", {2011, 7, 3, 8, 37}, 300, {2011, 7, 3, 3, 37}, 0},
        {"half hour (India)", {2011, 7, 3, 8, 37}, -330, {2011, 7, 3, 14, 7}, 0},
        {"midnight forward to 00:00", {2011, 7, 3, 18, 30}, -330, {2011, 7, 4, 0, 0}, 1},
        {"noon", {2011, 7, 3, 6, 30}, -330, {2011, 7, 3, 12, 0}, 0},
        {"three quarters (Nepal)", {2011, 7, 3, 8, 37}, -345, {2011, 7, 3, 14, 22}, 0},
        {"half hour back (Surinam)", {2011, 7, 3, 2, 0}, 210, {2011, 7, 2, 22, 30}, 6},
        {"largest bias ahead (Tonga)", {2011, 7, 3, 12, 0}, -780, {2011, 7, 4, 1, 0}, 1},
        {"month end forward", {2011, 4, 30, 20, 0}, -330, {2011, 5, 1, 1, 30}, 0},
        {"month end back", {2011, 3, 1, 2, 0}, 300, {2011, 2, 28, 21, 0}, 1},
        {"leap day forward 2012", {2012, 2, 28, 20, 0}, -330, {2012, 2, 29, 1, 30}, 3},
        {"leap day back 2012", {2012, 3, 1, 2, 0}, 300, {2012, 2, 29, 21, 0}, 3},
        {"leap day 2000", {2000, 2, 28, 20, 0}, -330, {2000, 2, 29, 1, 30}, 2},
        {"leap day back 2000", {2000, 3, 1, 2, 0}, 300, {2000, 2, 29, 21, 0}, 2},
        {"no leap day 1900", {1900, 2, 28, 20, 0}, -330, {1900, 3, 1, 1, 30}, 4},
        {"no leap day back 1900", {1900, 3, 1, 2, 0}, 300, {1900, 2, 28, 21, 0}, 3},
        {"no leap day 2100", {2100, 2, 28, 20, 0}, -330, {2100, 3, 1, 1, 30}, 1},
        {"no leap day back 2100", {2100, 3, 1, 2, 0}, 300, {2100, 2, 28, 21, 0}, 0},
        {"zero bias", {2011, 7, 3, 8, 37}, 0, {2011, 7, 3, 8, 37}, 0},
    };
    // Every case uses 37 seconds and 250 milliseconds, so the test also checks that these are
    // carried unchanged.
    for (const Case& c : cases) {
        const TIME_ZONE_INFORMATION zone = BiasOnly(c.bias);
        const SYSTEMTIME utc = MakeTime(c.utc, 37, 250);
        SYSTEMTIME local{};
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(&zone, &utc, &local)) << c.what;
        SYSTEMTIME expected = MakeTime(c.local, 37, 250);
        // Replaces MakeTime's day 5 with the true weekday, so the comparison proves the conversion
        // recomputes it.
        expected.wDayOfWeek = WORD(c.dayOfWeek);
        EXPECT_EQ(Text(local), Text(expected)) << c.what;
    }
}

#ifndef _WIN32
// The layer's own conversion on Linux: it is given bias-only zones and valid times. Windows' own
// evaluates the daylight dates and reads a null zone as the computer's (and Wine's takes
// 29 February of any year).
TEST(SystemTimeToTzSpecificLocalTime, ZoneWithDaylightDatesUsesItsStandardBiasAllYear) {
    // Only the months are set on the daylight dates; the expected 13:30 from 12:00 is a 90-minute
    // offset, Bias plus StandardBias, with DaylightBias never applied.
    TIME_ZONE_INFORMATION zone = BiasOnly(-60);
    zone.StandardDate.wMonth = 10;
    zone.StandardBias = -30;
    zone.DaylightDate.wMonth = 3;
    zone.DaylightBias = -60;
    // January and July lie on opposite sides of months 3 and 10, so any daylight rule would shift
    // one of them.
    for (Moment utc : {Moment{2011, 1, 15, 12, 0}, Moment{2011, 7, 15, 12, 0}}) {
        const SYSTEMTIME in = MakeTime(utc);
        SYSTEMTIME local{};
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(&zone, &in, &local));
        EXPECT_EQ(local.wHour, 13);
        EXPECT_EQ(local.wMinute, 30);
    }
}

TEST(SystemTimeToTzSpecificLocalTime, RefusesNullPointersAndInvalidTimes) {
    const TIME_ZONE_INFORMATION zone = BiasOnly(-330);
    const SYSTEMTIME valid = MakeTime({2011, 7, 3, 8, 37});
    SYSTEMTIME out{};
    // Each of the three pointers is nulled in turn and must be refused.
    EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(nullptr, &valid, &out));
    EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(&zone, nullptr, &out));
    EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(&zone, &valid, nullptr));

    struct Case {
        const char* what;
        SYSTEMTIME time;
    } cases[] = {
        {"month 0", MakeTime({2011, 0, 3, 8, 37})},
        {"month 13", MakeTime({2011, 13, 3, 8, 37})},
        {"day 0", MakeTime({2011, 7, 0, 8, 37})},
        {"day 32", MakeTime({2011, 7, 32, 8, 37})},
        {"31 April", MakeTime({2011, 4, 31, 8, 37})},
        {"29 February 2011", MakeTime({2011, 2, 29, 8, 37})},
        {"29 February 1900", MakeTime({1900, 2, 29, 8, 37})},
        {"hour 24", MakeTime({2011, 7, 3, 24, 0})},
        {"minute 60", MakeTime({2011, 7, 3, 8, 60})},
        {"second 60", MakeTime({2011, 7, 3, 8, 37}, 60)},
        {"millisecond 1000", MakeTime({2011, 7, 3, 8, 37}, 0, 1000)},
        {"year 1600", MakeTime({1600, 7, 3, 8, 37})},
        {"year 0", MakeTime({0, 7, 3, 8, 37})},
    };
    for (const Case& c : cases) {
        // The output starts as a sentinel time and is compared as text afterwards, proving a
        // refused conversion writes nothing.
        SYSTEMTIME local = MakeTime({1999, 9, 9, 9, 9});
        const std::string before = Text(local);
        EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(&zone, &c.time, &local)) << c.what;
        EXPECT_EQ(Text(local), before) << c.what << ": the output is left alone";
    }
}
#endif

TEST(Clock, TheTestClockDrivesBothReadings) {
    // The clock stays alive for the whole test, so GetSystemTime and GetLocalTime both read this
    // one instant.
    const FixedClock clock(Utc({2011, 7, 3, 8, 37}, 37, 250));
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME expected = MakeTime({2011, 7, 3, 8, 37}, 37, 250);
    // 3 July 2011 was a Sunday, so the day of week is 0.
    expected.wDayOfWeek = 0;
    EXPECT_EQ(Text(utc), Text(expected));

    struct Case {
        const char* tz;
        Moment local;
        int dayOfWeek;
    } cases[] = {
        {"UTC0", {2011, 7, 3, 8, 37}, 0},
        {"IST-5:30", {2011, 7, 3, 14, 7}, 0},
        // Summer time in force in July: two hours ahead, not one.
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2011, 7, 3, 10, 37}, 0},
        {"HST10", {2011, 7, 2, 22, 37}, 6},
    };
#ifdef _WIN32
    // Windows' zone is the computer's for the whole run: the local reading is the test's UTC
    // in that zone, as Windows converts it.
    SYSTEMTIME local{};
    // Both sides use the computer's zone: the local reading must equal Windows' own conversion of
    // the same UTC reading.
    GetLocalTime(&local);
    SYSTEMTIME want{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &want));
    EXPECT_EQ(Text(local), Text(want));
    (void)cases;
#else
    for (const Case& c : cases) {
        // POSIX TZ offsets are positive west of UTC, so IST-5:30 is 5:30 ahead (08:37 becomes
        // 14:07) and HST10 gives 22:37 on Saturday 2 July.
        const ZoneForTest zone(c.tz);
        SYSTEMTIME local{};
        GetLocalTime(&local);
        SYSTEMTIME want = MakeTime(c.local, 37, 250);
        want.wDayOfWeek = WORD(c.dayOfWeek);
        EXPECT_EQ(Text(local), Text(want)) << c.tz;
    }
#endif
}

TEST(Clock, AnEmptyClockRestoresTheSystemClock) {
    // A fake clock is installed and then replaced by an empty function, which must bring back the
    // real clock.
    afx_time::SetClockForTesting([] { return Utc({2011, 7, 3, 8, 37}, 0, 0); });
    afx_time::SetClockForTesting({});
    // SYSTEMTIME holds whole milliseconds, so the start is floored to match; unfloored, 12.3456 s
    // would exceed a reading of 12.345 s.
    const auto before = chr::floor<chr::milliseconds>(chr::system_clock::now());
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    const auto after = chr::system_clock::now();
    const auto read = Utc({utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute}, utc.wSecond,
                          utc.wMilliseconds);
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

// Painting threads read the clock while a test replaces it; each reading is one clock or the other.
TEST(Clock, ReadingWhileTheClockIsReplacedIsSafe) {
    const auto fake = Utc({2011, 7, 3, 8, 37}, 37, 0);
    std::atomic<bool> stop{false};
    std::atomic<int> fakeReadings{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                SYSTEMTIME t{};
                GetSystemTime(&t);
                // A reading must be either the fake year or a real present-day one; any other year
                // would mean a mix of the two clocks.
                EXPECT_TRUE(t.wYear == 2011 || t.wYear >= 2020) << Text(t);
                if (t.wYear == 2011) {
                    fakeReadings.fetch_add(1);
                }
            }
        });
    }
    // Two hundred swaps, with a yield between, let the readers hit both clocks while a swap is in
    // progress.
    for (int i = 0; i < 200; ++i) {
        afx_time::SetClockForTesting([fake] { return fake; });
        std::this_thread::yield();
        afx_time::SetClockForTesting({});
    }
    // Installing the fake once more and spinning until a reader sees it guarantees a fake reading
    // before stopping, so the final check does not depend on timing.
    afx_time::SetClockForTesting([fake] { return fake; });
    while (fakeReadings.load() == 0) {
        std::this_thread::yield();
    }
    stop = true;
    for (auto& reader : readers) {
        reader.join();
    }
    // Restores the system clock so later tests do not read the fake time.
    afx_time::SetClockForTesting({});
    EXPECT_GT(fakeReadings.load(), 0);
}
