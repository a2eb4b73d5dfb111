// The executable's resource table: the code tables, the icon and the version block.

#include "platform/Resources.h"

#include <array>
#include <cstddef>

// Declares, for each embedded file, an extern byte array and an extern size with the same name
// plus _size, so the table below can point at bytes the linker supplies; the macro is undefined
// right after these uses.
#define TELVORIA_EMBEDDED(symbol)                                                                  \
    extern const unsigned char symbol[];                                                           \
    extern const std::size_t symbol##_size
TELVORIA_EMBEDDED(res_states_csv);
TELVORIA_EMBEDDED(res_std_places_csv);
TELVORIA_EMBEDDED(res_vehicle_codes_csv);
TELVORIA_EMBEDDED(res_countries_csv);
TELVORIA_EMBEDDED(res_country_zones_csv);
TELVORIA_EMBEDDED(res_vehicle_codes_added_csv);
TELVORIA_EMBEDDED(res_std_places_today_csv);
TELVORIA_EMBEDDED(res_number_areas_csv);
TELVORIA_EMBEDDED(res_countries_added_csv);
TELVORIA_EMBEDDED(res_nanp_area_codes_csv);
TELVORIA_EMBEDDED(res_number_lengths_csv);
TELVORIA_EMBEDDED(res_india_number_series_csv);
TELVORIA_EMBEDDED(res_india_special_numbers_csv);
TELVORIA_EMBEDDED(res_country_names_today_csv);
TELVORIA_EMBEDDED(res_icon_telvoria_16_png);
TELVORIA_EMBEDDED(res_icon_telvoria_20_png);
TELVORIA_EMBEDDED(res_icon_telvoria_24_png);
TELVORIA_EMBEDDED(res_icon_telvoria_32_png);
TELVORIA_EMBEDDED(res_icon_telvoria_48_png);
TELVORIA_EMBEDDED(res_icon_telvoria_64_png);
TELVORIA_EMBEDDED(res_icon_telvoria_256_png);
#undef TELVORIA_EMBEDDED

