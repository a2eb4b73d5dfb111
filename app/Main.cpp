// The program's entry point. A lookup from the command line is answered here, with the tables
// alone; anything else opens the window, which is a program of its own beside this one, so
// that a lookup never loads the libraries of the window system.

#include "CommandLine.h"

#include "platform/Console.h"

#include <optional>
#include <string>
#include <vector>

namespace {

int Lookup(const std::vector<std::string>& args, bool& asked) {
    CStandardStreams streams;
    const std::optional<int> code =
        RunCommandLine(args, streams.Out(), streams.Err(), TerminalColumns());
    asked = code.has_value();
    const int error = streams.FinishOut();
    // A reader that stopped reading (head) has what it wanted: no message for it.
    if (CStandardStreams::ReaderStopped(error)) {
        return 2;
    }
    if (error != 0) {
        streams.Err() << "telvoria: write error: " << CStandardStreams::ErrorText(error) << '\n';
        return 2;
    }
    return code.value_or(0);
}

} // namespace

int main(int argc, char** argv) {
    bool asked = false;
    const int code = Lookup(ProgramArguments(argc, argv), asked);
    if (asked) {
        return code;
    }
    return StartWindowProgram(argc, argv);
}
