#pragma once
// The places of the STD table as they are named today: the official name where it changed
// since the table, the other names people type, and the state or union territory the place
// lies in today. A table of its own, keyed by STD code and kept in step with the STD table,
// loaded right after it at start-up into a store of its own and only read afterwards.

#include "CodeTables.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct PlaceToday {
    CString Code;               // the key: the code of the STD table's row
    CString Place;              // the row's City, as the STD table has it
    CString Official;           // the official name today; empty when it is the table's
    std::vector<CString> Names; // other names people type; none is empty
    CString State;              // the state or territory today; empty when it is the table's
    std::uint16_t Since = 0;    // the year of the newest change; 0 when not known
    std::uint32_t Row = 0;      // the place's position in the STD store
};

struct PlacesToday {
    // The lines in step with the STD store, in its order.
    std::vector<PlaceToday> Places;
    // Positions in Places, ordered by Code.
    std::vector<std::uint32_t> ByCode;
    // Every official and other name of the lines, in their order, as the name search reads
    // them: A to Z lower-cased, with where the part after the first separator (" .-", not
    // leading) begins, 0 when there is none, and the position in Places of its line.
    struct SearchName {
        CString Folded;
        std::uint32_t AfterSeparator = 0;
        std::uint32_t Line = 0;
    };
    std::vector<SearchName> SearchNames;
    // The states and union territories today that have places, in alphabetical order; each
    // PlaceCount counts its places.
    std::vector<StateInfo> States;
    // The STD table's states by index, each under the name of the state most of its places lie
    // in today ("Orissa" is "Odisha", "Jammu & Kashmir" is "Jammu and Kashmir").
    std::vector<StateInfo> TableStates;
    // For each place of the STD store by position, the index of its state today in States;
    // -1 when the place has no known state.
    std::vector<std::int16_t> PlaceStates;
};

// Resource number of the table (type "DATA").
inline constexpr int IDR_STD_PLACES_TODAY = 142;

// Line: code "," place "," official "," names "," state "," since, names separated by "|".
// A line is kept when its code is a place's of the STD store and its place is that place's
// City; a line cut short before its official name, a repeated code and an empty name are left
// out, and a since that is not a year of four digits reads as 0. Fills today afresh; the
// states and the places' states today are worked out even when no line is kept.
void ParsePlacesToday(std::string_view text, const std::vector<CodeInfoSTD>& places,
                      const std::vector<StateInfo>& states, PlacesToday& today);

// Fills g_PlacesToday from the embedded table against the STD store and the states of
// g_CodeTables, which must be loaded; a missing table leaves it without lines.
bool LoadPlacesToday();

// The line of the code; null when there is none.
const PlaceToday* FindPlaceToday(const PlacesToday& today, std::wstring_view code);

// Written once at start-up by LoadCodeTables, then only read.
extern PlacesToday g_PlacesToday;
