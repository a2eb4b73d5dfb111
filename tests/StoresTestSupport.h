#pragma once
// Emptying the program's stores, for the tests that load them again from nothing.

#include "data/CountryNamesToday.h"
#include "data/NumberTables.h"

// The numbering plans' stores and the countries' names today; their loaders append.
inline void EmptyNumberStores() {
    g_NumberAreas.clear();
    g_AddedCountries = {};
    g_NanpAreaCodes.clear();
    g_NumberLengths.clear();
    g_IndianNumberSeries.clear();
    g_IndianSpecialNumbers.clear();
    g_CountryNamesToday.clear();
}
