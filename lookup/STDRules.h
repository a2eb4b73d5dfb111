#pragma once
// The STD page's search, without windows.

#include "SearchText.h"

#include <array>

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
