/*
 * Holds the search rules the lookup pages share. Typed text is trimmed and sorted into empty,
 * digits, name or mixed. Digits become a numeric key matched as a code prefix; names become a
 * lower-cased key matched at the start of the name or just after its first separator. The ISD part
 * adds texts dialled with "+", zone lookups, dialled code forms and country clocks. The vehicle
 * part normalises registration texts, reads plates and matches codes, places and remarks, and the
 * browser part walks the STD store grouped by state.
 */
#include "SearchRules.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

namespace {

bool IsDigit(wchar_t ch) {
    // ASCII digits only: a text with only other scripts' digits classifies as a name.
    return ch >= L'0' && ch <= L'9';
}

// The hour on the 12-hour clock: 0 is 12, 13 to 23 are 1 to 11.
int Hour12(int hour) {
    // Worked: 0 gives 12, 12 stays 12, 13 gives 1 and 23 gives 11.
    return hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
}

// What people put between the digits of a number: blanks, hyphens, dots and brackets.
bool IsNumberSeparator(wchar_t ch) {
    return ch == L' ' || ch == L'-' || ch == L'.' || ch == L'(' || ch == L')';
}

// Compares with the text's letters folded by fold, so that no folded copy has to be made.
template <wchar_t (*Fold)(wchar_t)>
bool StartsWithFolded(std::wstring_view text, std::wstring_view prefix) {
    // Only the text's characters are folded, so prefix must already be in folded form: "del" finds
    // "Delhi" under ToLowerAZ, but "Del" would not.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t p, wchar_t t) { return Fold(t) == p; });
}

// Tried only where the part still fits, first character first: this runs on the remark of
// every row at every keystroke.
template <wchar_t (*Fold)(wchar_t)>
bool ContainsFolded(std::wstring_view text, std::wstring_view part) {
    // An empty part is found in any text, the empty one included.
    if (part.empty()) {
        return true;
    }
    const wchar_t first = part.front();
    // at + part.size() <= text.size() stops where the part no longer fits, without the underflow
    // that text.size() − part.size() would risk.
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (Fold(text[at]) == first &&
            std::equal(part.begin() + 1, part.end(), text.begin() + std::ptrdiff_t(at) + 1,
                       [](wchar_t p, wchar_t t) { return Fold(t) == p; })) {
            return true;
        }
    }
    return false;
}

} // namespace

CString TrimSearchText(const CString& text) {
    // A copy is made because Trim changes its string in place and text is const.
    CString trimmed(text);
    return trimmed.Trim();
}

SearchTextKind ClassifySearchText(const CString& trimmed) {
    const std::wstring_view text = trimmed.view();
    // Examples: "022" is Digits; "22a", "a2" and "+91" are Mixed; "Pune" is Name.
    if (text.empty()) {
        return SearchTextKind::Empty;
    }
    if (IsDigit(text.front())) {
        return std::all_of(text.begin(), text.end(), IsDigit) ? SearchTextKind::Digits
                                                              : SearchTextKind::Mixed;
    }
    return std::none_of(text.begin(), text.end(), IsDigit) ? SearchTextKind::Name
                                                           : SearchTextKind::Mixed;
}

CString NumberKey(const CString& digits) {
    // Digits are read up to the first non-digit and the value is clamped at the int32 maximum. So
    // "0080" gives "80" and a twelve-digit run gives "2147483647"; the int64 keeps value * 10 + 9
    // from overflowing before the clamp.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (wchar_t ch : digits.view()) {
        if (!IsDigit(ch)) {
            break;
        }
        value = std::min(value * 10 + (ch - L'0'), kMax);
    }
    CString key;
    key.Format(L"%d", static_cast<int>(value));
    return key;
}

CString NameKey(const CString& text) {
    CString key(text);
    key.MakeLower();
    return key;
}

bool CodeMatches(const CString& code, const CString& key) {
    // A plain prefix test; an empty key matches every code.
    return code.view().starts_with(key.view());
}

