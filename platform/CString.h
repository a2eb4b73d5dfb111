#pragma once
// Wide-character string with value semantics, shaped like the class library's CString.
// Indices and counts are clamped to the string, so no operation reads outside it.
//
// One pointer wide: copies share one immutable buffer with an atomic reference count, and a
// change writes to a buffer of its own. Records full of strings copy cheaply, from any thread.

#include "WinTypes.h"

#include <atomic>
#include <compare>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const wchar_t* psz); // null gives an empty string
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(std::wstring_view text);
    CString(const std::wstring& text) : CString(std::wstring_view(text)) {}
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept : m_pData(std::exchange(other.m_pData, nullptr)) {}
    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    ~CString() { Release(); }

    int GetLength() const { return m_pData ? m_pData->length : 0; }
    bool IsEmpty() const { return m_pData == nullptr; }
    void Empty() { Release(); }

    // Reading past either end gives 0, as the terminating zero would.
    wchar_t GetAt(int nIndex) const;
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, wchar_t ch);

    operator LPCWSTR() const { return GetString(); }
    LPCWSTR GetString() const { return m_pData ? m_pData->chars() : L""; }
    std::wstring str() const { return std::wstring(view()); }
    std::wstring_view view() const {
        return m_pData ? std::wstring_view(m_pData->chars(), size_t(m_pData->length))
                       : std::wstring_view();
    }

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

    CString& operator+=(const CString& s) { return Append(s.view()); }
    CString& operator+=(LPCWSTR psz) {
        return Append(psz ? std::wstring_view(psz) : std::wstring_view());
    }
    CString& operator+=(wchar_t ch) { return Append(std::wstring_view(&ch, 1)); }

    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, LPCWSTR b) { return a += b; }
    friend CString operator+(LPCWSTR a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, wchar_t b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) {
        return a.m_pData == b.m_pData || a.view() == b.view();
    }
    friend bool operator==(const CString& a, LPCWSTR b) {
        return a.view() == (b ? std::wstring_view(b) : std::wstring_view());
    }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.view() <=> b.view();
    }

private:
    // The characters follow the header, with a terminating zero.
    struct Data {
        std::atomic<int> refs;
        int length;
        wchar_t* chars() { return reinterpret_cast<wchar_t*>(this + 1); }
        const wchar_t* chars() const { return reinterpret_cast<const wchar_t*>(this + 1); }
    };
    static Data* Allocate(std::wstring_view text);
    void Release() noexcept;
    // Makes the buffer this string's own before a change.
    wchar_t* MakeUnique();
    CString& Append(std::wstring_view text);

    Data* m_pData = nullptr; // null is the empty string
};

// A to Z only, so that search keys do not depend on the user's locale.
constexpr wchar_t ToUpperAZ(wchar_t ch) {
    return (ch >= L'a' && ch <= L'z') ? ch - 32 : ch;
}
constexpr wchar_t ToLowerAZ(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') ? ch + 32 : ch;
}

// Copies text into a caller's buffer of nSize characters, cut to fit and always terminated;
// returns the characters copied. Nothing for a null buffer or a size of 0 or less.
int CopyToBuffer(std::wstring_view text, LPWSTR pBuffer, int nSize);

// printf-style formatting into a std::wstring where %s and %c take wide arguments.
std::wstring FormatWide(LPCWSTR pszFormat, va_list args);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept {
        return std::hash<std::wstring_view>{}(s.view());
    }
};
