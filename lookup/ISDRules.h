#pragma once
// The ISD page's search and the codes as dialled, without windows.

#include "data/CountryNamesToday.h"
#include "data/CountryZones.h"
#include "data/NumberTables.h"
#include "SearchText.h"

#include <cstdint>
#include <string_view>

// Appends, in the store's order, every record that matches; returns how many.
template <class Record, class Predicate>
int AppendMatching(const std::vector<Record>& store, Predicate&& matches,
                   std::vector<Record>& results) {
    int count = 0;
    for (const Record& record : store) {
        if (matches(record)) {
            results.push_back(record);
            ++count;
        }
    }
    return count;
}

// The zone line of a country. The zones table is in step with the countries table, so the line
// at position is tried first, then the first line of the same country; null when there is none.
const CountryZoneInfo* FindCountryZone(const CodeInfoISD& record,
                                       const std::vector<CountryZoneInfo>& zones,
                                       size_t position = SIZE_MAX);
// Where record lies in store, or SIZE_MAX when it is a record of another place.
size_t PositionInStore(const CodeInfoISD& record, const std::vector<CodeInfoISD>& store);

// The zone line of a member of the North American numbering plan that the countries table
// lists by its area code alone ("876" for Jamaica), known by its ISO code; the USA and Canada
// have "1" already.
bool IsNorthAmericanAreaCode(const CountryZoneInfo* pZone);
// The code as dialled after the international prefix: "91", "1876".
CString DialledCode(const CodeInfoISD& record, const CountryZoneInfo* pZone);
// The code as a row shows it, behind "00": "0091", "001 876".
CString DialledCodeText(const CodeInfoISD& record, const CountryZoneInfo* pZone);

// What the ISD search reads: the countries table and its zones, the calling regions added
// beside them, the countries' names today, and every area code of the North American members.
struct CountryStores {
    const std::vector<CodeInfoISD>& countries;
    const std::vector<CountryZoneInfo>& zones;
    const AddedCountries& added;
    const std::vector<CountryNamesInfo>& names;
    const std::vector<NanpAreaCodesInfo>& nanpAreaCodes;
};
// The program's stores.
CountryStores ProgramCountryStores();

// A country of either table, with its zone line (null when it has none).
struct CountryRow {
    const CodeInfoISD* record = nullptr;
    const CountryZoneInfo* zone = nullptr;
    bool added = false; // a region the countries table lacks
};

// Calls onCountry(const CountryRow&) for every country: the table's in their order, then the
// added ones in theirs.
template <class OnCountry> void ForEachCountry(const CountryStores& stores, OnCountry&& onCountry) {
    for (size_t i = 0; i < stores.countries.size(); ++i) {
        onCountry(CountryRow{&stores.countries[i],
                             FindCountryZone(stores.countries[i], stores.zones, i), false});
    }
    for (size_t i = 0; i < stores.added.Countries.size(); ++i) {
        onCountry(CountryRow{&stores.added.Countries[i],
                             FindCountryZone(stores.added.Countries[i], stores.added.Zones, i),
                             true});
    }
}

// The row of a record of either table, found by where it lies, else by its name (a copy, as a
// list holds). A record of neither table is taken as one of the countries table without a zone.
CountryRow FindCountryRow(const CodeInfoISD& record, const CountryStores& stores);

// The area codes of a North American member listed by its area code: all of them, the table's
// own first; its code alone when the area code table does not list it. Empty for other rows.
std::vector<CString> NorthAmericanAreaCodes(const CountryRow& row, const CountryStores& stores);

// The ISD page's text: as PrepareSearchKey has it, except that a text beginning with "+", or
// with "00" and a digit after it, is a code as people write it or as the rows show it: blanks,
// hyphens, dots and brackets count for nothing and the key is the digits after the "+" or
// "00" as they stand ("+1 (876)" and "001 876" give "1876"). A "+" text with anything else in
// it, or with no digit, cannot be searched and is Mixed.
SearchOutcome PrepareISDSearchKey(const CString& text);
// Digits: the code begins with the key, or, for a key of two digits or more, a code as
// dialled does ("1876" finds Jamaica, "1" only the rows whose code is "1"). An added North
// American member is found by its code as dialled only, never by its bare area code.
bool CountryCodeMatches(const CountryRow& row, const CString& key, const CountryStores& stores);
// "+" and "00" texts: a code as dialled begins with the key; a North American member listed by
// its area code needs two digits or more of it, as the digits rule does, so that "+1" and
// "001" find the rows that show "001".
bool CountryDialledMatches(const CountryRow& row, const CString& key, const CountryStores& stores);
// Names: the table's name, or one of the country's names today, by the name rule.
bool CountryNameMatches(const CountryRow& row, const CString& key, const CountryStores& stores);

// A whole search of the ISD page: empty or mixed text calls onCountry for nothing; otherwise
// onCountry(const CountryRow&) for each match, the countries table's first.
template <class OnCountry>
SearchOutcome WalkISDSearch(const CString& text, const CountryStores& stores,
                            OnCountry&& onCountry) {
    SearchOutcome outcome = PrepareISDSearchKey(text);
    bool (*matches)(const CountryRow&, const CString&, const CountryStores&) = nullptr;
    switch (outcome.kind) {
    case SearchTextKind::Digits:
        matches = &CountryCodeMatches;
        break;
    case SearchTextKind::Dialled:
        matches = &CountryDialledMatches;
        break;
    case SearchTextKind::Name:
        matches = &CountryNameMatches;
        break;
    default:
        return outcome;
    }
    ForEachCountry(stores, [&](const CountryRow& row) {
        if (matches(row, outcome.key, stores)) {
            onCountry(row);
            ++outcome.count;
        }
    });
    return outcome;
}
// Appends the records WalkISDSearch finds.
SearchOutcome SearchISD(const CString& text, const CountryStores& stores,
                        std::vector<CodeInfoISD>& results);
// The same over the countries table and its zones alone.
SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        const std::vector<CountryZoneInfo>& zones,
                        std::vector<CodeInfoISD>& results);
