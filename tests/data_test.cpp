// The code tables: the embedded data as the program reads it, and the parser's rules on
// small tables of our own, including damaged ones.

#include "ResourceTestSupport.h"

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/LineCutter.h"
#include "data/PlacesToday.h"
#include "data/VehicleAdded.h"
#include "platform/Resources.h"

#include "ResourceTestSupport.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <numeric>

namespace {

// Gathers every line ForEachLine hands out, so the line-cutting tests can compare whole vectors of
// wide strings.
std::vector<std::wstring> Lines(std::string_view text) {
    std::vector<std::wstring> lines;
    ForEachLine(text, [&](std::wstring_view line) { lines.emplace_back(line); });
    return lines;
}

// Loads the program's tables afresh into g_CodeTables.
void ReloadTables() {
    // Resetting g_CodeTables and g_CountryZones first keeps a load from adding to the rows of an
    // earlier one. g_AddedVehicleCodes and g_PlacesToday are not reset here, yet the tests below
    // expect them empty after a load without their table, so LoadCodeTables must refill them
    // itself.
    g_CodeTables = CodeTables{};
    g_CountryZones.clear();
    LoadCodeTables();
}

// Linear search by exact Code that returns the first match or nullptr. The pointer points into
// g_CodeTables, so it is only good until the next ReloadTables.
const VehicleCodeInfo* FindVehicle(const CString& code) {
    const auto& codes = g_CodeTables.VehicleCodes;
    auto it = std::find_if(codes.begin(), codes.end(), [&](auto& r) { return r.Code == code; });
    return it == codes.end() ? nullptr : &*it;
}

// Same as FindVehicle, but matched on the exact country name in the ISD table.
const CodeInfoISD* FindCountry(const CString& name) {
    const auto& codes = g_CodeTables.ISDCodes;
    auto it = std::find_if(codes.begin(), codes.end(), [&](auto& r) { return r.Country == name; });
    return it == codes.end() ? nullptr : &*it;
}

// Loads the tables once per suite, so every EmbeddedTables test sees the program's own tables
// whatever earlier tests left in the globals.
class EmbeddedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ReloadTables(); }
};

} // namespace

// A line ends at LF and only a CR directly before it is dropped. Any other CR stays text, and a
// zero byte does not end a line.
TEST(LineCutter, LineEndsAndLastLine) {
    struct Case {
        std::string_view text;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {L"a", L"b"}},
        {"a\nb\n", {L"a", L"b"}}, // bare line feeds keep every character
        {"a\r\nb", {L"a", L"b"}}, // the last line needs no line end
        {"\r\n\n", {L"", L""}},   // empty lines stay lines
        {"a\rb\r\n", {L"a\rb"}},  // a CR elsewhere is text
        {"abc\r", {L"abc\r"}},    // ... also at the very end
        {"x\r\r\n", {L"x\r"}},    // only the CR right before the line feed goes
        {std::string_view("a\0b\n", 4), {std::wstring(L"a\0b", 3)}},
    };
    // PrintToString shows the CRs and zero bytes of the text, which would otherwise print
    // invisibly.
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text), c.lines)
            << "text: " << testing::PrintToString(std::string(c.text));
    }
}

// Per Windows-1252, byte 0x80 becomes the euro sign, 0xE9 becomes e acute and 0x9F becomes Y with
// diaeresis. Read as Latin-1, 0x80 and 0x9F would be control codes instead.
TEST(LineCutter, ConvertsFromWindows1252) {
    EXPECT_EQ(Lines("\x80 caf\xe9 \x9f\r\n"),
              std::vector<std::wstring>{L"\u20ac caf\u00e9 \u0178"});
}

