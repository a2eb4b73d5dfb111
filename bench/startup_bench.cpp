// Whole processes: start-up from main to the main sheet shown (off-screen), and a command-line
// lookup beside its floor, a program that only creates a QCoreApplication.

#include "data/PlacesToday.h"
#include "data/VehicleAdded.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string g_self;

// Starts the program and waits until it ends; returns false when it failed. With a pipe, waits
// only until the program writes to it.
bool RunProcess(std::vector<std::string> args, bool waitForSignal) {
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
    if (spawned == 0) {
        ::waitpid(pid, &status, 0);
    }
    return ok && (waitForSignal || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, bool waitForSignal) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProcess(args, waitForSignal)) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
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

// As main and InitInstance do; once the sheet's loop runs, the sheet is painted and the
// parent told.
int StartUpChild(int signalFd, int leftOutTable) {
    // Without one table: the program's resources less that table.
    static std::vector<HRSRC__> resources;
    static HINSTANCE__ module{};
    if (leftOutTable != 0) {
        for (const HRSRC__& resource : ProgramResourceModule()->resources) {
            if (!(resource.pszType != nullptr && resource.nId == UINT_PTR(leftOutTable))) {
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
    // The table left out (0 for none), then the pipe to signal on.
    if (argc == 4 && std::strcmp(argv[1], "--start-up-child") == 0) {
        return StartUpChild(std::atoi(argv[3]), std::atoi(argv[2]));
    }
    g_self = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
