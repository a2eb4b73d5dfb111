/*
 * Parses the table of countries' current names into g_CountryNamesToday and answers lookups by ISO
 * code with a linear search in table order. A line is kept only when it has a non-empty ISO code
 * before its comma and at least one non-empty name after it.
 */
#include "CountryNamesToday.h"

#include "CodeTables.h"
#include "LineCutter.h"

#include <algorithm>

std::vector<CountryNamesInfo> g_CountryNamesToday;

void ParseCountryNamesToday(std::string_view text, std::vector<CountryNamesInfo>& names) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        CountryNamesInfo record;
        record.Iso = CString(fields.Next());
        if (!fields.EndedAtComma() || record.Iso.IsEmpty()) {
            return;
        }
        SplitPlaces(CString(fields.Rest()), record.Names);
        std::erase_if(record.Names, [](const CString& name) { return name.IsEmpty(); });
        if (!record.Names.empty()) {
            names.push_back(std::move(record));
        }
    });
}

bool LoadCountryNamesToday() {
    // Clearing first makes a second load replace the store instead of appending to it.
    g_CountryNamesToday.clear();
    ParseCountryNamesToday(LoadDataResource(IDR_COUNTRY_NAMES_TODAY), g_CountryNamesToday);
    return true;
}

const std::vector<CString>* CountryNamesOf(std::wstring_view iso,
                                           const std::vector<CountryNamesInfo>& names) {
    if (iso.empty()) {
        return nullptr;
    }
    // The first record with the ISO code wins when the table repeats a code.
    const auto it = std::find_if(names.begin(), names.end(), [&](const CountryNamesInfo& record) {
        return record.Iso.view() == iso;
    });
    return it == names.end() ? nullptr : &it->Names;
}
