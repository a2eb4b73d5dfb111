/*
 * Implements the shared-buffer string. Allocate builds one block holding a header, the characters
 * and a terminating zero, with a count of 1; copies add a reference and Release drops one, freeing
 * the block at zero. A change either builds a new CString and assigns it, or first calls
 * MakeUnique so a shared buffer is copied before any write. Empty text is always a null pointer.
 * Formatting passes through FormatWide, which rewrites bare %s and %c to their wide forms.
 */
#include "CString.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <new>
#include <vector>

namespace {

// Negative counts become 0 and larger ones the size: on "abc", Mid(-3, 2) starts at 0 and gives
// "ab".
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
        // "%%" is copied whole so its second percent sign is not read as the start of a
        // conversion.
        if (p[1] == L'%') {
            out += *++p;
            continue;
        }
        // Copy flags, width, precision and length, then widen s and c when no length is given.
        bool hasLength = false;
        // For "%-5s" the loop copies "-5", then 'l' is added, giving "%-5ls"; "%hs" and "%ls" keep
        // their length letter and are left alone.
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
    // The last of 16 tries uses 256 doubled 15 times, 8,388,608 characters; a conversion that
    // always fails ends in an empty result.
    std::vector<wchar_t> buffer(256);
    // vswprintf reports too small a buffer and a bad conversion alike, so the growth is bounded.
    for (int attempt = 0; attempt < 16; ++attempt) {
        va_list copy;
        // Each try consumes the argument list, so every call works on a fresh copy.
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

CString::Data* CString::Allocate(std::wstring_view text) {
    if (text.empty()) {
        return nullptr;
    }
    // Keeps the length within int, the type of Data::length and of every index.
    if (text.size() > size_t(std::numeric_limits<int>::max() - 1)) {
        throw std::bad_alloc();
    }
    // One allocation holds the header and the characters; Release gives it back.
    void* memory = ::operator new(sizeof(Data) + (text.size() + 1) * sizeof(wchar_t));
    Data* pData = ::new (memory) Data{{1}, static_cast<int>(text.size())};
    std::wmemcpy(pData->chars(), text.data(), text.size());
    pData->chars()[text.size()] = 0;
    return pData;
}

void CString::Release() noexcept {
    Data* pData = std::exchange(m_pData, nullptr);
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (pData != nullptr && pData->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        pData->~Data();
        ::operator delete(pData);
    }
}

wchar_t* CString::MakeUnique() {
    // A count of 1 means this string owns the buffer and may write in place; otherwise it takes a
    // copy and drops its share.
    if (m_pData != nullptr && m_pData->refs.load(std::memory_order_acquire) != 1) {
        Data* pCopy = Allocate(view());
        Release();
        m_pData = pCopy;
    }
    return m_pData != nullptr ? m_pData->chars() : nullptr;
}

// Builds the joined text and assigns a new string, so a shared buffer is never written.
CString& CString::Append(std::wstring_view text) {
    if (!text.empty()) {
        std::wstring joined;
        joined.reserve(view().size() + text.size());
        joined.append(view()).append(text);
        *this = CString(std::wstring_view(joined));
    }
    return *this;
}

CString::CString(const wchar_t* psz) : m_pData(psz ? Allocate(psz) : nullptr) {}

CString::CString(const wchar_t* pch, int nLength)
    : m_pData(pch != nullptr && nLength > 0 ? Allocate(std::wstring_view(pch, size_t(nLength)))
                                            : nullptr) {}

// A count of 0 or less gives no characters, and Allocate turns that into the null empty string.
CString::CString(wchar_t ch, int nRepeat)
    : m_pData(Allocate(std::wstring(Clamp(nRepeat, SIZE_MAX), ch))) {}

CString::CString(std::wstring_view text) : m_pData(Allocate(text)) {}

CString::CString(const CString& other) noexcept : m_pData(other.m_pData) {
    if (m_pData != nullptr) {
        m_pData->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

CString& CString::operator=(const CString& other) noexcept {
    // Same buffer, including self-assignment, needs nothing; otherwise the swap leaves the old
    // buffer in copy, whose destructor releases it.
    if (other.m_pData != m_pData) {
        CString copy(other);
        std::swap(m_pData, copy.m_pData);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_pData = std::exchange(other.m_pData, nullptr);
    }
    return *this;
}

wchar_t CString::GetAt(int nIndex) const {
    // An empty string has length 0, so the null buffer is never read.
    return (nIndex >= 0 && nIndex < GetLength()) ? m_pData->chars()[nIndex] : L'\0';
}

void CString::SetAt(int nIndex, wchar_t ch) {
    if (nIndex >= 0 && nIndex < GetLength()) {
        MakeUnique()[nIndex] = ch;
    }
}

CString CString::Left(int nCount) const {
    return CString(view().substr(0, Clamp(nCount, view().size())));
}

CString CString::Mid(int iFirst) const {
    return CString(view().substr(Clamp(iFirst, view().size())));
}

CString CString::Mid(int iFirst, int nCount) const {
    const size_t first = Clamp(iFirst, view().size());
    // The count is clamped to what follows first: Mid(1, 10) on "abc" gives "bc", Mid(5, 1) gives
    // "".
    return CString(view().substr(first, Clamp(nCount, view().size() - first)));
}

CString CString::Right(int nCount) const {
    const size_t n = Clamp(nCount, view().size());
    // Right(5) on "abc" clamps n to 3 and returns the whole string.
    return CString(view().substr(view().size() - n));
}

int CString::Find(wchar_t ch, int iStart) const {
    // A start equal to the length is allowed and searches an empty tail.
    if (iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const size_t pos = view().find(ch, static_cast<size_t>(iStart));
    return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const size_t pos = view().find(pszSub, static_cast<size_t>(iStart));
    return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
    if (pszCharSet == nullptr) {
        return -1;
    }
    const size_t pos = view().find_first_of(pszCharSet);
    return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    const size_t pos = view().rfind(ch);
    return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos);
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    const std::wstring_view text = view();
    // The new string is built from a view of the current buffer before assignment releases it. All
    // spaces give an empty view, and so the null empty string.
    const auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
    if (first != text.begin()) {
        *this = CString(text.substr(size_t(first - text.begin())));
    }
    return *this;
}

CString& CString::TrimRight() {
    const std::wstring_view text = view();
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace);
    if (last != text.rbegin()) {
        *this = CString(text.substr(0, text.size() - size_t(last - text.rbegin())));
    }
    return *this;
}

CString& CString::MakeUpper() {
    const std::wstring_view text = view();
    // The buffer is made unique only when some letter would change, so a shared buffer is not
    // copied for nothing.
    if (std::any_of(text.begin(), text.end(), [](wchar_t ch) { return ToUpperAZ(ch) != ch; })) {
        wchar_t* p = MakeUnique();
        std::transform(p, p + GetLength(), p, ToUpperAZ);
    }
    return *this;
}

CString& CString::MakeLower() {
    const std::wstring_view text = view();
    if (std::any_of(text.begin(), text.end(), [](wchar_t ch) { return ToLowerAZ(ch) != ch; })) {
        wchar_t* p = MakeUnique();
        std::transform(p, p + GetLength(), p, ToLowerAZ);
    }
    return *this;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
    if (pszOld == nullptr || *pszOld == 0) {
        return 0;
    }
    const std::wstring_view oldText(pszOld);
    const std::wstring_view newText(pszNew ? pszNew : L"");
    std::wstring text(view());
    int count = 0;
    for (size_t pos = text.find(oldText); pos != std::wstring::npos;
         pos = text.find(oldText, pos + newText.size())) {
        text.replace(pos, oldText.size(), newText);
        ++count;
    }
    if (count > 0) {
        *this = CString(std::wstring_view(text));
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
    // A failed format gives an empty text, which Append ignores.
    Append(FormatWide(pszFormat, args));
    va_end(args);
}

// A failed format leaves this string empty.
void CString::FormatV(LPCWSTR pszFormat, va_list args) {
    *this = CString(std::wstring_view(FormatWide(pszFormat, args)));
}

int CString::Compare(LPCWSTR psz) const {
    // A null pointer compares as the empty string.
    return view().compare(psz ? std::wstring_view(psz) : std::wstring_view());
}

int CString::CompareNoCase(LPCWSTR psz) const {
    // Both sides are lowered on copies, A to Z only, so accented letters of different case still
    // differ.
    CString a(*this), b(psz);
    return a.MakeLower().Compare(b.MakeLower());
}

int CopyToBuffer(std::wstring_view text, LPWSTR pBuffer, int nSize) {
    if (pBuffer == nullptr || nSize <= 0) {
        return 0;
    }
    // One place is kept for the terminating zero: with nSize 1 no characters are copied, only the
    // zero.
    const int count = static_cast<int>(std::min(text.size(), static_cast<size_t>(nSize - 1)));
    std::copy_n(text.data(), count, pBuffer);
    pBuffer[count] = 0;
    return count;
}
