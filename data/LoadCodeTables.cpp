#include "CodeTables.h"
#include "CountryNamesToday.h"
#include "CountryZones.h"
#include "NumberTables.h"
#include "PlacesToday.h"
#include "VehicleAdded.h"

#include "platform/Concurrency.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

CodeTables g_CodeTables;

namespace {

// The numbering plans' task of the window's start-up, while it runs. Readers look at the flag
// alone once it is down, so that a search pays one atomic read for the wait.
struct NumberTablesTask {
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<bool> bPending{false};
};

// Made before main, so destroyed after the worker pool has finished the task, even when the
// program ends by exit() with the task still running.
NumberTablesTask s_numberTablesTask;

} // namespace

void WaitForNumberTables() {
    const auto loaded = [] { return !s_numberTablesTask.bPending.load(std::memory_order_acquire); };
    if (loaded()) {
        return;
    }
    std::unique_lock lock(s_numberTablesTask.mutex);
    s_numberTablesTask.done.wait(lock, loaded);
}

void StartLoadingCodeTables() {
    WaitForNumberTables();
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
    // The pages show none of the numbering plans before a search: their parsing overlaps the
    // window's creation, on the processor that creation leaves idle, instead of delaying it.
    s_numberTablesTask.bPending.store(true, std::memory_order_release);
    Concurrency::details::WorkerPool::Default().Submit([] {
        LoadNumberTables();
        LoadCountryNamesToday();
        NumberTablesTask& task = s_numberTablesTask;
        std::lock_guard lock(task.mutex);
        task.bPending.store(false, std::memory_order_release);
        task.done.notify_all();
    });
}

void LoadCodeTables() {
    StartLoadingCodeTables();
    WaitForNumberTables();
}
