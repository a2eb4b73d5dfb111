#include "BrowseRules.h"

#include <array>

namespace {

// The place's first character upper-cased, as the letter ranges count it.
wchar_t Initial(const CodeInfoSTD& record) {
    return ToUpperAZ(record.City.GetAt(0));
}

// Where the rows of a state begin in the store (grouped by state): its first record, the
// store's first for all states, or the store's end when the state has no place.
size_t BrowseScanStart(const std::vector<CodeInfoSTD>& store, int stateIndex) {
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
        if (stateIndex >= 0 && store[i].StateIndex != stateIndex) {
            return;
        }
        visit(store[i]);
    }
}

} // namespace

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
            if (initial != choice.firstLetter && initial != choice.firstLetter + 1) {
                return;
            }
        }
        result.rows.push_back(&record);
    });
    return result;
}