bool NameMatches(const CString& name, const CString& key) {
    const std::wstring_view text = name.view();
    // Example: "nav" matches "Navi Mumbai" at the start, and "mum" matches it after the space.
    if (StartsWithFolded<ToLowerAZ>(text, key.view())) {
        return true;
    }
    // The separators are no letters, so finding them in the unfolded name is the same. A
    // plain loop: this runs for every place of every search.
    const auto separator = std::find_if(text.begin(), text.end(), [](wchar_t ch) {
        return ch == L' ' || ch == L'.' || ch == L'-';
    });
    // Only the first separator is tried, and not one at position 0: "c" does not match "A B C".
    return separator != text.end() && separator != text.begin() &&
           StartsWithFolded<ToLowerAZ>(std::wstring_view(separator + 1, text.end()), key.view());
}

// key stays empty for Empty and Mixed texts, and count is left as SearchOutcome sets it.
SearchOutcome PrepareSearchKey(const CString& text) {
    SearchOutcome outcome;
    const CString trimmed = TrimSearchText(text);
    outcome.kind = ClassifySearchText(trimmed);
    if (outcome.kind == SearchTextKind::Digits) {
        outcome.key = NumberKey(trimmed);
    } else if (outcome.kind == SearchTextKind::Name) {
        outcome.key = NameKey(trimmed);
    }
    return outcome;
}

CString MatchCountText(int count) {
    CString text;
    text.Format(MATCH_COUNT_FORMAT, count);
    return text;
}

namespace {

// Digits match the start of the code, anything else the name.
template <class Record, class Walk>
SearchOutcome SearchCodes(const CString& text, CString Record::*pName, Walk&& walk) {
    // walk returns the number of matches; for Empty and Mixed no walk runs.
    SearchOutcome outcome = PrepareSearchKey(text);
    if (outcome.kind == SearchTextKind::Digits) {
        outcome.count = walk([&](const Record& r) { return CodeMatches(r.Code, outcome.key); });
    } else if (outcome.kind == SearchTextKind::Name) {
        outcome.count = walk([&](const Record& r) { return NameMatches(r.*pName, outcome.key); });
    }
    return outcome;
}

} // namespace

SearchOutcome SearchSTD(const CString& text, const std::vector<CodeInfoSTD>& store,
                        std::vector<CodeInfoSTD>& results) {
    // The store is walked and grouped by code length, with no names-today places added.
    return SearchCodes(text, &CodeInfoSTD::City, [&](auto&& matches) {
        return AppendGroupedByCodeLength(store, matches, results);
    });
}

const CountryZoneInfo* FindCountryZone(const CodeInfoISD& record,
                                       const std::vector<CountryZoneInfo>& zones, size_t position) {
    // Fast path: the zone at the record's own index when its Country agrees. Otherwise a linear
    // search by Country, and null when no zone has it.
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
    // std::less gives a total order even for pointers outside the store. A record elsewhere gives
    // SIZE_MAX, which FindCountryZone treats as no hint.
    if (store.empty() || before(&record, first) || !before(&record, first + store.size())) {
        return SIZE_MAX;
    }
    return size_t(&record - first);
}

bool IsNorthAmericanAreaCode(const CountryZoneInfo* pZone) {
    // Two letters as one number: this runs for every country of every lookup.
    constexpr auto Key = [](wchar_t first, wchar_t second) { return first * 128u + second; };
    static constexpr unsigned kMembers[] = {
        Key('A', 'G'), Key('A', 'I'), Key('A', 'S'), Key('B', 'B'), Key('B', 'M'),
        Key('B', 'S'), Key('D', 'M'), Key('D', 'O'), Key('G', 'D'), Key('G', 'U'),
        Key('J', 'M'), Key('K', 'N'), Key('K', 'Y'), Key('L', 'C'), Key('M', 'P'),
        Key('P', 'R'), Key('T', 'C'), Key('T', 'T'), Key('V', 'I'), Key('V', 'G')};
    // A null zone or an Iso that is not two characters never counts as a member.
    if (pZone == nullptr || pZone->Iso.GetLength() != 2) {
        return false;
    }
    const std::wstring_view iso = pZone->Iso.view();
    return std::find(std::begin(kMembers), std::end(kMembers), Key(iso[0], iso[1])) !=
           std::end(kMembers);
}

CString DialledCode(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    // For a member zone, Code "876" gives "1876" here and "001 876" in DialledCodeText; a
    // non-member's "91" gives "0091" there.
    return IsNorthAmericanAreaCode(pZone) ? L"1" + record.Code : record.Code;
}

