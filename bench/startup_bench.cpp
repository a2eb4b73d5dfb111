// Whole processes: start-up from main to the main sheet shown (off-screen), and a command-line
// lookup beside its floor, a program that only creates a QCoreApplication.

#include "data/CountryNamesToday.h"
#include "data/NumberTables.h"
#include "data/PlacesToday.h"
#include "data/VehicleAdded.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string g_self;

// Starts the program and waits until it ends; returns false when it failed. With a pipe, waits
// only until the program writes to it. Standard input is the file input when there is one; the
// processor time the program took goes to pCpuSeconds.
bool RunProcess(std::vector<std::string> args, bool waitForSignal, const char* input = nullptr,
                double* pCpuSeconds = nullptr) {
    int signal[2] = {-1, -1};
    if (waitForSignal && ::pipe(signal) != 0) {
        return false;
    }
    if (waitForSignal) {
        args.push_back(std::to_string(signal[1]));
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (input != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input, O_RDONLY, 0);
        // The numbers' notes and reasons are not what is measured.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (waitForSignal) {
        posix_spawn_file_actions_addclose(&actions, signal[0]);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    bool ok = spawned == 0;
    if (waitForSignal) {
        ::close(signal[1]);
        char byte = 0;
        ok = ok && ::read(signal[0], &byte, 1) == 1;
        ::close(signal[0]);
    }
    int status = 0;
    rusage usage{};
    if (spawned == 0) {
        ::wait4(pid, &status, 0, &usage);
    }
    if (pCpuSeconds != nullptr) {
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        *pCpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return ok && (waitForSignal || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
}

// Manual time is the process's wall time; cpu_ms, the processor time it took, is what a
// loaded machine inflates least.
void Measure(benchmark::State& state, const std::vector<std::string>& args, bool waitForSignal) {
    double cpuSeconds = 0;
    double totalCpuSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProcess(args, waitForSignal, nullptr, &cpuSeconds)) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        totalCpuSeconds += cpuSeconds;
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(totalCpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// The program's own start-up (this program stands in for it: the same code, main included)
// until the main sheet has been shown and painted once.
void BM_StartUpToMainSheetShown(benchmark::State& state) {
    Measure(state, {g_self, "--start-up-child", "0"}, true);
}
BENCHMARK(BM_StartUpToMainSheetShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same start-up without the table of vehicle codes issued since the vehicle table: its
// store stays empty, as before the table was added. Run side by side with the one above.
void BM_StartUpToMainSheetShownWithoutAddedCodes(benchmark::State& state) {
    Measure(state, {g_self, "--start-up-child", std::to_string(IDR_VEHICLE_CODES_ADDED)}, true);
}
BENCHMARK(BM_StartUpToMainSheetShownWithoutAddedCodes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same start-up without the table of the places' names and states today, as before it.
void BM_StartUpToMainSheetShownWithoutPlacesToday(benchmark::State& state) {
    Measure(state, {g_self, "--start-up-child", std::to_string(IDR_STD_PLACES_TODAY)}, true);
}
BENCHMARK(BM_StartUpToMainSheetShownWithoutPlacesToday)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LookUpProcess(benchmark::State& state) {
    Measure(state, {TELVORIA_PROGRAM, "--std", "delhi"}, false);
}
BENCHMARK(BM_LookUpProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FloorProcessQCoreApplication(benchmark::State& state) {
    Measure(state, {TELVORIA_FLOOR_PROGRAM}, false);
}
BENCHMARK(BM_FloorProcessQCoreApplication)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same start-up without the numbering plans' tables and the countries' names today: their
// stores stay empty, as before the tables were added. Run side by side with the first one.
void BM_StartUpToMainSheetShownWithoutNumberTables(benchmark::State& state) {
    std::string tables;
    for (const int id :
         {IDR_NUMBER_AREAS, IDR_COUNTRIES_ADDED, IDR_NANP_AREA_CODES, IDR_NUMBER_LENGTHS,
          IDR_INDIA_NUMBER_SERIES, IDR_INDIA_SPECIAL_NUMBERS, IDR_COUNTRY_NAMES_TODAY}) {
        tables += (tables.empty() ? "" : ",") + std::to_string(id);
    }
    Measure(state, {g_self, "--start-up-child", tables}, true);
}
BENCHMARK(BM_StartUpToMainSheetShownWithoutNumberTables)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 100,000 numbers as people write them, in the mix a list of callers might hold: Indian
// mobiles and landlines of every STD code, numbers abroad under every area prefix and every
// code of the countries table, and some special numbers and mistakes. The same file each run.
std::string g_numbersFile; // made once, by the first run that needs it

const std::string& NumbersFile() {
    if (g_numbersFile.empty()) {
        g_numbersFile = [] {
            LoadCodeTables();
            std::mt19937 random(18);
            const auto digits = [&](size_t n) {
                std::string text;
                for (size_t i = 0; i < n; ++i) {
                    text += char('0' + random() % 10);
                }
                return text;
            };
            const auto narrow = [](const CString& text) {
                return std::string(text.view().begin(), text.view().end());
            };
            const char* const others[] = {"112",  "1800 123 4567", "140 123 4567",
                                          "pune", "020",           "+44 20 7946 0000 ext. 12"};
            std::string path = "/tmp/telvoria-numbers-" + std::to_string(::getpid()) + ".txt";
            std::ofstream out(path);
            for (int i = 0; i < 100000; ++i) {
                const unsigned kind = random() % 20;
                if (kind < 9) {
                    out << '9' << digits(4) << ' ' << digits(5) << '\n';
                } else if (kind < 14) {
                    const CString& code =
                        g_CodeTables.STDCodes[random() % g_CodeTables.STDCodes.size()].Code;
                    out << '0' << narrow(code) << '-' << char('2' + random() % 6)
                        << digits(9 - size_t(code.GetLength())) << '\n';
                } else if (kind < 18) {
                    const std::wstring_view prefix =
                        g_NumberAreas[random() % g_NumberAreas.size()].Prefix.view();
                    out << '+' << std::string(prefix.begin(), prefix.end()) << ' '
                        << digits(std::max<size_t>(4, 11 - prefix.size())) << '\n';
                } else if (kind < 19) {
                    const CString& code =
                        g_CodeTables.ISDCodes[random() % g_CodeTables.ISDCodes.size()].Code;
                    out << "00" << narrow(code) << ' ' << digits(8) << '\n';
                } else {
                    out << others[random() % std::size(others)] << '\n';
                }
            }
            return path;
        }();
    }
    return g_numbersFile;
}

// The many-lookups mode: one process answers the whole file. Manual time is the process's
// wall time; cpu_s is the processor time it took, which a loaded machine does not inflate.
void BM_NumbersFromStandardInput(benchmark::State& state) {
    const std::string& input = NumbersFile();
    double cpuSeconds = 0;
    double totalCpuSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProcess({TELVORIA_PROGRAM, "--number", "-", "--format", "tsv"}, false,
                        input.c_str(), &cpuSeconds)) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        totalCpuSeconds += cpuSeconds;
    }
    state.counters["cpu_s"] =
        benchmark::Counter(totalCpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["numbers_per_cpu_s"] =
        benchmark::Counter(100000.0 * double(state.iterations()) / totalCpuSeconds);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_NumbersFromStandardInput)->UseManualTime()->Unit(benchmark::kMillisecond);

// As main and InitInstance do; once the sheet's loop runs, the sheet is painted and the
// parent told. Without a list of tables, the program's resources less those.
int StartUpChild(int signalFd, const std::vector<int>& without) {
    static std::vector<HRSRC__> resources;
    static HINSTANCE__ module{};
    if (!without.empty()) {
        for (const HRSRC__& resource : ProgramResourceModule()->resources) {
            if (resource.pszType == nullptr ||
                std::find(without.begin(), without.end(), int(resource.nId)) == without.end()) {
                resources.push_back(resource);
            }
        }
        module.resources = resources;
        AfxSetResourceHandle(&module);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "telvoria";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QTimer::singleShot(0, [signalFd] {
        if (CWnd* pSheet = AfxGetApp()->m_pMainWnd) {
            GetWindowWidget(*pSheet)->repaint();
        }
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(signalFd, &byte, 1);
        ::_exit(0);
    });
    AfxGetApp()->InitInstance();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The tables left out, comma-separated ("0" for none), then the pipe to signal on.
    if (argc == 4 && std::strcmp(argv[1], "--start-up-child") == 0) {
        std::vector<int> without;
        for (const char* id = argv[2]; *id != '\0';) {
            char* end = nullptr;
            if (const long table = std::strtol(id, &end, 10); table != 0) {
                without.push_back(int(table));
            }
            id = *end == ',' ? end + 1 : end + std::strlen(end);
        }
        return StartUpChild(std::atoi(argv[3]), without);
    }
    g_self = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_numbersFile.empty()) {
        ::unlink(g_numbersFile.c_str());
    }
    return 0;
}
