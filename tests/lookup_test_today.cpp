// Places and states as they are named today: renamed places found by either name, the states
// today of the rows and of the browser, close names offered after a miss, and the vehicle
// search's names, hyphens, codes and state letters; on the program's tables and small ones.

#include "data/CodeTables.h"
#include "data/PlacesToday.h"
#include "lookup/BrowseRules.h"
#include "lookup/STDRules.h"
#include "lookup/VehicleRules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Failures show the text rather than the bytes of the string object; internal, found by ADL.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

class TodayTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_CodeTables.STDCodes.empty()) {
            LoadCodeTables();
        }
    }
    static const std::vector<CodeInfoSTD>& STD() { return g_CodeTables.STDCodes; }
    static const CodeInfoSTD& Place(const wchar_t* city) {
        return *std::find_if(STD().begin(), STD().end(),
                             [&](const CodeInfoSTD& r) { return r.City == city; });
    }
    static std::vector<std::wstring> SearchPlaces(const wchar_t* text) {
        std::vector<CodeInfoSTD> results;
        const SearchOutcome outcome = SearchSTD(text, STD(), g_PlacesToday, results);
        std::vector<std::wstring> labels;
        for (const CodeInfoSTD& r : results) {
            labels.push_back(r.City.str() + L" " + r.Code.str());
        }
        EXPECT_EQ(outcome.count, int(labels.size())) << text;
        return labels;
    }
    static std::vector<std::wstring> VehicleCodes(const wchar_t* text) {
        std::vector<VehicleCodeRow> results;
        SearchVehicle(text, ProgramVehicleStores(), results);
        std::vector<std::wstring> codes;
        for (const VehicleCodeRow& r : results) {
            codes.push_back(r.Code.str());
        }
        return codes;
    }
};

} // namespace

// ---- STD search

// A renamed place is found by its name today and by the table's; an older name people still
// type finds the place the table names today. Each place once, in its group by code length.
TEST_F(TodayTables, RenamedPlacesTypedInBothNames) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> rows;
    } cases[] = {
        {L"Bengaluru", {L"Bangalore 80"}},
        {L"bangalore", {L"Bangalore 80"}},
        {L"Gurugram", {L"Gurgaon 124"}},
        {L"Prayagraj", {L"Allahabad 532"}},
        {L"Mysuru", {L"Mysore 821"}},
        {L"Belagavi", {L"Belgaum 831"}},
        {L"Kalaburagi", {L"Gulbarga 8472"}},
        {L"Chhatrapati Sambhajinagar", {L"Aurangabad 240"}},
        // Through the part after the official name's first blank, and through another name.
        {L"Sambhajinagar", {L"Aurangabad 240"}},
        {L"Bombay", {L"Mumbai 22"}},
        {L"Madras", {L"Chennai 44"}},
        {L"Trivandrum", {L"Thiruvananthapuram 471"}},
        {L"Calicut", {L"Kozhikode 495"}},
        {L"Puducherry", {L"Pondicherry 413"}},
        {L"Port Blair", {L"Anndman Island 3192"}},
        // Names are searched after their first separator too, as the table's are.
        {L"Deen Dayal", {L"Chandauli-Mugalsarai 5412"}},
        {L"Dr. Amb", {L"Mhow 7324"}},
        {L"Ambedkar", {}}, // after "Dr." comes a blank, as after "B." of "B. Kothakota"
        // Vadodara's older name is also another place's name: both, shorter code first.
        {L"Baroda", {L"Vadodara 265", L"Baroda 7531"}},
        // New Delhi's other name "Delhi" finds it no second time.
        {L"Delhi", {L"New Delhi 11", L"Delhi Tanda 2460"}},
        {L"Kochi", {L"Ernakulam 484"}},
        {L"Kochin", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPlaces(c.text), c.rows) << c.text;
    }
}

// The names today only add rows: every place the table's name finds is still found, in order.
TEST_F(TodayTables, NamesTodayOnlyAddRows) {
    for (const wchar_t* text : {L"b", L"k", L"ma", L"s", L"th"}) {
        std::vector<CodeInfoSTD> withNames;
        std::vector<CodeInfoSTD> without;
        SearchSTD(text, STD(), g_PlacesToday, withNames);
        SearchSTD(text, STD(), PlacesToday{}, without);
        EXPECT_GT(withNames.size(), without.size()) << text;
        std::vector<std::wstring> kept;
        for (const CodeInfoSTD& r : withNames) {
            if (NameMatches(r.City, NameKey(text))) {
                kept.push_back(r.Code.str());
            }
        }
        std::vector<std::wstring> before;
        for (const CodeInfoSTD& r : without) {
            before.push_back(r.Code.str());
        }
        EXPECT_EQ(kept, before) << text;
        std::set<std::wstring> unique(kept.begin(), kept.end());
        EXPECT_EQ(unique.size(), kept.size()) << text;
    }
}

