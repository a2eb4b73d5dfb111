#pragma once
// The program's resources with one removed or replaced, as the class library's resource module
// while the object lives: the way a table goes missing or is damaged. On Linux a copy of the
// resource table; on Windows a copy of the test program whose resources are written anew
// (UpdateResourceW), loaded as a module of resources.

#include "platform/Resources.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class ProgramWithoutResource {
public:
    // Removes the resource of that type ("DATA") and number, or gives it other bytes.
    ProgramWithoutResource(LPCWSTR pszType, int id,
                           std::optional<std::string> replacement = std::nullopt) {
#ifdef _WIN32
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"telvoria-without-" + std::to_wstring(id) + L"-" +
                 std::to_wstring(GetCurrentProcessId()) + L".exe";
        if (length == 0 || length >= MAX_PATH || !CopyFileW(self, m_path.c_str(), FALSE)) {
            return;
        }
        // Every resource of the program written anew but that one. (Wine ignores a deletion by
        // UpdateResourceW, so the copy starts with none.)
        const HMODULE hProgram = GetModuleHandleW(nullptr);
        std::vector<Resource> resources;
        EnumResourceTypesW(hProgram, &OnType, reinterpret_cast<LONG_PTR>(&resources));
        HANDLE hUpdate = BeginUpdateResourceW(m_path.c_str(), TRUE);
        if (hUpdate == nullptr) {
            return;
        }
        BOOL written = TRUE;
        for (Resource& r : resources) {
            const bool changed = r.type == Key(pszType) && r.name == Key(MAKEINTRESOURCEW(id));
            if (changed && replacement) {
                r.bytes.assign(replacement->begin(), replacement->end());
            }
            if (!changed || replacement) {
                written =
                    written && UpdateResourceW(hUpdate, Name(r.type), Name(r.name), r.language,
                                               r.bytes.data(), DWORD(r.bytes.size()));
            }
        }
        if (!EndUpdateResourceW(hUpdate, !written) || !written) {
            return;
        }
        m_hModule = LoadLibraryExW(m_path.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
#else
        const HMODULE program = ProgramResourceModule();
        m_replacement = replacement.value_or(std::string());
        for (HRSRC__ r : program->resources) {
            const bool changed = r.pszType != nullptr &&
                                 CString(r.pszType).CompareNoCase(pszType) == 0 &&
                                 r.nId == UINT_PTR(id);
            if (changed && replacement) {
                r.pData = reinterpret_cast<const unsigned char*>(m_replacement.data());
                r.cbSize = DWORD(m_replacement.size());
            }
            if (!changed || replacement) {
                m_resources.push_back(r);
            }
        }
        m_module.resources = m_resources;
        m_hModule = &m_module;
#endif
        if (m_hModule != nullptr) {
            AfxSetResourceHandle(m_hModule);
        }
    }

    ~ProgramWithoutResource() {
        AfxSetResourceHandle(nullptr);
#ifdef _WIN32
        if (m_hModule != nullptr) {
            FreeLibrary(m_hModule);
        }
        DeleteFileW(m_path.c_str());
#endif
    }

    ProgramWithoutResource(const ProgramWithoutResource&) = delete;
    ProgramWithoutResource& operator=(const ProgramWithoutResource&) = delete;

    // The module, or nullptr when it could not be made.
    HMODULE Module() const {
        return m_hModule;
    }

private:
#ifdef _WIN32
    // A type or name: a number, or a string kept as "#" never begins one.
    using ResourceKey = std::wstring;
    struct Resource {
        ResourceKey type;
        ResourceKey name;
        WORD language;
        std::vector<BYTE> bytes;
    };
    static ResourceKey Key(LPCWSTR p) {
        return IS_INTRESOURCE(p) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(p))
                                 : std::wstring(p);
    }
    static LPCWSTR Name(const ResourceKey& key) {
        return key[0] == L'#' ? MAKEINTRESOURCEW(std::stoul(key.substr(1))) : key.c_str();
    }
    static BOOL CALLBACK OnType(HMODULE hModule, LPWSTR pszType, LONG_PTR list) {
        return EnumResourceNamesW(hModule, pszType, &OnName, list) || TRUE;
    }
    static BOOL CALLBACK OnName(HMODULE hModule, LPCWSTR pszType, LPWSTR pszName, LONG_PTR list) {
        return EnumResourceLanguagesW(hModule, pszType, pszName, &OnLanguage, list) || TRUE;
    }
    static BOOL CALLBACK OnLanguage(HMODULE hModule, LPCWSTR pszType, LPCWSTR pszName,
                                    WORD language, LONG_PTR list) {
        HRSRC hResource = FindResourceExW(hModule, pszType, pszName, language);
        const auto* pBytes =
            static_cast<const BYTE*>(LockResource(LoadResource(hModule, hResource)));
        const DWORD size = SizeofResource(hModule, hResource);
        reinterpret_cast<std::vector<Resource>*>(list)->push_back(
            {Key(pszType), Key(pszName), language, std::vector<BYTE>(pBytes, pBytes + size)});
        return TRUE;
    }
#endif

    HMODULE m_hModule = nullptr;
#ifdef _WIN32
    std::wstring m_path;
#else
    std::string m_replacement;
    std::vector<HRSRC__> m_resources;
    HINSTANCE__ m_module{};
#endif
};
