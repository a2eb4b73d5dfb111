// The search rules of the three lookup pages and the row texts, on the program's own tables
// and on small tables of our own.

#include "data/CodeTables.h"
#include "lookup/BrowseRules.h"
#include "lookup/ISDRules.h"
#include "lookup/STDRules.h"
#include "lookup/TimeTexts.h"
#include "lookup/VehicleRules.h"

#ifndef _WIN32
#include "BidiTestSupport.h"
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Failures show the text rather than the bytes of the string object; internal, found by ADL.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

namespace chr = std::chrono;

// How a row is named in the expectations below.
std::wstring Label(const CodeInfoSTD& r) {
    return r.City.str() + L" " + r.Code.str();
}
std::wstring Label(const CodeInfoISD& r) {
    return r.Country.str();
}
std::wstring Label(const VehicleCodeInfo& r) {
    return r.Code.str();
}
std::wstring Label(const VehicleCodeRow& r) {
    return r.Code.str();
}

template <class Record> std::vector<std::wstring> Labels(const std::vector<Record>& rows) {
    std::vector<std::wstring> labels;
    for (const auto& r : rows) {
        labels.push_back(Label(r));
    }
    return labels;
}

struct RowsCase {
    const wchar_t* text;
    std::vector<std::wstring> rows;
};

// Each text gives exactly the rows named, and a count to match.
template <class Record, class Search>
void ExpectRows(const std::vector<RowsCase>& cases, Search&& search) {
    for (const RowsCase& c : cases) {
        std::vector<Record> results;
        const auto outcome = search(CString(c.text), results);
        EXPECT_EQ(Labels(results), c.rows) << c.text;
        EXPECT_EQ(outcome.count, int(c.rows.size())) << c.text;
    }
}

bool Contains(const std::vector<std::wstring>& list, const std::wstring& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

const std::array<CString, 7> kDayNames{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
const std::array<CString, 12> kMonthNames{L"January",   L"February", L"March",    L"April",
                                          L"May",       L"June",     L"July",     L"August",
                                          L"September", L"October",  L"November", L"December"};

class RealTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_CodeTables.STDCodes.empty()) {
            LoadCodeTables();
        }
    }
    const std::vector<CodeInfoSTD>& STD() const { return g_CodeTables.STDCodes; }
    const std::vector<CodeInfoISD>& ISD() const { return g_CodeTables.ISDCodes; }
    const std::vector<CountryZoneInfo>& Zones() const { return g_CountryZones; }
    const std::vector<VehicleCodeInfo>& Vehicles() const { return g_CodeTables.VehicleCodes; }
    const std::vector<VehicleCodeRow>& AddedVehicles() const { return g_AddedVehicleCodes; }
    // Both vehicle stores' codes in their order: the vehicle table's, then the added ones.
    std::vector<std::wstring> AllVehicleLabels() const {
        std::vector<std::wstring> labels = Labels(Vehicles());
        const std::vector<std::wstring> added = Labels(AddedVehicles());
        labels.insert(labels.end(), added.begin(), added.end());
        return labels;
    }
};

VehicleSearch SearchBothVehicleStores(const CString& text, std::vector<VehicleCodeRow>& results) {
    return SearchVehicle(text, ProgramVehicleStores(), results);
}

// The STD rows that the grouping rule gives for a key, worked out afresh from the store.
std::vector<std::wstring> ExpectedSTDByCode(const std::vector<CodeInfoSTD>& store,
                                            const std::wstring& key) {
    std::vector<std::wstring> rows;
    for (int length = 2; length <= 4; ++length) {
        for (const auto& r : store) {
            if (r.Code.GetLength() == length && r.Code.view().starts_with(key)) {
                rows.push_back(Label(r));
            }
        }
    }
    return rows;
}

} // namespace

// ---- Search text

TEST(SearchText, TrimsEveryKindOfWhiteSpace) {
    EXPECT_EQ(TrimSearchText(L" \t\r\n\v\fPune \t\r\n\v\f"), L"Pune");
    EXPECT_EQ(TrimSearchText(L"  B. K  "), L"B. K");
    EXPECT_EQ(TrimSearchText(L" \t "), L"");
}

TEST(SearchText, NumberKeySaturatesWithoutOverflow) {
    struct Case {
        std::wstring digits;
        const wchar_t* key;
    } cases[] = {
        {L"011", L"11"},
        {L"000", L"0"},
        {L"0", L"0"},
        {L"2147483647", L"2147483647"},
        {L"2147483648", L"2147483647"},
        {L"12345678901", L"2147483647"},
        {L"00000000000011", L"11"},
        {std::wstring(500, L'9'), L"2147483647"},
        {std::wstring(500, L'0') + L"91", L"91"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberKey(c.digits), c.key) << c.digits;
    }
}

