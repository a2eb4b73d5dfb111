#include "PlacesToday.h"

#include "LineCutter.h"

#include <algorithm>
#include <limits>
#include <map>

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

// The lines whose code and place are a place's of the store, in the store's order.
std::vector<PlaceToday> KeepInStep(const std::vector<PlaceToday>& lines,
                                   const std::vector<CodeInfoSTD>& places) {
    const std::vector<std::uint32_t> byCode = OrderByCode(lines);
    std::vector<bool> taken(lines.size(), false);
    std::vector<PlaceToday> kept;
    for (size_t row = 0; row < places.size(); ++row) {
        const PlaceToday* line = FindIn(lines, byCode, places[row].Code.view());
        const size_t index = line == nullptr ? 0 : size_t(line - lines.data());
        if (line != nullptr && !taken[index] && line->Place == places[row].City) {
            taken[index] = true;
            kept.push_back(*line);
            kept.back().Row = std::uint32_t(row);
        }
    }
    return kept;
}

bool NameBefore(const CString& a, const CString& b) {
    return a.CompareNoCase(b) < 0 || (a.CompareNoCase(b) == 0 && a < b);
}

} // namespace

void ParsePlacesToday(std::string_view text, const std::vector<CodeInfoSTD>& places,
                      const std::vector<StateInfo>& states, PlacesToday& today) {
    today = PlacesToday{};
    today.Places = KeepInStep(ReadLines(text), places);
    today.ByCode = OrderByCode(today.Places);
    for (std::uint32_t i = 0; i < today.Places.size(); ++i) {
        if (!today.Places[i].Official.IsEmpty() || !today.Places[i].Names.empty()) {
            today.Named.push_back(i);
        }
    }

    // Each place's state today as its line names it; empty where the table's stands.
    std::vector<CString> named(places.size());
    for (const PlaceToday& line : today.Places) {
        named[line.Row] = line.State;
    }
    // A state of the table goes by the name that most of its places have today; on a tie the
    // table's own name, else the first name in character order.
    std::vector<std::map<CString, int>> votes(states.size());
    for (size_t row = 0; row < places.size(); ++row) {
        const std::int32_t index = places[row].StateIndex;
        if (index >= 0 && size_t(index) < states.size()) {
            ++votes[size_t(index)][named[row].IsEmpty() ? states[size_t(index)].Name : named[row]];
        }
    }
    today.TableStates = states;
    for (size_t s = 0; s < states.size(); ++s) {
        int most = votes[s].count(states[s].Name) != 0 ? votes[s][states[s].Name] : 0;
        for (const auto& [name, count] : votes[s]) {
            if (count > most) {
                most = count;
                today.TableStates[s].Name = name;
            }
        }
    }

    std::vector<CString> stateOfPlace(places.size());
    for (size_t row = 0; row < places.size(); ++row) {
        const std::int32_t index = places[row].StateIndex;
        stateOfPlace[row] = !named[row].IsEmpty() ? named[row]
                            : index >= 0 && size_t(index) < states.size()
                                ? today.TableStates[size_t(index)].Name
                                : CString();
    }
    std::vector<CString> names;
    for (const CString& name : stateOfPlace) {
        if (!name.IsEmpty()) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), NameBefore);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Fits: the names come from the lines and the states, far fewer than 16 bits count.
    names.resize(std::min<size_t>(names.size(), std::numeric_limits<std::int16_t>::max()));
    for (const CString& name : names) {
        today.States.push_back({name, 0});
    }
    today.PlaceStates.assign(places.size(), -1);
    for (size_t row = 0; row < places.size(); ++row) {
        const auto it = std::lower_bound(names.begin(), names.end(), stateOfPlace[row], NameBefore);
        if (!stateOfPlace[row].IsEmpty() && it != names.end() && *it == stateOfPlace[row]) {
            const auto index = std::int16_t(it - names.begin());
            today.PlaceStates[row] = index;
            StateInfo& state = today.States[size_t(index)];
            if (state.PlaceCount < std::numeric_limits<std::int16_t>::max()) {
                ++state.PlaceCount;
            }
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
