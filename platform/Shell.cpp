/*
 * Builds "mailto:" addresses by percent-encoding the address and the subject as UTF-8, and hands
 * any address to the desktop's default handler through ShellExecuteW with "open". On Windows,
 * shell32.dll is loaded on the first call only.
 */
#include "Shell.h"

#include <string>

namespace {

// Every byte of the text's UTF-8 but letters, digits, "-._~" and those kept is written as %XX.
std::wstring PercentEncode(const CString& text, std::wstring_view kept = {}) {
    // The wide text is first turned into UTF-8 bytes, and only then are those bytes escaped, so a
    // character outside ASCII becomes several %XX.
    std::string utf8;
    for (int i = 0; i < text.GetLength(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // A surrogate pair (where wide characters are 16 bits) is one character.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.GetLength() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Example: U+1F600 arrives as 0xD83D 0xDE00; 0x10000 + (0x3D << 10) + 0x200 gives
            // 0x1F600, and the low half is skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes for U+0080 to U+07FF, e.g. U+00E9 gives 0xC3 0xA9, which is written as
            // "%C3%A9".
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes for code points from U+10000, which only a surrogate pair joined above
            // can reach.
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    constexpr const wchar_t* kHex = L"0123456789ABCDEF";
    std::wstring out;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                           (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~' ||
                           kept.find(static_cast<wchar_t>(b)) != std::wstring_view::npos;
        if (plain) {
            out += static_cast<wchar_t>(b);
        } else {
            out += L'%';
            // High nibble then low nibble in upper-case hex, e.g. a space (0x20) becomes "%20".
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

} // namespace

HINSTANCE OpenAddress(HWND hWnd, LPCWSTR pszAddress) {
#ifdef _WIN32
    // The shell and the libraries it brings load when an address is first opened, not with the
    // program.
    using ShellExecuteProc = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // Static, so the lookup is done once; a failure is also remembered and every later call
    // returns the error again.
    static const auto shellExecute = reinterpret_cast<ShellExecuteProc>(
        reinterpret_cast<void*>(::GetProcAddress(::LoadLibraryW(L"shell32.dll"), "ShellExecuteW")));
    if (shellExecute == nullptr) {
        // ShellExecuteW reports errors as small values cast to HINSTANCE, so the missing function
        // is reported in the same form.
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
    }
    return shellExecute(hWnd, L"open", pszAddress, nullptr, nullptr, SW_SHOWDEFAULT);
#else
    return ShellExecuteW(hWnd, L"open", pszAddress, nullptr, nullptr, SW_SHOWDEFAULT);
#endif
}

CString MakeMailtoUrl(const CString& address, const CString& subject) {
    return CString(L"mailto:" + PercentEncode(address, L"@") + L"?subject=" +
                   PercentEncode(subject));
}
