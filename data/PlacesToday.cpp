#include "PlacesToday.h"

#include "LineCutter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

PlacesToday g_PlacesToday;

namespace {

std::vector<CString> SplitNames(std::wstring_view field) {
    std::vector<CString> names;
    while (!field.empty()) {
        const size_t bar = field.find(L'|');
        if (const std::wstring_view name = field.substr(0, bar); !name.empty()) {
            names.emplace_back(name);
        }
        field.remove_prefix(bar == std::wstring_view::npos ? field.size() : bar + 1);
    }
    return names;
}

std::vector<PlaceToday> ReadLines(std::string_view text) {
    std::vector<PlaceToday> lines;
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        PlaceToday record;
        record.Code = CString(fields.Next());
        record.Place = CString(fields.Next());
        if (!fields.EndedAtComma()) {
            return; // no official name on this line (an empty line, or one cut short)
        }
        record.Official = CString(fields.Next());
        record.Names = SplitNames(fields.Next());
        record.State = CString(fields.Next());
        record.Since = ReadYear(fields.Next());
        lines.push_back(std::move(record));
    });
    return lines;
}

// Positions of records ordered by code; of a repeated code the first position comes first.
std::vector<std::uint32_t> OrderByCode(const std::vector<PlaceToday>& records) {
    std::vector<std::uint32_t> order(records.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return records[a].Code.view() < records[b].Code.view();
    });
    return order;
}

const PlaceToday* FindIn(const std::vector<PlaceToday>& records,
                         const std::vector<std::uint32_t>& byCode, std::wstring_view code) {
    const auto it = std::lower_bound(
        byCode.begin(), byCode.end(), code,
        [&](std::uint32_t i, std::wstring_view wanted) { return records[i].Code.view() < wanted; });
    return it != byCode.end() && records[*it].Code.view() == code ? &records[*it] : nullptr;
}

// The lines whose code and place are a place's of the store, in the store's order; of the lines
// of one code the first decides. The table follows the store's order, so one walk meets its
// lines one after another; the lines it could not meet so are looked up by code.
std::vector<PlaceToday> KeepInStep(std::vector<PlaceToday> lines,
                                   const std::vector<CodeInfoSTD>& places) {
    std::vector<PlaceToday> kept;
    std::vector<bool> decided(places.size(), false);
    const auto decide = [&](PlaceToday& line, size_t row) {
        decided[row] = true;
        if (line.Place == places[row].City) {
            line.Row = std::uint32_t(row);
            kept.push_back(std::move(line));
        }
    };
    size_t next = 0;
    for (size_t row = 0; row < places.size() && next < lines.size(); ++row) {
        if (lines[next].Code == places[row].Code) {
            decide(lines[next++], row);
        }
    }
    if (next == lines.size()) {
        return kept;
    }
    std::vector<std::uint32_t> rowsByCode(places.size());
    for (std::uint32_t row = 0; row < rowsByCode.size(); ++row) {
        rowsByCode[row] = row;
    }
    std::stable_sort(rowsByCode.begin(), rowsByCode.end(), [&](std::uint32_t a, std::uint32_t b) {
        return places[a].Code.view() < places[b].Code.view();
    });
    for (; next < lines.size(); ++next) {
        const std::wstring_view code = lines[next].Code.view();
        const auto it = std::lower_bound(rowsByCode.begin(), rowsByCode.end(), code,
                                         [&](std::uint32_t row, std::wstring_view wanted) {
                                             return places[row].Code.view() < wanted;
                                         });
        if (it != rowsByCode.end() && places[*it].Code.view() == code && !decided[*it]) {
            decide(lines[next], *it);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PlaceToday& a, const PlaceToday& b) { return a.Row < b.Row; });
    return kept;
}

void AddSearchName(std::vector<PlacesToday::SearchName>& names, const CString& name,
                   std::uint32_t line) {
    CString folded(name);
    folded.MakeLower();
    const std::wstring_view text = folded.view();
    const size_t separator = text.find_first_of(L" .-");
    const bool after = separator != std::wstring_view::npos && separator != 0;
    names.push_back({folded, after ? std::uint32_t(separator + 1) : 0, line});
}

bool NameBefore(const CString& a, const CString& b) {
    return a.CompareNoCase(b) < 0 || (a.CompareNoCase(b) == 0 && a < b);
}

// The position of name in names, added at the end when it is not there yet.
size_t NameIndex(std::vector<CString>& names, const CString& name) {
    const size_t at = size_t(std::find(names.begin(), names.end(), name) - names.begin());
    if (at == names.size()) {
        names.push_back(name);
    }
    return at;
}

