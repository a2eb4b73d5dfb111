#include "CodeTables.h"
#include "VehicleAdded.h"

#include "platform/Concurrency.h"

CodeTables g_CodeTables;

void LoadCodeTables() {
    // The STD task also reads the small states table, so it shares a task with its user.
    // The codes issued since the vehicle table follow it in its task; the STD task stays the
    // longest.
    Concurrency::parallel_invoke([] { LoadSTDCodes(); },
                                 [] {
                                     LoadVehicleCodes();
                                     LoadAddedVehicleCodes();
                                 },
                                 [] { LoadISDCodes(); });
}
