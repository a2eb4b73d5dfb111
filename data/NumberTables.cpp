/*
 * Parses the numbering-plan tables (number areas, added countries, NANP area codes, number
 * lengths, Indian series and special numbers) into their global stores. LoadNumberTables loads the
 * country tables first and then the Indian ones. Each load function clears its stores before
 * parsing, so loading again replaces the data instead of appending to it. A line that fails a
 * check is dropped without notice; the checks include a missing comma, a non-digit code or prefix,
 * an over-long prefix and an unknown kind. The areas and Indian series are then ordered by prefix.
 */
#include "NumberTables.h"

#include "LineCutter.h"

#include <algorithm>
#include <cstring>

std::vector<NumberAreaInfo> g_NumberAreas;
AddedCountries g_AddedCountries;
std::vector<NanpAreaCodesInfo> g_NanpAreaCodes;
std::vector<NumberLengthInfo> g_NumberLengths;
std::vector<IndianSeriesInfo> g_IndianNumberSeries;
std::vector<IndianSpecialNumberInfo> g_IndianSpecialNumbers;

namespace {

// Empty text is not digits, so an empty prefix or code rejects its line.
bool AllDigits(std::wstring_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
}

// The pieces of a "|"-separated field; none when one of them is not digits.
std::vector<CString> DigitPieces(std::wstring_view field) {
    // An empty field splits into one empty piece, which fails AllDigits, so the result is empty.
    std::vector<CString> pieces;
    SplitPlaces(CString(field), pieces);
    const bool digits = std::all_of(pieces.begin(), pieces.end(),
                                    [](const CString& piece) { return AllDigits(piece.view()); });
    return digits ? pieces : std::vector<CString>();
}

template <class Record> void SortRecordsByPrefix(std::vector<Record>& records) {
    // Prefixes compare as text, so "91" sorts before "911", which sorts before "92".
    const auto before = [](const Record& a, const Record& b) {
        return a.Prefix.view() < b.Prefix.view();
    };
    // The tables come sorted; only a damaged one costs a sort.
    if (!std::is_sorted(records.begin(), records.end(), before)) {
        // The stable sort keeps table order among records with equal prefixes.
        std::stable_sort(records.begin(), records.end(), before);
    }
}

// Room for the lines of a table, so that its store grows once.
template <class Record> void ReserveLines(std::string_view text, std::vector<Record>& records) {
    // The count starts at 1 for the text after the last line feed, so a table ending in a line
    // feed reserves one extra slot; empty text reserves one.
    size_t lines = 1;
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(
                                           p, '\n', size_t(text.data() + text.size() - p))));
         ++p) {
        ++lines;
    }
    // The reserve is added to the current size, so a store that is not empty still grows only
    // once.
    records.reserve(records.size() + lines);
}

// The same text as the last one kept shares its string: lines in prefix order repeat their
// country and zone.
void KeepShared(std::wstring_view text, CString& last, CString& field) {
    // Only the previous text is remembered, so only consecutive repeats reuse it: "IN", "IN",
    // "US", "IN" makes three strings.
    if (last.view() != text) {
        last = CString(text);
    }
    field = last;
}

} // namespace

DigitPrefix::DigitPrefix(std::wstring_view digits) {
    // Longer input is cut to kLongest digits; the parsers reject such prefixes before they get
    // here.
    m_length = std::uint8_t(std::min(digits.size(), kLongest));
    std::copy_n(digits.begin(), m_length, m_digits.begin());
}

void ParseNumberAreas(std::string_view text, std::vector<NumberAreaInfo>& areas) {
    ReserveLines(text, areas);
    CString lastIso, lastArea, lastZone;
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        const std::wstring_view iso = fields.Next();
        const std::wstring_view prefix = fields.Next();
        const std::wstring_view area = fields.Next();
        // A line needs three commas, a prefix of 1 to kLongest digits and a non-empty zone after
        // the third comma.
        if (!fields.EndedAtComma() || !AllDigits(prefix) || prefix.size() > DigitPrefix::kLongest ||
            fields.Rest().empty()) {
            return;
        }
        NumberAreaInfo record;
        KeepShared(iso, lastIso, record.Iso);
        record.Prefix = DigitPrefix(prefix);
        KeepShared(area, lastArea, record.Area);
        KeepShared(fields.Rest(), lastZone, record.IanaZone);
        areas.push_back(std::move(record));
    });
}

void ParseAddedCountries(std::string_view text, AddedCountries& added) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        CodeInfoISD country;
        CountryZoneInfo zone;
        // Both records are pushed together, so Countries[i] and Zones[i] always describe the same
        // line.
        country.Country = zone.Country = CString(fields.Next());
        const std::wstring_view code = fields.Next();
        zone.Zone = CString(fields.Next());
        zone.IanaZone = CString(fields.Next());
        if (!fields.EndedAtComma() || !AllDigits(code)) {
            return;
        }
        country.Code = CString(code);
        // The bias comes from the zone text: "+0100" gives -60, and a malformed zone gives 0.
        country.Bias = ZoneBias(zone.Zone.view());
        zone.Iso = CString(fields.Rest());
        added.Countries.push_back(std::move(country));
        added.Zones.push_back(std::move(zone));
    });
}

