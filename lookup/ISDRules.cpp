#include "ISDRules.h"

#include <functional>
#include <iterator>

namespace {

// What people put between the digits of a number: blanks, hyphens, dots and brackets.
bool IsNumberSeparator(wchar_t ch) {
    return ch == L' ' || ch == L'-' || ch == L'.' || ch == L'(' || ch == L')';
}

} // namespace

const CountryZoneInfo* FindCountryZone(const CodeInfoISD& record,
                                       const std::vector<CountryZoneInfo>& zones, size_t position) {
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

SearchOutcome PrepareISDSearchKey(const CString& text) {
    const CString trimmed = TrimSearchText(text);
    if (!trimmed.view().starts_with(L'+')) {
        return PrepareSearchKey(text);
    }
    SearchOutcome outcome;
    outcome.kind = SearchTextKind::Mixed;
    std::wstring digits;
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
    return CodeMatches(record.Code, key) ||
           (key.GetLength() >= 2 && IsNorthAmericanAreaCode(pZone) &&
            CodeMatches(DialledCode(record, pZone), key));
}

bool DialledCodeMatches(const CodeInfoISD& record, const CountryZoneInfo* pZone,
                        const CString& key) {
    return CodeMatches(DialledCode(record, pZone), key);
}

SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        const std::vector<CountryZoneInfo>& zones,
                        std::vector<CodeInfoISD>& results) {
    SearchOutcome outcome = PrepareISDSearchKey(text);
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
