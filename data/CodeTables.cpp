/*
 * Reads the embedded "DATA" resources of the code tables and parses them into the g_CodeTables
 * stores. Each parser walks the lines with ForEachLine, cuts fields with FieldCutter, drops a line
 * whose required comma is missing and appends one record per kept line. ReadNumber and ZoneBias
 * turn text fields into numbers without ever failing. States must be parsed before the STD places,
 * because each place is counted into its state by index. Each loader returns true even when its
 * resource is missing, which leaves its store empty.
 */
#include "CodeTables.h"

#include "LineCutter.h"
#include "platform/Resources.h"

#include <algorithm>
#include <iterator>
#include <limits>

// The resource is looked up in the module that AfxGetResourceHandle names; a missing resource or a
// failed lock gives an empty string.
std::string LoadDataResource(int id) {
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = FindResourceW(hModule, MAKEINTRESOURCEW(id), L"DATA");
    if (hResource == nullptr) {
        return {};
    }
    // The bytes are copied into the returned string, so the caller never holds a pointer into the
    // resource.
    const auto* pBytes = static_cast<const char*>(LockResource(LoadResource(hModule, hResource)));
    const DWORD size = SizeofResource(hModule, hResource);
    return pBytes == nullptr ? std::string() : std::string(pBytes, size);
}

std::int32_t ReadNumber(std::wstring_view text) {
    size_t i = 0;
    // White space here is the space and the range tab to carriage return (tab, LF, VT, FF, CR).
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Clamping at limit + 1 (2147483648) keeps the 64-bit sum from overflowing and lets a
        // negative reach the 32-bit minimum: "-2147483648" gives -2147483648, "99999999999" gives
        // 2147483647, and "-99999999999" gives -2147483648.
        value = std::min(value * 10 + (text[i] - L'0'), limit + 1);
    }
    value = negative ? -value : std::min(value, limit);
    return static_cast<std::int32_t>(value);
}

namespace {

// Empty text still gives one empty piece; "a||b" gives "a", "", "b". The reserve counts the bars
// plus one, so the list grows only once.
void SplitPlacesOf(std::wstring_view rest, std::vector<CString>& list) {
    list.clear();
    list.reserve(static_cast<size_t>(std::count(rest.begin(), rest.end(), L'|')) + 1);
    size_t start = 0;
    for (size_t bar = rest.find(L'|'); bar != std::wstring_view::npos;
         bar = rest.find(L'|', start)) {
        list.emplace_back(rest.substr(start, bar - start));
        start = bar + 1;
    }
    list.emplace_back(rest.substr(start));
}

} // namespace

void SplitPlaces(const CString& text, std::vector<CString>& list) {
    SplitPlacesOf(text.view(), list);
}

void ParseStates(std::string_view text, std::vector<StateInfo>& states) {
    // Every line is a state, empty or not: a line's position is the index the other tables use.
    ForEachLine(text, [&](std::wstring_view line) { states.push_back({CString(line), 0}); });
}

void ParseSTDPlaces(std::string_view text, std::vector<StateInfo>& states,
                    std::vector<CodeInfoSTD>& codes) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        CodeInfoSTD record;
        record.City = CString(fields.Next());
        const std::wstring_view state = fields.Next();
        if (!fields.EndedAtComma()) {
            return; // no code on this line (an empty line, or one cut short)
        }
        // A state field without digits reads as 0, so such a place counts toward the first state.
        record.StateIndex = ReadNumber(state);
        // The code is the rest of the line, any further commas included.
        record.Code = CString(fields.Rest());
        // An index outside the states keeps its record but counts toward no state.
        if (record.StateIndex >= 0 && static_cast<size_t>(record.StateIndex) < states.size()) {
            ++states[static_cast<size_t>(record.StateIndex)].PlaceCount;
        }
        codes.push_back(std::move(record));
    });
}