// ReadNumber skips leading blanks and takes one optional sign, then reads digits up to the first
// non-digit. Without a digit it gives 0, so "- 5" is 0 because the blank stops it after the sign.
// Results clamp to the int32 range, so eleven nines give 2147483647.
TEST(ReadNumber, SignDigitsAndStop) {
    struct Case {
        std::wstring_view text;
        std::int32_t value;
    } cases[] = {{L" 15", 15},
                 {L"-3", -3},
                 {L"11/UK-11", 11},
                 {L"15AT", 15},
                 {L"/N", 0},
                 {L"", 0},
                 {L"+7", 7},
                 {L"\t 42x", 42},
                 {L"- 5", 0},
                 {L"007", 7},
                 {L"99999999999", 2147483647},
                 {L"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << std::wstring(c.text).size();
    }
}

// Splitting on '|' keeps empty pieces, so "a||b" gives three places, a trailing bar adds an empty
// last place, and empty text still gives one empty place.
TEST(SplitPlaces, PiecesBetweenBars) {
    struct Case {
        const wchar_t* text;
        std::vector<CString> places;
    } cases[] = {
        {L"Port Blair", {L"Port Blair"}},
        {L"Thane City|Bhiwandi|", {L"Thane City", L"Bhiwandi", L""}},
        {L"", {L""}},
        {L"|", {L"", L""}},
        {L"a||b", {L"a", L"", L"b"}},
    };
    for (const Case& c : cases) {
        // The list starts with a stale entry, which shows that SplitPlaces replaces the list
        // rather than appending to it.
        std::vector<CString> list{L"left over"};
        SplitPlaces(c.text, list);
        EXPECT_EQ(list, c.places) << CString(c.text).GetLength();
    }
}

// Every line becomes a state, an empty one included, so a state's position always equals the index
// the places table uses for it.
TEST(ParseStates, EveryLineIsAStateSoIndexesHold) {
    std::vector<StateInfo> states;
    ParseStates("Goa\r\n\r\nKerala, South\n", states);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].Name, L"Goa");
    EXPECT_EQ(states[1].Name, L"");
    EXPECT_EQ(states[2].Name, L"Kerala, South"); // commas are part of the name
    // PlaceCount starts at 0, and only ParseSTDPlaces raises it.
    EXPECT_EQ(states[2].PlaceCount, 0);
}

// A place needs two commas: a city, a state index read by ReadNumber, and the rest of the line as
// its code. An index outside the states vector is kept but raises no count.
TEST(ParseSTDPlaces, DamagedLinesAndStateIndexes) {
    std::vector<StateInfo> states(2);
    std::vector<CodeInfoSTD> codes;
    ParseSTDPlaces("Alpha,0,11\r\n"
                   "Beta,1,222,extra\r\n" // the code is the rest of the line
                   "Gamma,2,333\r\n"      // no such state: kept, counted nowhere
                   "Delta,-1,444\r\n"     // below the states: kept, counted nowhere
                   "Epsilon,99999999999,555\r\n"
                   "no commas\r\n" // no state and no code: not a place
                   "Zeta,1\r\n"    // no code: not a place
                   "\r\n"
                   "Eta, 1,6\n",
                   states, codes);
    // Six of the nine lines are places. "no commas", "Zeta,1" and the empty line are dropped.
    ASSERT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes[0].City, L"Alpha");
    EXPECT_EQ(codes[0].Code, L"11");
    EXPECT_EQ(codes[1].Code, L"222,extra");
    EXPECT_EQ(codes[2].StateIndex, 2);
    EXPECT_EQ(codes[3].StateIndex, -1);
    // "99999999999" clamps to 2147483647 through ReadNumber, and that index counts toward no
    // state.
    EXPECT_EQ(codes[4].StateIndex, 2147483647);
    EXPECT_EQ(codes[5].City, L"Eta");
    // " 1" reads as 1 because ReadNumber skips the leading blank, and the bare LF still ends the
    // line.
    EXPECT_EQ(codes[5].StateIndex, 1);
    // State 0 is counted once, by Alpha, and state 1 twice, by Beta and Eta. Gamma, Delta and
    // Epsilon fall outside both states.
    EXPECT_EQ(states[0].PlaceCount, 1);
    EXPECT_EQ(states[1].PlaceCount, 2);
}

// With no states there is nothing to count toward, but the place is still kept.
TEST(ParseSTDPlaces, NoStatesCountsNothing) {
    std::vector<StateInfo> states;
    std::vector<CodeInfoSTD> codes;
    ParseSTDPlaces("Alpha,0,11\r\n", states, codes);
    EXPECT_EQ(codes.size(), 1u);
    EXPECT_TRUE(states.empty());
}

