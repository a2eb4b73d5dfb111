// Resources on Linux: the table of res/ResourceTable.cpp, searched as Windows searches a module.

#include "platform/Resources.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <unistd.h>

namespace {

// An integer key (IS_INTRESOURCE) matches only an entry stored by number, with a null name and the
// same id; a string key matches only a named entry. For example, MAKEINTRESOURCEW(1) matches an
// entry whose pszName is null and whose nId is 1.
bool SameKey(LPCWSTR pszWanted, LPCWSTR pszName, UINT_PTR nId) {
    if (IS_INTRESOURCE(pszWanted)) {
        return pszName == nullptr && reinterpret_cast<UINT_PTR>(pszWanted) == nId;
    }
    if (pszName == nullptr) {
        return false;
    }
    // Resource names compare without regard to case, as on the original platform.
    CString a(pszWanted), b(pszName);
    return a.CompareNoCase(b) == 0;
}

// The version block is the VS_FIXEDFILEINFO followed by "Name\0Value\0" pairs and an empty name.
constexpr wchar_t kStringFilePrefix[] = L"\\StringFileInfo\\040904b0\\";

} // namespace

// Only the null name, meaning the program itself, is answered; any module name gives null.
HMODULE GetModuleHandleW(LPCWSTR pszModuleName) {
    return pszModuleName == nullptr ? ProgramResourceModule() : nullptr;
}

// A null module stands for the program's resource module. The search is linear in table order, so
// when entries repeat, the first match wins.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType) {
    if (hModule == nullptr) {
        hModule = ProgramResourceModule();
    }
    if (pszName == nullptr || pszType == nullptr) {
        return nullptr;
    }
    const auto& resources = hModule->resources;
    const auto it = std::find_if(resources.begin(), resources.end(), [&](const HRSRC__& r) {
        return SameKey(pszType, r.pszType, r.nTypeId) && SameKey(pszName, r.pszName, r.nId);
    });
    // The handle points into the module's own table, so it stays valid as long as that table does.
    return it == resources.end() ? nullptr : const_cast<HRSRC>(&*it);
}

// Nothing is loaded or copied: the data pointer serves as the HGLOBAL, and LockResource hands the
// same pointer back.
HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    return hResInfo == nullptr ? nullptr : static_cast<HGLOBAL>(hResInfo->pData);
}

LPVOID LockResource(HGLOBAL hResData) {
    return const_cast<LPVOID>(hResData);
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    return hResInfo == nullptr ? 0 : hResInfo->cbSize;
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR pszFileName, DWORD nSize) {
    // Without room for a terminator, nothing can be returned.
    if (pszFileName == nullptr || nSize == 0) {
        return 0;
    }
    std::error_code error;
    // If the link cannot be read, the error overload gives an empty path, so the caller gets an
    // empty string and 0.
    const std::wstring path = std::filesystem::read_symlink("/proc/self/exe", error).wstring();
    // At most nSize - 1 characters are copied, so the buffer is always terminated. For example,
    // nSize 10 and a 20-character path copy 9 characters, put the terminator at index 9 and return
    // 9.
    const size_t n = std::min<size_t>(path.size(), nSize - 1);
    std::wmemcpy(pszFileName, path.data(), n);
    pszFileName[n] = 0;
    return static_cast<DWORD>(n);
}

// Version information is that of the running program (its resource module): the path only has
// to name it.
DWORD GetFileVersionInfoSizeW(LPCWSTR pszFileName, DWORD* pdwHandle) {
    if (pdwHandle != nullptr) {
        *pdwHandle = 0;
    }
    if (pszFileName == nullptr) {
        return 0;
    }
    const HMODULE hModule = AfxGetResourceHandle();
    // When there is no version resource 1, FindResourceW gives null and SizeofResource turns that
    // into 0.
    return SizeofResource(hModule, FindResourceW(hModule, MAKEINTRESOURCEW(1), RT_VERSION));
}

BOOL GetFileVersionInfoW(LPCWSTR pszFileName, DWORD, DWORD dwLen, LPVOID pData) {
    const HMODULE hModule = AfxGetResourceHandle();
    HRSRC hVersion = FindResourceW(hModule, MAKEINTRESOURCEW(1), RT_VERSION);
    const DWORD size = SizeofResource(hModule, hVersion);
    // The buffer must hold the whole block; the file name is only checked for null.
    if (pszFileName == nullptr || pData == nullptr || hVersion == nullptr || dwLen < size) {
        return FALSE;
    }
    std::memcpy(pData, LockResource(LoadResource(hModule, hVersion)), size);
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR pszSubBlock, LPVOID* ppBuffer, UINT* puLen) {
    if (pBlock == nullptr || pszSubBlock == nullptr || ppBuffer == nullptr || puLen == nullptr) {
        return FALSE;
    }
    auto* pFixed = static_cast<const VS_FIXEDFILEINFO*>(pBlock);
    // "\\" answers the fixed information in place, without a copy.
    if (std::wcscmp(pszSubBlock, L"\\") == 0) {
        *ppBuffer = const_cast<VS_FIXEDFILEINFO*>(pFixed);
        *puLen = sizeof(VS_FIXEDFILEINFO);
        return TRUE;
    }
    const size_t prefixLength = std::wcslen(kStringFilePrefix);
    // Only string values under this one language and code page are found; the rest of the
    // sub-block is the value's name, compared with case.
    if (std::wcsncmp(pszSubBlock, kStringFilePrefix, prefixLength) != 0) {
        return FALSE;
    }
    const wchar_t* pszWanted = pszSubBlock + prefixLength;
    // The pairs begin right after the fixed information. Each step skips a name and its value,
    // both with their terminators, until the empty name ends the list.
    auto* p = reinterpret_cast<const wchar_t*>(pFixed + 1);
    while (*p != 0) {
        const wchar_t* pszValue = p + std::wcslen(p) + 1;
        if (std::wcscmp(p, pszWanted) == 0) {
            *ppBuffer = const_cast<wchar_t*>(pszValue);
            *puLen = static_cast<UINT>(std::wcslen(pszValue) + 1);
            return TRUE;
        }
        p = pszValue + std::wcslen(pszValue) + 1;
    }
    return FALSE;
}
