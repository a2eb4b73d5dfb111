#pragma once
// The STD page's search, without windows.

#include "data/PlacesToday.h"
#include "SearchText.h"

#include <algorithm>
#include <array>
#include <functional>

// The rows of codes with fewer digits come first: the walk puts every record that matches
// into the group of its code's length (2, 3 or 4) and appends the groups in that order, the
// store's order kept inside each. A code shorter than 2 digits joins the 2-digit group, a
// longer one than 4 the 4-digit group. Records of the store that match in another way
// (alsoMatching, in the store's order) join their groups in their places, unless the walk
// found them already. Appends to results; returns the number of matches.
template <class Predicate>
int AppendGroupedByCodeLength(const std::vector<CodeInfoSTD>& store, Predicate&& matches,
                              std::vector<CodeInfoSTD>& results,
                              const std::vector<const CodeInfoSTD*>& alsoMatching = {}) {
    std::array<std::vector<const CodeInfoSTD*>, 3> groups;
    const auto groupOf = [](const CodeInfoSTD& record) {
        const int length = record.Code.GetLength();
        return size_t(length <= 2 ? 0 : (length == 3 ? 1 : 2));
    };
    for (const CodeInfoSTD& record : store) {
        if (matches(record)) {
            groups[groupOf(record)].push_back(&record);
        }
    }
    // Kept out of the walk, which stays as fast as it was: these are few.
    const std::less<const CodeInfoSTD*> before;
    for (const CodeInfoSTD* pRecord : alsoMatching) {
        auto& group = groups[groupOf(*pRecord)];
        const auto at = std::lower_bound(group.begin(), group.end(), pRecord, before);
        if (at == group.end() || *at != pRecord) {
            group.insert(at, pRecord);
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

// The places of the store that their official name or another name today matches by the
// name rule (NameMatches), in the store's order, each once: the name search adds them to those
// its City finds, in their places.
std::vector<const CodeInfoSTD*> PlacesNamedToday(const CString& key,
                                                 const std::vector<CodeInfoSTD>& store,
                                                 const PlacesToday& today);

// A whole search of the STD page: a name matches a place's City or one of its names today.
// Empty or mixed text appends nothing.
SearchOutcome SearchSTD(const CString& text, const std::vector<CodeInfoSTD>& store,
                        const PlacesToday& today, std::vector<CodeInfoSTD>& results);

// What a place is called today and where it lies.
struct PlaceNaming {
    CString official;           // the official name today; empty when it is the table's
    std::vector<CString> names; // other names people type
    CString state;              // the state or union territory today
};
// The place's line of today's names when its code and City are the line's; its state today is
// the line's, else its table state's name today.
PlaceNaming NamePlaceToday(const CodeInfoSTD& place, const PlacesToday& today);
// The place's name as its row shows it: the table's, followed by the official name today in
// brackets where that differs ("Bangalore (Bengaluru)").
CString PlaceTitle(const CodeInfoSTD& place, const PlacesToday& today);

// The one name nearest to a name text that found nothing, to offer as a hint: a City of the
// store or an official name today, A to Z folded, at most 2 edits (insertions, deletions,
// substitutions) away for a text of 5 characters or more, 1 for a shorter one. Empty when no
// name is that near, or when two different names are equally near.
CString CloseName(const CString& text, const std::vector<CodeInfoSTD>& store,
                  const PlacesToday& today);
// The count text, and after it "Did you mean NAME?" when there is a close name.
CString STDStatusText(int count, const CString& closeName);
