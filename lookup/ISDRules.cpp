/*
 * Decides which countries an ISD search text finds, and how their codes are dialled and shown.
 * PrepareISDSearchKey turns the text into a key and a kind. WalkISDSearch maps that kind to one of
 * the three match functions and runs it over every CountryRow that ForEachCountry builds with
 * FindCountryZone. North American members listed by a bare area code get a leading "1" in both the
 * dialled forms and the matching, and their full area code lists come from the stores' area code
 * table. FindCountryRow maps a record back to its row, by address first and then by name.
 */
#include "ISDRules.h"

#include <functional>
#include <iterator>

namespace {

// What people put between the digits of a number: blanks, hyphens, dots and brackets.
bool IsNumberSeparator(wchar_t ch) {
    return ch == L' ' || ch == L'-' || ch == L'.' || ch == L'(' || ch == L')';
}

// The area code line of the zone's country, found by ISO code; null when the table has none. Every
// caller reaches it only for a zone that IsNorthAmericanAreaCode accepted, so pZone is never null
// here.
const NanpAreaCodesInfo* AreaCodesOf(const CountryZoneInfo* pZone,
                                     const std::vector<NanpAreaCodesInfo>& members) {
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const NanpAreaCodesInfo& m) { return m.Iso == pZone->Iso; });
    return it == members.end() ? nullptr : &*it;
}

// Calls matches(dialled code) for each code a North American member is dialled with, "1" and
// one of its area codes; true at the first that matches.
template <class Matches>
bool AnyNorthAmericanCode(const CountryRow& row, const CountryStores& stores, Matches&& matches) {
    // A member with no line in the area code table falls back to its one dialled code, "1" plus
    // its listed code.
    if (const NanpAreaCodesInfo* pMember = AreaCodesOf(row.zone, stores.nanpAreaCodes)) {
        return std::any_of(pMember->AreaCodes.begin(), pMember->AreaCodes.end(),
                           [&](const CString& area) { return matches(L"1" + area); });
    }
    return matches(DialledCode(*row.record, row.zone));
}

// The record counts as found when it lies inside this table's array, or when some record here has
// the same country name, as a copy does. A copy's position is SIZE_MAX, so FindCountryZone skips
// its positional try and searches by name.
const CountryZoneInfo* ZoneOfRecordIn(const CodeInfoISD& record,
                                      const std::vector<CodeInfoISD>& countries,
                                      const std::vector<CountryZoneInfo>& zones, bool& found) {
    const size_t position = PositionInStore(record, countries);
    found = position != SIZE_MAX ||
            std::any_of(countries.begin(), countries.end(),
                        [&](const CodeInfoISD& r) { return r.Country == record.Country; });
    return found ? FindCountryZone(record, zones, position) : nullptr;
}

} // namespace

const CountryZoneInfo* FindCountryZone(const CodeInfoISD& record,
                                       const std::vector<CountryZoneInfo>& zones, size_t position) {
    // The fast case: tables in step hold a country's zone at the country's own position. A
    // mismatch, or a position past the end (SIZE_MAX included), falls through to the search by
    // name.
    if (position < zones.size() && zones[position].Country == record.Country) {
        return &zones[position];
    }
    const auto it = std::find_if(zones.begin(), zones.end(), [&](const CountryZoneInfo& zone) {
        return zone.Country == record.Country;
    });
    return it == zones.end() ? nullptr : &*it;
}

size_t PositionInStore(const CodeInfoISD& record, const std::vector<CodeInfoISD>& store) {
    // Pointers into different arrays compare safely only through std::less.
    const std::less<const CodeInfoISD*> before;
    const CodeInfoISD* first = store.data();
    // The record lies in the store only when its address is at or after the first element and
    // before the end; an empty store holds nothing. Example: with 200 records and &record equal to
    // first + 37, the result is 37.
    if (store.empty() || before(&record, first) || !before(&record, first + store.size())) {
        return SIZE_MAX;
    }
    return size_t(&record - first);
}

bool IsNorthAmericanAreaCode(const CountryZoneInfo* pZone) {
    // Two letters as one number: this runs for every country of every lookup.
    constexpr auto Key = [](wchar_t first, wchar_t second) { return first * 128u + second; };
    static constexpr unsigned kMembers[] = {
        Key('A', 'G'), Key('A', 'I'), Key('A', 'S'), Key('B', 'B'), Key('B', 'M'), Key('B', 'S'),
        Key('D', 'M'), Key('D', 'O'), Key('G', 'D'), Key('G', 'U'), Key('J', 'M'), Key('K', 'N'),
        Key('K', 'Y'), Key('L', 'C'), Key('M', 'P'), Key('M', 'S'), Key('P', 'R'), Key('S', 'X'),
        Key('T', 'C'), Key('T', 'T'), Key('V', 'C'), Key('V', 'I'), Key('V', 'G')};
    // Only a two-letter ISO code can be one of the listed members; a missing zone is never a
    // member.
    if (pZone == nullptr || pZone->Iso.GetLength() != 2) {
        return false;
    }
    const std::wstring_view iso = pZone->Iso.view();
    return std::find(std::begin(kMembers), std::end(kMembers), Key(iso[0], iso[1])) !=
           std::end(kMembers);
}

CString DialledCode(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    return IsNorthAmericanAreaCode(pZone) ? L"1" + record.Code : record.Code;
}

CString DialledCodeText(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    return IsNorthAmericanAreaCode(pZone) ? L"001 " + record.Code : L"00" + record.Code;
}

