#pragma once
// The numbering plans behind "who called?": the area and clock zone of dialled prefixes, the
// calling regions the countries table lacks, every area code of the North American members,
// the lengths of national numbers, and India's mobile and landline series and special numbers.
// Each table has a store of its own beside g_CodeTables, filled in the same parallel start-up
// and only read afterwards.

#include "CountryZones.h"
#include "data/CodeTables.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Resource numbers of the tables (type "DATA").
inline constexpr int IDR_NUMBER_AREAS = 143;
inline constexpr int IDR_COUNTRIES_ADDED = 144;
inline constexpr int IDR_NANP_AREA_CODES = 145;
inline constexpr int IDR_NUMBER_LENGTHS = 146;
inline constexpr int IDR_INDIA_NUMBER_SERIES = 147;
inline constexpr int IDR_INDIA_SPECIAL_NUMBERS = 148;

// A few digits held in the record itself: the area and series tables have thousands of
// prefixes, and a string of its own for each would cost start-up an allocation a line.
class DigitPrefix {
public:
    static constexpr size_t kLongest = 8;

    DigitPrefix() = default;
    // The first kLongest characters of digits.
    explicit DigitPrefix(std::wstring_view digits);
    std::wstring_view view() const { return std::wstring_view(m_digits.data(), m_length); }
    friend bool operator==(const DigitPrefix& a, std::wstring_view b) { return a.view() == b; }

private:
    std::array<wchar_t, kLongest> m_digits{};
    std::uint8_t m_length = 0;
};

// Line: Iso "," Prefix "," Area "," IanaZone. Prefix is the country code and the digits after
// it ("1415", "7423"); a line whose prefix has more than DigitPrefix::kLongest digits is left
// out.
struct NumberAreaInfo {
    CString Iso;
    DigitPrefix Prefix;
    CString Area;     // "California", "Primorie territory"
    CString IanaZone; // the zone whose clock numbers under the prefix show
};

// Line: Country "," Code "," Zone "," IanaZone "," Iso: calling regions the countries table
// lacks, the two halves in step as the countries table and the zones table are.
struct AddedCountries {
    std::vector<CodeInfoISD> Countries;
    std::vector<CountryZoneInfo> Zones;
};

// Line: Iso "," AreaCodes, the area codes "|"-separated, the countries table's own first.
struct NanpAreaCodesInfo {
    CString Iso;
    std::vector<CString> AreaCodes;
};

// Line: Iso "," CountryCode "," Lengths, the lengths "|"-separated and ascending.
struct NumberLengthInfo {
    CString Iso;
    CString CountryCode;
    std::vector<std::uint8_t> Lengths; // digits of the national number, after the country code
};

// What an Indian number beginning with 6, 7 or 8 is, by its series.
enum class IndianSeriesKind : std::uint8_t { Mobile, Landline, Either };

// Line: Prefix "," Kind, Kind one of mobile, landline, either; a prefix of more than
// DigitPrefix::kLongest digits is left out.
struct IndianSeriesInfo {
    DigitPrefix Prefix;
    IndianSeriesKind Kind = IndianSeriesKind::Mobile;
};

// Line: Number "," Kind "," Meaning. Kind is emergency, helpline or series; a series' Number
// begins every number of the series.
struct IndianSpecialNumberInfo {
    CString Number;
    CString Kind;
    CString Meaning;
};

// Written once at start-up by LoadNumberTables, then only read. The area and series stores
// are in the order of their prefixes, so that a prefix is found by halving.
extern std::vector<NumberAreaInfo> g_NumberAreas;
extern AddedCountries g_AddedCountries;
extern std::vector<NanpAreaCodesInfo> g_NanpAreaCodes;
extern std::vector<NumberLengthInfo> g_NumberLengths;
extern std::vector<IndianSeriesInfo> g_IndianNumberSeries;
extern std::vector<IndianSpecialNumberInfo> g_IndianSpecialNumbers;

// The parsers, one per table; each appends to its store. A line without all its fields, or
// whose digits are not digits, is left out, so that no rule meets half a record.
void ParseNumberAreas(std::string_view text, std::vector<NumberAreaInfo>& areas);
void ParseAddedCountries(std::string_view text, AddedCountries& added);
void ParseNanpAreaCodes(std::string_view text, std::vector<NanpAreaCodesInfo>& members);
void ParseNumberLengths(std::string_view text, std::vector<NumberLengthInfo>& lengths);
void ParseIndianNumberSeries(std::string_view text, std::vector<IndianSeriesInfo>& series);
void ParseIndianSpecialNumbers(std::string_view text,
                               std::vector<IndianSpecialNumberInfo>& numbers);

// Puts the area and series stores in the order of their prefixes, when the tables are not.
void SortByPrefix(std::vector<NumberAreaInfo>& areas);
void SortByPrefix(std::vector<IndianSeriesInfo>& series);

// Each loader fills its stores afresh from the embedded tables; a missing table leaves its
// store empty. Result: true.
// The areas, the added countries, the North American area codes and the lengths.
bool LoadCountryNumberTables();
// India's series and special numbers.
bool LoadIndianNumberTables();
// Both.
bool LoadNumberTables();