namespace {

constexpr DWORD kVersionMS = (1u << 16) | 3u; // 1.3
constexpr DWORD kVersionLS = (0u << 16) | 0u; // .0.0

// The version resource's bytes: the fixed file information, then a fixed buffer of name and value
// strings whose unused tail stays zero.
struct VersionBlock {
    VS_FIXEDFILEINFO fixed;
    wchar_t strings[256];
};

// "Name\0Value\0" pairs ended by an empty name, as VerQueryValueW reads them.
constexpr wchar_t kVersionStrings[] = L"CompanyName\0Orlo Softworks\0"
                                      L"FileDescription\0Telvoria\0"
                                      L"FileVersion\0"
                                      L"1.3.0.0\0"
                                      L"InternalName\0telvoria\0"
                                      L"OriginalFilename\0telvoria\0"
                                      L"ProductName\0Telvoria\0"
                                      L"ProductVersion\0"
                                      L"1.3.0.0\0"
                                      L"LegalCopyright\0(C) Orlo Softworks\0";

// Being constexpr, the block is computed at compile time, and kVersionBlock needs no run-time
// initialization.
constexpr VersionBlock MakeVersionBlock() {
    VersionBlock block{};
    // The values follow VS_FIXEDFILEINFO's field order, so the file version and the product
    // version both take kVersionMS and kVersionLS, and the last two, the file date, are zero.
    block.fixed = {0xFEEF04BD, 0x00010000, kVersionMS, kVersionLS, kVersionMS, kVersionLS, 0x3F,
                   0,          0x40004,    1,          0,          0,          0};
    // Strictly below 256 leaves at least one zero character after the copy, so the list's end mark
    // always lies inside the buffer.
    static_assert(sizeof(kVersionStrings) / sizeof(wchar_t) < 256);
    // Copies every element, the literal's own terminating zero included.
    for (size_t i = 0; i < sizeof(kVersionStrings) / sizeof(wchar_t); ++i) {
        block.strings[i] = kVersionStrings[i];
    }
    return block;
}

constexpr VersionBlock kVersionBlock = MakeVersionBlock();

// The icon group lists the numbers of its images; each image is a PNG.
constexpr WORD kIconGroup[] = {1, 2, 3, 4, 5, 6, 7};

// Gives kIconGroup and kVersionBlock the byte-pointer type the table's entries take.
const unsigned char* Bytes(const void* p) {
    return static_cast<const unsigned char*>(p);
}
// Narrows a byte count to the DWORD the entries hold.
DWORD Size(std::size_t n) {
    return static_cast<DWORD>(n);
}

// The type name of the code tables; entries named by it leave the numeric type 0, while numbered
// types leave the name null.
constexpr LPCWSTR kData = L"DATA";

// Each entry pairs a type with the resource's number, bytes and size. Group 128 is IDR_MAINFRAME,
// and kIconGroup's numbers 1 to 7 are the numbers of the seven type-3 image entries, so adding an
// icon size means adding both an image entry and its number in kIconGroup. Types 14, 3 and 16 are
// the Win32 icon group, icon and version types.
const std::array kResources{
    HRSRC__{kData, 0, nullptr, 130, res_states_csv, Size(res_states_csv_size)},
    HRSRC__{kData, 0, nullptr, 129, res_std_places_csv, Size(res_std_places_csv_size)},
    HRSRC__{kData, 0, nullptr, 134, res_vehicle_codes_csv, Size(res_vehicle_codes_csv_size)},
    HRSRC__{kData, 0, nullptr, 135, res_countries_csv, Size(res_countries_csv_size)},
    HRSRC__{kData, 0, nullptr, 140, res_country_zones_csv, Size(res_country_zones_csv_size)},
    // The vehicle codes issued since the table of 134.
    HRSRC__{kData, 0, nullptr, 137, res_vehicle_codes_added_csv,
            Size(res_vehicle_codes_added_csv_size)},
    // The places' names and states today, beside the STD table of 129.
    HRSRC__{kData, 0, nullptr, 142, res_std_places_today_csv, Size(res_std_places_today_csv_size)},
    // The numbering plans behind "who called?", and the countries' names today.
    HRSRC__{kData, 0, nullptr, 143, res_number_areas_csv, Size(res_number_areas_csv_size)},
    HRSRC__{kData, 0, nullptr, 144, res_countries_added_csv, Size(res_countries_added_csv_size)},
    HRSRC__{kData, 0, nullptr, 145, res_nanp_area_codes_csv, Size(res_nanp_area_codes_csv_size)},
    HRSRC__{kData, 0, nullptr, 146, res_number_lengths_csv, Size(res_number_lengths_csv_size)},
    HRSRC__{kData, 0, nullptr, 147, res_india_number_series_csv,
            Size(res_india_number_series_csv_size)},
    HRSRC__{kData, 0, nullptr, 148, res_india_special_numbers_csv,
            Size(res_india_special_numbers_csv_size)},
    HRSRC__{kData, 0, nullptr, 149, res_country_names_today_csv,
            Size(res_country_names_today_csv_size)},
    HRSRC__{nullptr, 14, nullptr, 128, Bytes(kIconGroup), Size(sizeof(kIconGroup))},
    HRSRC__{nullptr, 3, nullptr, 1, res_icon_telvoria_16_png, Size(res_icon_telvoria_16_png_size)},
    HRSRC__{nullptr, 3, nullptr, 2, res_icon_telvoria_20_png, Size(res_icon_telvoria_20_png_size)},
    HRSRC__{nullptr, 3, nullptr, 3, res_icon_telvoria_24_png, Size(res_icon_telvoria_24_png_size)},
    HRSRC__{nullptr, 3, nullptr, 4, res_icon_telvoria_32_png, Size(res_icon_telvoria_32_png_size)},
    HRSRC__{nullptr, 3, nullptr, 5, res_icon_telvoria_48_png, Size(res_icon_telvoria_48_png_size)},
    HRSRC__{nullptr, 3, nullptr, 6, res_icon_telvoria_64_png, Size(res_icon_telvoria_64_png_size)},
    HRSRC__{nullptr, 3, nullptr, 7, res_icon_telvoria_256_png,
            Size(res_icon_telvoria_256_png_size)},
    HRSRC__{nullptr, 16, nullptr, 1, Bytes(&kVersionBlock), Size(sizeof(kVersionBlock))},
};

// A module object built over the whole table; ProgramResourceModule hands out its address.
const HINSTANCE__ kProgramModule{kResources};

} // namespace

// The const_cast only fits the constant module to HMODULE's non-const pointer type; the table
// itself is never written.
HMODULE ProgramResourceModule() {
    return const_cast<HMODULE>(&kProgramModule);
}
