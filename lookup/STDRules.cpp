/*
 * Runs the STD page's search over a store of code records. PrepareSearchKey trims and classifies
 * the text. Digits are matched against codes; names are matched against each City and, through
 * PlacesNamedToday, against today's names. AppendGroupedByCodeLength then appends the results with
 * the shortest codes first. PlacesToday also gives NamePlaceToday and PlaceTitle the official
 * names and states of today. CloseName compares the same names by a bounded edit distance to find
 * a hint, which STDStatusText adds to the count text.
 */
#include "STDRules.h"

#include <cstdint>
#include <cstdlib>

std::vector<const CodeInfoSTD*> PlacesNamedToday(const CString& key,
                                                 const std::vector<CodeInfoSTD>& store,
                                                 const PlacesToday& today) {
    // The names were folded and their separators found when they were loaded: NameMatches,
    // without its work on every name.
    const std::wstring_view wanted = key.view();
    std::vector<const CodeInfoSTD*> places;
    // SIZE_MAX is never a line, so the first name is never taken for a repeat; names of one line
    // that follow each other add its place once.
    size_t lastLine = SIZE_MAX;
    for (const PlacesToday::SearchName& name : today.SearchNames) {
        const std::wstring_view text = name.Folded.view();
        // The name matches from its start, or from just after its first separator. AfterSeparator
        // 0 means there is none to use. For example, folded "new delhi" with AfterSeparator 4 and
        // key "del" matches through "delhi".
        const bool named =
            text.starts_with(wanted) ||
            (name.AfterSeparator != 0 && text.substr(name.AfterSeparator).starts_with(wanted));
        // The bound check keeps a line index beyond Places from being read.
        if (!named || name.Line == lastLine || name.Line >= today.Places.size()) {
            continue;
        }
        lastLine = name.Line;
        // A line of another store than the one it was checked against names no place here.
        const PlaceToday& line = today.Places[name.Line];
        // Both the row index and the code must agree, so a row out of range or a line made for
        // another store adds nothing.
        if (line.Row < store.size() && store[line.Row].Code == line.Code) {
            places.push_back(&store[line.Row]);
        }
    }
    // The lines are in the store's order already; kept sorted whatever they are.
    std::sort(places.begin(), places.end(), std::less<const CodeInfoSTD*>());
    return places;
}

SearchOutcome SearchSTD(const CString& text, const std::vector<CodeInfoSTD>& store,
                        const PlacesToday& today, std::vector<CodeInfoSTD>& results) {
    // For Empty or Mixed text the count stays 0 and results are left untouched.
    SearchOutcome outcome = PrepareSearchKey(text);
    if (outcome.kind == SearchTextKind::Digits) {
        outcome.count = AppendGroupedByCodeLength(
            store, [&](const CodeInfoSTD& r) { return CodeMatches(r.Code, outcome.key); }, results);
    } else if (outcome.kind == SearchTextKind::Name) {
        // A record that both its City and its today names find appears only once, in its store
        // place within its code-length group.
        outcome.count = AppendGroupedByCodeLength(
            store, [&](const CodeInfoSTD& r) { return NameMatches(r.City, outcome.key); }, results,
            PlacesNamedToday(outcome.key, store, today));
    }
    return outcome;
}

PlaceNaming NamePlaceToday(const CodeInfoSTD& place, const PlacesToday& today) {
    PlaceNaming naming;
    const PlaceToday* line = FindPlaceToday(today, place.Code.view());
    // The line is used only when its Place equals the record's City; a line found by code for
    // another city gives nothing.
    if (line != nullptr && line->Place == place.City) {
        naming.official = line->Official;
        naming.names = line->Names;
        naming.state = line->State;
    }
    // The table's state name is the fallback when no line applied or the line had an empty state.
    if (naming.state.IsEmpty()) {
        naming.state = StateName(place.StateIndex, today.TableStates);
    }
    return naming;
}

CString PlaceTitle(const CodeInfoSTD& place, const PlacesToday& today) {
    const CString official = NamePlaceToday(place, today).official;
    return official.IsEmpty() ? place.City : place.City + L" (" + official + L")";
}

namespace {

// The edit distance of text and name, the name's A to Z lower-cased, or limit + 1 when it is
// more than limit. Two rows of the usual table, given so that every name reuses them; a row
// that is all beyond the limit ends the work.
int EditDistanceWithin(std::wstring_view text, std::wstring_view name, int limit,
                       std::vector<int>& previous, std::vector<int>& current) {
    const int n = int(text.size());
    // A length difference beyond limit needs more than limit insertions or deletions, so the table
    // is skipped.
    if (std::abs(n - int(name.size())) > limit) {
        return limit + 1;
    }
    previous.resize(size_t(n) + 1);
    current.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        previous[size_t(i)] = i;
    }
    for (size_t j = 0; j < name.size(); ++j) {
        const wchar_t ch = ToLowerAZ(name[j]);
        current[0] = int(j) + 1;
        int least = current[0];
        for (size_t i = 1; i <= size_t(n); ++i) {
            // The three choices are insertion, deletion and substitution. The key is already
            // lower-cased, so only name characters are folded: key "delhy" and name "Delhi" give
            // 1.
            current[i] = std::min({previous[i] + 1, current[i - 1] + 1,
                                   previous[i - 1] + (text[i - 1] == ch ? 0 : 1)});
            least = std::min(least, current[i]);
        }
        // No later row's minimum can fall below this one's, so once every cell is beyond limit the
        // result cannot come back within it.
        if (least > limit) {
            return limit + 1;
        }
        std::swap(previous, current);
    }
    return std::min(previous[size_t(n)], limit + 1);
}

bool SameNameFolded(const CString& a, const CString& b) {
    // Names that differ only in A to Z case, such as "DELHI" and "Delhi", count as one, so they
    // cause no tie.
    return a.GetLength() == b.GetLength() &&
           StartsWithFolded<ToLowerAZ>(a.view(), NameKey(b).view());
}

} // namespace

CString CloseName(const CString& text, const std::vector<CodeInfoSTD>& store,
                  const PlacesToday& today) {
    const SearchOutcome prepared = PrepareSearchKey(text);
    if (prepared.kind != SearchTextKind::Name) {
        return CString();
    }
    const std::wstring_view key = prepared.key.view();
    // "pune" allows 1 edit; "chenai" allows 2.
    const int limit = key.size() >= 5 ? 2 : 1;
    // best starts just beyond limit, so only names within limit can become closest. Passing best
    // as each call's limit narrows later work to names that could still win or tie.
    int best = limit + 1;
    CString closest;
    bool tie = false;
    std::vector<int> previous;
    std::vector<int> current;
    const auto consider = [&](const CString& name) {
        const int distance = EditDistanceWithin(key, name.view(), best, previous, current);
        if (distance < best) {
            best = distance;
            closest = name;
            tie = false;
        } else if (distance == best && best <= limit && !SameNameFolded(name, closest)) {
            tie = true;
        }
    };
    for (const CodeInfoSTD& place : store) {
        consider(place.City);
    }
    for (const PlaceToday& line : today.Places) {
        if (!line.Official.IsEmpty()) {
            consider(line.Official);
        }
    }
    // Key "pume": "Pune" at distance 1 is returned, unless another different name is also at
    // distance 1, which gives empty.
    return best <= limit && !tie ? closest : CString();
}

CString STDStatusText(int count, const CString& closeName) {
    const CString text = MatchCountText(count);
    return closeName.IsEmpty() ? text : text + L" Did you mean " + closeName + L"?";
}
