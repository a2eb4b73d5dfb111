#pragma once
// The user locale's calendar names: GetCalendarInfoW, Windows' own on Windows; on Linux the
// layer's, from QLocale.

#include "WinTypes.h"

#ifndef _WIN32

using LCID = DWORD;
using CALID = DWORD;
using CALTYPE = DWORD;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr CALID CAL_GREGORIAN = 1;
inline constexpr CALTYPE CAL_SDAYNAME1 = 0x07;         // to CAL_SDAYNAME7 (0x0D): Monday to Sunday
inline constexpr CALTYPE CAL_SABBREVDAYNAME1 = 0x0E;   // to 0x14
inline constexpr CALTYPE CAL_SMONTHNAME1 = 0x15;       // to CAL_SMONTHNAME12 (0x20)
inline constexpr CALTYPE CAL_SABBREVMONTHNAME1 = 0x21; // to 0x2C

// Writes the name with its terminating zero; returns the characters written including it, or
// the size needed when cchData is 0, or 0 when the query or the buffer does not fit.
int GetCalendarInfoW(LCID locale, CALID calendar, CALTYPE calType, LPWSTR pCalData, int cchData,
                     DWORD* pValue);
#endif
