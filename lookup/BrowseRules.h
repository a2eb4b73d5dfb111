#pragma once
// The code browser's choices and rows, without windows.

#include "data/CodeTables.h"

#include <vector>

// What the browser shows: one state (an index of States) or all (-1), the places beginning
// with a pair of letters (its first letter, 'A', 'C' ... 'Y') or with anything (0), and the
// code lengths shown.
struct BrowseChoice {
    int stateIndex = -1;
    wchar_t firstLetter = 0;
    bool show2 = true;
    bool show3 = true;
    bool show4 = true;
};

// The first letters of the pairs A-B ... Y-Z under which some place of the state begins, in
// alphabetical order. A single pair is left out: it would show what all letters show.
std::vector<wchar_t> BrowseLetterRanges(const std::vector<CodeInfoSTD>& store, int stateIndex);

struct BrowseRows {
    std::vector<const CodeInfoSTD*> rows; // into the store, in its order
    bool filtered = false;                // a letter pair, or a length left out that occurs
};
BrowseRows BrowseCodes(const std::vector<CodeInfoSTD>& store, const BrowseChoice& choice);
