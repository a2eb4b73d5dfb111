#pragma once
// The code browser's choices and rows, without windows.

#include "data/CodeTables.h"

#include <cstdint>
#include <vector>

// What the browser shows: one state today (an index of the states today) or all (-1), the
// places beginning with a pair of letters (its first letter, 'A', 'C' ... 'Y') or with
// anything (0), and the code lengths shown.
struct BrowseChoice {
    int stateIndex = -1;
    wchar_t firstLetter = 0;
    bool show2 = true;
    bool show3 = true;
    bool show4 = true;
};

// What the browser lists: the places, and for each place by position the index of its state
// today (-1 for none; a place beyond the list has none).
struct BrowseStores {
    const std::vector<CodeInfoSTD>& places;
    const std::vector<std::int16_t>& placeStates;
};

// The first letters of the pairs A-B ... Y-Z under which some place of the state begins, in
// alphabetical order. A single pair is left out: it would show what all letters show.
std::vector<wchar_t> BrowseLetterRanges(const BrowseStores& stores, int stateIndex);

struct BrowseRows {
    std::vector<const CodeInfoSTD*> rows; // into the store, in its order
    bool filtered = false;                // a letter pair, or a length left out that occurs
};
BrowseRows BrowseCodes(const BrowseStores& stores, const BrowseChoice& choice);
