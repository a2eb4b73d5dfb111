// The pages' searches over their whole stores, the STD search with and without the places'
// names today and the nearest name after a miss, phone number lookups over the STD and ISD
// stores, one STD search-to-rows cycle as the agent runs
// it once typing has paused, the vehicle page's search that lists every record, and a screen
// of the STD page's rows painted.

#include "PaintScreen.h"

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/PlacesToday.h"
#include "lookup/ISDRules.h"
#include "lookup/NumberRules.h"
#include "lookup/STDRules.h"
#include "lookup/VehicleRules.h"
#include "pages/ISDCodePage.h"
#include "pages/SharedResources.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <QApplication>
#include <thread>

namespace {

// The pages have no windows here: a search's label calls fail at once, the walk is the page's.
template <class Page, class Record> void PageSearch(benchmark::State& state, const wchar_t* text) {
    Page page;
    const CString typed(text);
    std::vector<Record> results;
    for (auto _ : state) {
        results.clear();
        page.Search(typed, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["rows"] = double(results.size());
}

void BM_STDSearch(benchmark::State& state, const wchar_t* text) {
    PageSearch<CSTDCodePage, CodeInfoSTD>(state, text);
}
BENCHMARK_CAPTURE(BM_STDSearch, delhi, L"delhi")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearch, b, L"b")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearch, bengaluru, L"bengaluru")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearch, code_022, L"022")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearch, digit_1, L"1")->Unit(benchmark::kMicrosecond);

// The STD search with the places' names today beside the table's, and without them (an empty
// names store), as the search was before them: the walk alone, no hint.
void BM_STDNameSearch(benchmark::State& state, const wchar_t* text, bool namesToday) {
    const CString typed(text);
    const PlacesToday none;
    const PlacesToday& today = namesToday ? g_PlacesToday : none;
    std::vector<CodeInfoSTD> results;
    for (auto _ : state) {
        results.clear();
        SearchSTD(typed, g_CodeTables.STDCodes, today, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["rows"] = double(results.size());
}
BENCHMARK_CAPTURE(BM_STDNameSearch, b_with_names_today, L"b", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDNameSearch, b_without, L"b", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDNameSearch, delhi_with_names_today, L"delhi", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDNameSearch, delhi_without, L"delhi", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDNameSearch, bengaluru_with_names_today, L"bengaluru", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDNameSearch, bengaluru_without, L"bengaluru", false)
    ->Unit(benchmark::kMicrosecond);

// The nearest name after a miss: every place's name and official name today is measured
// against the text.
void BM_CloseName(benchmark::State& state, const wchar_t* text) {
    const CString typed(text);
    CString hint;
    for (auto _ : state) {
        hint = CloseName(typed, g_CodeTables.STDCodes, g_PlacesToday);
        benchmark::DoNotOptimize(hint.GetString());
    }
    state.counters["hint"] = hint.IsEmpty() ? 0 : 1;
}
BENCHMARK_CAPTURE(BM_CloseName, banglore, L"banglore")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CloseName, vishakapatnam, L"vishakapatnam")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CloseName, patana_none, L"patana")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CloseName, long_official, L"chhatrapati sambhajinagarx")
    ->Unit(benchmark::kMicrosecond);
// The page's whole search for a miss: the walk, then the hint.
BENCHMARK_CAPTURE(BM_STDSearch, miss_banglore, L"banglore")->Unit(benchmark::kMicrosecond);

void BM_ISDSearch(benchmark::State& state, const wchar_t* text) {
    PageSearch<CISDCodePage, CodeInfoISD>(state, text);
}
BENCHMARK_CAPTURE(BM_ISDSearch, india, L"india")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ISDSearch, new, L"new")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ISDSearch, digit_1, L"1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ISDSearch, dialled_1876, L"1876")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ISDSearch, plus_1, L"+1")->Unit(benchmark::kMicrosecond);

// One number as the phone number page's agent looks it up, the codes' index made once as the
// page makes it: the STD codes for a landline, the codes as dialled, the areas and the lengths
// for a number abroad, the series for India's 6 to 8.
void BM_PhoneNumberLookup(benchmark::State& state, const wchar_t* text) {
    const CString typed(text);
    const PhoneNumberIndex index(ProgramNumberStores());
    std::vector<PhoneNumberInfo> results;
    for (auto _ : state) {
        results.clear();
        benchmark::DoNotOptimize(LookUpPhoneNumber(typed, index, results));
    }
    state.counters["rows"] = double(results.size());
}
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, landline_pune, L"020-2612 3456")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, landline_4_digit_code, L"+91 1234 567890")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, mobile, L"98765 43210")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, landline_or_mobile, L"080 6712 3456")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, toll_free, L"1800 123 4567")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, jamaica, L"+1 (876) 555 0100")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, usa_area_new_york, L"001 212 555 0100")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, usa_area_california, L"+1 415 555 0100")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, russia_area_vladivostok, L"+7 423 123 4567")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, brazil_area_mobile, L"+55 92 99123 4567")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, united_kingdom, L"0044 20 7946 0000")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, wrong_length, L"+44 1234 56")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhoneNumberLookup, not_indian, L"020 9123 4567")
    ->Unit(benchmark::kMicrosecond);