TEST(SearchText, NameKeyLowersOnlyAToZ) {
    EXPECT_EQ(NameKey(L"New DELHI \u00c9"), L"new delhi \u00c9");
}

TEST(SearchText, NameMatchesTheStartOrThePartAfterTheFirstSeparator) {
    struct Case {
        const wchar_t* name;
        const wchar_t* key;
        bool matches;
    } cases[] = {
        {L"New Delhi", L"new", true},
        {L"New Delhi", L"delhi", true},         // after the space
        {L"New Delhi", L"Delhi", false},        // the key is compared as given
        {L"B. Kothakota", L"kothakota", false}, // the part after "." begins with a blank
        {L"B. Kothakota", L"b. k", true},
        {L"B. Kothakota", L" kothakota", true},
        {L"Papua New Guinea", L"guinea", false}, // only the first separator counts
        {L"Papua New Guinea", L"new g", true},
        {L"Pimpri-Chinchwad", L"chinch", true},
        {L"St.Lucia", L"lucia", true},
        {L"-Test", L"test", false}, // a separator in front is none
        {L"Goa", L"", true},
        {L"Go", L"goa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameMatches(c.name, c.key), c.matches) << c.name << " / " << c.key;
    }
}

TEST(SearchText, StatusTexts) {
    EXPECT_EQ(MatchCountText(0), L"0 matching locations found.");
    EXPECT_EQ(MatchCountText(1), L"1 matching locations found.");
    EXPECT_EQ(CString(MIXED_TEXT_MESSAGE), L"Search text cannot contain both numbers and letters.");
}

// ---- STD grouping on a small store

TEST(STDGrouping, ShorterCodesFirstStoreOrderInsideAGroup) {
    const std::vector<CodeInfoSTD> store = {
        {L"A", L"1234", 0},  {L"B", L"123", 0}, {L"C", L"12", 0},   {L"D", L"1", 0},
        {L"E", L"12345", 0}, {L"F", L"129", 0}, {L"G", L"1299", 0}, {L"H", L"13", 0},
        {L"I", L"", 0},      {L"J", L"9", 0},
    };
    std::vector<CodeInfoSTD> results = {{L"kept", L"55", 0}};
    const int count = AppendGroupedByCodeLength(
        store, [](const CodeInfoSTD& r) { return r.City != L"J"; }, results);
    EXPECT_EQ(count, 9);
    // Shorter than 2 digits goes with the 2-digit codes, longer than 4 with the 4-digit codes.
    EXPECT_EQ(Labels(results),
              (std::vector<std::wstring>{L"kept 55", L"C 12", L"D 1", L"H 13", L"I ", L"B 123",
                                         L"F 129", L"A 1234", L"E 12345", L"G 1299"}));
}

// ---- STD page on the real table

TEST_F(RealTables, STDNamesAndCodes) {
    ExpectRows<CodeInfoSTD>(
        {
            {L"  Pune \t", {L"Pune 20"}},
            {L"PUNE", {L"Pune 20"}},
            {L"Delhi", {L"New Delhi 11", L"Delhi Tanda 2460"}},
            {L"011", {L"New Delhi 11"}},
            {L"11", {L"New Delhi 11"}},
            {L"0", {}},
            {L"Kothakota", {}},
            {L"B. K", {L"B. Kothakota 8582"}},
            {L"12345678901", {}},
            {L"00000000000011", {L"New Delhi 11"}},
        },
        [&](const CString& text, std::vector<CodeInfoSTD>& results) {
            return SearchSTD(text, STD(), g_PlacesToday, results);
        });
}

// Both code pages prepare the same key; empty and mixed texts walk neither store.
TEST_F(RealTables, KeysAndUnsearchedTexts) {
    struct Case {
        const wchar_t* text;
        SearchTextKind kind;
        const wchar_t* key;
    } cases[] = {
        {L" Pune ", SearchTextKind::Name, L"pune"},
        {L"B. K", SearchTextKind::Name, L"b. k"},
        {L"(zaire)", SearchTextKind::Name, L"(zaire)"},
        {L"\u0661", SearchTextKind::Name, L"\u0661"}, // other scripts' digits count as letters
        {L"011", SearchTextKind::Digits, L"11"},
        {L"0", SearchTextKind::Digits, L"0"},
        {L"12345678901", SearchTextKind::Digits, L"2147483647"},
        {L"a1", SearchTextKind::Mixed, L""},
        {L"1a", SearchTextKind::Mixed, L""},
        {L"1 2", SearchTextKind::Mixed, L""},
        {L" \t\r\n", SearchTextKind::Empty, L""},
        {L"", SearchTextKind::Empty, L""},
    };
    for (const Case& c : cases) {
        std::vector<CodeInfoSTD> stdRows;
        std::vector<CodeInfoISD> isdRows;
        const SearchOutcome stdSearch = SearchSTD(c.text, STD(), g_PlacesToday, stdRows);
        const SearchOutcome isdSearch = SearchISD(c.text, ProgramCountryStores(), isdRows);
        for (const SearchOutcome& outcome : {stdSearch, isdSearch}) {
            EXPECT_EQ(outcome.kind, c.kind) << c.text;
            EXPECT_EQ(outcome.key, c.key) << c.text;
        }
        if (c.kind == SearchTextKind::Mixed || c.kind == SearchTextKind::Empty) {
            EXPECT_TRUE(stdRows.empty() && isdRows.empty()) << c.text;
            EXPECT_EQ(stdSearch.count + isdSearch.count, 0) << c.text;
        }
    }
    // Leading zeros: the STD page's key drops them; the ISD page reads "00" and the digits
    // after it as a code as its rows show it, and no code begins with 0.
    const SearchOutcome stdZeros = PrepareSearchKey(L"00000000000011");
    EXPECT_EQ(stdZeros.kind, SearchTextKind::Digits);
    EXPECT_EQ(stdZeros.key, L"11");
    std::vector<CodeInfoISD> isdRows;
    const SearchOutcome isdZeros = SearchISD(L"00000000000011", ProgramCountryStores(), isdRows);
    EXPECT_EQ(isdZeros.kind, SearchTextKind::Dialled);
    EXPECT_EQ(isdZeros.key, L"000000000011");
    EXPECT_EQ(isdZeros.count, 0);
}

TEST_F(RealTables, STDDigitsGroupByCodeLength) {
    for (const wchar_t* key : {L"1", L"2", L"35", L"9"}) {
        std::vector<CodeInfoSTD> results;
        const SearchOutcome outcome = SearchSTD(key, STD(), g_PlacesToday, results);
        const auto expected = ExpectedSTDByCode(STD(), key);
        EXPECT_EQ(Labels(results), expected) << key;
        EXPECT_EQ(outcome.count, int(expected.size()));
    }
    std::vector<CodeInfoSTD> results;
    SearchSTD(L"1", STD(), g_PlacesToday, results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().Code.GetLength(), 2); // the table has 2-digit codes beginning 1
    EXPECT_EQ(results.back().Code.GetLength(), 4);
}

// ---- ISD page on the real table

TEST_F(RealTables, ISDSearches) {
    ExpectRows<CodeInfoISD>(
        {
            {L"india", {L"India"}},
            {L"INDIA", {L"India"}},
            {L" india ", {L"India"}},
            {L"91", {L"India"}},
            {L"0091", {L"India"}},
            {L"ind", {L"India", L"Indonesia"}},
            {L"1", {L"Canada", L"USA"}},
            {L"7", {L"Dominica Islands", L"Kazakhstan", L"Puerto Rico", L"Russia", L"St Lucia"}},
            {L"0", {}},
            {L"00", {}},
            {L"12345678901", {}},
            {L"arab", {L"Saudi Arabia", L"United Arab Emirates", L"Yemen Arab Republic"}},
            {L"guinea", {L"Equatorial Guinea", L"Guinea Bissau", L"Guinea Republic"}},
            {L"new", {L"New Caledonia", L"New Zealand", L"Papua New Guinea"}},
            {L"zaire", {}},
            {L"(zaire)", {}},
        },
        [&](const CString& text, std::vector<CodeInfoISD>& results) {
            return SearchISD(text, ProgramCountryStores(), results);
        });
}

TEST_F(RealTables, ISDIslandsAreSecondWordsOnly) {
    std::vector<CodeInfoISD> results;
    EXPECT_EQ(SearchISD(L"islands", ProgramCountryStores(), results).count, 10);
    const auto names = Labels(results);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), L"Cayman Islands");
    EXPECT_EQ(names.back(), L"Solomon Islands");
    EXPECT_FALSE(Contains(names, L"Turks & Caicos Islands"));
    for (const auto& name : names) {
        EXPECT_EQ(name.substr(name.find(L' ')), L" Islands") << name;
    }
}

