#pragma once
// The search text as every lookup reads it: trimming, telling digits from names, the keys, the
// comparisons with A to Z folded, and the texts that several lookups' rows share. No windows:
// the pages, the command line and the tests all call these.

#include "data/CodeTables.h"
#include "platform/CString.h"

#include <algorithm>
#include <string_view>
#include <vector>

inline bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// Compares with the text's letters folded by Fold, so that no folded copy has to be made.
template <wchar_t (*Fold)(wchar_t)>
bool StartsWithFolded(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t p, wchar_t t) { return Fold(t) == p; });
}

// Tried only where the part still fits, first character first: this runs on the remark of
// every row at every keystroke.
template <wchar_t (*Fold)(wchar_t)>
bool ContainsFolded(std::wstring_view text, std::wstring_view part) {
    if (part.empty()) {
        return true;
    }
    const wchar_t first = part.front();
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (Fold(text[at]) == first &&
            std::equal(part.begin() + 1, part.end(), text.begin() + std::ptrdiff_t(at) + 1,
                       [](wchar_t p, wchar_t t) { return Fold(t) == p; })) {
            return true;
        }
    }
    return false;
}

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

// The places in their order with ", " before each one that follows a non-empty text, so an
// empty last place leaves a trailing ", ".
CString JoinPlaces(const std::vector<CString>& places);
// The state's name, or an empty text for an index outside states.
CString StateName(int stateIndex, const std::vector<StateInfo>& states);

// The parts that are not empty, with ", " between them: a row read out as one text.
CString JoinNonEmpty(const std::vector<CString>& parts);
