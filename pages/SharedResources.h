#pragma once
// The program-wide fonts of the row painters and the main sheet, and the calendar names.

#include "CalendarNames.h"

#include "platform/Font.h"

// Created once at start-up, before any window, then only read.
extern CFont g_LargeFont;
extern CFont g_NormalFont;
extern CFont g_BoldFont;

// Creates the three fonts, then reads the calendar names.
void InitSharedResources();
