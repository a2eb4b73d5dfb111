// The clocks and the zones on Linux: the C library's local time, Qt's view of the system's tz
// database.

#include "platform/Time.h"

#include <algorithm>
#include <ctime>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace chr = std::chrono;
using afx_time::FromTimePoint;
using afx_time::Milliseconds;

void GetSystemTime(LPSYSTEMTIME pSystemTime) {
    GetSystemTimeAt(afx_time::Now(), pSystemTime);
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
        !afx_time::IsValidTime(*pUniversalTime)) {
        return FALSE;
    }
    chr::minutes bias{pTimeZone->Bias};
    if (pTimeZone->StandardDate.wMonth != 0) {
        bias += chr::minutes{pTimeZone->StandardBias};
    }
    const Milliseconds local = afx_time::ToTimePoint(*pUniversalTime) - bias;
    const int year = afx_time::YearOf(local);
    if (year < afx_time::kFirstYear || year > afx_time::kLastYear) {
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
    const int year = afx_time::YearOf(local);
    if (year < afx_time::kFirstYear || year > afx_time::kLastYear) {
        return FALSE;
    }
    pClock->Time = FromTimePoint(local);
    pClock->OffsetMinutes = offset / 60;
    pClock->LowestOffsetMinutes = lowest / 60;
    pClock->StandardOffsetMinutes = zone.standardTimeOffset(instant) / 60;
    return TRUE;
}
