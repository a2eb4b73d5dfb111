#include "Time.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace chr = std::chrono;

namespace {

// The years a SYSTEMTIME can hold, as the conversion accepts them.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

// Readers copy the pointer under the lock and call outside it, so a slow test clock never
// holds up another thread's reading.
std::mutex g_clockMutex;
std::shared_ptr<const afx_time::ClockFunction> g_pClock;

using Milliseconds = chr::sys_time<chr::milliseconds>;

bool IsValidTime(const SYSTEMTIME& t) {
    if (t.wYear < kFirstYear || t.wYear > kLastYear) {
        return false;
    }
    const chr::year_month_day date{chr::year{t.wYear}, chr::month{t.wMonth}, chr::day{t.wDay}};
    return date.ok() && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

Milliseconds ToTimePoint(const SYSTEMTIME& t) {
    const chr::sys_days date =
        chr::year_month_day{chr::year{t.wYear}, chr::month{t.wMonth}, chr::day{t.wDay}};
    return date + chr::hours{t.wHour} + chr::minutes{t.wMinute} + chr::seconds{t.wSecond} +
           chr::milliseconds{t.wMilliseconds};
}

// The caller makes sure the year fits.
SYSTEMTIME FromTimePoint(Milliseconds t) {
    const chr::sys_days date = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{date};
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

} // namespace

namespace afx_time {

void SetClockForTesting(ClockFunction now) {
    auto pClock = now ? std::make_shared<const ClockFunction>(std::move(now)) : nullptr;
    std::lock_guard lock(g_clockMutex);
    g_pClock = std::move(pClock);
}

chr::system_clock::time_point Now() {
    std::shared_ptr<const ClockFunction> pClock;
    {
        std::lock_guard lock(g_clockMutex);
        pClock = g_pClock;
    }
    return pClock ? (*pClock)() : chr::system_clock::now();
}

} // namespace afx_time

void GetSystemTime(LPSYSTEMTIME pSystemTime) {
    GetSystemTimeAt(afx_time::Now(), pSystemTime);
}

void GetSystemTimeAt(chr::system_clock::time_point at, LPSYSTEMTIME pSystemTime) {
    if (pSystemTime != nullptr) {
        *pSystemTime = FromTimePoint(chr::floor<chr::milliseconds>(at));
    }
}

void GetLocalTime(LPSYSTEMTIME pSystemTime) {
    if (pSystemTime == nullptr) {
        return;
    }
    const auto now = chr::floor<chr::milliseconds>(afx_time::Now());
    const auto whole = chr::floor<chr::seconds>(now);
    // The C library knows the computer's zone and its daylight rules; chrono's zones need a
    // newer standard library than the one we build with.
    const std::time_t seconds = chr::system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    *pSystemTime = SYSTEMTIME{
        static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
        static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
        static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
        static_cast<WORD>(local.tm_sec),         static_cast<WORD>((now - whole).count()),
    };
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* pTimeZone,
                                     const SYSTEMTIME* pUniversalTime, LPSYSTEMTIME pLocalTime) {
    if (pTimeZone == nullptr || pUniversalTime == nullptr || pLocalTime == nullptr ||
        !IsValidTime(*pUniversalTime)) {
        return FALSE;
    }
    chr::minutes bias{pTimeZone->Bias};
    if (pTimeZone->StandardDate.wMonth != 0) {
        bias += chr::minutes{pTimeZone->StandardBias};
    }
    const Milliseconds local = ToTimePoint(*pUniversalTime) - bias;
    const int year = int(chr::year_month_day{chr::floor<chr::days>(local)}.year());
    if (year < kFirstYear || year > kLastYear) {
        return FALSE;
    }
    *pLocalTime = FromTimePoint(local);
    return TRUE;
}

BOOL GetZoneClock(std::wstring_view zoneId, chr::system_clock::time_point at, ZONE_CLOCK* pClock) {
    if (pClock == nullptr) {
        return FALSE;
    }
    // Qt keeps each zone it has read, so asking again for the same id is cheap.
    const QTimeZone zone(
        QString::fromWCharArray(zoneId.data(), qsizetype(zoneId.size())).toLatin1());
    if (!zone.isValid()) {
        return FALSE;
    }
    const Milliseconds utc = chr::floor<chr::milliseconds>(at);
    const QDateTime instant =
        QDateTime::fromMSecsSinceEpoch(utc.time_since_epoch().count(), Qt::UTC);
    const int offset = zone.offsetFromUtc(instant);
    // The zone's own flags are not trusted for what counts as its standard time (Ireland's
    // winter time is "negative daylight saving" in the database): its offsets over the year
    // around now say which is the lower one.
    const QDateTime from = instant.addDays(-366);
    int lowest = std::min(offset, zone.offsetFromUtc(from));
    for (const QTimeZone::OffsetData& change : zone.transitions(from, instant.addDays(366))) {
        lowest = std::min(lowest, change.offsetFromUtc);
    }
    const Milliseconds local = utc + chr::seconds{offset};
    const int year = int(chr::year_month_day{chr::floor<chr::days>(local)}.year());
    if (year < kFirstYear || year > kLastYear) {
        return FALSE;
    }
    pClock->Time = FromTimePoint(local);
    pClock->OffsetMinutes = offset / 60;
    pClock->LowestOffsetMinutes = lowest / 60;
    pClock->StandardOffsetMinutes = zone.standardTimeOffset(instant) / 60;
    return TRUE;
}
