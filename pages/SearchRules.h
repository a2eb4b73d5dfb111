#pragma once
// The search rules of the three lookup pages and the texts their rows show, without windows:
// the pages call these from their members, and tests and command-line lookups call them
// directly.

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/VehicleAdded.h"
#include "platform/CString.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <vector>

// ---- Search text (STD and ISD pages)

// Removes white space (as iswspace has it) from the end, then from the start.
CString TrimSearchText(const CString& text);

enum class SearchTextKind {
    Empty,
    Digits,  // '0' to '9' only
    Name,    // no digit at all
    Mixed,   // both: not searched
    Dialled, // "+" and digits, as people write a code ("+1 876"); the ISD page's only
};
// Decided by the first character: a digit there asks for digits only, anything else for none.
SearchTextKind ClassifySearchText(const CString& trimmed);

// The decimal value of the leading digits written back with "%d": leading zeros go, and a value
// beyond 32 bits saturates at 2147483647, however long the text.
CString NumberKey(const CString& digits);
// The text with A to Z lower-cased.
CString NameKey(const CString& text);

// The code begins with the key.
bool CodeMatches(const CString& code, const CString& key);
// The name, A to Z lower-cased, begins with the key; or the part after its first separator
// (" .-"), when that is not the name's first character, begins with the key as it stands.
bool NameMatches(const CString& name, const CString& key);

// The text of a search and the key made of it; count is what the walk of the store found.
struct SearchOutcome {
    SearchTextKind kind = SearchTextKind::Empty;
    CString key; // empty unless kind is Digits or Name
    int count = 0;
};
// Trims and classifies the text and prepares the key; count stays 0.
SearchOutcome PrepareSearchKey(const CString& text);

inline constexpr LPCWSTR MATCH_COUNT_FORMAT = L"%d matching locations found.";
inline constexpr LPCWSTR MIXED_TEXT_MESSAGE =
    L"Search text cannot contain both numbers and letters.";
// MATCH_COUNT_FORMAT with the count.
CString MatchCountText(int count);

// ---- STD page

// The rows of codes with fewer digits come first: the walk puts every record that matches
// into the group of its code's length (2, 3 or 4) and appends the groups in that order, the
// store's order kept inside each. A code shorter than 2 digits joins the 2-digit group, a
// longer one than 4 the 4-digit group. Appends to results; returns the number of matches.
template <class Predicate>
int AppendGroupedByCodeLength(const std::vector<CodeInfoSTD>& store, Predicate&& matches,
                              std::vector<CodeInfoSTD>& results) {
    std::array<std::vector<const CodeInfoSTD*>, 3> groups;
    for (const CodeInfoSTD& record : store) {
        if (matches(record)) {
            const int length = record.Code.GetLength();
            const int group = length <= 2 ? 0 : (length == 3 ? 1 : 2);
            groups[size_t(group)].push_back(&record);
        }
    }
    int count = 0;
    for (const auto& group : groups) {
        for (const CodeInfoSTD* pRecord : group) {
            results.push_back(*pRecord);
        }
        count += int(group.size());
    }
    return count;
}

// A whole search of the STD page: empty or mixed text appends nothing.
SearchOutcome SearchSTD(const CString& text, const std::vector<CodeInfoSTD>& store,
                        std::vector<CodeInfoSTD>& results);

// ---- ISD page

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

// What the clocks in a country show now, against the standard time of the table.
struct CountryClock {
    SYSTEMTIME standardTime{};   // by the table's offset, no daylight saving
    SYSTEMTIME clockTime{};      // by the country's zone; the standard time when it is unknown
    int utcOffset = 0;           // minutes east of UTC of clockTime
    bool zoneKnown = false;      // the system's time-zone database has the country's zone
    bool differs = false;        // the clocks do not show the standard time
    bool daylightSaving = false; // they are ahead of it, and of the zone's lowest offset
};
// Reads the clock seam once, so the two times belong to the same instant.
CountryClock CountryClockNow(const CodeInfoISD& record, const CountryZoneInfo* pZone);
// "3:07 PM daylight time", "3:37 AM clock time" (not daylight saving: Morocco during Ramadan,
// or a table out of date), with " on Mon" when the clocks are on another day than the standard
// time; empty when the clocks show the standard time.
CString ClockTimeText(const CountryClock& clock, const std::array<CString, 7>& dayNames);

// "h:mm AM on Day, d Month yyyy" on the 12-hour clock. A day of the week or month outside the
// name lists gives an empty name.
CString FormatTimeText(const SYSTEMTIME& time, const std::array<CString, 7>& dayNames,
                       const std::array<CString, 12>& monthNames);

// The standard time now in a country of the given bias (no daylight saving); all zero when the
// clock reads a time the conversion does not accept.
SYSTEMTIME CountryTimeNow(int bias);

// ---- Vehicle page

struct VehicleQuery {
    CString text;       // normalised: no hyphens, A to Z upper case, zeros of an exact code removed
    bool exact = false; // the key must equal the text, rather than contain it
    bool empty = true;  // nothing left to search for after trimming and removing hyphens

    // The text read as a code (VehicleCodeText): a row one of whose codes reads the same
    // matches too. For a registration number, the office's code instead, once the search has
    // resolved it against the stores.
    CString code;
    // Exactly two letters, the Bharat series' BH excepted: every row with a code beginning with
    // them matches too.
    CString stateLetters;
    // A registration number: state letters, district number, series letters and digits.
    struct Plate {
        CString letters;  // empty when the text is no registration number
        CString district; // as typed, leading zeros kept
        CString series;
    } plate;
};

