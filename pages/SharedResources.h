#pragma once
// The program-wide fonts and calendar names of the row painters and the main sheet.

#include "platform/CString.h"
#include "platform/Font.h"

#include <array>

// Shared by the row painters and the sheet; created once at start-up, then only read.
extern CFont g_LargeFont;
extern CFont g_NormalFont;
extern CFont g_BoldFont;
// January first.
extern std::array<CString, 12> g_MonthNames;
// Sunday first, as the day of the week of a calendar time counts.
extern std::array<CString, 7> g_DayNames;

// Creates the three fonts, then reads the calendar names.
void InitSharedResources();
// Reads the day and month names of the user's locale (no window or font needed).
void InitCalendarNames();
