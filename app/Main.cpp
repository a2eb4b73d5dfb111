// The program's entry point. A lookup from the command line is answered here, with the tables
// and Qt's core alone; anything else opens the window, which is a program of its own beside
// this one, so that a lookup never loads the libraries of the window system.

#include "CommandLine.h"

#include "platform/Display.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Next to this program in a build folder, under libexec once installed. Found from the
// running program's own path, never from the search path.
std::filesystem::path WindowProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / "telvoria-window", folder / ".." / "libexec" / "telvoria" / "telvoria-window"}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return folder / "telvoria-window";
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> code =
            RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr)) {
        return *code;
    }
    if (!HasDisplay()) {
        ExplainMissingDisplay();
        return 2;
    }
    const std::filesystem::path window = WindowProgram();
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "telvoria: cannot start its window (%s): %s\n", window.c_str(),
                 std::strerror(errno));
    return 2;
}
