#include "VehicleRules.h"

#include "data/PlacesToday.h"

#include <cwctype>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Hyphens and white space; the library's classification only beyond ASCII, as this runs for
// every character of every row's code.
bool IsCodeSpace(wchar_t ch) {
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
    return !wanted.empty() && !OnlyOtherFirstLetter(code, wanted.front()) &&
           !FindShownCode(code, wanted, whole).empty();
}

// State letters, a district number of one or two digits, one to three series letters (Delhi:
// up to four, its class letter first) and one to four digits, with nothing else.
VehicleQuery::Plate ReadPlate(std::wstring_view compact) {
    const auto run = [&](size_t& pos, auto&& is, size_t most) {
        const size_t start = pos;
        while (pos < compact.size() && pos - start < most && is(compact[pos])) {
            ++pos;
        }
        return compact.substr(start, pos - start);
    };
    size_t pos = 0;
    const std::wstring_view letters = run(pos, IsLetterAZ, 2);
    const std::wstring_view district = run(pos, IsDigit, 2);
    const std::wstring_view series = run(pos, IsLetterAZ, letters == L"DL" ? 4 : 3);
    const std::wstring_view number = run(pos, IsDigit, 4);
    if (letters.size() != 2 || district.empty() || series.empty() || number.empty() ||
        pos != compact.size()) {
        return {};
    }
    return {CString(letters), CString(district), CString(series)};
}

constexpr std::wstring_view kBharatSeries = L"BH";

// A Bharat-series plate: two digits of the year, BH, four digits and two letters.
bool IsBharatPlate(std::wstring_view compact) {
    return compact.size() == 10 && IsDigit(compact[0]) && IsDigit(compact[1]) &&
           compact.substr(2, 2) == kBharatSeries &&
           std::all_of(compact.begin() + 4, compact.begin() + 8, IsDigit) &&
           IsLetterAZ(compact[8]) && IsLetterAZ(compact[9]);
}

// The stored text, A to Z upper-cased and its blanks and hyphens passed over, reads as part
// from position from on.
bool ReadsWithoutBlanks(std::wstring_view stored, size_t from, std::wstring_view part) {
    size_t at = from;
    for (const wchar_t wanted : part) {
        while (at < stored.size() && IsCodeSpace(stored[at])) {
            ++at;
        }
        if (at == stored.size() || ToUpperAZ(stored[at]) != wanted) {
            return false;
        }
        ++at;
    }
    return true;
}

// Tried only where a character that may begin part stands: this runs on the remark of every
// row at every keystroke.
bool ContainsWithoutBlanks(std::wstring_view stored, std::wstring_view part) {
    if (part.empty()) {
        return true;
    }
    for (size_t at = 0; at < stored.size(); ++at) {
        if (ToUpperAZ(stored[at]) == part.front() && ReadsWithoutBlanks(stored, at, part)) {
            return true;
        }
    }
    return false;
}

// The key of one of the codes a row shows, made as SearchKey is made of its first code (the
// letters before the first "-", then the number after it), equals or contains the text.
bool CodeKeyMatches(std::wstring_view piece, std::wstring_view text, bool exact) {
    while (!piece.empty() && IsCodeSpace(piece.front()) && piece.front() != L'-') {
        piece.remove_prefix(1);
    }
    const size_t dash = piece.find(L'-');
    std::wstring key(piece.substr(0, dash));
    if (dash != std::wstring_view::npos) {
        key += std::to_wstring(static_cast<std::uint16_t>(ReadNumber(piece.substr(dash + 1))));
    } else {
        key += L'0';
    }
    return exact ? key == text : key.find(text) != std::wstring::npos;
}

// For a row of several codes ("TG-09/TS-09", "HP-01 & HP-02"), the key of one of them matches.
bool AnyCodeKeyMatches(std::wstring_view code, std::wstring_view text, bool exact) {
    if (std::none_of(code.begin(), code.end(), IsCodeSeparator)) {
        return false; // one code: its key is SearchKey
    }
    size_t start = 0;
    for (size_t end = 0; end <= code.size(); ++end) {
        if (end == code.size() || IsCodeSeparator(code[end])) {
            if (CodeKeyMatches(code.substr(start, end - start), text, exact)) {
                return true;
            }
            start = end + 1;
        }
    }
    return false;
}

} // namespace

CString VehicleCodeText(std::wstring_view code) {
    std::wstring text;
    CodeReader reader(code);
    for (wchar_t ch = reader.Next(); ch != 0; ch = reader.Next()) {
        text += ch;
    }
    return CString(text);
}

namespace {

std::wstring WithoutBlanks(std::wstring_view text) {
    std::wstring compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](wchar_t ch) { return !IsCodeSpace(ch); });
    return compact;
}

} // namespace

