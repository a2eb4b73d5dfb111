/*
 * Turns typed search text into a classified key and provides the prefix comparisons and display
 * texts that the lookups share. PrepareSearchKey trims and classifies the text, then builds a
 * numeric key for digits or a lower-cased key for names. CodeMatches and NameMatches compare
 * stored codes and names with that key. The remaining functions format counts, state names and
 * joined lists.
 */
#include "SearchText.h"

#include <cstdint>
#include <limits>

CString TrimSearchText(const CString& text) {
    CString trimmed(text);
    return trimmed.Trim();
}

SearchTextKind ClassifySearchText(const CString& trimmed) {
    const std::wstring_view text = trimmed.view();
    if (text.empty()) {
        return SearchTextKind::Empty;
    }
    if (IsDigit(text.front())) {
        // "123" is Digits, "12a" and "a1" are Mixed, and "abc" is Name.
        return std::all_of(text.begin(), text.end(), IsDigit) ? SearchTextKind::Digits
                                                              : SearchTextKind::Mixed;
    }
    return std::none_of(text.begin(), text.end(), IsDigit) ? SearchTextKind::Name
                                                           : SearchTextKind::Mixed;
}

CString NumberKey(const CString& digits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (wchar_t ch : digits.view()) {
        if (!IsDigit(ch)) {
            break;
        }
        // value is at most kMax before each step, so value * 10 + 9 stays well within 64 bits.
        // "007" gives "7"; "99999999999" gives "2147483647".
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
    return code.view().starts_with(key.view());
}

bool NameMatches(const CString& name, const CString& key) {
    const std::wstring_view text = name.view();
    // NameKey has already lower-cased the key, so only the name side is folded here.
    if (StartsWithFolded<ToLowerAZ>(text, key.view())) {
        return true;
    }
    // The separators are no letters, so finding them in the unfolded name is the same. A
    // plain loop: this runs for every place of every search.
    const auto separator = std::find_if(text.begin(), text.end(), [](wchar_t ch) {
        return ch == L' ' || ch == L'.' || ch == L'-';
    });
    // Only the first separator counts, and one at index 0 gives no second try. "Port Blair"
    // matches "bla", but "Alpha Beta Gamma" does not match "gamma".
    return separator != text.end() && separator != text.begin() &&
           StartsWithFolded<ToLowerAZ>(std::wstring_view(separator + 1, text.end()), key.view());
}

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

CString JoinPlaces(const std::vector<CString>& places) {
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
    // A negative or too-large index gives an empty name rather than reading outside states.
    return stateIndex >= 0 && size_t(stateIndex) < states.size() ? states[size_t(stateIndex)].Name
                                                                 : CString();
}

CString JoinNonEmpty(const std::vector<CString>& parts) {
    CString text;
    for (const CString& part : parts) {
        // Empty parts are passed over before the separator is decided, so they leave no stray ",
        // ".
        if (!part.IsEmpty()) {
            if (!text.IsEmpty()) {
                text += L", ";
            }
            text += part;
        }
    }
    return text;
}