// A vehicle line needs a code, bar-separated places and a state index. The fourth field becomes
// Remark only when a comma follows it, and later fields are ignored. Prefix is the text before the
// dash. Number is read from the text after it and kept in 16 bits. SearchKey joins Prefix and
// Number without leading zeros.
TEST(ParseVehicleCodes, FieldsKeysAndDamagedLines) {
    std::vector<VehicleCodeInfo> codes;
    ParseVehicleCodes("AB-07,One|Two,3,Remark,ignored,more\r\n"
                      "CD-5,Place,4,No end comma\r\n" // without a fourth comma: no remark
                      "EF-70000,Place,1,,\r\n"        // the number is kept in 16 bits
                      "NODASH,Place,2,,\r\n"
                      "GH-1,Place\r\n" // no state index: not a code
                      "\r\n"
                      "IJ-2,P,5",
                      codes);
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes[0].Places, (std::vector<CString>{L"One", L"Two"}));
    EXPECT_EQ(codes[0].Remark, L"Remark");
    EXPECT_EQ(codes[0].StateIndex, 3);
    EXPECT_EQ(codes[0].SearchKey, L"AB7");
    EXPECT_EQ(codes[1].Remark, L"");
    EXPECT_EQ(codes[1].StateIndex, 4);
    // 70000 - 65536 = 4464, which is why the key below is "EF4464".
    EXPECT_EQ(codes[2].Number, 70000 % 65536);
    EXPECT_EQ(codes[2].SearchKey, L"EF4464");
    EXPECT_EQ(codes[3].Prefix, L"NODASH");
    // Without a dash the whole code becomes Prefix and Number is 0, which gives the key "NODASH0".
    EXPECT_EQ(codes[3].Number, 0);
    EXPECT_EQ(codes[3].SearchKey, L"NODASH0");
    EXPECT_EQ(codes[4].Code, L"IJ-2");
    EXPECT_EQ(codes[4].StateIndex, 5);
    // The last line parses without a line end, and its places start empty rather than carrying
    // over from an earlier row.
    EXPECT_EQ(codes[4].Places, std::vector<CString>{L"P"}); // one record's places never leak
}

// Bias is the offset in minutes with its sign turned: "+0530" gives 5*60+30 = 330, so the bias is
// -330. Only the first five characters count, and anything other than a sign and four digits there
// gives 0, which is UTC.
TEST(ParseCountries, ZonesToBias) {
    struct Case {
        std::string_view line;
        std::int32_t bias;
    } cases[] = {
        {"A,1,+0530", -330},  {"A,1,-0400", 240}, {"A,1,+0000", 0},    {"A,1,-0000", 0},
        {"A,1,+1300", -780},  {"A,1,-1100", 660}, {"A,1,+0545", -345}, {"A,1,-0330", 210},
        {"A,1,+05301", -330}, // only the first five characters count
        {"A,1,0530", 0},      // too short: UTC
        {"A,1,+05", 0},       {"A,1,", 0},        {"A,1,+05x0", 0},    {"A,1,+-530", 0},
        {"A,1, 0530", 330}, // any first character but "+" keeps the sign positive
    };
    for (const Case& c : cases) {
        std::vector<CodeInfoISD> codes;
        ParseCountries(c.line, codes);
        ASSERT_EQ(codes.size(), 1u) << c.line;
        EXPECT_EQ(codes[0].Bias, c.bias) << c.line;
    }
    std::vector<CodeInfoISD> codes;
    // A line without a third field is no country, so "NoZone,1", "Nothing" and the empty line all
    // drop.
    ParseCountries("NoZone,1\r\nNothing\r\n\r\n", codes);
    EXPECT_TRUE(codes.empty());
}

