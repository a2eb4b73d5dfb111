/*
 * Converts between wide strings and UTF-8 through Windows' converters, each writing into a
 * worst-case buffer that is then cut to the length written.
 */
#include "platform/Utf8.h"

#include "platform/WinTypes.h"

#include <climits>

std::string ToUtf8(std::wstring_view text) {
    // Each wide unit needs at most three bytes, so this cap keeps the three-times buffer's size
    // within an int.
    if (text.empty() || text.size() > INT_MAX / 3) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    std::string out(text.size() * 3, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), length);
    // A failed conversion gives an empty string.
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}