CString DialledCodeText(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    return IsNorthAmericanAreaCode(pZone) ? L"001 " + record.Code : L"00" + record.Code;
}

SearchOutcome PrepareISDSearchKey(const CString& text) {
    // A text not beginning with "+" takes the ordinary rules; PrepareSearchKey trims it itself.
    const CString trimmed = TrimSearchText(text);
    if (!trimmed.view().starts_with(L'+')) {
        return PrepareSearchKey(text);
    }
    SearchOutcome outcome;
    outcome.kind = SearchTextKind::Mixed;
    std::wstring digits;
    // Blanks, hyphens, dots and brackets after the "+" are dropped, so "+1 (876) 555" gives the
    // key "1876555". Any other character, or no digit at all as in "+", leaves the text Mixed.
    for (const wchar_t ch : trimmed.view().substr(1)) {
        if (IsDigit(ch)) {
            digits += ch;
        } else if (!IsNumberSeparator(ch)) {
            return outcome;
        }
    }
    if (!digits.empty()) {
        outcome.kind = SearchTextKind::Dialled;
        outcome.key = CString(digits);
    }
    return outcome;
}

bool ISDCodeMatches(const CodeInfoISD& record, const CountryZoneInfo* pZone, const CString& key) {
    // A member's code also matches through its "1" form: "18" finds Code "876" as "1876". A lone
    // "1" takes only the first test.
    return CodeMatches(record.Code, key) ||
           (key.GetLength() >= 2 && IsNorthAmericanAreaCode(pZone) &&
            CodeMatches(DialledCode(record, pZone), key));
}

bool DialledCodeMatches(const CodeInfoISD& record, const CountryZoneInfo* pZone,
                        const CString& key) {
    // Only the full dialled form counts: "+876" does not find a member whose dialled code is
    // "1876".
    return CodeMatches(DialledCode(record, pZone), key);
}

SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        const std::vector<CountryZoneInfo>& zones,
                        std::vector<CodeInfoISD>& results) {
    SearchOutcome outcome = PrepareISDSearchKey(text);
    // A null pointer means a name search; Empty and Mixed texts return at once with no rows.
    bool (*codeMatches)(const CodeInfoISD&, const CountryZoneInfo*, const CString&) = nullptr;
    if (outcome.kind == SearchTextKind::Digits) {
        codeMatches = &ISDCodeMatches;
    } else if (outcome.kind == SearchTextKind::Dialled) {
        codeMatches = &DialledCodeMatches;
    } else if (outcome.kind != SearchTextKind::Name) {
        return outcome;
    }
    for (size_t i = 0; i < store.size(); ++i) {
        const CodeInfoISD& record = store[i];
        const bool matches =
            codeMatches != nullptr
                ? codeMatches(record, FindCountryZone(record, zones, i), outcome.key)
                : NameMatches(record.Country, outcome.key);
        if (matches) {
            results.push_back(record);
            ++outcome.count;
        }
    }
    return outcome;
}

CountryClock CountryClockNow(const CodeInfoISD& record, const CountryZoneInfo* pZone) {
    // One reading of now serves both times, so standard time and clock time come from the same
    // instant.
    const auto now = afx_time::Now();
    CountryClock clock;
    SYSTEMTIME utc{};
    GetSystemTimeAt(now, &utc);
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = record.Bias;
    SystemTimeToTzSpecificLocalTime(&zone, &utc, &clock.standardTime);
    clock.clockTime = clock.standardTime;
    // Bias is UTC minus standard time in minutes, so a Bias of −330 gives an offset of +330.
    const int standardOffset = -record.Bias;
    clock.utcOffset = standardOffset;
    ZONE_CLOCK there{};
    if (pZone != nullptr && GetZoneClock(pZone->IanaZone.view(), now, &there)) {
        clock.zoneKnown = true;
        clock.clockTime = there.Time;
        clock.utcOffset = there.OffsetMinutes;
        clock.differs = there.OffsetMinutes != standardOffset;
        // Daylight time needs an offset above both the standard one and the zone's lowest. For
        // example, standard 60, current 120 and lowest 60 give true.
        clock.daylightSaving =
            there.OffsetMinutes > standardOffset && there.OffsetMinutes > there.LowestOffsetMinutes;
    }
    return clock;
}