// Each table file under res/ is read in binary so its CR LF ends survive the compare. The empty
// check keeps an unreadable file from matching an empty resource.
TEST(LoadDataResource, EmbedsTheTablesByteForByte) {
    const std::array<std::pair<int, const char*>, 5> tables{
        {{IDR_STD_PLACES, "std_places.csv"},
         {IDR_STATES, "states.csv"},
         {IDR_VEHICLE_CODES, "vehicle_codes.csv"},
         {IDR_COUNTRIES, "countries.csv"},
         {IDR_COUNTRY_ZONES, "country_zones.csv"}}};
    for (const auto& [id, file] : tables) {
        std::ifstream in(std::string(TELVORIA_SOURCE_DIR "/res/") + file, std::ios::binary);
        const std::string expected(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(expected.empty()) << file;
        EXPECT_EQ(LoadDataResource(id), expected) << file;
    }
    // Id 131 must load as an empty string rather than fail.
    EXPECT_EQ(LoadDataResource(131), "");
}

TEST_F(EmbeddedTables, Counts) {
    // These counts are those of the shipped tables. AMissingTableLeavesOnlyItsStoreEmpty below
    // expects the same numbers for every table that is present.
    EXPECT_EQ(g_CodeTables.STDCodes.size(), 2638u);
    EXPECT_EQ(g_CodeTables.States.size(), 30u);
    EXPECT_EQ(g_CodeTables.VehicleCodes.size(), 940u);
    EXPECT_EQ(g_CodeTables.ISDCodes.size(), 220u);
}

TEST_F(EmbeddedTables, StatesAndPlaces) {
    const auto& states = g_CodeTables.States;
    ASSERT_EQ(states.size(), 30u);
    EXPECT_EQ(states[0].Name, L"Andaman & Nicobar");
    EXPECT_EQ(states[29].Name, L"West Bengal");
    EXPECT_EQ(states[15].Name, L"Maharashtra");
    EXPECT_EQ(states[15].PlaceCount, 302);
    EXPECT_EQ(states[20].Name, L"New Delhi");
    EXPECT_EQ(states[20].PlaceCount, 1);
    // The total over all states equals the STD row count only when every place's state index lies
    // in 0..29, which the loop below also checks row by row.
    const int sum = std::accumulate(states.begin(), states.end(), 0,
                                    [](int n, const StateInfo& s) { return n + s.PlaceCount; });
    EXPECT_EQ(sum, 2638);

    const auto& first = g_CodeTables.STDCodes.front();
    // The city is compared to the table's text exactly as it is stored.
    EXPECT_EQ(first.City, L"Anndman Island");
    EXPECT_EQ(first.Code, L"3192");
    EXPECT_EQ(first.StateIndex, 0);
    const auto& last = g_CodeTables.STDCodes.back();
    EXPECT_EQ(last.City, L"Tamluk");
    EXPECT_EQ(last.Code, L"3228");
    for (const auto& code : g_CodeTables.STDCodes) {
        EXPECT_TRUE(code.StateIndex >= 0 && code.StateIndex < 30) << code.City.GetString();
    }
    auto siliguri = std::find_if(g_CodeTables.STDCodes.begin(), g_CodeTables.STDCodes.end(),
                                 [](auto& r) { return r.City == L"Siliguri"; });
    ASSERT_NE(siliguri, g_CodeTables.STDCodes.end());
    EXPECT_EQ(siliguri->Code, L"353");
    EXPECT_EQ(siliguri->StateIndex, 29);
}

// Codes with letter suffixes or second codes reduce to their prefix and first number, so "DL-1"
// and "DL-1L" share the key "DL1". "TN-/N" has no digits and gets 0.
TEST_F(EmbeddedTables, VehicleSampleLines) {
    struct Case {
        const wchar_t* code;
        std::vector<CString> places;
        std::int32_t stateIndex;
        const wchar_t* remark;
        const wchar_t* prefix;
        std::uint16_t number;
        const wchar_t* searchKey;
    } cases[] = {
        {L"AN-01", {L"Port Blair"}, 0, L"Andaman District", L"AN", 1, L"AN1"},
        {L"MH-02", {L"Mumbai (West)", L"Andheri"}, 15, L"", L"MH", 2, L"MH2"},
        {L"MH-04", {L"Thane City", L"Bhiwandi", L""}, 15, L"", L"MH", 4, L"MH4"},
        {L"UP-62T", {L"Jaunpur"}, 27, L" For taxis", L"UP", 62, L"UP62"},
        {L"DL-1", {L"Delhi North: Mall Road"}, -3, L"", L"DL", 1, L"DL1"},
        {L"DL-1L", {L"Delhi North: Mall Road"}, -3, L"L series", L"DL", 1, L"DL1"},
        {L"UA-11/UK-11", {L"Chamoli"}, 28, L"", L"UA", 11, L"UA11"},
        {L"HP-01 & HP-02", {L"Shimla - Urban (tourist buses & taxis)"}, 9, L"", L"HP", 1, L"HP1"},
        {L"TN-/N", {L"State Transport Undertakings"}, 25, L"", L"TN", 0, L"TN0"},
        {L"AP-03",
         {L"Tirupathi", L"Chittoor", L"Madanapalle", L"Kadapa"},
         1,
         L"",
         L"AP",
         3,
         L"AP3"},
    };
    for (const Case& c : cases) {
        const VehicleCodeInfo* r = FindVehicle(c.code);
        ASSERT_NE(r, nullptr) << CString(c.code).GetLength();
        EXPECT_EQ(r->Places, c.places) << r->Code.GetString();
        EXPECT_EQ(r->StateIndex, c.stateIndex) << r->Code.GetString();
        EXPECT_EQ(r->Remark, c.remark) << r->Code.GetString();
        EXPECT_EQ(r->Prefix, c.prefix) << r->Code.GetString();
        EXPECT_EQ(r->Number, c.number) << r->Code.GetString();
        EXPECT_EQ(r->SearchKey, c.searchKey) << r->Code.GetString();
    }
    // Every row with one of these four prefixes carries the given negative index, so those rows
    // name no line of the states table.
    for (const auto& [prefix, index] :
         {std::pair{L"CH", -1}, {L"DD", -2}, {L"DL", -3}, {L"LD", -4}}) {
        for (const auto& r : g_CodeTables.VehicleCodes) {
            if (r.Prefix == prefix) {
                EXPECT_EQ(r.StateIndex, index) << r.Code.GetString();
            }
        }
    }
}

// ---- The vehicle codes issued since the vehicle table

TEST(ParseAddedVehicleCodes, FieldsYearsAndDamagedLines) {
    // An added row is code, places, state name, remark and year. Fewer than three fields is no
    // row. A year with a non-digit, or one as large as 99999, gives 0.
    std::vector<VehicleCodeRow> codes;
    ParseAddedVehicleCodes(
        "TG-09/TS-09,Khairatabad (Hyderabad),Telangana,Hyderabad District,2014\r\n"
        "KL-61,Kunnathur|Two,Kerala,,\r\n"
        "LA-01,Kargil,Ladakh,Kargil District,2019\n" // a bare line feed
        "XX-01,Cut short\r\n"                        // no state
        "\r\n"
        "XX-02,Place,State,Remark,20x4,more\r\n" // no year
        "XX-03,Place,State,Remark,99999\r\n"
        "XX-04,Place,State\r\n"
        "MH-58,Mira-Bhayandar,Maharashtra,,",
        codes);
    struct Case {
        const wchar_t* code;
        std::vector<CString> places;
        const wchar_t* state;
        const wchar_t* remark;
        std::uint16_t since;
        const wchar_t* searchKey;
    } cases[] = {
        {L"TG-09/TS-09",
         {L"Khairatabad (Hyderabad)"},
         L"Telangana",
         L"Hyderabad District",
         2014,
         L"TG9"},
        {L"KL-61", {L"Kunnathur", L"Two"}, L"Kerala", L"", 0, L"KL61"},
        {L"LA-01", {L"Kargil"}, L"Ladakh", L"Kargil District", 2019, L"LA1"},
        {L"XX-02", {L"Place"}, L"State", L"Remark", 0, L"XX2"},
        {L"XX-03", {L"Place"}, L"State", L"Remark", 0, L"XX3"},
        {L"XX-04", {L"Place"}, L"State", L"", 0, L"XX4"},
        {L"MH-58", {L"Mira-Bhayandar"}, L"Maharashtra", L"", 0, L"MH58"},
    };
    // Seven rows come from nine lines: "XX-01,Cut short" and the empty line are dropped, so rows
    // and cases pair up by position.
    ASSERT_EQ(codes.size(), std::size(cases));
    for (size_t i = 0; i < codes.size(); ++i) {
        const Case& c = cases[i];
        const VehicleCodeRow& r = codes[i];
        EXPECT_EQ(r.Code, c.code);
        EXPECT_EQ(r.Places, c.places) << r.Code.str();
        EXPECT_EQ(r.State, c.state) << r.Code.str();
        EXPECT_EQ(r.Remark, c.remark) << r.Code.str();
        EXPECT_EQ(r.Since, c.since) << r.Code.str();
        EXPECT_EQ(r.SearchKey, c.searchKey) << r.Code.str();
        // No line of the states table: the row's own state is the one shown.
        EXPECT_GE(r.StateIndex, 30) << r.Code.str();
    }
}

// The added table must be embedded byte for byte like the others, with its 315 line feeds matching
// the 315 rows parsed.
TEST_F(EmbeddedTables, AddedVehicleCodes) {
    std::ifstream in(std::string(TELVORIA_SOURCE_DIR "/res/vehicle_codes_added.csv"),
                     std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(LoadDataResource(IDR_VEHICLE_CODES_ADDED), file);
    // Every line ends with CR LF, and no CR stays in a field.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 315);
    // Searching from the last two bytes checks that the file ends in CR LF.
    EXPECT_EQ(file.find("\r\n", file.size() - 2), file.size() - 2);

    const auto& added = g_AddedVehicleCodes;
    ASSERT_EQ(added.size(), 315u);
    EXPECT_EQ(added.front().Code, L"AP-38");
    EXPECT_EQ(added.back().Code, L"UP-38");
    std::map<std::wstring, int> perState;
    for (const VehicleCodeRow& r : added) {
        ++perState[r.State.str()];
        for (const CString* field : {&r.Code, &r.State, &r.Remark}) {
            EXPECT_EQ(field->Find(L'\r'), -1) << r.Code.str();
        }
        // Since is 0 when the row gives no year, and otherwise a year from 2000 to 2030.
        EXPECT_TRUE(r.Since == 0 || (r.Since >= 2000 && r.Since <= 2030)) << r.Code.str();
    }
    EXPECT_EQ(perState.size(), 22u);
    EXPECT_EQ(perState[L"Telangana"], 37);
    EXPECT_EQ(perState[L"Odisha"], 35);
    EXPECT_EQ(perState[L"Ladakh"], 2);
    EXPECT_EQ(perState[L"Dadra and Nagar Haveli and Daman and Diu"], 1);
    const auto tg = std::find_if(added.begin(), added.end(),
                                 [](const VehicleCodeRow& r) { return r.Code == L"TG-09/TS-09"; });
    ASSERT_NE(tg, added.end());
    EXPECT_EQ(tg->Since, 2014);
    EXPECT_EQ(tg->SearchKey, L"TG9");
    EXPECT_EQ(tg->Remark, L"Hyderabad District");
    // The specified stores are as they were.
    EXPECT_EQ(g_CodeTables.VehicleCodes.size(), 940u);
}

// The sample biases follow the ParseCountries rule. Nepal's +0545 gives -345 and Surinam's -0330
// gives 210.
TEST_F(EmbeddedTables, CountryZones) {
    struct Case {
        const wchar_t* country;
        const wchar_t* code;
        std::int32_t bias;
    } cases[] = {{L"Albania", L"355", -60},     {L"Anguilla", L"264", 240},
                 {L"India", L"91", -330},       {L"Nepal", L"977", -345},
                 {L"Surinam", L"597", 210},     {L"Tonga", L"676", -780},
                 {L"United Kingdom", L"44", 0}, {L"Zimbabwe", L"263", -120}};
    for (const Case& c : cases) {
        const CodeInfoISD* r = FindCountry(c.country);
        ASSERT_NE(r, nullptr) << CString(c.country).GetLength();
        EXPECT_EQ(r->Code, c.code);
        EXPECT_EQ(r->Bias, c.bias) << r->Country.GetString();
    }
    EXPECT_EQ(g_CodeTables.ISDCodes.front().Country, L"Albania");
    EXPECT_EQ(g_CodeTables.ISDCodes.back().Country, L"Zimbabwe");
}

// The clock zones come in a store of their own, line by line in step with the countries.
TEST_F(EmbeddedTables, ClockZonesOfTheCountries) {
    // Row i of the zones belongs to country i, so one index serves both stores.
    const auto& zones = g_CountryZones;
    ASSERT_EQ(zones.size(), g_CodeTables.ISDCodes.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        const CodeInfoISD& country = g_CodeTables.ISDCodes[i];
        EXPECT_EQ(zones[i].Country, country.Country) << i;
        // The zone repeats the countries table's offset, which gave the bias.
        std::vector<CodeInfoISD> reparsed;
        // Feeding the zone text back through ParseCountries in a made-up line "x,1,<zone>" turns
        // it into a bias by the same rule. An equal bias shows the two tables agree.
        ParseCountries(
            "x,1," + std::string(zones[i].Zone.view().begin(), zones[i].Zone.view().end()) + "\r\n",
            reparsed);
        ASSERT_EQ(reparsed.size(), 1u);
        EXPECT_EQ(reparsed[0].Bias, country.Bias) << i;
        EXPECT_EQ(zones[i].Iso.GetLength(), 2) << i;
        EXPECT_FALSE(zones[i].IanaZone.IsEmpty()) << i;
    }
    struct Case {
        size_t line;
        const wchar_t* country;
        const wchar_t* zone;
        const wchar_t* iso;
    } cases[] = {{0, L"Albania", L"Europe/Tirane", L"AL"},
                 {219, L"Zimbabwe", L"Africa/Harare", L"ZW"}};
    for (const Case& c : cases) {
        EXPECT_EQ(zones[c.line].Country, c.country);
        EXPECT_EQ(zones[c.line].IanaZone, c.zone);
        EXPECT_EQ(zones[c.line].Iso, c.iso);
    }
}

// A zone line needs all four fields. "Short" has three and is dropped with the empty line, while
// the last line counts without a line end.
TEST(ParseCountryZones, FourFieldsOrNone) {
    std::vector<CountryZoneInfo> zones;
    ParseCountryZones("India,+0530,Asia/Kolkata,IN\r\nShort,+0100,Europe/Paris\r\n\r\n"
                      "Last,+0000,Europe/London,GB",
                      zones);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].Country, L"India");
    EXPECT_EQ(zones[0].Zone, L"+0530");
    EXPECT_EQ(zones[0].IanaZone, L"Asia/Kolkata");
    EXPECT_EQ(zones[0].Iso, L"IN");
    EXPECT_EQ(zones[1].Iso, L"GB");
}

