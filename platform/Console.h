#pragma once
// What a command-line program needs of its platform: its arguments, standard output and error
// for UTF-8 text, the width of the terminal or console, and the start of the window program.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The arguments after the program's name, in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and standard error. Text written to them is UTF-8: a pipe or a file receives
// it byte for byte, a console or a terminal shows its characters.
class CStandardStreams {
public:
    CStandardStreams();
    ~CStandardStreams();
    CStandardStreams(const CStandardStreams&) = delete;
    CStandardStreams& operator=(const CStandardStreams&) = delete;

    std::ostream& Out();
    std::ostream& Err();
    // Delivers what Out() holds. 0 when all of it arrived, else the first write error: an
    // answer that could not be written is never reported as given.
    int FinishOut();
    // Whether the error is the reader's having stopped reading (head): nothing to say then.
    static bool ReaderStopped(int error);
    static std::string ErrorText(int error);

private:
    struct Streams;
    std::unique_ptr<Streams> m_pStreams;
};

// The width of the terminal or console that standard output shows on; 0 for a pipe or a file.
int TerminalColumns();

// Opens the window: starts the window program found beside this one. The exit code to end
// with, after a message on standard error when it could not be started.
int StartWindowProgram(int argc, char** argv);
