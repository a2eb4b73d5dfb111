#include "CodeTables.h"
#include "CountryNamesToday.h"
#include "CountryZones.h"
#include "NumberTables.h"
#include "PlacesToday.h"
#include "VehicleAdded.h"

#include "platform/Concurrency.h"

CodeTables g_CodeTables;

void LoadCodeTables() {
    // The STD task also reads the small states table, so it shares a task with its user; the
    // clock zones, as small, go with the countries they belong to, and so do the vehicle codes
    // issued since the vehicle table: the STD task stays the longest. The places' names today
    // are checked against the STD store, so they follow it in its task. Of the numbering plans,
    // India's series (the longest of them) join the vehicle codes, the rest the countries.
    Concurrency::parallel_invoke(
        [] {
            LoadSTDCodes();
            LoadPlacesToday();
        },
        [] {
            LoadVehicleCodes();
            LoadIndianNumberTables();
        },
        [] {
            LoadISDCodes();
            LoadCountryZones();
            LoadAddedVehicleCodes();
            LoadCountryNumberTables();
            LoadCountryNamesToday();
        });
}