namespace {

// Compares the fields each row type carries. ranges::equal also fails when the lengths differ.
bool SameTables(const CodeTables& a, const CodeTables& b) {
    auto sameStd = [](const CodeInfoSTD& x, const CodeInfoSTD& y) {
        return x.City == y.City && x.Code == y.Code && x.StateIndex == y.StateIndex;
    };
    auto sameVehicle = [](const VehicleCodeInfo& x, const VehicleCodeInfo& y) {
        return x.Remark == y.Remark && x.Code == y.Code && x.StateIndex == y.StateIndex &&
               x.Number == y.Number && x.Prefix == y.Prefix && x.SearchKey == y.SearchKey &&
               x.Places == y.Places;
    };
    auto sameIsd = [](const CodeInfoISD& x, const CodeInfoISD& y) {
        return x.Country == y.Country && x.Code == y.Code && x.Bias == y.Bias;
    };
    auto sameState = [](const StateInfo& x, const StateInfo& y) {
        return x.Name == y.Name && x.PlaceCount == y.PlaceCount;
    };
    return std::ranges::equal(a.STDCodes, b.STDCodes, sameStd) &&
           std::ranges::equal(a.VehicleCodes, b.VehicleCodes, sameVehicle) &&
           std::ranges::equal(a.ISDCodes, b.ISDCodes, sameIsd) &&
           std::ranges::equal(a.States, b.States, sameState);
}

} // namespace