CountryStores ProgramCountryStores() {
    // The window's start-up fills the added regions and the names today in a task of its own.
    WaitForNumberTables();
    return {g_CodeTables.ISDCodes, g_CountryZones, g_AddedCountries, g_CountryNamesToday,
            g_NanpAreaCodes};
}

CountryRow FindCountryRow(const CodeInfoISD& record, const CountryStores& stores) {
    bool found = false;
    // The countries table is tried first, so a name that both tables share yields the table's row.
    // A record of neither table leaves found false, giving a row with no zone that is not marked
    // added.
    const CountryZoneInfo* pZone = ZoneOfRecordIn(record, stores.countries, stores.zones, found);
    if (found) {
        return {&record, pZone, false};
    }
    pZone = ZoneOfRecordIn(record, stores.added.Countries, stores.added.Zones, found);
    return {&record, pZone, found};
}

std::vector<CString> NorthAmericanAreaCodes(const CountryRow& row, const CountryStores& stores) {
    if (!IsNorthAmericanAreaCode(row.zone)) {
        return {};
    }
    const NanpAreaCodesInfo* pMember = AreaCodesOf(row.zone, stores.nanpAreaCodes);
    return pMember != nullptr ? pMember->AreaCodes : std::vector<CString>{row.record->Code};
}

SearchOutcome PrepareISDSearchKey(const CString& text) {
    const CString trimmed = TrimSearchText(text);
    std::wstring_view code = trimmed.view();
    const bool plus = code.starts_with(L'+');
    // "00" followed by a digit, as a row shows a code; "0" and "00" alone keep the digits rule.
    const bool shown = code.size() > 2 && code.starts_with(L"00") &&
                       std::any_of(code.begin() + 2, code.end(), IsDigit) &&
                       std::all_of(code.begin() + 2, code.end(),
                                   [](wchar_t ch) { return IsDigit(ch) || IsNumberSeparator(ch); });
    // Only "+" texts and "00"-plus-digit texts take the dialled path; every other text goes
    // through PrepareSearchKey unchanged.
    if (!plus && !shown) {
        return PrepareSearchKey(text);
    }
    // Drops the "+" or the "00": "+1 (876)" leaves "1 (876)", whose digits give the key "1876".
    code.remove_prefix(plus ? 1 : 2);
    SearchOutcome outcome;
    outcome.kind = SearchTextKind::Mixed;
    std::wstring digits;
    for (const wchar_t ch : code) {
        if (IsDigit(ch)) {
            digits += ch;
        } else if (!IsNumberSeparator(ch)) {
            // A letter or any other character stops the read, and the outcome stays Mixed with an
            // empty key.
            return outcome;
        }
    }
    // A "+" followed only by separators has no digits, so it also stays Mixed.
    if (!digits.empty()) {
        outcome.kind = SearchTextKind::Dialled;
        outcome.key = CString(digits);
    }
    return outcome;
}

bool CountryCodeMatches(const CountryRow& row, const CString& key, const CountryStores& stores) {
    const bool northAmerican = IsNorthAmericanAreaCode(row.zone);
    // An added North American member skips its bare area code here. Every other row tries its
    // table code first.
    if (!(row.added && northAmerican) && CodeMatches(row.record->Code, key)) {
        return true;
    }
    // The two-digit minimum keeps a key of "1" from finding every member through the "1" in front
    // of its area codes.
    return northAmerican && key.GetLength() >= 2 &&
           AnyNorthAmericanCode(row, stores,
                                [&](const CString& dialled) { return CodeMatches(dialled, key); });
}

bool CountryDialledMatches(const CountryRow& row, const CString& key, const CountryStores& stores) {
    if (!IsNorthAmericanAreaCode(row.zone)) {
        return CodeMatches(row.record->Code, key);
    }
    // The key already holds the whole dialled digits, so a member's bare area code is never tried,
    // only "1" plus each of its area codes.
    return key.GetLength() >= 2 && AnyNorthAmericanCode(row, stores, [&](const CString& dialled) {
               return CodeMatches(dialled, key);
           });
}

bool CountryNameMatches(const CountryRow& row, const CString& key, const CountryStores& stores) {
    if (NameMatches(row.record->Country, key)) {
        return true;
    }
    // Names today are keyed by the zone's ISO code, so a row without a zone is matched by its
    // table name only.
    const std::vector<CString>* pNames =
        row.zone != nullptr ? CountryNamesOf(row.zone->Iso.view(), stores.names) : nullptr;
    return pNames != nullptr &&
           std::any_of(pNames->begin(), pNames->end(),
                       [&](const CString& name) { return NameMatches(name, key); });
}

SearchOutcome SearchISD(const CString& text, const CountryStores& stores,
                        std::vector<CodeInfoISD>& results) {
    return WalkISDSearch(text, stores,
                         [&](const CountryRow& row) { results.push_back(*row.record); });
}

SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        const std::vector<CountryZoneInfo>& zones,
                        std::vector<CodeInfoISD>& results) {
    // With no added regions, names or area codes, only the table is searched, and a North American
    // member matches by "1" plus its listed code alone.
    static const AddedCountries kNoAdded;
    static const std::vector<CountryNamesInfo> kNoNames;
    static const std::vector<NanpAreaCodesInfo> kNoAreaCodes;
    return SearchISD(text, CountryStores{store, zones, kNoAdded, kNoNames, kNoAreaCodes}, results);
}