VehicleQuery NormaliseVehicleText(const CString& typed) {
    const CString trimmed = TrimSearchText(typed);
    std::wstring withoutHyphens;
    for (wchar_t ch : trimmed.view()) {
        if (ch != L'-') {
            withoutHyphens += ToUpperAZ(ch);
        }
    }
    // Blanks that only hyphens kept from the ends ("MH -") are trimmed as the others were.
    std::wstring text = TrimSearchText(CString(withoutHyphens)).str();
    const std::wstring compact = WithoutBlanks(text);
    if (IsBharatPlate(compact)) {
        VehicleQuery query = NormaliseVehicleText(CString(kBharatSeries));
        query.bharatYear = CString(compact.substr(0, 2));
        return query;
    }
    VehicleQuery query;
    query.empty = text.empty();
    // Two letters as typed: "TN0" is no state's letters, though its zero goes below.
    if (text.size() == 2 && IsLetterAZ(text[0]) && IsLetterAZ(text[1]) && text != kBharatSeries) {
        query.stateLetters = CString(text);
    }
    const auto firstDigit = std::find_if(text.begin(), text.end(), IsDigit);
    if (firstDigit != text.end() && *firstDigit == L'0') {
        const auto pastZeros =
            std::find_if(firstDigit, text.end(), [](wchar_t ch) { return ch != L'0'; });
        text.erase(firstDigit, pastZeros);
        query.exact = true;
    }
    query.text = CString(text);
    query.compact = CString(WithoutBlanks(text));
    query.code = VehicleCodeText(compact);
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
    if (query.exact ? key == text : key.find(text) != std::wstring_view::npos) {
        return true;
    }
    if (AnyCodeKeyMatches(record.Code.view(), text, query.exact)) {
        return true;
    }
    // "Mira-Bhayandar" typed loses its hyphen: a hyphenated name loses its hyphens and blanks
    // too, and the text its blanks, so that "mira bhayandar" finds it as well. Names without a
    // hyphen keep their blanks: "TN" is not found across the words of "West Nimar".
    const std::wstring_view compact = query.compact.view();
    const auto hyphenated = [](const CString& stored) { return stored.Find(L'-') >= 0; };
    if (std::any_of(record.Places.begin(), record.Places.end(), [&](const CString& place) {
            return StartsWithFolded<ToUpperAZ>(place.view(), text) ||
                   (hyphenated(place) && ReadsWithoutBlanks(place.view(), 0, compact));
        })) {
        return true;
    }
    return ContainsFolded<ToUpperAZ>(record.Remark.view(), text) ||
           (hyphenated(record.Remark) && ContainsWithoutBlanks(record.Remark.view(), compact));
}

bool VehicleRowMatches(const VehicleCodeInfo& record, const VehicleQuery& query) {
    return VehicleMatches(record, query) ||
           (!query.empty && (VehicleCodeShown(record, query.code) ||
                             VehicleCodeBeginsWith(record, query.stateLetters)));
}

VehicleStores ProgramVehicleStores() {
    // The window's start-up fills the stores in a task of its own.
    WaitForCodeTables();
    // The names today are worked out for every state of the table once it is loaded.
    const auto& states = g_PlacesToday.TableStates.size() == g_CodeTables.States.size()
                             ? g_PlacesToday.TableStates
                             : g_CodeTables.States;
    return {g_CodeTables.VehicleCodes, g_AddedVehicleCodes, states};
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
    const auto it = std::find_if(store.begin(), store.end(),
                                 [&](const Record& r) { return matches(r, wanted); });
    return it == store.end() ? nullptr : &*it;
}

// The code of the row as it shows it ("MH-12", "TS-09" of "TG-09/TS-09"), that reads as code.
CString ShownCode(const VehicleCodeInfo& record, const CString& code) {
    CString shown(FindShownCode(record.Code.view(), code.view(), true));
    return shown.Trim();
}

} // namespace

CString VehicleStateOfLetters(const CString& letters, const VehicleStores& stores) {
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
    } else if (!query.bharatYear.IsEmpty()) {
        search.lead =
            L"BH: Bharat series, registered 20" + query.bharatYear + L", valid in every state.";
    } else if (query.text == CString(kBharatSeries)) {
        search.lead = L"BH: Bharat series, valid in every state.";
    } else if (!query.stateLetters.IsEmpty()) {
        const CString name = VehicleStateOfLetters(query.stateLetters, stores);
        if (!name.IsEmpty()) {
            search.lead = query.stateLetters + L": " + name + L".";
            search.stateRowsFirst = true;
        }
    }
    return search;
}

void NameVehicleOffice(VehicleSearch& search, const VehicleCodeInfo& office) {
    search.lead = ShownCode(office, search.query.code) + L":";
}

VehicleSearch SearchVehicle(const CString& text, const VehicleStores& stores,
                            std::vector<VehicleCodeRow>& results) {
    return WalkVehicleSearch(text, stores,
                             [&](const VehicleCodeRow& row) { results.push_back(row); });
}

CString VehicleStatusText(const VehicleSearch& search) {
    const CString count = MatchCountText(search.count);
    return search.lead.IsEmpty() ? count : search.lead + L" " + count;
}

CString VehicleStateText(int stateIndex, const std::vector<StateInfo>& states) {
    return stateIndex < 0 ? CString(L"UT") : StateName(stateIndex, states);
}

CString VehicleRowStateText(const VehicleCodeRow& row, const std::vector<StateInfo>& states) {
    return row.State.IsEmpty() ? VehicleStateText(row.StateIndex, states) : row.State;
}

CString VehicleRemarkText(const VehicleCodeRow& row) {
    if (row.Since == 0) {
        return row.Remark;
    }
    CString since;
    since.Format(L"since %d", int(row.Since));
    return row.Remark.IsEmpty() ? since : row.Remark + L", " + since;
}
