#include "BrowseRules.h"

#include <array>

namespace {

// The place's first character upper-cased, as the letter ranges count it.
wchar_t Initial(const CodeInfoSTD& record) {
    return ToUpperAZ(record.City.GetAt(0));
}

// Calls visit for each place of the state in the store's order, for every place when the
// state is -1. A state today may gather places that the table files apart (Telangana's among
// Andhra Pradesh's), so the whole store is walked.
template <class Visit>
void ForEachOfState(const BrowseStores& stores, int stateIndex, Visit&& visit) {
    for (size_t i = 0; i < stores.places.size(); ++i) {
        if (stateIndex < 0 ||
            (i < stores.placeStates.size() && stores.placeStates[i] == stateIndex)) {
            visit(stores.places[i]);
        }
    }
}

} // namespace

std::vector<wchar_t> BrowseLetterRanges(const BrowseStores& stores, int stateIndex) {
    std::array<bool, 13> present{};
    ForEachOfState(stores, stateIndex, [&](const CodeInfoSTD& record) {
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

BrowseRows BrowseCodes(const BrowseStores& stores, const BrowseChoice& choice) {
    BrowseRows result;
    result.filtered = choice.firstLetter != 0;
    const bool allLengths = choice.show2 && choice.show3 && choice.show4;
    ForEachOfState(stores, choice.stateIndex, [&](const CodeInfoSTD& record) {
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