// Places found by another name join their groups by code length in the store's order, once.
TEST(STDGrouping, PlacesFoundOtherwiseJoinTheirGroupsOnce) {
    const std::vector<CodeInfoSTD> store = {
        {L"A", L"1234", 0}, {L"B", L"123", 0}, {L"C", L"12", 0},
        {L"D", L"5555", 0}, {L"E", L"129", 0},
    };
    std::vector<CodeInfoSTD> results;
    const int count = AppendGroupedByCodeLength(
        store, [](const CodeInfoSTD& r) { return r.City == L"B" || r.City == L"D"; }, results,
        {&store[0], &store[1], &store[4]});
    EXPECT_EQ(count, 4);
    std::vector<std::wstring> labels;
    for (const CodeInfoSTD& r : results) {
        labels.push_back(r.City.str());
    }
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"B", L"E", L"A", L"D"}));
}

// A line read against another store than its own names nothing there.
TEST(PlacesNamedToday, OnlyPlacesOfTheStoreTheLinesWereCheckedAgainst) {
    const std::vector<CodeInfoSTD> store = {{L"Alpha", L"11", 0}, {L"Beta", L"22", 0}};
    PlacesToday today;
    ParsePlacesToday("22,Beta,Betapur,Bee,,\r\n", store, {{L"Somewhere", 0}}, today);
    ASSERT_EQ(today.Places.size(), 1u);
    ASSERT_EQ(PlacesNamedToday(L"bee", store, today).size(), 1u);
    EXPECT_EQ(PlacesNamedToday(L"bee", store, today).front(), &store[1]);
    const std::vector<CodeInfoSTD> other = {{L"Gamma", L"33", 0}, {L"Delta", L"44", 0}};
    EXPECT_TRUE(PlacesNamedToday(L"bee", other, today).empty());
    const std::vector<CodeInfoSTD> shorter = {{L"Alpha", L"11", 0}};
    EXPECT_TRUE(PlacesNamedToday(L"bee", shorter, today).empty());
}

// ---- What a place is called today and its state

TEST_F(TodayTables, PlacesNamedAndPlacedToday) {
    struct Case {
        const wchar_t* city;
        const wchar_t* title;
        const wchar_t* state;
        std::vector<CString> names;
    } cases[] = {
        {L"Bangalore", L"Bangalore (Bengaluru)", L"Karnataka", {}},
        {L"Pune", L"Pune", L"Maharashtra", {L"Poona"}},
        {L"Hyderabad", L"Hyderabad", L"Telangana", {}},
        {L"Warangal", L"Warangal", L"Telangana", {}},
        {L"Vijayawada", L"Vijayawada", L"Andhra Pradesh", {L"Bezawada"}},
        {L"Leh", L"Leh", L"Ladakh", {}},
        {L"Srinagar", L"Srinagar", L"Jammu and Kashmir", {}},
        {L"Cuttack", L"Cuttack", L"Odisha", {}},
        {L"Dehradun", L"Dehradun", L"Uttarakhand", {}},
        {L"Chandigarh", L"Chandigarh", L"Chandigarh", {}},
        {L"Pondicherry", L"Pondicherry (Puducherry)", L"Puducherry", {}},
        {L"Karaikal", L"Karaikal", L"Puducherry", {}},
        {L"Kavaratti", L"Kavaratti", L"Lakshadweep", {}},
        {L"New Delhi", L"New Delhi", L"Delhi", {L"Delhi"}},
        {L"Anndman Island",
         L"Anndman Island (Andaman Islands)",
         L"Andaman and Nicobar Islands",
         {L"Sri Vijaya Puram", L"Port Blair"}},
    };
    for (const Case& c : cases) {
        const CodeInfoSTD& place = Place(c.city);
        const PlaceNaming naming = NamePlaceToday(place, g_PlacesToday);
        EXPECT_EQ(PlaceTitle(place, g_PlacesToday), c.title) << c.city;
        EXPECT_EQ(naming.state, c.state) << c.city;
        EXPECT_EQ(naming.names, c.names) << c.city;
    }
    // A record that only shares a line's code is not that line's place.
    CodeInfoSTD stranger = Place(L"Bangalore");
    stranger.City = L"Elsewhere";
    EXPECT_EQ(PlaceTitle(stranger, g_PlacesToday), L"Elsewhere");
    EXPECT_EQ(NamePlaceToday(stranger, g_PlacesToday).state, L"Karnataka");
}

