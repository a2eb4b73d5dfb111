// The command line on Linux: file descriptors, the terminal's size, and the window program
// started in this process's place.

#include "platform/Console.h"

#include "platform/Display.h"
#include "platform/OutputBuffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Standard output written straight to its file descriptor.
class DescriptorOutput : public COutputBuffer {
public:
    explicit DescriptorOutput(int fd) : m_fd(fd) {
        // A closed descriptor is taken by /dev/null, so that no file opened later receives
        // the answer; writing to it still fails as writing to the closed one would.
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (null >= 0 && null != fd) {
                ::dup2(null, fd);
                ::close(null);
            }
            m_closed = true;
        }
    }

    // 0, or the errno of the first write that failed.
    int Finish() {
        sync();
        return m_error;
    }

private:
    bool Flush() override {
        const char* next = pbase();
        while (next != pptr() && (m_error == 0 || m_error == EINTR)) {
            const ssize_t n = m_closed ? -1 : ::write(m_fd, next, size_t(pptr() - next));
            if (n >= 0) {
                next += n;
            } else if (errno != EINTR) {
                m_error = m_closed ? EBADF : errno;
            }
        }
        Keep(0);
        return m_error == 0;
    }

    int m_fd;
    int m_error = 0;
    bool m_closed = false;
};

// Next to this program in a build folder, under libexec once installed. Found from the
// running program's own path, never from the search path nor the current directory: nothing
// when that path cannot be read.
std::optional<std::filesystem::path> WindowProgram(std::string& problem) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute()) {
        problem = "cannot find where it is installed (/proc/self/exe: " +
                  (error ? error.message() : "not an absolute path") + ")";
        return std::nullopt;
    }
    const std::filesystem::path folder = self.parent_path();
    const std::filesystem::path besides = folder / "telvoria-window";
    for (const std::filesystem::path& candidate :
         {besides, folder / ".." / "libexec" / "telvoria" / "telvoria-window"}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return besides;
}

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Standard error goes through the C++ library's own stream, unbuffered.
struct CStandardStreams::Streams {
    DescriptorOutput output{STDOUT_FILENO};
    std::ostream out{&output};
};

CStandardStreams::CStandardStreams() : m_pStreams(std::make_unique<Streams>()) {}
CStandardStreams::~CStandardStreams() = default;

std::ostream& CStandardStreams::Out() {
    return m_pStreams->out;
}

std::ostream& CStandardStreams::Err() {
    return std::cerr;
}

int CStandardStreams::FinishOut() {
    return m_pStreams->output.Finish();
}

bool CStandardStreams::ReaderStopped(int error) {
    return error == EPIPE;
}

std::string CStandardStreams::ErrorText(int error) {
    return std::strerror(error);
}

int TerminalColumns() {
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        return size.ws_col;
    }
    return 0;
}

int StartWindowProgram(int, char** argv) {
    if (!HasDisplay()) {
        ExplainMissingDisplay();
        return 2;
    }
    std::string problem;
    const std::optional<std::filesystem::path> window = WindowProgram(problem);
    if (!window) {
        std::fprintf(stderr, "telvoria: %s, so it does not start its window\n", problem.c_str());
        return 2;
    }
    ::execv(window->c_str(), argv);
    std::fprintf(stderr, "telvoria: cannot start its window (%s): %s\n", window->c_str(),
                 std::strerror(errno));
    return 2;
}
