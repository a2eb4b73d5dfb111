// Reads a running program's window from outside, as a screen reader's list proxy does, for the
// tests that drive the Windows build on a display: the page the tab control shows, and the
// rows of the list that is shown, each row's text asked with LVM_GETITEMTEXTW through memory
// in the program's own process.
//   window_probe.exe TITLE
// Prints "page N", then "rows N" and one line per row (at most 20), in UTF-8. Exit status 1
// when no top-level window has that title.

#include "platform/win32/WindowsHeaders.h"

#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Found {
    HWND hTab = nullptr;
    HWND hList = nullptr;
};

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[64]{};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam) {
    auto& found = *reinterpret_cast<Found*>(lParam);
    const std::wstring name = ClassOf(hWnd);
    if (name == WC_TABCONTROLW && found.hTab == nullptr) {
        found.hTab = hWnd;
    } else if (name == WC_LISTVIEWW && found.hList == nullptr && ::IsWindowVisible(hWnd)) {
        found.hList = hWnd;
    }
    return TRUE;
}

void PrintUtf8(const std::wstring& text) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                            nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                          bytes, nullptr, nullptr);
    std::printf("%s\n", out.c_str());
}

// Row nItem's text, asked in the list's own process.
std::wstring RowText(HWND hList, HANDLE hProcess, int nItem) {
    constexpr int kChars = 512;
    const size_t size = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<BYTE*>(
        ::VirtualAllocEx(hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (remote == nullptr) {
        return {};
    }
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
    item.cchTextMax = kChars;
    std::vector<wchar_t> text(kChars + 1, L'\0');
    if (::WriteProcessMemory(hProcess, remote, &item, sizeof item, nullptr)) {
        ::SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(remote));
        ::ReadProcessMemory(hProcess, remote + sizeof(LVITEMW), text.data(),
                            kChars * sizeof(wchar_t), nullptr);
    }
    ::VirtualFreeEx(hProcess, remote, 0, MEM_RELEASE);
    return text.data();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe TITLE\n");
        return 2;
    }
    const HWND hWnd = ::FindWindowW(nullptr, argv[1]);
    if (hWnd == nullptr) {
        std::fprintf(stderr, "no window of that title\n");
        return 1;
    }
    Found found;
    ::EnumChildWindows(hWnd, &Visit, reinterpret_cast<LPARAM>(&found));
    std::printf("page %d\n", found.hTab != nullptr
                                 ? static_cast<int>(::SendMessageW(found.hTab, TCM_GETCURSEL, 0, 0))
                                 : -1);
    if (found.hList == nullptr) {
        std::printf("rows -1\n");
        return 0;
    }
    const int rows = static_cast<int>(::SendMessageW(found.hList, LVM_GETITEMCOUNT, 0, 0));
    std::printf("rows %d\n", rows);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(found.hList, &processId);
    const HANDLE hProcess =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (hProcess == nullptr) {
        return 0;
    }
    for (int i = 0; i < rows && i < 20; ++i) {
        PrintUtf8(RowText(found.hList, hProcess, i));
    }
    ::CloseHandle(hProcess);
    return 0;
}
