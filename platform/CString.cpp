#include "CString.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

size_t Clamp(int n, size_t size) {
    return n < 0 ? 0 : std::min(static_cast<size_t>(n), size);
}

bool IsSpace(wchar_t ch) {
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

// The library's wide printf reads %s and %c as narrow; the program's formats mean wide.
std::wstring WidenConversions(LPCWSTR pszFormat) {
    std::wstring out;
    for (const wchar_t* p = pszFormat; *p != 0; ++p) {
        out += *p;
        if (*p != L'%') {
            continue;
        }
        if (p[1] == L'%') {
            out += *++p;
            continue;
        }
        // Copy flags, width, precision and length, then widen s and c when no length is given.
        bool hasLength = false;
        while (p[1] != 0 && std::wcschr(L"-+ #0123456789.*hlLqjzt", p[1]) != nullptr) {
            hasLength = hasLength || std::wcschr(L"hlLqjzt", p[1]) != nullptr;
            out += *++p;
        }
        if ((p[1] == L's' || p[1] == L'c') && !hasLength) {
            out += L'l';
        }
    }
    return out;
}

} // namespace

std::wstring FormatWide(LPCWSTR pszFormat, va_list args) {
    if (pszFormat == nullptr) {
        return {};
    }
    const std::wstring format = WidenConversions(pszFormat);
    std::vector<wchar_t> buffer(256);
    // vswprintf reports too small a buffer and a bad conversion alike, so the growth is bounded.
    for (int attempt = 0; attempt < 16; ++attempt) {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), copy);
        va_end(copy);
        if (n >= 0) {
            return std::wstring(buffer.data(), static_cast<size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

CString::CString(const wchar_t* psz) : m_str(psz ? psz : L"") {}

CString::CString(const wchar_t* pch, int nLength) {
    if (pch != nullptr && nLength > 0) {
        m_str.assign(pch, static_cast<size_t>(nLength));
    }
}

CString::CString(wchar_t ch, int nRepeat) : m_str(Clamp(nRepeat, SIZE_MAX), ch) {}

wchar_t CString::GetAt(int nIndex) const {
    return (nIndex >= 0 && nIndex < GetLength()) ? m_str[static_cast<size_t>(nIndex)] : L'\0';
}

void CString::SetAt(int nIndex, wchar_t ch) {
    if (nIndex >= 0 && nIndex < GetLength()) {
        m_str[static_cast<size_t>(nIndex)] = ch;
    }
}

CString CString::Left(int nCount) const {
    return CString(m_str.substr(0, Clamp(nCount, m_str.size())));
}

CString CString::Mid(int iFirst) const {
    return CString(m_str.substr(Clamp(iFirst, m_str.size())));
}

CString CString::Mid(int iFirst, int nCount) const {
    const size_t first = Clamp(iFirst, m_str.size());
    return CString(m_str.substr(first, Clamp(nCount, m_str.size() - first)));
}

CString CString::Right(int nCount) const {
    const size_t n = Clamp(nCount, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

int CString::Find(wchar_t ch, int iStart) const {
    if (iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
    if (pszCharSet == nullptr) {
        return -1;
    }
    const size_t pos = m_str.find_first_of(pszCharSet);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    const size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), IsSpace));
    return *this;
}

CString& CString::TrimRight() {
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), IsSpace).base(), m_str.end());
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToUpperAZ);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToLowerAZ);
    return *this;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
    if (pszOld == nullptr || *pszOld == 0) {
        return 0;
    }
    const std::wstring_view oldText(pszOld);
    const std::wstring_view newText(pszNew ? pszNew : L"");
    int count = 0;
    for (size_t pos = m_str.find(oldText); pos != std::wstring::npos;
         pos = m_str.find(oldText, pos + newText.size())) {
        m_str.replace(pos, oldText.size(), newText);
        ++count;
    }
    return count;
}

void CString::Format(LPCWSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCWSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    m_str += FormatWide(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR pszFormat, va_list args) {
    m_str = FormatWide(pszFormat, args);
}

int CString::Compare(LPCWSTR psz) const {
    return m_str.compare(psz ? psz : L"");
}

int CString::CompareNoCase(LPCWSTR psz) const {
    CString a(*this), b(psz);
    return a.MakeLower().Compare(b.MakeLower());
}

CString& CString::operator+=(LPCWSTR psz) {
    if (psz != nullptr) {
        m_str += psz;
    }
    return *this;
}
