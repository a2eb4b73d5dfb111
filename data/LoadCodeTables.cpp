#include "CodeTables.h"
#include "VehicleAdded.h"

#include "platform/Concurrency.h"

CodeTables g_CodeTables;

void LoadCodeTables() {
    // The STD task also reads the small states table, so it shares a task with its user. The
    // codes issued since the vehicle table join the countries, the shortest task by far, so
    // that the STD and vehicle tasks stay the longest.
    Concurrency::parallel_invoke([] { LoadSTDCodes(); }, [] { LoadVehicleCodes(); },
                                 [] {
                                     LoadISDCodes();
                                     LoadAddedVehicleCodes();
                                 });
}
