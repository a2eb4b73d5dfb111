#pragma once
// Cutting a table into lines and a line into fields.

#include "platform/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Calls onLine(std::wstring_view) with each line of text, converted from the ANSI code page and
// without its line end. A CR belongs to the line end only right before the line feed, and text
// after the last line feed is a line too, so LF-only and unterminated tables read whole.
template <typename OnLine> void ForEachLine(std::string_view text, OnLine&& onLine) {
    std::wstring wide; // one buffer for every line of the table
    size_t pos = 0;
    while (pos < text.size()) {
        const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const size_t end =
            lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        size_t lineEnd = end;
        if (lf != nullptr && lineEnd > pos && text[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        const int length = static_cast<int>(lineEnd - pos);
        wide.resize(static_cast<size_t>(length));
        if (length > 0 && MultiByteToWideChar(CP_THREAD_ACP, 0, text.data() + pos, length,
                                              wide.data(), length) != length) {
            wide.clear(); // a line that does not convert reads as empty
        }
        onLine(std::wstring_view(wide));
        pos = end + 1;
    }
}

// Hands out the fields of a line one after another; nothing is trimmed.
class FieldCutter {
public:
    explicit FieldCutter(std::wstring_view line) : m_rest(line) {}

    // The text up to the next comma, which is consumed; the rest of the line when there is
    // none, after which only empty fields follow.
    std::wstring_view Next() {
        const size_t comma = m_rest.find(L',');
        std::wstring_view field = m_rest.substr(0, comma);
        m_hadComma = comma != std::wstring_view::npos;
        m_rest = m_hadComma ? m_rest.substr(comma + 1) : std::wstring_view();
        return field;
    }
    // Whether the last field handed out ended at a comma.
    bool EndedAtComma() const { return m_hadComma; }
    // Everything after the last comma consumed, to the end of the line.
    std::wstring_view Rest() const { return m_rest; }

private:
    std::wstring_view m_rest;
    bool m_hadComma = false;
};

// A field of four digits as a year, else 0 (not known).
inline std::uint16_t ReadYear(std::wstring_view field) {
    if (field.size() != 4 || !std::all_of(field.begin(), field.end(),
                                          [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; })) {
        return 0;
    }
    std::uint16_t year = 0;
    for (const wchar_t ch : field) {
        year = static_cast<std::uint16_t>(year * 10 + (ch - L'0'));
    }
    return year;
}