// ---- Close names

TEST_F(TodayTables, CloseNamesAfterAMiss) {
    struct Case {
        const wchar_t* text;
        const wchar_t* hint; // empty: none
    } cases[] = {
        {L"Banglore", L"Bangalore"},
        {L"  HYDRABAD ", L"Hyderabad"},
        {L"Vishakapatnam", L"Visakhapatnam"}, // two edits for a long text
        {L"Bengaluro", L"Bengaluru"},         // an official name today
        {L"Gurgram", L"Gurugram"},
        {L"Simla", L"Shimla"},
        {L"Banglor", L"Bangalore"},
        {L"Trivendrum", L""}, // Trivandrum is another name, not an official one; the rest far
        {L"Kochin", L""},
        // Two names equally near: no hint.
        {L"Patana", L""}, // Patan, Patna, Satana
        {L"Gona", L""},   // Gonda, Guna
        {L"Akra", L""},   // Adra, Agra
        // A short text allows one edit only.
        {L"Puno", L"Pune"},
        {L"Lehh", L"Leh"},
        {L"Goaa", L""}, // Doda, Gaya: two edits
        {L"0Pune", L""},
        {L"12345", L""},
        {L"", L""},
        {L"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloseName(c.text, STD(), g_PlacesToday), c.hint) << c.text;
    }
    EXPECT_EQ(STDStatusText(0, L"Bangalore"),
              L"0 matching locations found. Did you mean Bangalore?");
    EXPECT_EQ(STDStatusText(0, L""), L"0 matching locations found.");
}

// The same name twice (three places called Atmakur) is one name, not a tie.
TEST(CloseName, ANameOfSeveralPlacesIsOneName) {
    const std::vector<CodeInfoSTD> store = {
        {L"Atmakur", L"8504", 0}, {L"Atmakur", L"8517", 0}, {L"ATMAKUR", L"8627", 0}};
    EXPECT_EQ(CloseName(L"Atmakor", store, PlacesToday{}), L"Atmakur");
    const std::vector<CodeInfoSTD> two = {{L"Atmakur", L"8504", 0}, {L"Atmakir", L"8517", 0}};
    EXPECT_EQ(CloseName(L"Atmakor", two, PlacesToday{}), L"");
}

// ---- The browser under today's states

TEST_F(TodayTables, BrowserStatesToday) {
    const std::vector<StateInfo>& states = g_PlacesToday.States;
    std::vector<std::wstring> names;
    for (const StateInfo& s : states) {
        names.push_back(s.Name.str());
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), 35u);
    for (const wchar_t* gone :
         {L"Orissa", L"Uttaranchal", L"New Delhi", L"Andaman & Nicobar", L"Jammu & Kashmir"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
    }
    const auto index = [&](const wchar_t* name) {
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const BrowseStores stores{STD(), g_PlacesToday.PlaceStates};
    struct Case {
        const wchar_t* state;
        int count;
        std::vector<std::wstring> some; // among the rows, in this order
        std::vector<std::wstring> none; // not among them
    } cases[] = {
        {L"Telangana", 91, {L"Adilabad", L"Hyderabad", L"Warangal"}, {L"Vijayawada"}},
        {L"Andhra Pradesh", 152, {L"Vijayawada", L"Visakhapatnam"}, {L"Hyderabad"}},
        {L"Ladakh", 5, {L"Kargil", L"Leh", L"Nobra", L"Nyoma", L"Zanaskar"}, {L"Srinagar"}},
        {L"Jammu and Kashmir", 29, {L"Jammu", L"Srinagar"}, {L"Leh"}},
        {L"Odisha", 120, {L"Cuttack"}, {}},
        {L"Uttarakhand", 38, {L"Dehradun"}, {}},
        {L"Puducherry", 2, {L"Karaikal", L"Pondicherry"}, {}},
        {L"Chandigarh", 1, {L"Chandigarh"}, {}},
        {L"Lakshadweep", 10, {L"Kavaratti"}, {}},
        {L"Kerala", 48, {L"Ernakulam"}, {L"Kavaratti"}},
        {L"Punjab", 54, {L"Amritsar"}, {L"Chandigarh"}},
    };
    for (const Case& c : cases) {
        const int state = index(c.state);
        ASSERT_LT(state, int(names.size())) << c.state;
        EXPECT_EQ(states[size_t(state)].PlaceCount, c.count) << c.state;
        BrowseChoice choice;
        choice.stateIndex = state;
        std::vector<std::wstring> rows;
        for (const CodeInfoSTD* r : BrowseCodes(stores, choice).rows) {
            rows.push_back(r->City.str());
        }
        EXPECT_EQ(int(rows.size()), c.count) << c.state;
        auto from = rows.begin();
        for (const std::wstring& city : c.some) {
            from = std::find(from, rows.end(), city);
            EXPECT_NE(from, rows.end()) << c.state << ": " << std::string(city.begin(), city.end());
        }
        for (const std::wstring& city : c.none) {
            EXPECT_EQ(std::count(rows.begin(), rows.end(), city), 0) << c.state;
        }
    }
    // The letters and code lengths work within a state, on the table's names.
    const int telangana = index(L"Telangana");
    const std::vector<wchar_t> ranges = BrowseLetterRanges(stores, telangana);
    EXPECT_EQ(ranges.front(), L'A');
    BrowseChoice choice;
    choice.stateIndex = telangana;
    choice.firstLetter = L'W';
    choice.show4 = false;
    const BrowseRows warangal = BrowseCodes(stores, choice);
    ASSERT_EQ(warangal.rows.size(), 1u);
    EXPECT_EQ(warangal.rows.front()->City, L"Warangal");
    EXPECT_TRUE(warangal.filtered);
}

// ---- Vehicles

TEST_F(TodayTables, VehicleRowsShowStatesByTheirNamesToday) {
    const VehicleStores stores = ProgramVehicleStores();
    const auto state = [&](const wchar_t* code) {
        const auto it = std::find_if(stores.table.begin(), stores.table.end(),
                                     [&](const VehicleCodeInfo& r) { return r.Code == code; });
        return VehicleRowStateText(*it, stores.states);
    };
    EXPECT_EQ(state(L"OR-02"), L"Odisha");
    EXPECT_EQ(state(L"UA-07/UK-07"), L"Uttarakhand");
    EXPECT_EQ(state(L"JK-01"), L"Jammu and Kashmir");
    EXPECT_EQ(state(L"AN-01"), L"Andaman and Nicobar Islands");
    EXPECT_EQ(state(L"MH-04"), L"Maharashtra");
    EXPECT_EQ(state(L"DL-1"), L"UT");
}

TEST_F(TodayTables, VehicleHyphenatedNamesAndEveryCodesKey) {
    std::vector<std::wstring> ts1 = {L"TG-01/TS-01"};
    for (const wchar_t* n : {L"10", L"11", L"12", L"13", L"15", L"16", L"17", L"18", L"19"}) {
        ts1.push_back(L"TG-" + std::wstring(n) + L"/TS-" + n);
    }
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> rows;
    } cases[] = {
        {L"Mira-Bhayandar", {L"MH-58"}},
        {L"mira bhayandar", {L"MH-58"}},
        {L"MIRABHAYANDAR", {L"MH-58"}},
        {L"Gaurela-Pendra-Marwahi", {L"CG-31"}},
        {L"gaurela pendra", {L"CG-31"}},
        {L"Medchal-Malkajgiri", {L"TG-08/TS-08"}},
        {L"malkajgiri", {L"TG-08/TS-08"}},
        // The table has no TG-14 or TS-14.
        {L"TS1", ts1},
        {L"TG1", ts1},
        {L"ts-1", ts1},
        // A name without a hyphen keeps its blanks: no match across "West Nimar".
        {L"tnimar", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleCodes(c.text), c.rows) << c.text;
    }
}

// Exactly two letters of a state's codes list that state's rows first, then what else the
// letters find; the rows are those of the same search in the stores' order, none lost.
TEST_F(TodayTables, VehicleStateLettersFirst) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> first;
    } cases[] = {
        {L"LA", {L"LA-01", L"LA-02"}},
        {L"la", {L"LA-01", L"LA-02"}},
        {L"OD", {L"OD-01", L"OD-02"}},
        {L"UK", {L"UA-01/UK-01", L"UA-02/UK-02"}},
        {L"TS", {L"TG-01/TS-01", L"TG-02/TS-02"}},
        {L"MH -", {L"MH-01", L"MH-02"}},
        {L" - mh - ", {L"MH-01", L"MH-02"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> rows = VehicleCodes(c.text);
        ASSERT_GE(rows.size(), c.first.size()) << c.text;
        EXPECT_EQ(std::vector<std::wstring>(rows.begin(), rows.begin() + long(c.first.size())),
                  c.first)
            << c.text;
        // Every row that VehicleRowMatches accepts, once.
        std::multiset<std::wstring> expected;
        const VehicleSearch search = PrepareVehicleSearch(c.text, ProgramVehicleStores());
        for (const auto& r : g_CodeTables.VehicleCodes) {
            if (VehicleRowMatches(r, search.query)) {
                expected.insert(r.Code.str());
            }
        }
        for (const auto& r : g_AddedVehicleCodes) {
            if (VehicleRowMatches(r, search.query)) {
                expected.insert(r.Code.str());
            }
        }
        EXPECT_EQ(std::multiset<std::wstring>(rows.begin(), rows.end()), expected) << c.text;
    }
    // "MH -" is "MH": the same rows and label.
    std::vector<VehicleCodeRow> dashed;
    std::vector<VehicleCodeRow> plain;
    const VehicleSearch dashedSearch = SearchVehicle(L"MH -", ProgramVehicleStores(), dashed);
    const VehicleSearch plainSearch = SearchVehicle(L"MH", ProgramVehicleStores(), plain);
    EXPECT_EQ(VehicleStatusText(dashedSearch), VehicleStatusText(plainSearch));
    EXPECT_EQ(dashed.size(), plain.size());
}

// A text that is not exactly two letters gets no state's rows: only what the key, place and
// remark tests and the codes as shown give.
TEST_F(TodayTables, VehicleTextsOtherThanTwoLettersGetNoStatesRows) {
    for (const wchar_t* text : {L"tn0", L"TN 0", L"TN-0", L"MH0", L"T", L"MHX", L"TNN"}) {
        const VehicleQuery query = NormaliseVehicleText(text);
        EXPECT_TRUE(query.stateLetters.IsEmpty()) << text;
        std::vector<std::wstring> expected;
        for (const auto& r : g_CodeTables.VehicleCodes) {
            if (VehicleMatches(r, query) || VehicleCodeShown(r, query.code)) {
                expected.push_back(r.Code.str());
            }
        }
        for (const auto& r : g_AddedVehicleCodes) {
            if (VehicleMatches(r, query) || VehicleCodeShown(r, query.code)) {
                expected.push_back(r.Code.str());
            }
        }
        EXPECT_EQ(VehicleCodes(text), expected) << text;
    }
    EXPECT_EQ(VehicleCodes(L"tn0").size(), 7u);
}

TEST_F(TodayTables, VehicleBharatSeriesPlates) {
    std::vector<VehicleCodeRow> bh;
    SearchVehicle(L"BH", ProgramVehicleStores(), bh);
    ASSERT_FALSE(bh.empty());
    struct Case {
        const wchar_t* text;
        const wchar_t* lead; // empty: no Bharat plate
    } cases[] = {
        {L"22 BH 1234 AA", L"BH: Bharat series, registered 2022, valid in every state."},
        {L"22BH1234AA", L"BH: Bharat series, registered 2022, valid in every state."},
        {L"21-bh-0001-xy", L"BH: Bharat series, registered 2021, valid in every state."},
        {L" 09 BH 9999 ZZ ", L"BH: Bharat series, registered 2009, valid in every state."},
        {L"22 BH 123 AA", L""},
        {L"22 BH 1234 A1", L""},
        {L"2 BH 1234 AA", L""},
        {L"22 BX 1234 AA", L""},
    };
    for (const Case& c : cases) {
        std::vector<VehicleCodeRow> rows;
        const VehicleSearch search = SearchVehicle(c.text, ProgramVehicleStores(), rows);
        if (*c.lead == 0) {
            EXPECT_TRUE(search.query.bharatYear.IsEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(search.lead, c.lead) << c.text;
        EXPECT_EQ(rows.size(), bh.size()) << c.text;
        EXPECT_EQ(VehicleStatusText(search),
                  CString(c.lead) + L" " + MatchCountText(int(bh.size())));
    }
}