CString ClockTimeText(const CountryClock& clock, const std::array<CString, 7>& dayNames) {
    // Empty unless the clock time differs from the standard time.
    if (!clock.differs) {
        return CString();
    }
    const SYSTEMTIME& t = clock.clockTime;
    CString text;
    // Example: 14:07 with no daylight saving gives "2:07 PM clock time".
    text.Format(L"%d:%02d %cM %s", Hour12(t.wHour), int(t.wMinute), t.wHour < 12 ? L'A' : L'P',
                clock.daylightSaving ? L"daylight time" : L"clock time");
    // The day name is added only when the day of the month there differs from the standard time's,
    // and only for a valid wDayOfWeek.
    if (t.wDay != clock.standardTime.wDay && t.wDayOfWeek < dayNames.size()) {
        text += L" on " + dayNames[t.wDayOfWeek];
    }
    return text;
}

CString FormatTimeText(const SYSTEMTIME& time, const std::array<CString, 7>& dayNames,
                       const std::array<CString, 12>& monthNames) {
    // An out-of-range day or month gives an empty name rather than an index fault. Example: wHour
    // 14 and wMinute 7 start the text with "2:07 PM on ".
    const int hour = Hour12(time.wHour);
    const wchar_t letter = time.wHour < 12 ? L'A' : L'P';
    const size_t day = time.wDayOfWeek;
    const size_t month = time.wMonth;
    const CString dayName = day < dayNames.size() ? dayNames[day] : CString();
    const CString monthName =
        month >= 1 && month <= monthNames.size() ? monthNames[month - 1] : CString();
    CString text;
    text.Format(L"%d:%02d %cM on %s, %d %s %d", hour, int(time.wMinute), letter,
                dayName.GetString(), int(time.wDay), monthName.GetString(), int(time.wYear));
    return text;
}

SYSTEMTIME CountryTimeNow(int bias) {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    // Only Bias is set, so the result is standard time with no daylight rule.
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    SYSTEMTIME local{};
    SystemTimeToTzSpecificLocalTime(&zone, &utc, &local);
    return local;
}