// ---- Vehicle page

TEST(VehicleQuery, Normalises) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* text;
        bool exact;
        bool empty;
    } cases[] = {
        {L"MH-04", L"MH4", true, false},  {L"mh04", L"MH4", true, false},
        {L"MH04", L"MH4", true, false},   {L"KA041", L"KA41", true, false},
        {L"015", L"15", true, false},     {L"A0B0", L"AB0", true, false},
        {L"MH 04", L"MH 4", true, false}, {L"MH4", L"MH4", false, false},
        {L"15", L"15", false, false},     {L"UA-11/UK-11", L"UA11/UK11", false, false},
        {L"0", L"", true, false},         {L"00", L"", true, false},
        {L"-0-", L"", true, false},       {L" \tpune\n", L"PUNE", false, false},
        {L"-", L"", false, true},         {L"  ", L"", false, true},
        {L" - ", L"", false, true},       {L"", L"", false, true},
    };
    for (const Case& c : cases) {
        const VehicleQuery q = NormaliseVehicleText(c.typed);
        EXPECT_EQ(q.text, c.text) << c.typed;
        EXPECT_EQ(q.exact, c.exact) << c.typed;
        EXPECT_EQ(q.empty, c.empty) << c.typed;
    }
}

// The cases the vehicle page's description lists, over both stores: unchanged but for the
// codes typed as their rows show them (UK-11, UK11, UP-62T, MH 04), which find their row, and
// the rows of the added codes that a text matches, which come after the table's (MH4: MH-49).
TEST_F(RealTables, VehicleSearches) {
    const std::vector<std::wstring> dl1 = {L"DL-1",  L"DL-1L", L"DL-1N", L"DL-1P",
                                           L"DL-1R", L"DL-1T", L"DL-1Y"};
    std::vector<std::wstring> dl1All = dl1;
    dl1All.insert(dl1All.end(), {L"DL-10", L"DL-11", L"DL-12", L"DL-13"});
    std::vector<std::wstring> delhi = dl1;
    delhi.push_back(L"HR-26");
    const std::vector<std::wstring> mh4 = {L"MH-04", L"MH-40", L"MH-41", L"MH-42",
                                           L"MH-43", L"MH-44", L"MH-45", L"MH-46",
                                           L"MH-47", L"MH-48", L"MH-49"};
    ExpectRows<VehicleCodeRow>(
        {
            {L"MH04", {L"MH-04"}},
            {L"mh-04", {L"MH-04"}},
            {L"MH-0-4", {L"MH-04"}},
            {L"MH4", mh4},
            {L"DL01", dl1},
            {L"DL1", dl1All},
            {L"dl-1", dl1All},
            {L"UA-11", {L"UA-11/UK-11"}},
            {L"UA11", {L"UA-11/UK-11"}},
            {L"UK-11", {L"UA-11/UK-11"}},
            {L"UK11", {L"UA-11/UK-11"}},
            {L"UA-11/UK-11", {}},
            {L"UP62", {L"UP-62", L"UP-62T"}},
            {L"UP-62T", {L"UP-62T"}},
            {L"015", {}},
            {L"MH 04", {L"MH-04"}},
            {L"pune", {L"MH-12", L"MH-14"}},
            {L"thane", {L"MH-04", L"MH-48"}},
            {L"andheri", {L"MH-02"}},
            {L"delhi", delhi},
            {L"-", {}},
            {L"  ", {}},
            {L" - ", {}},
        },
        SearchBothVehicleStores);
}

