#pragma once
// Today's names of countries whose line in the countries table has an older or a formal one
// ("Eswatini" for Swaziland, "UK" and "Britain" for the United Kingdom): a table and a store of
// their own, keyed by the ISO code of the zones table, loaded in the same parallel start-up.

#include "platform/CString.h"

#include <string_view>
#include <vector>

// Line: Iso "," Names, the names "|"-separated.
struct CountryNamesInfo {
    CString Iso;
    std::vector<CString> Names;
};

// Resource number of the table (type "DATA").
inline constexpr int IDR_COUNTRY_NAMES_TODAY = 149;

// Written once at start-up by LoadCountryNamesToday, then only read. Line order of the table.
extern std::vector<CountryNamesInfo> g_CountryNamesToday;

// Appends the lines of the table; a line without its comma is left out, and so are empty names.
void ParseCountryNamesToday(std::string_view text, std::vector<CountryNamesInfo>& names);
// Fills g_CountryNamesToday afresh; a missing table leaves it empty. Result: true.
bool LoadCountryNamesToday();

// The names of the country with the ISO code; null when it has none.
const std::vector<CString>* CountryNamesOf(std::wstring_view iso,
                                           const std::vector<CountryNamesInfo>& names);
