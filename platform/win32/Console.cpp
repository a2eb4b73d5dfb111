// The command line on Windows: the wide command line, standard handles that are a console
// (shown with WriteConsoleW, so that every character appears) or a pipe or file (written byte
// for byte, with no line-end translation), and the window program beside this one.

#include "platform/Console.h"

#include "platform/OutputBuffer.h"
#include "platform/Utf8.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <shellapi.h>
#include <string>

namespace {

class HandleOutput : public COutputBuffer {
public:
    explicit HandleOutput(DWORD which) : m_hFile(GetStdHandle(which)) {
        DWORD mode = 0;
        m_console =
            m_hFile != nullptr && m_hFile != INVALID_HANDLE_VALUE && GetConsoleMode(m_hFile, &mode);
    }

    // 0, or the Windows error of the first write that failed.
    DWORD Finish() {
        m_final = true; // nothing more will complete a character cut at the end
        sync();
        return m_error;
    }

private:
    bool Flush() override {
        const size_t size = size_t(pptr() - pbase());
        size_t done = 0;
        if (m_error == 0) {
            done = m_console ? ShowInConsole(size) : WriteBytes(size);
        }
        // A character cut by the end of the buffer waits for its other bytes.
        const size_t kept = m_error == 0 ? size - done : 0;
        std::copy(m_buffer.data() + done, m_buffer.data() + done + kept, m_buffer.data());
        Keep(kept);
        return m_error == 0;
    }

    size_t WriteBytes(size_t size) {
        size_t done = 0;
        while (done < size) {
            DWORD written = 0;
            if (!WriteFile(m_hFile, m_buffer.data() + done, DWORD(size - done), &written,
                           nullptr)) {
                m_error = Failure();
                return size;
            }
            done += written;
        }
        return done;
    }

    // Whole characters only: the bytes of one that is not complete yet stay behind.
    size_t ShowInConsole(size_t size) {
        size_t end = size;
        size_t back = 0;
        while (back < 3 && back < end && (m_buffer[end - 1 - back] & 0xC0) == 0x80) {
            ++back;
        }
        if (!m_final && back < end) {
            const auto lead = static_cast<unsigned char>(m_buffer[end - 1 - back]);
            const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (length > back + 1 && length <= 4) {
                end -= back + 1;
            }
        }
        const std::wstring text = FromUtf8(std::string_view(m_buffer.data(), end));
        for (size_t done = 0; done < text.size();) {
            DWORD written = 0;
            const DWORD chunk = DWORD(std::min<size_t>(text.size() - done, 4096));
            if (!WriteConsoleW(m_hFile, text.data() + done, chunk, &written, nullptr) ||
                written == 0) {
                m_error = Failure();
                return size;
            }
            done += written;
        }
        return end;
    }

    static DWORD Failure() {
        const DWORD error = GetLastError();
        return error != 0 ? error : ERROR_WRITE_FAULT;
    }

    HANDLE m_hFile;
    bool m_console = false;
    bool m_final = false;
    DWORD m_error = 0;
};

} // namespace

std::vector<std::string> ProgramArguments(int, char**) {
    // The narrow arguments hold the ANSI code page's characters only: read the wide ones.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        args.push_back(ToUtf8(wide[i]));
    }
    LocalFree(wide);
    return args;
}

// Standard error is shown as it is written, each message at once.
struct CStandardStreams::Streams {
    HandleOutput output{STD_OUTPUT_HANDLE};
    HandleOutput error{STD_ERROR_HANDLE};
    std::ostream out{&output};
    std::ostream err{&error};
    Streams() { err.setf(std::ios::unitbuf); }
    ~Streams() { error.Finish(); }
};

CStandardStreams::CStandardStreams() : m_pStreams(std::make_unique<Streams>()) {}
CStandardStreams::~CStandardStreams() = default;

std::ostream& CStandardStreams::Out() {
    return m_pStreams->out;
}

std::ostream& CStandardStreams::Err() {
    return m_pStreams->err;
}

int CStandardStreams::FinishOut() {
    return int(m_pStreams->output.Finish());
}

bool CStandardStreams::ReaderStopped(int error) {
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE;
}

std::string CStandardStreams::ErrorText(int error) {
    wchar_t text[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, DWORD(error), 0, text, 512, nullptr);
    std::wstring message(text, n);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    if (message.empty()) {
        return "error " + std::to_string(error);
    }
    return ToUtf8(message);
}

int TerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
    return 0;
}

int StartWindowProgram(int, char**) {
    // Found from this program's own path, never the search path nor the current directory.
    std::wstring self(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
        if (length == 0 || length < self.size()) {
            break;
        }
        self.resize(self.size() * 2);
    }
    const size_t slash = self.find_last_of(L"\\/", length);
    CStandardStreams streams;
    if (length == 0 || slash == std::wstring::npos || slash >= length) {
        streams.Err() << "telvoria: cannot find where it is installed, so it does not start its "
                         "window\n";
        return 2;
    }
    const std::wstring window = self.substr(0, slash + 1) + L"Telvoria.exe";
    std::wstring commandLine = L"\"" + window + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(window.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        streams.Err() << "telvoria: cannot start its window (" << ToUtf8(window)
                      << "): " << CStandardStreams::ErrorText(int(error)) << '\n';
        return 2;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