void ParseNanpAreaCodes(std::string_view text, std::vector<NanpAreaCodesInfo>& members) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        NanpAreaCodesInfo record;
        record.Iso = CString(fields.Next());
        if (!fields.EndedAtComma()) {
            return;
        }
        // A single non-digit piece empties the whole list and drops the line: "201|abc" keeps
        // nothing.
        record.AreaCodes = DigitPieces(fields.Rest());
        if (!record.AreaCodes.empty()) {
            members.push_back(std::move(record));
        }
    });
}

void ParseNumberLengths(std::string_view text, std::vector<NumberLengthInfo>& lengths) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        NumberLengthInfo record;
        record.Iso = CString(fields.Next());
        const std::wstring_view code = fields.Next();
        if (!fields.EndedAtComma() || !AllDigits(code)) {
            return;
        }
        record.CountryCode = CString(code);
        // Each length must be between 1 and 15: "0" and "16" are dropped, and "10|12" keeps 10 and
        // 12.
        for (const CString& piece : DigitPieces(fields.Rest())) {
            // A national number has at most 15 digits less its country code.
            const std::int32_t length = ReadNumber(piece.view());
            if (length > 0 && length <= 15) {
                record.Lengths.push_back(static_cast<std::uint8_t>(length));
            }
        }
        if (!record.Lengths.empty()) {
            lengths.push_back(std::move(record));
        }
    });
}

void ParseIndianNumberSeries(std::string_view text, std::vector<IndianSeriesInfo>& series) {
    ReserveLines(text, series);
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        const std::wstring_view prefix = fields.Next();
        if (!fields.EndedAtComma() || !AllDigits(prefix) || prefix.size() > DigitPrefix::kLongest) {
            return;
        }
        const std::wstring_view kind = fields.Rest();
        IndianSeriesInfo record;
        // The kind must match exactly, with the same case and no spaces.
        if (kind == L"mobile") {
            record.Kind = IndianSeriesKind::Mobile;
        } else if (kind == L"landline") {
            record.Kind = IndianSeriesKind::Landline;
        } else if (kind == L"either") {
            record.Kind = IndianSeriesKind::Either;
        } else {
            return; // a kind the rules do not know
        }
        record.Prefix = DigitPrefix(prefix);
        series.push_back(record);
    });
}

void ParseIndianSpecialNumbers(std::string_view text,
                               std::vector<IndianSpecialNumberInfo>& numbers) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        IndianSpecialNumberInfo record;
        const std::wstring_view number = fields.Next();
        record.Kind = CString(fields.Next());
        // The number must be all digits and the meaning non-empty; the kind field may be empty.
        if (!fields.EndedAtComma() || !AllDigits(number) || fields.Rest().empty()) {
            return;
        }
        record.Number = CString(number);
        record.Meaning = CString(fields.Rest());
        numbers.push_back(std::move(record));
    });
}

void SortByPrefix(std::vector<NumberAreaInfo>& areas) {
    SortRecordsByPrefix(areas);
}

void SortByPrefix(std::vector<IndianSeriesInfo>& series) {
    SortRecordsByPrefix(series);
}

bool LoadCountryNumberTables() {
    g_NumberAreas.clear();
    ParseNumberAreas(LoadDataResource(IDR_NUMBER_AREAS), g_NumberAreas);
    SortByPrefix(g_NumberAreas);
    // The added countries are reset as a whole, which empties both of their lists.
    g_AddedCountries = {};
    ParseAddedCountries(LoadDataResource(IDR_COUNTRIES_ADDED), g_AddedCountries);
    g_NanpAreaCodes.clear();
    ParseNanpAreaCodes(LoadDataResource(IDR_NANP_AREA_CODES), g_NanpAreaCodes);
    g_NumberLengths.clear();
    ParseNumberLengths(LoadDataResource(IDR_NUMBER_LENGTHS), g_NumberLengths);
    return true;
}

bool LoadIndianNumberTables() {
    g_IndianNumberSeries.clear();
    ParseIndianNumberSeries(LoadDataResource(IDR_INDIA_NUMBER_SERIES), g_IndianNumberSeries);
    SortByPrefix(g_IndianNumberSeries);
    g_IndianSpecialNumbers.clear();
    ParseIndianSpecialNumbers(LoadDataResource(IDR_INDIA_SPECIAL_NUMBERS), g_IndianSpecialNumbers);
    return true;
}

bool LoadNumberTables() {
    // The country tables load before the Indian ones; each part clears its own stores first.
    LoadCountryNumberTables();
    LoadIndianNumberTables();
    return true;
}
