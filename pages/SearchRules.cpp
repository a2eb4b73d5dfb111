#include "SearchRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// Compares with the text's letters folded by fold, so that no folded copy has to be made.
template <wchar_t (*Fold)(wchar_t)>
bool StartsWithFolded(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t p, wchar_t t) { return Fold(t) == p; });
}

template <wchar_t (*Fold)(wchar_t)>
bool ContainsFolded(std::wstring_view text, std::wstring_view part) {
    return part.empty() ||
           std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](wchar_t t, wchar_t p) { return Fold(t) == p; }) != text.end();
}

} // namespace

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
    if (StartsWithFolded<ToLowerAZ>(text, key.view())) {
        return true;
    }
    // The separators are no letters, so finding them in the unfolded name is the same.
    const size_t separator = text.find_first_of(L" .-");
    return separator != std::wstring_view::npos && separator != 0 &&
           StartsWithFolded<ToLowerAZ>(text.substr(separator + 1), key.view());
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

namespace {

// Digits match the start of the code, anything else the name.
template <class Record, class Walk>
SearchOutcome SearchCodes(const CString& text, CString Record::*pName, Walk&& walk) {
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
    return SearchCodes(text, &CodeInfoSTD::City, [&](auto&& matches) {
        return AppendGroupedByCodeLength(store, matches, results);
    });
}

SearchOutcome SearchISD(const CString& text, const std::vector<CodeInfoISD>& store,
                        std::vector<CodeInfoISD>& results) {
    return SearchCodes(text, &CodeInfoISD::Country,
                       [&](auto&& matches) { return AppendMatching(store, matches, results); });
}

CString FormatTimeText(const SYSTEMTIME& time, const std::array<CString, 7>& dayNames,
                       const std::array<CString, 12>& monthNames) {
    const int hour = time.wHour == 0 ? 12 : (time.wHour > 12 ? time.wHour - 12 : time.wHour);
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
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    SYSTEMTIME local{};
    SystemTimeToTzSpecificLocalTime(&zone, &utc, &local);
    return local;
}

VehicleQuery NormaliseVehicleText(const CString& typed) {
    const CString trimmed = TrimSearchText(typed);
    std::wstring text;
    for (wchar_t ch : trimmed.view()) {
        if (ch != L'-') {
            text += ToUpperAZ(ch);
        }
    }
    VehicleQuery query;
    query.empty = text.empty();
    const auto firstDigit = std::find_if(text.begin(), text.end(), IsDigit);
    if (firstDigit != text.end() && *firstDigit == L'0') {
        const auto pastZeros =
            std::find_if(firstDigit, text.end(), [](wchar_t ch) { return ch != L'0'; });
        text.erase(firstDigit, pastZeros);
        query.exact = true;
    }
    query.text = CString(text);
    return query;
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
    if (std::any_of(record.Places.begin(), record.Places.end(), [&](const CString& place) {
            return StartsWithFolded<ToUpperAZ>(place.view(), text);
        })) {
        return true;
    }
    return ContainsFolded<ToUpperAZ>(record.Remark.view(), text);
}

VehicleSearch SearchVehicle(const CString& text, const std::vector<VehicleCodeInfo>& store,
                            std::vector<VehicleCodeInfo>& results) {
    VehicleSearch search{NormaliseVehicleText(text)};
    search.count = AppendMatching(
        store, [&](const VehicleCodeInfo& r) { return VehicleMatches(r, search.query); }, results);
    return search;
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
    return stateIndex >= 0 && size_t(stateIndex) < states.size() ? states[size_t(stateIndex)].Name
                                                                 : CString();
}

CString VehicleStateText(int stateIndex, const std::vector<StateInfo>& states) {
    return stateIndex < 0 ? CString(L"UT") : StateName(stateIndex, states);
}