namespace {

// Hyphens and white space; the library's classification only beyond ASCII, as this runs for
// every character of every row's code.
bool IsCodeSpace(wchar_t ch) {
    // ASCII fast path: hyphen, space and tab through carriage return.
    if (ch < 0x80) {
        return ch == L'-' || ch == L' ' || (ch >= L'\t' && ch <= L'\r');
    }
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

bool IsLetterAZ(wchar_t ch) {
    return ch >= L'A' && ch <= L'Z';
}

// Hands out the characters of a code as VehicleCodeText has them, one at a time, so that rows'
// codes are compared without a copy.
class CodeReader {
public:
    explicit CodeReader(std::wstring_view code) : m_code(code) {}

    // The next character; 0 at the end.
    wchar_t Next() {
        // Spaces and hyphens are skipped, letters are upper-cased and a zero leading the first
        // number goes when a digit follows it. Worked: "mh-012" reads M, H, 1, 2; "MH-00" reads M,
        // H, 0, as the last zero has no digit after it.
        for (;;) {
            const wchar_t ch = NextKept();
            if (ch == 0) {
                return 0;
            }
            if (IsDigit(ch)) {
                // A zero leading the first number goes when another digit follows it.
                if (!m_seenDigit && ch == L'0' && IsDigit(PeekKept())) {
                    continue;
                }
                m_seenDigit = true;
            }
            return ToUpperAZ(ch);
        }
    }

private:
    // NextKept consumes the character it returns; PeekKept only looks ahead.
    wchar_t NextKept() {
        while (m_pos < m_code.size() && IsCodeSpace(m_code[m_pos])) {
            ++m_pos;
        }
        return m_pos < m_code.size() ? m_code[m_pos++] : 0;
    }
    wchar_t PeekKept() const {
        size_t pos = m_pos;
        while (pos < m_code.size() && IsCodeSpace(m_code[pos])) {
            ++pos;
        }
        return pos < m_code.size() ? m_code[pos] : 0;
    }

    std::wstring_view m_code;
    size_t m_pos = 0;
    bool m_seenDigit = false;
};

// The piece reads as wanted for wanted's length; the whole piece too when whole.
bool CodeReads(std::wstring_view piece, std::wstring_view wanted, bool whole) {
    // Example: "MH-12" read against "MH1" is true; it fails when whole is set, because '2' is
    // still left.
    CodeReader reader(piece);
    for (const wchar_t ch : wanted) {
        if (reader.Next() != ch) {
            return false;
        }
    }
    return !whole || reader.Next() == 0;
}

bool IsCodeSeparator(wchar_t ch) {
    return ch == L'/' || ch == L'&';
}

// The code is one piece beginning with a letter other than first ("MH-12" for "K"): most rows'
// codes, told apart here with one look at each character before any is read as a code.
bool OnlyOtherFirstLetter(std::wstring_view code, wchar_t first) {
    // A quick rejection: with no "/" or "&", the one piece starts with code[0], which cannot read
    // as a different wanted first letter.
    if (code.empty() || !IsLetterAZ(ToUpperAZ(code[0])) || ToUpperAZ(code[0]) == first) {
        return false;
    }
    for (size_t at = 1; at < code.size(); ++at) {
        if (IsCodeSeparator(code[at])) {
            return false;
        }
    }
    return true;
}

// The first code the row shows (its Code split at "/" and "&": "UA-07/UK-07", "HP-01 & HP-02")
// that reads as wanted (for wanted's length, or whole); empty when there is none. wanted is
// not empty. Kept out of line: few rows get this far.
[[gnu::noinline]] std::wstring_view FindShownCode(std::wstring_view code, std::wstring_view wanted,
                                                  bool whole) {
    size_t start = 0;
    // end runs up to size inclusive, so the last piece is tested too. "HP-01 & HP-02" gives "HP-01
    // " and " HP-02", and the reader skips their spaces.
    for (size_t end = 0; end <= code.size(); ++end) {
        if (end < code.size() && !IsCodeSeparator(code[end])) {
            continue;
        }
        const std::wstring_view piece = code.substr(start, end - start);
        if (CodeReads(piece, wanted, whole)) {
            return piece;
        }
        start = end + 1;
    }
    return {};
}

// A code shown reads as wanted (for wanted's length, or whole).
bool AnyShownCodeReads(std::wstring_view code, std::wstring_view wanted, bool whole) {
    // An empty wanted never matches, which keeps FindShownCode's precondition.
    return !wanted.empty() && !OnlyOtherFirstLetter(code, wanted.front()) &&
           !FindShownCode(code, wanted, whole).empty();
}

// State letters, a district number of one or two digits, one to three series letters (Delhi:
// up to four, its class letter first) and one to four digits, with nothing else.
VehicleQuery::Plate ReadPlate(std::wstring_view compact) {
    // Takes at most most characters for which is holds, from pos on, and advances pos past them.
    const auto run = [&](size_t& pos, auto&& is, size_t most) {
        const size_t start = pos;
        while (pos < compact.size() && pos - start < most && is(compact[pos])) {
            ++pos;
        }
        return compact.substr(start, pos - start);
    };
    size_t pos = 0;
    // Worked: "MH12AB1234" gives MH, 12, AB and 1234. For "DL1CAB1234", the series may run to four
    // letters, giving DL, 1, CAB and 1234.
    const std::wstring_view letters = run(pos, IsLetterAZ, 2);
    const std::wstring_view district = run(pos, IsDigit, 2);
    const std::wstring_view series = run(pos, IsLetterAZ, letters == L"DL" ? 4 : 3);
    const std::wstring_view number = run(pos, IsDigit, 4);
    // Any part missing or characters left over give an empty Plate, whose empty letters
    // PrepareVehicleSearch tests.
    if (letters.size() != 2 || district.empty() || series.empty() || number.empty() ||
        pos != compact.size()) {
        return {};
    }
    return {CString(letters), CString(district), CString(series)};
}

constexpr std::wstring_view kBharatSeries = L"BH";

} // namespace

CString VehicleCodeText(std::wstring_view code) {
    // Example: "mh-012" becomes "MH12".
    std::wstring text;
    CodeReader reader(code);
    for (wchar_t ch = reader.Next(); ch != 0; ch = reader.Next()) {
        text += ch;
    }
    return CString(text);
}

VehicleQuery NormaliseVehicleText(const CString& typed) {
    const CString trimmed = TrimSearchText(typed);
    std::wstring text;
    // Hyphens go and letters are upper-cased; compact also drops the white space that text keeps.
    for (wchar_t ch : trimmed.view()) {
        if (ch != L'-') {
            text += ToUpperAZ(ch);
        }
    }
    VehicleQuery query;
    // empty is judged before the zeros are removed, so "0" alone is not empty.
    query.empty = text.empty();
    std::wstring compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](wchar_t ch) { return !IsCodeSpace(ch); });
    const auto firstDigit = std::find_if(text.begin(), text.end(), IsDigit);
    // Zeros leading the first run of digits are cut and the match turns exact: "MH 012" gives text
    // "MH 12".
    if (firstDigit != text.end() && *firstDigit == L'0') {
        const auto pastZeros =
            std::find_if(firstDigit, text.end(), [](wchar_t ch) { return ch != L'0'; });
        text.erase(firstDigit, pastZeros);
        query.exact = true;
    }
    query.text = CString(text);
    query.code = VehicleCodeText(compact);
    // Exactly two letters after that, other than "BH", count as state letters.
    if (text.size() == 2 && IsLetterAZ(text[0]) && IsLetterAZ(text[1]) && text != kBharatSeries) {
        query.stateLetters = query.text;
    }
    query.plate = ReadPlate(compact);
    return query;
}

