#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The zero of every run of ten decimal digits in the Basic Multilingual Plane (Unicode 14),
// in order: each run holds the digits 0 to 9 in order.
constexpr std::array<char16_t, 37> kDigitZeros = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Spaces that a web page or a word processor puts between the groups of a number.
bool IsBlank(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == 0x00A0 || ch == 0x2007 || ch == 0x2009 ||
           ch == 0x200A || ch == 0x202F || ch == 0x3000;
}

// Direction marks and other characters that show nothing: copied text carries them between
// the groups.
bool IsInvisible(wchar_t ch) {
    return ch == 0x200B || ch == 0x200C || ch == 0x200D || ch == 0x200E || ch == 0x200F ||
           (ch >= 0x202A && ch <= 0x202E) || ch == 0x2060 || (ch >= 0x2066 && ch <= 0x2069) ||
           ch == 0x061C || ch == 0xFEFF;
}

// What a character stands for in a number: a digit, '+', a separator as ' ', '-', '.', '/',
// '(' or ')', or itself.
wchar_t Plain(wchar_t ch) {
    if (const int digit = DecimalDigitValue(ch); digit >= 0) {
        return wchar_t(L'0' + digit);
    }
    if (IsBlank(ch)) {
        return L' ';
    }
    switch (ch) {
    case 0xFF0B: // full-width plus
        return L'+';
    case 0x2010: // hyphen, non-breaking hyphen, figure dash, en and em dash, minus
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
    case 0xFF0D:
        return L'-';
    case 0xFF0E:
        return L'.';
    case 0xFF0F:
        return L'/';
    case 0xFF08:
        return L'(';
    case 0xFF09:
        return L')';
    default:
        return ch;
    }
}

bool IsSeparator(wchar_t ch) {
    return ch == L' ' || ch == L'-' || ch == L'.' || ch == L'/' || ch == L'(' || ch == L')';
}

bool IsAsciiDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - std::ptrdiff_t(end.size()),
                      [](wchar_t e, wchar_t t) { return ToLowerAZ(t) == e; });
}

void TrimBlanks(std::wstring_view& text) {
    while (!text.empty() && text.front() == L' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == L' ') {
        text.remove_suffix(1);
    }
}

// Takes an extension off the end of text: a marker ("ext", "extension", "x", "#"), maybe a
// ".", ":" or "=", and digits. The marker follows a digit, a blank, a bracket, "," or ";".
std::optional<std::wstring> TakeExtension(std::wstring_view& text) {
    std::wstring_view rest = text;
    size_t digits = 0;
    while (digits < rest.size() && IsAsciiDigit(rest[rest.size() - 1 - digits])) {
        ++digits;
    }
    if (digits == 0 || digits == rest.size()) {
        return std::nullopt;
    }
    const std::wstring extension(rest.substr(rest.size() - digits));
    rest.remove_suffix(digits);
    TrimBlanks(rest);
    if (!rest.empty() && (rest.back() == L':' || rest.back() == L'=')) {
        rest.remove_suffix(1);
    }
    if (!rest.empty() && rest.back() == L'.') {
        rest.remove_suffix(1);
    }
    size_t marker = 0;
    for (const std::wstring_view word : {L"extension", L"ext", L"x", L"#"}) {
        if (EndsWithNoCase(rest, word)) {
            marker = word.size();
            break;
        }
    }
    if (marker == 0 || marker == rest.size()) {
        return std::nullopt;
    }
    rest.remove_suffix(marker);
    const wchar_t before = rest.back();
    if (!IsAsciiDigit(before) && before != L' ' && before != L',' && before != L';' &&
        before != L')') {
        return std::nullopt;
    }
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L',' || rest.back() == L';')) {
        rest.remove_suffix(1);
    }
    text = rest;
    return extension;
}

} // namespace

int DecimalDigitValue(wchar_t ch) {
    // Outside the plane (a wide character has 32 bits here, 16 on Windows) nothing is a digit.
    const auto code = static_cast<std::uint32_t>(ch);
    if (code > 0xFFFF) {
        return -1;
    }
    const auto after = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), char16_t(code),
                                        [](char16_t c, char16_t zero) { return c < zero; });
    if (after == kDigitZeros.begin()) {
        return -1;
    }
    const int value = int(code) - int(*(after - 1));
    return value < 10 ? value : -1;
}

PhoneNumberText ReadPhoneNumberText(const CString& text) {
    std::wstring plain;
    plain.reserve(size_t(text.GetLength()));
    for (const wchar_t ch : text.view()) {
        if (!IsInvisible(ch)) {
            plain += Plain(ch);
        }
    }
    std::wstring_view rest = plain;
    // Line ends and other white space at the ends count as blanks there.
    while (!rest.empty() &&
           (rest.front() == L' ' || (rest.front() >= L'\t' && rest.front() <= L'\r'))) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() &&
           (rest.back() == L' ' || (rest.back() >= L'\t' && rest.back() <= L'\r'))) {
        rest.remove_suffix(1);
    }
    PhoneNumberText number;
    if (rest.empty()) {
        return number;
    }
    if (rest.size() >= 4 && std::equal(rest.begin(), rest.begin() + 4, L"tel:",
                                       [](wchar_t t, wchar_t e) { return ToLowerAZ(t) == e; })) {
        rest.remove_prefix(4);
        TrimBlanks(rest);
    }
    if (std::optional<std::wstring> extension = TakeExtension(rest)) {
        number.extension = std::move(*extension);
    }
    number.plus = !rest.empty() && rest.front() == L'+';
    if (number.plus) {
        rest.remove_prefix(1);
    }
    // Where a "(0)" lay, as a count of the digits before it; its 0 is not among the digits.
    std::optional<size_t> trunkZeroAt;
    for (size_t i = 0; i < rest.size(); ++i) {
        const wchar_t ch = rest[i];
        if (IsAsciiDigit(ch)) {
            number.digits += ch;
            continue;
        }
        if (!IsSeparator(ch)) {
            number.reading = PhoneNumberText::Reading::NotANumber;
            return number;
        }
        if (ch == L'(' && !trunkZeroAt) {
            size_t j = i + 1;
            while (j < rest.size() && rest[j] == L' ') {
                ++j;
            }
            const bool zero = j < rest.size() && rest[j] == L'0';
            for (j += zero ? 1 : 0; j < rest.size() && rest[j] == L' '; ++j) {
            }
            if (zero && j < rest.size() && rest[j] == L')') {
                trunkZeroAt = number.digits.size();
                i = j;
            }
        }
    }
    // Only right after a country code, which has 1 to 3 digits after "+" or "00"; anywhere else
    // the 0 counts.
    if (trunkZeroAt) {
        const size_t prefix = number.plus ? 0 : (number.digits.starts_with(L"00") ? 2 : SIZE_MAX);
        const bool afterCountryCode =
            prefix != SIZE_MAX && *trunkZeroAt > prefix && *trunkZeroAt - prefix <= 3;
        if (!afterCountryCode) {
            number.digits.insert(*trunkZeroAt, 1, L'0');
        }
    }
    number.reading = number.digits.empty() ? PhoneNumberText::Reading::NoDigits
                                           : PhoneNumberText::Reading::Digits;
    return number;
}