// Twenty reloads must give the rows of the first load. This shows each load replaces rather than
// appends, and does not depend on state left from the run before.
TEST(LoadCodeTables, RepeatedLoadsAreIdentical) {
    ReloadTables();
    // Copies are taken so that later reloads cannot change what they are compared against.
    const CodeTables first = g_CodeTables;
    const std::vector<VehicleCodeRow> firstAdded = g_AddedVehicleCodes;
    const auto sameAdded = [](const VehicleCodeRow& x, const VehicleCodeRow& y) {
        return x.Code == y.Code && x.SearchKey == y.SearchKey && x.Places == y.Places &&
               x.State == y.State && x.Remark == y.Remark && x.Since == y.Since;
    };
    for (int run = 0; run < 20; ++run) {
        ReloadTables();
        ASSERT_TRUE(SameTables(first, g_CodeTables)) << "run " << run;
        ASSERT_TRUE(std::ranges::equal(firstAdded, g_AddedVehicleCodes, sameAdded))
            << "run " << run;
    }
}

// Each table is removed in turn and the tables reloaded. Only that table's store must be empty,
// and every other store keeps its shipped count.
TEST(LoadCodeTables, AMissingTableLeavesOnlyItsStoreEmpty) {
    for (const int missing : {IDR_STD_PLACES, IDR_STATES, IDR_VEHICLE_CODES, IDR_COUNTRIES,
                              IDR_COUNTRY_ZONES, IDR_VEHICLE_CODES_ADDED, IDR_STD_PLACES_TODAY}) {
        {
            // The resource is removed only while module lives, so the load has to happen inside
            // this scope. The checks after it read the globals filled here.
            const ProgramWithoutResource module(L"DATA", missing);
            ASSERT_NE(module.Module(), nullptr) << missing;
            // Confirms the resource is really gone before the load is judged.
            ASSERT_EQ(FindResourceW(module.Module(), MAKEINTRESOURCEW(missing), L"DATA"), nullptr);
            ReloadTables();
        }

        const auto& t = g_CodeTables;
        EXPECT_EQ(t.STDCodes.size(), missing == IDR_STD_PLACES ? 0u : 2638u) << missing;
        EXPECT_EQ(t.States.size(), missing == IDR_STATES ? 0u : 30u) << missing;
        EXPECT_EQ(t.VehicleCodes.size(), missing == IDR_VEHICLE_CODES ? 0u : 940u) << missing;
        EXPECT_EQ(t.ISDCodes.size(), missing == IDR_COUNTRIES ? 0u : 220u) << missing;
        EXPECT_EQ(g_CountryZones.size(), missing == IDR_COUNTRY_ZONES ? 0u : 220u) << missing;
        EXPECT_EQ(g_AddedVehicleCodes.size(), missing == IDR_VEHICLE_CODES_ADDED ? 0u : 315u)
            << missing;
        // The names today are kept only in step with the STD table.
        const bool noNamesToday = missing == IDR_STD_PLACES_TODAY || missing == IDR_STD_PLACES;
        // The places-today store holds 375 names only when both its own table and the STD table
        // are present.
        EXPECT_EQ(g_PlacesToday.Places.size(), noNamesToday ? 0u : 375u) << missing;
        if (missing == IDR_STD_PLACES_TODAY) {
            // The table's states keep the table's names.
            EXPECT_EQ(g_PlacesToday.TableStates[21].Name, L"Orissa");
            EXPECT_EQ(g_PlacesToday.States.size(), 30u);
        }
        if (missing == IDR_STATES) {
            // Places whose state is unknown are kept but counted toward no state.
            EXPECT_EQ(t.STDCodes.front().StateIndex, 0);
        }
    }
    // A final reload restores the full tables for any tests that run afterwards.
    ReloadTables();
}
