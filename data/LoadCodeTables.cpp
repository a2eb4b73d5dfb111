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

// The tables' task of the window's start-up, while it runs: first the four stores the pages
// search, then the numbering plans. Readers look at a flag alone once it is down, so that a
// search pays one atomic read for the wait.
struct TablesTask {
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<bool> bCodePending{false};
    std::atomic<bool> bNumberPending{false};
};

// Made before main, so destroyed after the worker pool has finished the task, even when the
// program ends by exit() with the task still running.
TablesTask s_tablesTask;

void WaitWhile(const std::atomic<bool>& pending) {
    const auto loaded = [&pending] { return !pending.load(std::memory_order_acquire); };
    if (loaded()) {
        return;
    }
    std::unique_lock lock(s_tablesTask.mutex);
    s_tablesTask.done.wait(lock, loaded);
}

void Finish(std::atomic<bool>& pending) {
    std::lock_guard lock(s_tablesTask.mutex);
    pending.store(false, std::memory_order_release);
    s_tablesTask.done.notify_all();
}

// The STD loader also reads the small states table, so it shares a task with its user; the
// clock zones, as small, go with the countries they belong to, and so do the vehicle codes
// issued since the vehicle table: the STD task stays the longest. The places' names today are
// checked against the STD store, so they follow it in its task.
void LoadSTDTables() {
    LoadSTDCodes();
    LoadPlacesToday();
}

void LoadCountryTables() {
    LoadISDCodes();
    LoadCountryZones();
    LoadAddedVehicleCodes();
}

void LoadNumberPlans() {
    LoadNumberTables();
    LoadCountryNamesToday();
}

} // namespace

void WaitForCodeTables() {
    WaitWhile(s_tablesTask.bCodePending);
}

void WaitForNumberTables() {
    WaitWhile(s_tablesTask.bNumberPending);
}

void StartLoadingCodeTables() {
    WaitForNumberTables();
    // The pages show no row before a search: the tables are parsed while the window is being
    // made, one after the other on the processor that its creation leaves idle, instead of
    // delaying it.
    s_tablesTask.bCodePending.store(true, std::memory_order_release);
    s_tablesTask.bNumberPending.store(true, std::memory_order_release);
    Concurrency::details::WorkerPool::Default().Submit([] {
        LoadSTDTables();
        LoadVehicleCodes();
        LoadCountryTables();
        Finish(s_tablesTask.bCodePending);
        LoadNumberPlans();
        Finish(s_tablesTask.bNumberPending);
    });
}

void LoadCodeTables() {
    WaitForNumberTables();
    Concurrency::parallel_invoke(&LoadSTDTables, &LoadVehicleCodes, &LoadCountryTables);
    LoadNumberPlans();
}