bool VehicleCodeShown(const VehicleCodeInfo& record, const CString& code) {
    return AnyShownCodeReads(record.Code.view(), code.view(), true);
}

bool VehicleCodeBeginsWith(const VehicleCodeInfo& record, const CString& letters) {
    return AnyShownCodeReads(record.Code.view(), letters.view(), false);
}

bool VehicleMatches(const VehicleCodeInfo& record, const VehicleQuery& query) {
    if (query.empty) {
        return false;
    }
    const std::wstring_view text = query.text.view();
    const std::wstring_view key = record.SearchKey.view();
    // With a leading zero typed, SearchKey must equal the text; otherwise it need only contain it.
    // Places are tried by prefix, then the remark anywhere.
    if (query.exact ? key == text : key.find(text) != std::wstring_view::npos) {
        return true;
    }
    if (std::any_of(record.Places.begin(), record.Places.end(), [&](const CString& place) {
            return StartsWithFolded<ToUpperAZ>(place.view(), text);
        })) {
        return true;
    }
    return ContainsFolded<ToUpperAZ>(record.Remark.view(), text);
}

bool VehicleRowMatches(const VehicleCodeInfo& record, const VehicleQuery& query) {
    // The code tests run only for a non-empty query; an empty code or stateLetters never matches.
    return VehicleMatches(record, query) ||
           (!query.empty && (VehicleCodeShown(record, query.code) ||
                             VehicleCodeBeginsWith(record, query.stateLetters)));
}

VehicleStores ProgramVehicleStores() {
    return {g_CodeTables.VehicleCodes, g_AddedVehicleCodes, g_CodeTables.States};
}

namespace {

// The territories of the vehicle table, which has no state line for them.
constexpr std::pair<std::wstring_view, std::wstring_view> kTerritories[] = {
    {L"CH", L"Chandigarh"},  {L"DD", L"Daman and Diu"},
    {L"DL", L"Delhi"},       {L"DN", L"Dadra and Nagar Haveli"},
    {L"LD", L"Lakshadweep"}, {L"PY", L"Puducherry"},
};

template <class Record>
const Record* FindRow(const std::vector<Record>& store,
                      bool (*matches)(const VehicleCodeInfo&, const CString&),
                      const CString& wanted) {
    // The first record that matches, or null.
    const auto it = std::find_if(store.begin(), store.end(),
                                 [&](const Record& r) { return matches(r, wanted); });
    return it == store.end() ? nullptr : &*it;
}

// The code of the row as it shows it ("MH-12", "TS-09" of "TG-09/TS-09"), that reads as code.
CString ShownCode(const VehicleCodeInfo& record, const CString& code) {
    // Trim drops the spaces left around a piece: " HP-02" becomes "HP-02".
    CString shown(FindShownCode(record.Code.view(), code.view(), true));
    return shown.Trim();
}

} // namespace

