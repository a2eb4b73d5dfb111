#include "CodeTables.h"
#include "CountryZones.h"
#include "PlacesToday.h"
#include "VehicleAdded.h"

#include "platform/Concurrency.h"

CodeTables g_CodeTables;

void LoadCodeTables() {
    // The STD task also reads the small states table, so it shares a task with its user; the
    // clock zones, as small, go with the countries they belong to, and so do the vehicle codes
    // issued since the vehicle table: the STD task stays the longest. The places' names today
    // are checked against the STD store, so they follow it in its task.
    Concurrency::parallel_invoke(
        [] {
            LoadSTDCodes();
            LoadPlacesToday();
        },
        [] { LoadVehicleCodes(); },
        [] {
            LoadISDCodes();
            LoadCountryZones();
            LoadAddedVehicleCodes();
        });
}
