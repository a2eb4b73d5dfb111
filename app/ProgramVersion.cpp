/*
 * Finds the running program's own file, reads the version resource whose size it first asks for,
 * and takes the fixed version block from its root. Any step that fails gives nothing.
 */
#include "ProgramVersion.h"

#include "platform/Resources.h"

#include <vector>

std::optional<ProgramVersion> ReadProgramVersion() {
    wchar_t path[260] = {};
    GetModuleFileNameW(nullptr, path, 260);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<BYTE> buffer(size);
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path, handle, size, buffer.data()) ||
        !VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<LPVOID*>(&pInfo), &length) ||
        pInfo == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    // Major is the high word of the most significant half, and minor is its low word. For example,
    // 0x0003000C gives {3, 12}, and a major of 300 is stored as 44.
    return ProgramVersion{static_cast<BYTE>(HIWORD(pInfo->dwFileVersionMS)),
                          static_cast<BYTE>(LOWORD(pInfo->dwFileVersionMS))};
}