CString VehicleStateOfLetters(const CString& letters, const VehicleStores& stores) {
    // Added rows take precedence over the table. A table row with a negative StateIndex is named
    // from kTerritories by the letters, and an unknown one gives an empty name.
    if (const VehicleCodeRow* added = FindRow(stores.added, VehicleCodeBeginsWith, letters)) {
        return added->State;
    }
    const VehicleCodeInfo* row = FindRow(stores.table, VehicleCodeBeginsWith, letters);
    if (row == nullptr) {
        return CString();
    }
    if (row->StateIndex >= 0) {
        return StateName(row->StateIndex, stores.states);
    }
    for (const auto& [prefix, name] : kTerritories) {
        if (letters.view() == prefix) {
            return CString(name);
        }
    }
    return CString();
}

VehicleSearch PrepareVehicleSearch(const CString& text, const VehicleStores& stores) {
    VehicleSearch search;
    search.query = NormaliseVehicleText(text);
    VehicleQuery& query = search.query;
    if (!query.plate.letters.IsEmpty()) {
        const VehicleQuery::Plate& plate = query.plate;
        // Example: "DL 1C AB 1234" gives the code "DL1"; "DL1C" replaces it only when a row of
        // either store shows that code.
        query.code = VehicleCodeText((plate.letters + plate.district).view());
        // Delhi writes a class letter after the number ("DL 1T 1234"): it belongs to the
        // office when an office has that code.
        if (plate.letters == L"DL") {
            const CString withClass = query.code + plate.series.Left(1);
            if (FindRow(stores.table, VehicleCodeShown, withClass) != nullptr ||
                FindRow(stores.added, VehicleCodeShown, withClass) != nullptr) {
                query.code = withClass;
            }
        }
        // As read; the walk names the office as its row shows it, when there is one.
        search.lead = plate.letters + L"-" + plate.district + L":";
    } else if (query.text == CString(kBharatSeries)) {
        // Matched only when the whole text is "BH".
        search.lead = L"BH: Bharat series, valid in every state.";
    } else if (!query.stateLetters.IsEmpty()) {
        const CString name = VehicleStateOfLetters(query.stateLetters, stores);
        if (!name.IsEmpty()) {
            search.lead = query.stateLetters + L": " + name + L".";
        }
    }
    return search;
}

void NameVehicleOffice(VehicleSearch& search, const VehicleCodeInfo& office) {
    // office is expected to show query.code; otherwise ShownCode is empty and the lead is a bare
    // ":".
    search.lead = ShownCode(office, search.query.code) + L":";
}

VehicleSearch SearchVehicle(const CString& text, const VehicleStores& stores,
                            std::vector<VehicleCodeRow>& results) {
    // Each row the walk hands over is appended to results in the order given.
    return WalkVehicleSearch(text, stores,
                             [&](const VehicleCodeRow& row) { results.push_back(row); });
}

CString VehicleStatusText(const VehicleSearch& search) {
    const CString count = MatchCountText(search.count);
    // A lead of "MH: Maharashtra." gives "MH: Maharashtra. " followed by the count text.
    return search.lead.IsEmpty() ? count : search.lead + L" " + count;
}

CString JoinPlaces(const std::vector<CString>& places) {
    // Unlike JoinNonEmpty, empty places after the first are kept: {"A", "", "B"} gives "A, , B".
    CString text;
    for (const CString& place : places) {
        if (!text.IsEmpty()) {
            text += L", ";
        }
        text += place;
    }
    return text;
}

CString StateName(int stateIndex, const std::vector<StateInfo>& states) {
    // An index that is negative or past the end gives an empty name.
    return stateIndex >= 0 && size_t(stateIndex) < states.size() ? states[size_t(stateIndex)].Name
                                                                 : CString();
}

CString VehicleStateText(int stateIndex, const std::vector<StateInfo>& states) {
    // A negative index reads "UT", not an empty name.
    return stateIndex < 0 ? CString(L"UT") : StateName(stateIndex, states);
}

CString VehicleRowStateText(const VehicleCodeRow& row, const std::vector<StateInfo>& states) {
    // The row's own State text takes precedence over its index.
    return row.State.IsEmpty() ? VehicleStateText(row.StateIndex, states) : row.State;
}

