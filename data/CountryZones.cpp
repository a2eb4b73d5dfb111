/*
 * Parses the country zones table into g_CountryZones, one record per line with four
 * comma-separated fields, keeping the table's line order.
 */
#include "CountryZones.h"

#include "CodeTables.h"
#include "LineCutter.h"

std::vector<CountryZoneInfo> g_CountryZones;

void ParseCountryZones(std::string_view text, std::vector<CountryZoneInfo>& zones) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        CountryZoneInfo record;
        record.Country = CString(fields.Next());
        record.Zone = CString(fields.Next());
        record.IanaZone = CString(fields.Next());
        if (!fields.EndedAtComma()) {
            return; // no country code on this line (an empty line, or one cut short)
        }
        // The ISO code is the rest of the line, so any extra commas stay in it.
        record.Iso = CString(fields.Rest());
        zones.push_back(std::move(record));
    });
}

bool LoadCountryZones() {
    // The store is appended to, not cleared, so it must be empty before this call.
    ParseCountryZones(LoadDataResource(IDR_COUNTRY_ZONES), g_CountryZones);
    return true;
}