// A code typed as its row shows it finds the row: split at "/" and "&", blanks and hyphens
// dropped, the zeros before the number optional; the whole double code stays no code.
TEST_F(RealTables, VehicleCodesAsTheRowsShowThem) {
    ExpectRows<VehicleCodeRow>(
        {
            {L"UK07", {L"UA-07/UK-07"}},
            {L"UK-07", {L"UA-07/UK-07"}},
            {L"uk 7", {L"UA-07/UK-07"}},
            {L"UK7", {L"UA-07/UK-07"}},
            {L"UA07", {L"UA-07/UK-07"}},
            {L"UP62T", {L"UP-62T"}},
            {L"DL1L", {L"DL-1L"}},
            {L"DL-1-L", {L"DL-1L"}},
            {L"UP15AT", {L"UP-15AT"}},
            {L"HP02", {L"HP-01 & HP-02"}},
            {L"HP 2", {L"HP-01 & HP-02"}},
            {L"TN/N", {}},
            // The added codes: TS is the second code of each Telangana row.
            {L"TS09", {L"TG-09/TS-09"}},
            {L"ts-9", {L"TG-09/TS-09"}},
            {L"TG09", {L"TG-09/TS-09"}},
            {L"OD02", {L"OD-02"}},
            {L"LA-01", {L"LA-01"}},
            {L"TG-09/TS-09", {}},
        },
        SearchBothVehicleStores);
    std::vector<VehicleCodeRow> results;
    // No lead: these are codes, not registration numbers or two letters.
    EXPECT_EQ(VehicleStatusText(SearchBothVehicleStores(L"UK07", results)),
              L"1 matching locations found.");
}

