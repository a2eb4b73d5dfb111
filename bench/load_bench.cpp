// Start-up load of the code tables, with the added tables and as it was before them, against
// passes that only cut the same bytes into lines.

#include "data/CodeTables.h"
#include "data/CountryNamesToday.h"
#include "data/CountryZones.h"
#include "data/LineCutter.h"
#include "data/NumberTables.h"
#include "data/PlacesToday.h"
#include "data/VehicleAdded.h"
#include "platform/Concurrency.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

const std::string& AllTables() {
    static const std::string bytes =
        LoadDataResource(IDR_STATES) + LoadDataResource(IDR_STD_PLACES) +
        LoadDataResource(IDR_VEHICLE_CODES) + LoadDataResource(IDR_COUNTRIES);
    return bytes;
}

// Each round loads into empty stores, as start-up does.
void EmptyStores() {
    g_CodeTables = CodeTables{};
    g_CountryZones.clear();
    g_AddedVehicleCodes = {};
}

// The whole start-up load: three loaders in parallel into empty stores, the clock zones loaded
// with the countries.
void BM_LoadCodeTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStores();
        state.ResumeTiming();
        LoadCodeTables();
        benchmark::DoNotOptimize(g_CodeTables.STDCodes.data());
    }
    state.counters["records"] =
        double(g_CodeTables.STDCodes.size() + g_CodeTables.VehicleCodes.size() +
               g_CodeTables.ISDCodes.size() + g_CodeTables.States.size());
}
BENCHMARK(BM_LoadCodeTables)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The load as it was before the clock zones and the vehicle codes issued since the table: the
// three loaders of the four tables only. Side by side with the one above, it shows what the two
// added tables cost start-up.
void BM_LoadCodeTablesWithoutAddedTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStores();
        state.ResumeTiming();
        Concurrency::parallel_invoke([] { LoadSTDCodes(); }, [] { LoadVehicleCodes(); },
                                     [] { LoadISDCodes(); });
        benchmark::DoNotOptimize(g_CodeTables.STDCodes.data());
    }
}
BENCHMARK(BM_LoadCodeTablesWithoutAddedTables)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The load as it was before the numbering plans' tables and the countries' names today.
void BM_LoadCodeTablesWithoutNumberTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStores();
        state.ResumeTiming();
        Concurrency::parallel_invoke([] { LoadSTDCodes(); }, [] { LoadVehicleCodes(); },
                                     [] {
                                         LoadISDCodes();
                                         LoadCountryZones();
                                         LoadAddedVehicleCodes();
                                     });
        benchmark::DoNotOptimize(g_CodeTables.STDCodes.data());
    }
}
BENCHMARK(BM_LoadCodeTablesWithoutNumberTables)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same loaders one after another on one thread.
void BM_LoadCodeTablesSequential(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_CodeTables = CodeTables{};
        g_AddedVehicleCodes = {};
        state.ResumeTiming();
        LoadSTDCodes();
        LoadVehicleCodes();
        LoadISDCodes();
        benchmark::DoNotOptimize(g_CodeTables.STDCodes.data());
    }
}
BENCHMARK(BM_LoadCodeTablesSequential)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each loader alone: the parallel load waits for the slowest of them.
template <bool (*Loader)()> void BM_Loader(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_CodeTables = CodeTables{};
        g_AddedVehicleCodes = {};
        state.ResumeTiming();
        Loader();
    }
}
BENCHMARK(BM_Loader<LoadSTDCodes>)->Name("BM_LoadSTDCodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<LoadVehicleCodes>)->Name("BM_LoadVehicleCodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<LoadISDCodes>)->Name("BM_LoadISDCodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<LoadAddedVehicleCodes>)
    ->Name("BM_LoadAddedVehicleCodes")
    ->Unit(benchmark::kMicrosecond);

// The places' names today, read and checked against a loaded STD store, with the states today
// worked out: what follows the STD loader in its task.
void BM_LoadPlacesToday(benchmark::State& state) {
    g_CodeTables = CodeTables{};
    LoadSTDCodes();
    for (auto _ : state) {
        LoadPlacesToday();
        benchmark::DoNotOptimize(g_PlacesToday.Places.data());
    }
    state.counters["lines"] = double(g_PlacesToday.Places.size());
}
BENCHMARK(BM_LoadPlacesToday)->Unit(benchmark::kMicrosecond);

void BM_LoadCountryZones(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_CountryZones.clear();
        state.ResumeTiming();
        LoadCountryZones();
    }
}
BENCHMARK(BM_LoadCountryZones)->Unit(benchmark::kMicrosecond);

// The numbering plans' tables and the countries' names today, each loader alone (each empties
// its stores first).
BENCHMARK(BM_Loader<LoadCountryNumberTables>)
    ->Name("BM_LoadCountryNumberTables")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<LoadIndianNumberTables>)
    ->Name("BM_LoadIndianNumberTables")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Loader<LoadCountryNamesToday>)
    ->Name("BM_LoadCountryNamesToday")
    ->Unit(benchmark::kMicrosecond);

// The floor: find every line end of the four tables, nothing more.
void BM_FindLineEnds(benchmark::State& state) {
    const std::string& bytes = AllTables();
    for (auto _ : state) {
        size_t lines = 0;
        for (const char* p = bytes.data();
             (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p)));
             ++p) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_FindLineEnds)->Unit(benchmark::kMicrosecond);

// Cutting the four tables into lines of wide text, as every loader does before its fields.
void BM_CutLines(benchmark::State& state) {
    const std::string& bytes = AllTables();
    for (auto _ : state) {
        size_t characters = 0;
        ForEachLine(bytes, [&](std::wstring_view line) { characters += line.size(); });
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_CutLines)->Unit(benchmark::kMicrosecond);

// Cutting into lines kept as strings: one string per line, the records hold two or more.
void BM_CutLinesToStrings(benchmark::State& state) {
    const std::string& bytes = AllTables();
    for (auto _ : state) {
        std::vector<CString> lines;
        ForEachLine(bytes, [&](std::wstring_view line) { lines.emplace_back(line); });
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_CutLinesToStrings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
