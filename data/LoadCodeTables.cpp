#include "CodeTables.h"

#include "platform/Concurrency.h"

CodeTables g_CodeTables;

void LoadCodeTables() {
    // The STD task also reads the small states table, so it shares a task with its user.
    Concurrency::parallel_invoke([] { LoadSTDCodes(); }, [] { LoadVehicleCodes(); },
                                 [] { LoadISDCodes(); });
}