CString VehicleRemarkText(const VehicleCodeRow& row) {
    // A Since of 0 leaves the remark alone; otherwise "since N" is appended after a comma, or
    // stands alone when the remark is empty.
    if (row.Since == 0) {
        return row.Remark;
    }
    CString since;
    since.Format(L"since %d", int(row.Since));
    return row.Remark.IsEmpty() ? since : row.Remark + L", " + since;
}

CString JoinNonEmpty(const std::vector<CString>& parts) {
    // Empty parts add no separator: {"A", "", "B"} gives "A, B".
    CString text;
    for (const CString& part : parts) {
        if (!part.IsEmpty()) {
            if (!text.IsEmpty()) {
                text += L", ";
            }
            text += part;
        }
    }
    return text;
}

// ---- Code browser

namespace {

// The place's first character upper-cased, as the letter ranges count it.
wchar_t Initial(const CodeInfoSTD& record) {
    // City must not be empty, as its first character is read unchecked.
    return ToUpperAZ(record.City.GetAt(0));
}

// Where the rows of a state begin in the store (grouped by state): its first record, the
// store's first for all states, or the store's end when the state has no place.
size_t BrowseScanStart(const std::vector<CodeInfoSTD>& store, int stateIndex) {
    // A negative index means every state, so the walk starts at the store's first record.
    if (stateIndex < 0) {
        return 0;
    }
    const auto first = std::find_if(store.begin(), store.end(), [&](const CodeInfoSTD& r) {
        return r.StateIndex == stateIndex;
    });
    return size_t(first - store.begin());
}

// Calls visit for each record of the state from the state's first one: the store is grouped
// by state, so the walk ends at the first record of another state.
template <class Visit>
void ForEachOfState(const std::vector<CodeInfoSTD>& store, int stateIndex, Visit&& visit) {
    for (size_t i = BrowseScanStart(store, stateIndex); i < store.size(); ++i) {
        // The first record of another state ends the walk; with every state chosen, the whole
        // store is visited.
        if (stateIndex >= 0 && store[i].StateIndex != stateIndex) {
            return;
        }
        visit(store[i]);
    }
}

} // namespace

// Initials are counted in pairs, A–B as 0 up to Y–Z as 12, and each present pair yields its first
// letter. Initials P, Q and S give O, Q and S. Initials outside A to Z are not counted, and a
// single range gives an empty list.
std::vector<wchar_t> BrowseLetterRanges(const std::vector<CodeInfoSTD>& store, int stateIndex) {
    std::array<bool, 13> present{};
    ForEachOfState(store, stateIndex, [&](const CodeInfoSTD& record) {
        const wchar_t initial = Initial(record);
        if (initial >= L'A' && initial <= L'Z') {
            present[size_t((initial - L'A') / 2)] = true;
        }
    });
    std::vector<wchar_t> ranges;
    for (size_t pair = 0; pair < present.size(); ++pair) {
        if (present[pair]) {
            ranges.push_back(wchar_t(L'A' + 2 * pair));
        }
    }
    if (ranges.size() == 1) {
        ranges.clear();
    }
    return ranges;
}

BrowseRows BrowseCodes(const std::vector<CodeInfoSTD>& store, const BrowseChoice& choice) {
    BrowseRows result;
    // filtered is set whenever a letter is chosen, and also when a code length hides a row.
    result.filtered = choice.firstLetter != 0;
    const bool allLengths = choice.show2 && choice.show3 && choice.show4;
    ForEachOfState(store, choice.stateIndex, [&](const CodeInfoSTD& record) {
        if (!allLengths) {
            const int length = record.Code.GetLength();
            const bool shown = (length == 2 && choice.show2) || (length == 3 && choice.show3) ||
                               (length == 4 && choice.show4);
            if (!shown) {
                result.filtered = true;
                return;
            }
        }
        if (choice.firstLetter != 0) {
            const wchar_t initial = Initial(record);
            // A range letter accepts itself and the next one: 'O' shows places starting with O or
            // P, as the ranges pair them.
            if (initial != choice.firstLetter && initial != choice.firstLetter + 1) {
                return;
            }
        }
        result.rows.push_back(&record);
    });
    return result;
}
