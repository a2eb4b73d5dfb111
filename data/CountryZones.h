#pragma once
// The clock zone of every country of the ISD table: a table of its own, in step with the
// countries table line by line, loaded beside it at start-up into a store of its own.

#include "platform/CString.h"

#include <string_view>
#include <vector>

struct CountryZoneInfo {
    CString Country;  // as on the same line of the countries table
    CString Zone;     // the standard offset as the countries table gives it ("+0530")
    CString IanaZone; // the zone of the system's time-zone database ("Asia/Kolkata")
    CString Iso;      // ISO 3166 alpha-2 code of the country or territory ("IN")
};

// Resource number of the table (type "DATA").
inline constexpr int IDR_COUNTRY_ZONES = 140;

// Written once at start-up by LoadCountryZones, then only read. Line order of the table.
extern std::vector<CountryZoneInfo> g_CountryZones;

// Appends the lines of the table to zones; lines without their four fields are left out.
void ParseCountryZones(std::string_view text, std::vector<CountryZoneInfo>& zones);
// Fills g_CountryZones, which is empty when it starts. Result: true.
bool LoadCountryZones();