// A state of the table goes by the name that most of its places have today; on a tie the
// table's own name, else the first name in character order. votes holds each name once.
CString NameToday(const CString& own, const std::vector<std::pair<CString, int>>& votes) {
    CString chosen = own;
    int most = 0;
    for (const auto& [name, count] : votes) {
        if (name == own) {
            most = count;
        }
    }
    for (const auto& [name, count] : votes) {
        if (count > most || (count == most && !(chosen == own) && name < chosen)) {
            most = count;
            chosen = name;
        }
    }
    return chosen;
}

} // namespace

void ParsePlacesToday(std::string_view text, const std::vector<CodeInfoSTD>& places,
                      const std::vector<StateInfo>& states, PlacesToday& today) {
    today = PlacesToday{};
    today.Places = KeepInStep(ReadLines(text), places);
    today.ByCode = OrderByCode(today.Places);
    for (std::uint32_t i = 0; i < today.Places.size(); ++i) {
        const PlaceToday& line = today.Places[i];
        if (!line.Official.IsEmpty()) {
            AddSearchName(today.SearchNames, line.Official, i);
        }
        for (const CString& name : line.Names) {
            AddSearchName(today.SearchNames, name, i);
        }
    }

    // The places of each state of the table, and the states their lines name today.
    const auto inTable = [&](std::int32_t index) {
        return index >= 0 && size_t(index) < states.size();
    };
    std::vector<int> unnamed(states.size(), 0); // places that keep their table state's name
    for (const CodeInfoSTD& place : places) {
        if (inTable(place.StateIndex)) {
            ++unnamed[size_t(place.StateIndex)];
        }
    }
    std::vector<std::vector<std::pair<CString, int>>> votes(states.size());
    for (const PlaceToday& line : today.Places) {
        const std::int32_t index = places[line.Row].StateIndex;
        if (!line.State.IsEmpty() && inTable(index)) {
            auto& counts = votes[size_t(index)];
            const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& vote) {
                return vote.first == line.State;
            });
            if (it == counts.end()) {
                counts.emplace_back(line.State, 1);
            } else {
                ++it->second;
            }
            --unnamed[size_t(index)];
        }
    }
    today.TableStates = states;
    for (size_t s = 0; s < states.size(); ++s) {
        auto& counts = votes[s];
        const auto own = std::find_if(counts.begin(), counts.end(), [&](const auto& vote) {
            return vote.first == states[s].Name;
        });
        if (own == counts.end()) {
            counts.emplace_back(states[s].Name, unnamed[s]);
        } else {
            own->second += unnamed[s];
        }
        today.TableStates[s].Name = NameToday(states[s].Name, counts);
    }

    // The states today that have places: the names of the lines' states, and of the table's
    // states that keep places of their own.
    std::vector<CString> names;
    std::vector<size_t> ofState(states.size(), 0);
    for (size_t s = 0; s < states.size(); ++s) {
        if (unnamed[s] > 0 && !today.TableStates[s].Name.IsEmpty()) {
            ofState[s] = NameIndex(names, today.TableStates[s].Name);
        }
    }
    std::vector<size_t> ofLine(today.Places.size(), 0);
    for (size_t i = 0; i < today.Places.size(); ++i) {
        if (!today.Places[i].State.IsEmpty()) {
            ofLine[i] = NameIndex(names, today.Places[i].State);
        }
    }
    // In alphabetical order; fits: far fewer names than 16 bits count.
    std::vector<std::int16_t> sortedIndex(names.size(), -1);
    {
        std::vector<size_t> order(names.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return NameBefore(names[a], names[b]); });
        for (size_t rank = 0; rank < order.size() && rank <= size_t(INT16_MAX); ++rank) {
            sortedIndex[order[rank]] = std::int16_t(rank);
            today.States.push_back({names[order[rank]], 0});
        }
    }

    today.PlaceStates.assign(places.size(), -1);
    for (size_t row = 0; row < places.size(); ++row) {
        const std::int32_t index = places[row].StateIndex;
        if (inTable(index) && unnamed[size_t(index)] > 0 &&
            !today.TableStates[size_t(index)].Name.IsEmpty()) {
            today.PlaceStates[row] = sortedIndex[ofState[size_t(index)]];
        }
    }
    for (size_t i = 0; i < today.Places.size(); ++i) {
        if (!today.Places[i].State.IsEmpty()) {
            today.PlaceStates[today.Places[i].Row] = sortedIndex[ofLine[i]];
        }
    }
    for (const std::int16_t index : today.PlaceStates) {
        if (index >= 0 && size_t(index) < today.States.size() &&
            today.States[size_t(index)].PlaceCount < INT16_MAX) {
            ++today.States[size_t(index)].PlaceCount;
        }
    }
}

bool LoadPlacesToday() {
    ParsePlacesToday(LoadDataResource(IDR_STD_PLACES_TODAY), g_CodeTables.STDCodes,
                     g_CodeTables.States, g_PlacesToday);
    return true;
}

const PlaceToday* FindPlaceToday(const PlacesToday& today, std::wstring_view code) {
    return FindIn(today.Places, today.ByCode, code);
}
