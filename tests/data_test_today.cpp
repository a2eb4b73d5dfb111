// The places' names and states today: the table as embedded and loaded, kept in step with the
// STD table, and the states today worked out from it; on the program's tables and small ones.

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/PlacesToday.h"
#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// Failures show the text rather than the bytes of the string object; internal, found by ADL.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

std::vector<std::wstring> Names(const std::vector<StateInfo>& states) {
    std::vector<std::wstring> names;
    for (const StateInfo& s : states) {
        names.push_back(s.Name.str() + L" " + std::to_wstring(s.PlaceCount));
    }
    return names;
}

// Two states of the table; Gamma and Delta lie in a renamed state today, Beta in another.
const std::vector<StateInfo> kStates = {{L"Old", 2}, {L"Other", 3}};
const std::vector<CodeInfoSTD> kPlaces = {
    {L"Alpha", L"11", 0}, {L"Beta", L"22", 0}, {L"Gamma", L"33", 1},
    {L"Delta", L"44", 1}, {L"Eps", L"55", 1},  {L"Zeta", L"66", 7},
};

} // namespace

TEST(ParsePlacesToday, KeepsTheLinesInStepWithTheSTDStore) {
    PlacesToday today;
    ParsePlacesToday("22,Beta,,Bee||B2,Newstate,2014\r\n" // before 11: kept in the store's order
                     "11,Alpha,Alfa,A1|A2,,\r\n"
                     "33,Wrong,,,Renamed,\r\n" // 33 is Gamma's: not in step
                     "99,Nowhere,,,,\r\n"      // no such code
                     "11,Alpha,Again,,,\r\n"   // a repeated code
                     "44,Delta\r\n"            // cut short before the official name
                     "\r\n"
                     "55,Eps,,,Renamed,19x5\r\n"
                     "44,Delta,,,Renamed,2000",
                     kPlaces, kStates, today);
    ASSERT_EQ(today.Places.size(), 4u);
    const PlaceToday& alpha = today.Places[0];
    EXPECT_EQ(alpha.Code, L"11");
    EXPECT_EQ(alpha.Official, L"Alfa");
    EXPECT_EQ(alpha.Names, (std::vector<CString>{L"A1", L"A2"}));
    EXPECT_EQ(alpha.State, L"");
    EXPECT_EQ(alpha.Row, 0u);
    const PlaceToday& beta = today.Places[1];
    EXPECT_EQ(beta.Names, (std::vector<CString>{L"Bee", L"B2"})); // empty names left out
    EXPECT_EQ(beta.State, L"Newstate");
    EXPECT_EQ(beta.Since, 2014);
    EXPECT_EQ(today.Places[2].Code, L"44");
    EXPECT_EQ(today.Places[2].Since, 2000);
    EXPECT_EQ(today.Places[3].Code, L"55");
    EXPECT_EQ(today.Places[3].Since, 0); // no year
    EXPECT_EQ(today.Places[3].Row, 4u);
    for (const wchar_t* code : {L"11", L"22", L"44", L"55"}) {
        const PlaceToday* line = FindPlaceToday(today, code);
        ASSERT_NE(line, nullptr) << code;
        EXPECT_EQ(line->Code, code);
    }
    for (const wchar_t* code : {L"33", L"99", L"", L"1"}) {
        EXPECT_EQ(FindPlaceToday(today, code), nullptr) << code;
    }
}

// A state of the table goes by the name most of its places have today; each place lies in its
// line's state, else in its table state's name today; the states today are those with places.
TEST(ParsePlacesToday, StatesToday) {
    PlacesToday today;
    ParsePlacesToday("22,Beta,,,Newstate,\r\n33,Gamma,,,Renamed,\r\n44,Delta,,,Renamed,\r\n",
                     kPlaces, kStates, today);
    // Old: Alpha stays, Beta left, a tie: the table's name holds. Other: two of three renamed.
    EXPECT_EQ(Names(today.TableStates), (std::vector<std::wstring>{L"Old 2", L"Renamed 3"}));
    EXPECT_EQ(Names(today.States),
              (std::vector<std::wstring>{L"Newstate 1", L"Old 1", L"Renamed 3"}));
    // Zeta's state index is outside the table's states: it lies in none.
    EXPECT_EQ(today.PlaceStates, (std::vector<std::int16_t>{1, 0, 2, 2, 2, -1}));

    // Without lines the table's states stand, those without places left out.
    PlacesToday none;
    ParsePlacesToday("", kPlaces, {{L"Old", 2}, {L"Other", 3}, {L"Empty", 0}}, none);
    EXPECT_TRUE(none.Places.empty());
    EXPECT_EQ(Names(none.TableStates),
              (std::vector<std::wstring>{L"Old 2", L"Other 3", L"Empty 0"}));
    EXPECT_EQ(Names(none.States), (std::vector<std::wstring>{L"Old 2", L"Other 3"}));
    // Without an STD store nothing is in step.
    PlacesToday nothing;
    ParsePlacesToday("11,Alpha,Alfa,,,\r\n", {}, kStates, nothing);
    EXPECT_TRUE(nothing.Places.empty());
    EXPECT_TRUE(nothing.States.empty());
    EXPECT_TRUE(nothing.PlaceStates.empty());
}

namespace {

class TodayLoad : public ::testing::Test {
protected:
    static void Reload() {
        g_CodeTables = CodeTables{};
        g_CountryZones.clear();
        LoadCodeTables();
    }
    static void SetUpTestSuite() { Reload(); }
};

} // namespace

TEST_F(TodayLoad, TheEmbeddedTable) {
    std::ifstream in(TELVORIA_SOURCE_DIR "/res/std_places_today.csv", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(LoadDataResource(IDR_STD_PLACES_TODAY), bytes);
    // Every line ends with CR LF, the last included.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 375);
    size_t crlf = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
        ++crlf;
    }
    EXPECT_EQ(crlf, 375u);
    EXPECT_TRUE(bytes.ends_with("\r\n"));

    // Every line is in step with the STD table.
    EXPECT_EQ(g_PlacesToday.Places.size(), 375u);
    EXPECT_EQ(g_PlacesToday.PlaceStates.size(), g_CodeTables.STDCodes.size());
    struct Case {
        int index;
        const wchar_t* table;
        const wchar_t* today;
    } cases[] = {
        {0, L"Andaman & Nicobar", L"Andaman and Nicobar Islands"},
        {1, L"Andhra Pradesh", L"Andhra Pradesh"},
        {10, L"Jammu & Kashmir", L"Jammu and Kashmir"},
        {20, L"New Delhi", L"Delhi"},
        {21, L"Orissa", L"Odisha"},
        {28, L"Uttaranchal", L"Uttarakhand"},
        {29, L"West Bengal", L"West Bengal"},
    };
    ASSERT_EQ(g_PlacesToday.TableStates.size(), 30u);
    for (const Case& c : cases) {
        EXPECT_EQ(g_CodeTables.States[size_t(c.index)].Name, c.table);
        EXPECT_EQ(g_PlacesToday.TableStates[size_t(c.index)].Name, c.today);
    }
    int places = 0;
    for (const StateInfo& state : g_PlacesToday.States) {
        places += state.PlaceCount;
    }
    EXPECT_EQ(places, 2638);
    EXPECT_EQ(g_PlacesToday.States.size(), 35u);
    // The four stores keep their counts.
    EXPECT_EQ(g_CodeTables.STDCodes.size(), 2638u);
    EXPECT_EQ(g_CodeTables.States.size(), 30u);
    EXPECT_EQ(g_CodeTables.States[15].PlaceCount, 302);
}