// For example, "MH-12" gives Prefix "MH", Number 12 and SearchKey "MH12"; "DL" gives Prefix "DL",
// Number 0 and SearchKey "DL0"; "MH-07" gives Number 7 and SearchKey "MH7", because leading zeros
// are lost.
void SetVehicleCodeAndPlaces(VehicleCodeInfo& record, std::wstring_view code,
                             std::wstring_view places) {
    record.Code = CString(code);
    // A code without "-" is all prefix, with number 0.
    const int dash = record.Code.Find(L'-');
    record.Prefix = dash < 0 ? record.Code : record.Code.Left(dash);
    record.Number = static_cast<std::uint16_t>(
        dash < 0 ? 0 : ReadNumber(record.Code.view().substr(static_cast<size_t>(dash) + 1)));
    // What "%s%d" writes, without the cost of a formatted print on every line.
    wchar_t digits[8];
    // Digits are written backwards from the end of the buffer; a 16-bit number has at most five
    // digits, so eight places are enough.
    wchar_t* first = std::end(digits);
    unsigned number = record.Number;
    do {
        *--first = static_cast<wchar_t>(L'0' + number % 10);
        number /= 10;
    } while (number != 0);
    std::wstring key(record.Prefix.view());
    key.append(first, std::end(digits));
    record.SearchKey = CString(key);
    SplitPlacesOf(places, record.Places);
}

void ParseVehicleCodes(std::string_view text, std::vector<VehicleCodeInfo>& codes) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        VehicleCodeInfo record;
        const std::wstring_view code = fields.Next();
        const std::wstring_view places = fields.Next();
        if (!fields.EndedAtComma()) {
            return; // no state index on this line (an empty line, or one cut short)
        }
        SetVehicleCodeAndPlaces(record, code, places);
        // A missing or non-numeric state field reads as 0.
        record.StateIndex = ReadNumber(fields.Next());
        // The remark ends at the fourth comma; without one it is empty.
        const std::wstring_view remark = fields.Next();
        if (fields.EndedAtComma()) {
            record.Remark = CString(remark);
        }
        codes.push_back(std::move(record));
    });
}

// The digits are hours then minutes: "+0530" is (0*10+5)*60 + 3*10+0 = 330, returned as -330
// because of the '+'; "-0400" gives 240. Characters after the fifth are ignored.
std::int32_t ZoneBias(std::wstring_view zone) {
    if (zone.size() < 5) {
        return 0;
    }
    int digits[4];
    for (size_t i = 0; i < 4; ++i) {
        if (zone[i + 1] < L'0' || zone[i + 1] > L'9') {
            return 0;
        }
        digits[i] = zone[i + 1] - L'0';
    }
    const int minutes = (digits[0] * 10 + digits[1]) * 60 + digits[2] * 10 + digits[3];
    return zone[0] == L'+' ? -minutes : minutes;
}

void ParseCountries(std::string_view text, std::vector<CodeInfoISD>& codes) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        CodeInfoISD record;
        record.Country = CString(fields.Next());
        record.Code = CString(fields.Next());
        if (!fields.EndedAtComma()) {
            return; // no zone on this line (an empty line, or one cut short)
        }
        // The zone is everything after the second comma.
        record.Bias = ZoneBias(fields.Rest());
        codes.push_back(std::move(record));
    });
}

bool LoadSTDCodes() {
    // States first: ParseSTDPlaces counts each place into the States store and needs it filled.
    ParseStates(LoadDataResource(IDR_STATES), g_CodeTables.States);
    ParseSTDPlaces(LoadDataResource(IDR_STD_PLACES), g_CodeTables.States, g_CodeTables.STDCodes);
    return true;
}

bool LoadVehicleCodes() {
    ParseVehicleCodes(LoadDataResource(IDR_VEHICLE_CODES), g_CodeTables.VehicleCodes);
    return true;
}

bool LoadISDCodes() {
    ParseCountries(LoadDataResource(IDR_COUNTRIES), g_CodeTables.ISDCodes);
    return true;
}