// A number abroad with its clocks, as the page paints the row: the area's zone read from the
// time-zone database.
void BM_PhoneNumberLookupWithClock(benchmark::State& state, const wchar_t* text) {
    const CString typed(text);
    const PhoneNumberIndex index(ProgramNumberStores());
    std::vector<PhoneNumberInfo> results;
    for (auto _ : state) {
        results.clear();
        LookUpPhoneNumber(typed, index, results);
        benchmark::DoNotOptimize(PhoneNumberClockNow(results.front()));
    }
}
BENCHMARK_CAPTURE(BM_PhoneNumberLookupWithClock, usa_area_california, L"+1 415 555 0100")
    ->Unit(benchmark::kMicrosecond);

// The index the page makes before its first number.
void BM_PhoneNumberIndex(benchmark::State& state) {
    for (auto _ : state) {
        const PhoneNumberIndex index(ProgramNumberStores());
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_PhoneNumberIndex)->Unit(benchmark::kMicrosecond);

// The vehicle search rules over both stores, without the page's window.
void BM_VehicleRules(benchmark::State& state, const wchar_t* text) {
    const CString typed(text);
    std::vector<VehicleCodeRow> results;
    for (auto _ : state) {
        results.clear();
        SearchVehicle(typed, ProgramVehicleStores(), results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["rows"] = double(results.size());
}
BENCHMARK_CAPTURE(BM_VehicleRules, MH4, L"MH4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleRules, pune, L"pune")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleRules, all_rows_0, L"0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleRules, plate_MH12AB1234, L"MH12AB1234")->Unit(benchmark::kMicrosecond);

// The vehicle page searches on the interface thread, rows included.
void BM_VehicleSearch(benchmark::State& state, const wchar_t* text) {
    CVehicleCodePage page;
    page.Create(nullptr);
    page.m_SearchBox.SetWindowText(text);
    for (auto _ : state) {
        page.OnOK();
    }
    state.counters["rows"] = page.m_List.GetItemCount();
    page.DestroyWindow();
}
BENCHMARK_CAPTURE(BM_VehicleSearch, MH4, L"MH4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleSearch, pune, L"pune")->Unit(benchmark::kMicrosecond);
// Every row of both vehicle stores.
BENCHMARK_CAPTURE(BM_VehicleSearch, all_rows_0, L"0")->Unit(benchmark::kMicrosecond);
// A whole registration number: its office's row.
BENCHMARK_CAPTURE(BM_VehicleSearch, plate_MH12AB1234, L"MH12AB1234")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleSearch, state_TS, L"TS")->Unit(benchmark::kMicrosecond);

// What the STD agent does once the quiet period is over: search on its worker thread, then
// replace the rows on the interface thread, waiting for it. The 400 ms wait is left out.
void BM_STDSearchToRowsCycle(benchmark::State& state, const wchar_t* text) {
    CSTDCodePage page;
    page.Create(nullptr);
    const CString typed(text);
    std::mutex mutex;
    std::condition_variable wake;
    bool go = false, stop = false;
    std::atomic<bool> cycled{false};
    std::thread worker([&] {
        std::vector<CodeInfoSTD> results;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return go || stop; });
                if (stop) {
                    return;
                }
                go = false;
            }
            results.clear();
            page.Search(typed, results);
            page.m_List.SetRecords(results);
            cycled = true;
            WakeSentMessageWaiters();
        }
    });
    for (auto _ : state) {
        cycled = false;
        {
            std::lock_guard lock(mutex);
            go = true;
            wake.notify_one();
        }
        WaitHandlingSentMessages([&] { return cycled.load(); });
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
        wake.notify_one();
    }
    worker.join();
    state.counters["rows"] = page.m_List.GetItemCount();
    page.DestroyWindow();
}
BENCHMARK_CAPTURE(BM_STDSearchToRowsCycle, delhi, L"delhi")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearchToRowsCycle, digit_1, L"1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDSearchToRowsCycle, b, L"b")->Unit(benchmark::kMicrosecond);

// The same cycle through the page's own agent, from the text fed (as a keystroke feeds it) to
// the rows shown, less the agent's 400 ms quiet period.
void BM_STDAgentCycleLessQuietPeriod(benchmark::State& state, const wchar_t* text) {
    CSTDCodePage page;
    page.Create(nullptr);
    const CString typed(text);
    for (auto _ : state) {
        page.m_List.ClearRecords();
        const auto start = std::chrono::steady_clock::now();
        page.m_Agent.Feed(typed);
        WaitHandlingSentMessages([&] { return !page.m_List.m_records.empty(); });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() - page.m_Agent.QUIET_PERIOD_MS / 1000.0);
    }
    state.counters["rows"] = page.m_List.GetItemCount();
    page.DestroyWindow();
}
BENCHMARK_CAPTURE(BM_STDAgentCycleLessQuietPeriod, delhi, L"delhi")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_STDAgentCycleLessQuietPeriod, digit_1, L"1")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// One screen of the STD page's rows painted by the page itself. Every text is measured for its
// contrast and for whether it is cut.
void BM_PaintScreenOfSTDPageRows(benchmark::State& state) {
    CSTDCodePage page;
    page.Create(nullptr);
    page.m_List.SetRecords(g_CodeTables.STDCodes);
    CImageDC dc(kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        PaintScreenOfRows(page.m_List, dc, 40);
    }
    state.counters["rows"] = kScreenHeight / 40;
    page.DestroyWindow();
}
BENCHMARK(BM_PaintScreenOfSTDPageRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    LoadCodeTables();
    InitSharedResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
