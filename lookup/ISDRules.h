#pragma once
// The ISD page's search and the codes as dialled, without windows.

#include "data/CountryZones.h"
#include "SearchText.h"

#include <cstdint>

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

// The ISD page's text: as PrepareSearchKey has it, except that a text beginning with "+" is a
// code as people write it: blanks, hyphens, dots and brackets after the "+" count for nothing
// and the key is its digits as they stand ("+1 (876)" gives "1876"). A "+" text with anything
// else in it, or with no digit, cannot be searched and is Mixed.
SearchOutcome PrepareISDSearchKey(const CString& text);
// Digits: the code begins with the key, or, for a key of two digits or more, the code as
// dialled does ("1876" finds Jamaica, "1" only the rows whose code is "1").
bool ISDCodeMatches(const CodeInfoISD& record, const CountryZoneInfo* pZone, const CString& key);
// "+" texts: the code as dialled begins with the key.
bool DialledCodeMatches(const CodeInfoISD& record, const CountryZoneInfo* pZone,
                        const CString& key);

// A whole search of the ISD page: empty or mixed text appends nothing.
SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        const std::vector<CountryZoneInfo>& zones,
                        std::vector<CodeInfoISD>& results);
