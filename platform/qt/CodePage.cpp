#include "platform/CodePage.h"

#include <cstring>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five unassigned ones map to the C1 control of
// the same value, as the system's own table does. Every other byte maps to itself.
constexpr wchar_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR pMultiByte, int cbMultiByte, LPWSTR pWideChar,
                        int cchWideChar) {
    if (codePage != CP_ACP && codePage != CP_THREAD_ACP && codePage != CP_1252) {
        return 0;
    }
    if (pMultiByte == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && pWideChar == nullptr)) {
        return 0;
    }
    const int count =
        cbMultiByte == -1 ? static_cast<int>(std::strlen(pMultiByte)) + 1 : cbMultiByte;
    if (cchWideChar == 0) {
        return count;
    }
    if (cchWideChar < count) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(pMultiByte[i]);
        pWideChar[i] = (byte >= 0x80 && byte < 0xA0) ? k1252High[byte - 0x80] : wchar_t(byte);
    }
    return count;
}