// A registration number finds its office through the office's code, and the label says which
// code was read; Delhi's class letter joins the office only where such an office exists.
TEST_F(RealTables, VehicleRegistrationNumbers) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> rows;
        const wchar_t* label;
    } cases[] = {
        {L"MH12AB1234", {L"MH-12"}, L"MH-12: 1 matching locations found."},
        {L"MH 12 AB 1234", {L"MH-12"}, L"MH-12: 1 matching locations found."},
        {L"mh-12-ab-1234", {L"MH-12"}, L"MH-12: 1 matching locations found."},
        {L"KA-01-MJ-1234", {L"KA-01"}, L"KA-01: 1 matching locations found."},
        {L"KA 1 M 1", {L"KA-01"}, L"KA-01: 1 matching locations found."},
        {L"HP 02 A 7", {L"HP-01 & HP-02"}, L"HP-02: 1 matching locations found."},
        {L"UK 07 AB 1234", {L"UA-07/UK-07"}, L"UK-07: 1 matching locations found."},
        {L"TS 09 EA 1234", {L"TG-09/TS-09"}, L"TS-09: 1 matching locations found."},
        {L"TG09AB1234", {L"TG-09/TS-09"}, L"TG-09: 1 matching locations found."},
        {L"DL 3C AB 1234", {L"DL-3"}, L"DL-3: 1 matching locations found."},
        {L"DL 1T 1234", {L"DL-1T"}, L"DL-1T: 1 matching locations found."},
        {L"DL1LAB1234", {L"DL-1L"}, L"DL-1L: 1 matching locations found."},
        {L"DL 1C 1234", {L"DL-1"}, L"DL-1: 1 matching locations found."},
        {L"DL 12 C AB 1234", {L"DL-12"}, L"DL-12: 1 matching locations found."},
        // Plates of codes that do not exist.
        {L"MH 99 AB 1234", {}, L"MH-99: 0 matching locations found."},
        {L"ZZ 12 AB 1234", {}, L"ZZ-12: 0 matching locations found."},
        // Not registration numbers: four series letters, five digits, no series.
        {L"MH12ABCD1234", {}, L"0 matching locations found."},
        {L"MH12AB12345", {}, L"0 matching locations found."},
        {L"MH121234", {}, L"0 matching locations found."},
    };
    for (const Case& c : cases) {
        std::vector<VehicleCodeRow> results;
        const VehicleSearch search = SearchBothVehicleStores(c.text, results);
        EXPECT_EQ(Labels(results), c.rows) << c.text;
        EXPECT_EQ(VehicleStatusText(search), c.label) << c.text;
    }
}

// Two letters name their state or territory before the count and add every row with a code
// beginning with them, in its store's place; the specified rows stay. BH adds none.
TEST_F(RealTables, VehicleStateLetters) {
    struct Case {
        const wchar_t* text;
        const wchar_t* lead; // before the count; empty: the count alone
    } cases[] = {
        {L"TS", L"TS: Telangana."},
        {L"tg", L"TG: Telangana."},
        {L"OD", L"OD: Odisha."},
        {L"OR", L"OR: Odisha."},
        {L"LA", L"LA: Ladakh."},
        {L"MH", L"MH: Maharashtra."},
        {L"UA", L"UA: Uttarakhand."},
        {L"UK", L"UK: Uttarakhand."},
        {L"DL", L"DL: Delhi."},
        {L"CH", L"CH: Chandigarh."},
        {L"LD", L"LD: Lakshadweep."},
        {L"DN", L"DN: Dadra and Nagar Haveli."},
        {L"DD", L"DD: Dadra and Nagar Haveli and Daman and Diu."},
        {L"PY", L"PY: Puducherry."},
        {L"AN", L"AN: Andaman and Nicobar Islands."},
        {L"BH", L"BH: Bharat series, valid in every state."},
        {L"UT", L""},
        {L"QQ", L""},
    };
    for (const Case& c : cases) {
        std::vector<VehicleCodeRow> results;
        const VehicleSearch search = SearchBothVehicleStores(c.text, results);
        const CString count = MatchCountText(search.count);
        EXPECT_EQ(VehicleStatusText(search), *c.lead ? CString(c.lead) + L" " + count : count)
            << c.text;
    }
    const auto rowsOf = [](const wchar_t* text) {
        std::vector<VehicleCodeRow> results;
        SearchBothVehicleStores(text, results);
        return results;
    };
    const auto codesWith = [](const std::vector<VehicleCodeRow>& rows, const wchar_t* part) {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const VehicleCodeRow& r) { return r.Code.Find(part) >= 0; });
    };
    // UK: the table's thirteen UA/UK rows and the added UK-14 to UK-20.
    EXPECT_EQ(codesWith(rowsOf(L"UK"), L"UK-"), 20);
    // BH adds nothing to what the specified tests give over both stores.
    std::vector<std::wstring> bharat;
    const VehicleQuery bh = NormaliseVehicleText(L"BH");
    for (const auto& r : Vehicles()) {
        if (VehicleMatches(r, bh)) {
            bharat.push_back(Label(r));
        }
    }
    for (const auto& r : AddedVehicles()) {
        if (VehicleMatches(r, bh)) {
            bharat.push_back(Label(r));
        }
    }
    EXPECT_FALSE(bharat.empty());
    EXPECT_EQ(Labels(rowsOf(L"BH")), bharat);
    // TS: the table's rows that match it (OR-21, remark Jagatsinghpur District) and all of
    // Telangana's, which only the added store has.
    const std::vector<VehicleCodeRow> ts = rowsOf(L"TS");
    EXPECT_TRUE(Contains(Labels(ts), L"OR-21"));
    EXPECT_EQ(std::count_if(ts.begin(), ts.end(),
                            [](const VehicleCodeRow& r) { return r.State == L"Telangana"; }),
              37);
}