// Trims, removes every '-' and upper-cases a to z. When the first digit is '0', that digit and
// the zeros right after it go and the key must match exactly; otherwise the text may occur
// anywhere in the key. A text of zeros therefore gives an empty exact text, which every place
// begins with. Also reads the text as a code, as two letters and as a registration number.
VehicleQuery NormaliseVehicleText(const CString& typed);

// A code as codes are compared: white space and hyphens dropped, a to z upper-cased, and the
// zeros that lead its first number dropped, so "UK-07", "uk 7" and "UK007" all read UK7. A
// number of zeros only keeps one.
CString VehicleCodeText(std::wstring_view code);
// One of the codes the row shows (its Code split at "/" and "&") reads as code does.
bool VehicleCodeShown(const VehicleCodeInfo& record, const CString& code);
// One of the codes the row shows reads as beginning with the letters.
bool VehicleCodeBeginsWith(const VehicleCodeInfo& record, const CString& letters);

// The key test (SearchKey equal to or containing the text), then the place test (an entry of
// Places, upper-cased, begins with the text), then the remark test (Remark, upper-cased,
// contains the text). An empty query matches nothing.
bool VehicleMatches(const VehicleCodeInfo& record, const VehicleQuery& query);
// VehicleMatches, or one of the row's codes as shown is the query's code, or (two letters)
// begins with its letters.
bool VehicleRowMatches(const VehicleCodeInfo& record, const VehicleQuery& query);

// What the vehicle search reads: the vehicle table's store, the added codes' store, and the
// states that the table's rows name by index.
struct VehicleStores {
    const std::vector<VehicleCodeInfo>& table;
    const std::vector<VehicleCodeRow>& added;
    const std::vector<StateInfo>& states;
};
// The program's stores.
VehicleStores ProgramVehicleStores();

// The name of the state or territory that codes beginning with the letters belong to: the
// added table's (it has the current names) where one of its codes begins with them, else the
// vehicle table's, a territory's from a short list of names. Empty when no code begins with them.
CString VehicleStateOfLetters(const CString& letters, const VehicleStores& stores);

struct VehicleSearch {
    VehicleQuery query;
    int count = 0;
    // Said before the count: the office read from a registration number ("MH-12:"), or the
    // state or territory of two letters ("TS: Telangana."); empty otherwise.
    CString lead;
};
// The query of the text with its registration number's office resolved (Delhi's class letter
// joins the office when a row has that code) and the lead worked out, the office as read;
// count stays 0.
VehicleSearch PrepareVehicleSearch(const CString& text, const VehicleStores& stores);
// The lead of a registration number: its office as the office's row shows it ("TS-09:").
void NameVehicleOffice(VehicleSearch& search, const VehicleCodeInfo& office);

// Calls onRow with every matching row, those of the vehicle table in its order, then those of
// the added table in its order; each row once.
template <class OnRow>
VehicleSearch WalkVehicleSearch(const CString& text, const VehicleStores& stores, OnRow&& onRow) {
    VehicleSearch search = PrepareVehicleSearch(text, stores);
    if (search.query.empty) {
        return search;
    }
    const bool plate = !search.query.plate.letters.IsEmpty();
    const VehicleCodeInfo* pOffice = nullptr;
    const auto visit = [&](const auto& record) {
        if (VehicleRowMatches(record, search.query)) {
            if (plate && pOffice == nullptr && VehicleCodeShown(record, search.query.code)) {
                pOffice = &record;
            }
            onRow(record);
            ++search.count;
        }
    };
    std::for_each(stores.table.begin(), stores.table.end(), visit);
    std::for_each(stores.added.begin(), stores.added.end(), visit);
    if (pOffice != nullptr) {
        NameVehicleOffice(search, *pOffice);
    }
    return search;
}

// Appends the matching rows, as WalkVehicleSearch finds them.
VehicleSearch SearchVehicle(const CString& text, const VehicleStores& stores,
                            std::vector<VehicleCodeRow>& results);

// The status label after a search: the lead, then the count text.
CString VehicleStatusText(const VehicleSearch& search);

// The places in their order with ", " before each one that follows a non-empty text, so an
// empty last place leaves a trailing ", ".
CString JoinPlaces(const std::vector<CString>& places);
// The state's name, or an empty text for an index outside states.
CString StateName(int stateIndex, const std::vector<StateInfo>& states);
// "UT" for a territory (negative index), otherwise the state's name.
CString VehicleStateText(int stateIndex, const std::vector<StateInfo>& states);
// The state a row shows: its own when it names one, else VehicleStateText of its index.
CString VehicleRowStateText(const VehicleCodeRow& row, const std::vector<StateInfo>& states);
// The remark a row shows: Remark as stored, ending with "since YEAR" when the year is known.
CString VehicleRemarkText(const VehicleCodeRow& row);

// The parts that are not empty, with ", " between them: a row read out as one text.
CString JoinNonEmpty(const std::vector<CString>& parts);

// ---- Code browser

// What the browser shows: one state (an index of States) or all (-1), the places beginning
// with a pair of letters (its first letter, 'A', 'C' ... 'Y') or with anything (0), and the
// code lengths shown.
struct BrowseChoice {
    int stateIndex = -1;
    wchar_t firstLetter = 0;
    bool show2 = true;
    bool show3 = true;
    bool show4 = true;
};

// The first letters of the pairs A-B ... Y-Z under which some place of the state begins, in
// alphabetical order. A single pair is left out: it would show what all letters show.
std::vector<wchar_t> BrowseLetterRanges(const std::vector<CodeInfoSTD>& store, int stateIndex);

struct BrowseRows {
    std::vector<const CodeInfoSTD*> rows; // into the store, in its order
    bool filtered = false;                // a letter pair, or a length left out that occurs
};
BrowseRows BrowseCodes(const std::vector<CodeInfoSTD>& store, const BrowseChoice& choice);
