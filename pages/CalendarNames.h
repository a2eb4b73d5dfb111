#pragma once
// The user locale's day and month names, as the ISD rows and the local time show them. They
// need no window and no font: command-line lookups read them too.

#include "platform/CString.h"

#include <array>

// January first.
extern std::array<CString, 12> g_MonthNames;
// Sunday first, as the day of the week of a calendar time counts.
extern std::array<CString, 7> g_DayNames;

// Reads the names of the user's locale; a name that cannot be read stays empty.
void InitCalendarNames();
