#pragma once
// Wide-character string with value semantics, shaped like the class library's CString.
// Indices and counts are clamped to the string, so no operation reads outside it.

#include "WinTypes.h"

#include <compare>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* psz); // null gives an empty string
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(std::wstring_view text) : m_str(text) {}
    CString(std::wstring text) : m_str(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // Reading past either end gives 0, as the terminating zero would.
    wchar_t GetAt(int nIndex) const;
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, wchar_t ch);

    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::wstring_view view() const { return m_str; }

    CString Left(int nCount) const;
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Right(int nCount) const;

    // -1 when not found.
    int Find(wchar_t ch, int iStart = 0) const;
    int Find(LPCWSTR pszSub, int iStart = 0) const;
    int FindOneOf(LPCWSTR pszCharSet) const;
    int ReverseFind(wchar_t ch) const;

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    // Case changes touch the letters A to Z only, whatever the locale.
    CString& MakeUpper();
    CString& MakeLower();
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);

    // printf-style formatting where %s and %c take wide arguments.
    void Format(LPCWSTR pszFormat, ...);
    void AppendFormat(LPCWSTR pszFormat, ...);
    void FormatV(LPCWSTR pszFormat, va_list args);

    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;

    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch) {
        m_str += ch;
        return *this;
    }

    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, LPCWSTR b) { return a += b; }
    friend CString operator+(LPCWSTR a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, wchar_t b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.m_str == (b ? b : L""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_str <=> b.m_str;
    }

private:
    std::wstring m_str;
};

// A to Z only, so that search keys do not depend on the user's locale.
constexpr wchar_t ToUpperAZ(wchar_t ch) {
    return (ch >= L'a' && ch <= L'z') ? ch - 32 : ch;
}
constexpr wchar_t ToLowerAZ(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') ? ch + 32 : ch;
}

// printf-style formatting into a std::wstring where %s and %c take wide arguments.
std::wstring FormatWide(LPCWSTR pszFormat, va_list args);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept {
        return std::hash<std::wstring>{}(s.str());
    }
};