// "0" lists every row of both stores, the table's first.
TEST_F(RealTables, VehicleZerosListEverythingAndBlanksNothing) {
    for (const wchar_t* text : {L"0", L"00", L"-0-"}) {
        std::vector<VehicleCodeRow> results;
        const VehicleSearch search = SearchBothVehicleStores(text, results);
        EXPECT_FALSE(search.query.empty);
        EXPECT_EQ(search.count, 940 + 315);
        EXPECT_EQ(Labels(results), AllVehicleLabels());
    }
    for (const wchar_t* text : {L"-", L"  ", L" - ", L"---"}) {
        std::vector<VehicleCodeRow> results;
        const VehicleSearch search = SearchBothVehicleStores(text, results);
        EXPECT_TRUE(search.query.empty);
        EXPECT_EQ(search.count, 0);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(RealTables, VehicleContainedNumbersAndTerritories) {
    std::vector<VehicleCodeRow> results;
    SearchBothVehicleStores(L"15", results);
    const auto fifteen = Labels(results);
    EXPECT_TRUE(Contains(fifteen, L"AP-15"));
    EXPECT_TRUE(Contains(fifteen, L"UP-15AT"));
    EXPECT_TRUE(Contains(fifteen, L"TG-15/TS-15"));

    results.clear();
    SearchBothVehicleStores(L"UT", results);
    EXPECT_TRUE(Contains(Labels(results), L"KA-47"));
    // Each row is there through its key, a place or its remark, never its state being a territory.
    for (const auto& r : results) {
        bool reason =
            r.SearchKey.Find(L"UT") >= 0 || CString(r.Remark).MakeUpper().Find(L"UT") >= 0;
        for (const auto& place : r.Places) {
            reason = reason || CString(place).MakeUpper().Left(2) == L"UT";
        }
        EXPECT_TRUE(reason) << r.Code.str();
    }
    // A territory with no "UT" in its key, places or remark stays out.
    EXPECT_FALSE(Contains(Labels(results), L"DL-1"));
}

TEST(VehicleMatches, TestsKeyThenPlacesThenRemark) {
    VehicleCodeInfo record;
    record.Code = L"XY-07";
    record.SearchKey = L"XY7";
    record.Places = {L"Alpha", L"beta Town", L""};
    record.Remark = L" (Dist. Gamma)";
    struct Case {
        const wchar_t* typed;
        bool matches;
    } cases[] = {
        {L"XY-07", true},   {L"XY-7", true},  {L"Y7", true},     {L"XY-007", true},
        {L"XY-070", false}, {L"BETA", true},  {L"beta t", true}, {L"town", false},
        {L"gamma", true},   {L"(dist", true}, {L"delta", false}, {L"-", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleMatches(record, NormaliseVehicleText(c.typed)), c.matches) << c.typed;
    }
}

// The added rule on a row of the added table: its codes as shown and two letters, while the
// year it began is only painted, never searched. A part of a code is looked for in the key of
// each code the row shows (B7 in QB7).
TEST(VehicleRowMatches, CodesAsShownAndLettersNotTheYear) {
    VehicleCodeRow record;
    SetVehicleCodeAndPlaces(record, L"QA-07/QB-07", L"Alpha");
    record.Remark = L"Gamma District";
    record.State = L"Somewhere";
    record.Since = 2014;
    struct Case {
        const wchar_t* typed;
        bool matches;
    } cases[] = {
        {L"QA7", true},       {L"QB-07", true}, {L"qb 7", true},   {L"QB007", true},
        {L"QB", true},        {L"QA", true},    {L"Q", true},      {L"QB70", false},
        {L"QB-07/", false},   {L"2014", false}, {L"since", false}, {L"gamma", true},
        {L"QB 07 X 1", true}, {L"QC", false},   {L"-", false},     {L"X", false},
        {L"B", true},         {L"B7", true},    {L"B8", false},
    };
    for (const Case& c : cases) {
        const VehicleSearch search = PrepareVehicleSearch(c.typed, VehicleStores{{}, {record}, {}});
        EXPECT_EQ(VehicleRowMatches(record, search.query), c.matches) << c.typed;
    }
}

TEST(VehicleCodeText, ReadsCodesAsTheyAreCompared) {
    struct Case {
        const wchar_t* code;
        const wchar_t* text;
    } cases[] = {
        {L"UK-07", L"UK7"},    {L" uk 007 ", L"UK7"},
        {L"UP-62T", L"UP62T"}, {L"DL-1L", L"DL1L"},
        {L"MH-0-4", L"MH4"},   {L"A0B0", L"A0B0"},
        {L"TN-00", L"TN0"},    {L"0", L"0"},
        {L"000", L"0"},        {L"UA-11/UK-11", L"UA11/UK11"},
        {L"-", L""},           {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleCodeText(c.code), c.text) << c.code;
    }
}

// ---- Row texts

TEST_F(RealTables, VehicleRowTexts) {
    auto find = [&](const wchar_t* code) {
        return *std::find_if(Vehicles().begin(), Vehicles().end(),
                             [&](const VehicleCodeInfo& r) { return r.Code == code; });
    };
    const VehicleCodeInfo mh04 = find(L"MH-04");
    EXPECT_EQ(JoinPlaces(mh04.Places), L"Thane City, Bhiwandi, ");
    EXPECT_EQ(VehicleStateText(mh04.StateIndex, g_CodeTables.States), L"Maharashtra");
    const VehicleCodeInfo dl1 = find(L"DL-1");
    EXPECT_EQ(JoinPlaces(dl1.Places), L"Delhi North: Mall Road");
    EXPECT_EQ(VehicleStateText(dl1.StateIndex, g_CodeTables.States), L"UT");
    // Rows of the added table name their own state, and the year their code began.
    const auto added = [&](const wchar_t* code) {
        return *std::find_if(AddedVehicles().begin(), AddedVehicles().end(),
                             [&](const VehicleCodeRow& r) { return r.Code == code; });
    };
    struct Case {
        VehicleCodeRow row;
        const wchar_t* remark;
        const wchar_t* state;
    } cases[] = {
        {added(L"TG-09/TS-09"), L"Hyderabad District, since 2014", L"Telangana"},
        {added(L"KL-86"), L"since 2020", L"Kerala"},
        {added(L"KL-61"), L"", L"Kerala"},
        {added(L"OD-02"), L"Khurda District", L"Odisha"},
        {find(L"UP-62T"), L" For taxis", L"Uttar Pradesh"},
        {dl1, L"", L"UT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleRemarkText(c.row), c.remark) << c.row.Code.str();
        EXPECT_EQ(VehicleRowStateText(c.row, g_CodeTables.States), c.state) << c.row.Code.str();
    }
    EXPECT_EQ(VehicleStateText(30, g_CodeTables.States), L"");
    EXPECT_EQ(VehicleStateText(INT_MAX, g_CodeTables.States), L"");
    EXPECT_EQ(VehicleStateText(INT_MIN, g_CodeTables.States), L"UT");
    EXPECT_EQ(VehicleStateText(0, {}), L"");
}

TEST(JoinPlaces, SeparatorsOnlyAfterText) {
    struct Case {
        std::vector<CString> places;
        const wchar_t* text;
    } cases[] = {
        {{L"Port Blair"}, L"Port Blair"},
        {{L"Thane City", L"Bhiwandi", L""}, L"Thane City, Bhiwandi, "},
        {{L"", L"Andheri"}, L"Andheri"},
        {{L""}, L""},
        {{}, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinPlaces(c.places), c.text) << c.places.size();
    }
}

TEST(TimeText, TwelveHourClockAndGuardedNames) {
    struct Case {
        SYSTEMTIME time; // year, month, day of week, day, hour, minute, second, millisecond
        const wchar_t* text;
    } cases[] = {
        {{2011, 7, 0, 3, 0, 0, 37, 0}, L"12:00 AM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 0, 59, 37, 0}, L"12:59 AM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 1, 5, 37, 0}, L"1:05 AM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 11, 59, 37, 0}, L"11:59 AM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 12, 0, 37, 0}, L"12:00 PM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 13, 0, 37, 0}, L"1:00 PM on Sun, 3 July 2011"},
        {{2011, 7, 0, 3, 23, 9, 37, 0}, L"11:09 PM on Sun, 3 July 2011"},
        {{1999, 12, 6, 31, 23, 59, 0, 0}, L"11:59 PM on Sat, 31 December 1999"},
        {{2012, 1, 0, 1, 11, 30, 0, 0}, L"11:30 AM on Sun, 1 January 2012"},
        // A day of the week or a month outside the lists gives an empty name.
        {{2011, 7, 7, 3, 14, 7, 0, 0}, L"2:07 PM on , 3 July 2011"},
        {{2011, 7, 65535, 3, 14, 7, 0, 0}, L"2:07 PM on , 3 July 2011"},
        {{2011, 0, 0, 3, 14, 7, 0, 0}, L"2:07 PM on Sun, 3  2011"},
        {{2011, 13, 0, 3, 14, 7, 0, 0}, L"2:07 PM on Sun, 3  2011"},
        {{2011, 65535, 65535, 3, 14, 7, 0, 0}, L"2:07 PM on , 3  2011"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimeText(c.time, kDayNames, kMonthNames), c.text);
    }
}

TEST(TimeText, CountriesAtOneMomentOfTheClock) {
    struct Case {
        int hour, minute;
        int bias;
        const wchar_t* text;
    } cases[] = {
        {8, 37, -330, L"2:07 PM on Sun, 3 July 2011"},   // India
        {8, 37, 300, L"3:37 AM on Sun, 3 July 2011"},    // USA
        {8, 37, 600, L"10:37 PM on Sat, 2 July 2011"},   // Cook Islands
        {18, 30, -330, L"12:00 AM on Mon, 4 July 2011"}, // India at midnight
        {6, 30, -330, L"12:00 PM on Sun, 3 July 2011"},  // India at noon
    };
    for (const Case& c : cases) {
        const chr::sys_days date = chr::year{2011} / 7 / 3;
        const auto now = date + chr::hours{c.hour} + chr::minutes{c.minute} + chr::seconds{37};
        afx_time::SetClockForTesting([now] { return now; });
        const SYSTEMTIME local = CountryTimeNow(c.bias);
        afx_time::SetClockForTesting({});
        EXPECT_EQ(local.wSecond, 37);
        EXPECT_EQ(FormatTimeText(local, kDayNames, kMonthNames), c.text) << c.bias;
    }
}

// Names a locale writes right to left stay in their places in the time text: the day before the
// day of the month, the year last. Qt gives the locales' names and lays the line out, so the
// check runs where Qt is.
#ifndef _WIN32
TEST(TimeText, RightToLeftNamesAreIsolatedAndReadInOrder) {
    constexpr wchar_t kFSI = 0x2068;
    constexpr wchar_t kPDI = 0x2069;
    const SYSTEMTIME thursday{2026, 12, 4, 17, 11, 24, 0, 0};
    for (const char* name : {"he_IL", "ar_EG"}) {
        const LocaleNames names = NamesOf(QLocale(name));
        const CString text = FormatTimeText(thursday, names.days, names.months);
        const CString day = names.days[4];
        const CString month = names.months[11];
        ASSERT_TRUE(HasRightToLeft(day) && HasRightToLeft(month)) << name;
        EXPECT_EQ(text, L"11:24 AM on " + CString(kFSI) + day + CString(kPDI) + L", 17 " +
                            CString(kFSI) + month + CString(kPDI) + L" 2026")
            << name;
        const QString shown = QString::fromWCharArray(text.GetString(), text.GetLength());
        EXPECT_TRUE(ReadsInOrder(shown, {"11:24 AM", "on", QString::fromStdWString(day.str()), "17",
                                         QString::fromStdWString(month.str()), "2026"}))
            << name;
        // The clocks there, on another day: the day's name isolated too.
        CountryClock clock;
        clock.standardTime = thursday;
        clock.clockTime = SYSTEMTIME{2026, 12, 5, 18, 0, 24, 0, 0};
        clock.differs = true;
        EXPECT_EQ(ClockTimeText(clock, names.days),
                  L"12:24 AM clock time on " + CString(kFSI) + names.days[5] + CString(kPDI))
            << name;
    }
    // Left-to-right names stay as they are, and so does any text without such letters.
    EXPECT_EQ(IsolatedIfRightToLeft(L"Thu"), L"Thu");
    EXPECT_EQ(IsolatedIfRightToLeft(L""), L"");
    EXPECT_EQ(IsolatedIfRightToLeft(L"\u05D0"), CString(kFSI) + L"\u05D0" + CString(kPDI));
}
#endif
