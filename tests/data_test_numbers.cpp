// The numbering plans' tables and the countries' names today: embedded byte for byte, loaded
// into stores of their own, and read safely when damaged.

#include "data/CodeTables.h"
#include "data/CountryNamesToday.h"
#include "data/CountryZones.h"
#include "data/NumberTables.h"
#include "data/VehicleAdded.h"
#include "platform/Resources.h"

#include "ResourceTestSupport.h"
#include "StoresTestSupport.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// Lets gtest print a CString in a failure message as the text its str() returns.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

// Clears every global store before LoadCodeTables so that the sizes checked afterwards come from
// this load alone, not from rows an earlier test left behind.
void ReloadAll() {
    g_CodeTables = CodeTables{};
    g_CountryZones.clear();
    g_AddedVehicleCodes.clear();
    EmptyNumberStores();
    LoadCodeTables();
}

// The sizes of the seven stores, in the order of their resource numbers.
std::vector<size_t> NumberStoreSizes() {
    // Listed in the same order as kNumberTables, so index t here is the store that resource
    // kNumberTables[t] fills.
    return {g_NumberAreas.size(),        g_AddedCountries.Countries.size(),
            g_NanpAreaCodes.size(),      g_NumberLengths.size(),
            g_IndianNumberSeries.size(), g_IndianSpecialNumbers.size(),
            g_CountryNamesToday.size()};
}

// The full row counts of the seven stores, in the same order. The missing-table test zeroes one
// entry at a time.
const std::vector<size_t> kFullSizes = {1679, 13, 23, 245, 6811, 19, 41};
// The seven resource ids, indexed like NumberStoreSizes and kFullSizes.
const int kNumberTables[] = {
    IDR_NUMBER_AREAS,        IDR_COUNTRIES_ADDED,       IDR_NANP_AREA_CODES,    IDR_NUMBER_LENGTHS,
    IDR_INDIA_NUMBER_SERIES, IDR_INDIA_SPECIAL_NUMBERS, IDR_COUNTRY_NAMES_TODAY};

} // namespace

TEST(NumberTables, EmbeddedByteForByteWithTheirLineEnds) {
    const std::pair<int, const char*> tables[] = {
        {IDR_NUMBER_AREAS, "number_areas.csv"},
        {IDR_COUNTRIES_ADDED, "countries_added.csv"},
        {IDR_NANP_AREA_CODES, "nanp_area_codes.csv"},
        {IDR_NUMBER_LENGTHS, "number_lengths.csv"},
        {IDR_INDIA_NUMBER_SERIES, "india_number_series.csv"},
        {IDR_INDIA_SPECIAL_NUMBERS, "india_special_numbers.csv"},
        {IDR_COUNTRY_NAMES_TODAY, "country_names_today.csv"}};
    for (const auto& [id, file] : tables) {
        // Opened in binary so the file's CR LF pairs reach the string unchanged, which keeps the
        // byte-for-byte comparison and the CR count meaningful.
        std::ifstream in(std::string(TELVORIA_SOURCE_DIR "/res/") + file, std::ios::binary);
        const std::string expected(std::istreambuf_iterator<char>(in), {});
        // A wrong path would read as empty; this stops an empty file from being compared against
        // the resource as a pass.
        ASSERT_FALSE(expected.empty()) << file;
        const std::string embedded = LoadDataResource(id);
        EXPECT_EQ(embedded, expected) << file;
        // Every line ends with CR LF, so no line ending was converted on the way in.
        EXPECT_EQ(std::count(embedded.begin(), embedded.end(), '\n'),
                  std::count(embedded.begin(), embedded.end(), '\r'))
            << file;
        // The last line needs its CR LF too, which the CR and LF counts alone do not show.
        EXPECT_TRUE(embedded.ends_with("\r\n")) << file;
    }
}

TEST(NumberTables, LoadedWholeWithTheirSampleLines) {
    // Earlier tests may have emptied stores, so the full tables are loaded again first.
    ReloadAll();
    EXPECT_EQ(NumberStoreSizes(), kFullSizes);
    // The specified stores keep their counts.
    EXPECT_EQ(g_CodeTables.ISDCodes.size(), 220u);
    EXPECT_EQ(g_CountryZones.size(), 220u);

    const NumberAreaInfo& first = g_NumberAreas.front();
    EXPECT_EQ(first.Iso, L"US");
    EXPECT_EQ(first.Prefix.view(), L"1201");
    EXPECT_EQ(first.Area, L"New Jersey");
    EXPECT_EQ(first.IanaZone, L"America/New_York");
    // Both prefix stores must come out in ascending prefix order, compared as text.
    EXPECT_TRUE(std::is_sorted(g_NumberAreas.begin(), g_NumberAreas.end(),
                               [](auto& a, auto& b) { return a.Prefix.view() < b.Prefix.view(); }));
    EXPECT_TRUE(std::is_sorted(g_IndianNumberSeries.begin(), g_IndianNumberSeries.end(),
                               [](auto& a, auto& b) { return a.Prefix.view() < b.Prefix.view(); }));

    const CodeInfoISD& afghanistan = g_AddedCountries.Countries.front();
    EXPECT_EQ(afghanistan.Country, L"Afghanistan");
    EXPECT_EQ(afghanistan.Code, L"93");
    // "+0430" is 4 × 60 + 30 = 270 minutes ahead of UTC, stored with its sign flipped.
    EXPECT_EQ(afghanistan.Bias, -270);
    // Zones runs parallel to Countries, one zone per added country, so both sizes must match.
    ASSERT_EQ(g_AddedCountries.Zones.size(), g_AddedCountries.Countries.size());
    EXPECT_EQ(g_AddedCountries.Zones.front().IanaZone, L"Asia/Kabul");
    EXPECT_EQ(g_AddedCountries.Zones.front().Iso, L"AF");
    EXPECT_EQ(g_AddedCountries.Countries.back().Country, L"Wallis & Futuna");

    const auto dominican = std::find_if(g_NanpAreaCodes.begin(), g_NanpAreaCodes.end(),
                                        [](auto& m) { return m.Iso == L"DO"; });
    ASSERT_NE(dominican, g_NanpAreaCodes.end());
    EXPECT_EQ(dominican->AreaCodes, (std::vector<CString>{L"809", L"829", L"849"}));

    const auto britain = std::find_if(g_NumberLengths.begin(), g_NumberLengths.end(),
                                      [](auto& l) { return l.Iso == L"GB"; });
    ASSERT_NE(britain, g_NumberLengths.end());
    EXPECT_EQ(britain->CountryCode, L"44");
    EXPECT_EQ(britain->Lengths, (std::vector<std::uint8_t>{7, 9, 10}));

    EXPECT_EQ(g_IndianNumberSeries.front().Prefix.view(), L"6");
    EXPECT_EQ(g_IndianNumberSeries.front().Kind, IndianSeriesKind::Landline);

    const auto emergency =
        std::find_if(g_IndianSpecialNumbers.begin(), g_IndianSpecialNumbers.end(),
                     [](auto& n) { return n.Number == L"112"; });
    ASSERT_NE(emergency, g_IndianSpecialNumbers.end());
    EXPECT_EQ(emergency->Kind, L"emergency");

    const std::vector<CString>* pNames = CountryNamesOf(L"US", g_CountryNamesToday);
    ASSERT_NE(pNames, nullptr);
    EXPECT_EQ(*pNames, (std::vector<CString>{L"United States", L"America",
                                             L"United States of America", L"US"}));
    // A code with no row gives nullptr, and so does the empty code.
    EXPECT_EQ(CountryNamesOf(L"IN", g_CountryNamesToday), nullptr);
    EXPECT_EQ(CountryNamesOf(L"", g_CountryNamesToday), nullptr);
}

TEST(NumberTables, AMissingTableLeavesOnlyItsStoreEmpty) {
    for (size_t t = 0; t < std::size(kNumberTables); ++t) {
        const int missing = kNumberTables[t];
        {
            // The reload happens inside this block, while the module lacks resource `missing`.
            const ProgramWithoutResource module(L"DATA", missing);
            ASSERT_NE(module.Module(), nullptr) << missing;
            // Confirms the resource really is absent, so the empty store below comes from that
            // absence.
            ASSERT_EQ(FindResourceW(module.Module(), MAKEINTRESOURCEW(missing), L"DATA"), nullptr);
            ReloadAll();
        }
        std::vector<size_t> expected = kFullSizes;
        // Only the store of the missing table drops to zero; the other six keep their full counts.
        expected[t] = 0;
        EXPECT_EQ(NumberStoreSizes(), expected) << missing;
        EXPECT_EQ(g_AddedCountries.Zones.size(), g_AddedCountries.Countries.size()) << missing;
        // The STD and ISD tables do not depend on any of the seven number tables.
        EXPECT_EQ(g_CodeTables.STDCodes.size(), 2638u) << missing;
        EXPECT_EQ(g_CodeTables.ISDCodes.size(), 220u) << missing;
    }
    // Leaves the full tables loaded for the tests that follow.
    ReloadAll();
}

// Lines a damaged table could hold: each parser keeps whole records only.
TEST(NumberTables, DamagedLinesAreLeftOut) {
    std::vector<NumberAreaInfo> areas;
    // Of these seven lines only California and Primorie survive. Primorie's line is kept even
    // without a line end, and areas[1] is that line.
    ParseNumberAreas("US,1415,California,America/Los_Angeles\r\n"
                     "US,14x5,Nowhere,America/New_York\r\n" // prefix not digits
                     "US,1212,New York\r\n"                 // no zone
                     "US,,Empty,America/New_York\r\n"
                     "BR,551234567,Too long a prefix,America/Sao_Paulo\r\n"
                     "\r\n"
                     "RU,7423,Primorie territory,Asia/Vladivostok", // no line end
                     areas);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].Prefix.view(), L"7423");
    EXPECT_EQ(areas[1].IanaZone, L"Asia/Vladivostok");

    AddedCountries added;
    // Afghanistan and "Odd zone" are kept. "9x" is not a number and "Short" lacks its ISO field.
    // The LF-only line end is accepted.
    ParseAddedCountries("Afghanistan,93,+0430,Asia/Kabul,AF\r\n"
                        "Nowhere,9x,+0100,Europe/Paris,XX\r\n"
                        "Short,972,+0200,Asia/Hebron\r\n"
                        "Odd zone,999,0530,Asia/Kolkata,ZZ\n",
                        added);
    ASSERT_EQ(added.Countries.size(), 2u);
    ASSERT_EQ(added.Zones.size(), 2u);
    EXPECT_EQ(added.Countries[0].Bias, -270);
    EXPECT_EQ(added.Countries[1].Bias, 0); // a zone without its sign reads as UTC
    EXPECT_EQ(added.Zones[1].Iso, L"ZZ");

    std::vector<NanpAreaCodesInfo> members;
    // DO and KY are kept. One bad code ("6a8") drops JM's whole record, PR has no code field, and
    // TT's code list is empty.
    ParseNanpAreaCodes("DO,809|829|849\r\nJM,876|6a8\r\nPR\r\nTT,\r\nKY,345\r\n", members);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].AreaCodes.size(), 3u);
    EXPECT_EQ(members[1].Iso, L"KY");

    std::vector<NumberLengthInfo> lengths;
    // GB and AC are kept. XX has a non-digit code, YY has no lengths, and ZZ's list holds 0 and
    // 99, so that record goes.
    ParseNumberLengths("GB,44,7|9|10\r\nXX,4x,9\r\nYY,1,\r\nZZ,1,0|16|99\r\nAC,247,5|6", lengths);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths[1].Lengths, (std::vector<std::uint8_t>{5, 6}));

    std::vector<IndianSeriesInfo> series;
    // Only 80, 805 and 800 are kept. "fixed" is not a known kind, "8x" has a non-digit, 82 has no
    // kind, and 812345678 is too long a prefix.
    ParseIndianNumberSeries("80,landline\r\n805,either\r\n800,mobile\r\n81,fixed\r\n8x,mobile\r\n"
                            "82\r\n812345678,mobile\r\n",
                            series);
    ASSERT_EQ(series.size(), 3u);
    // Sorting by prefix text orders the kept lines as 80, 800, 805, moving "805,either" to the
    // end.
    SortByPrefix(series);
    EXPECT_EQ(series[0].Prefix.view(), L"80");
    EXPECT_EQ(series[1].Prefix.view(), L"800");
    EXPECT_EQ(series[1].Kind, IndianSeriesKind::Mobile);
    EXPECT_EQ(series[2].Kind, IndianSeriesKind::Either);

    std::vector<IndianSpecialNumberInfo> specials;
    // Only 112 is kept. "1x2" has a non-digit, 139 lacks its meaning field, and 1930's meaning is
    // empty.
    ParseIndianSpecialNumbers("112,emergency,One number for all\r\n1x2,helpline,Bad\r\n"
                              "139,helpline\r\n1930,helpline,\r\n",
                              specials);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0].Meaning, L"One number for all");

    std::vector<CountryNamesInfo> names;
    // Only GB is kept, with the empty name between "||" left out. XX and YY have no names, and
    // ",Nameless" has no code.
    ParseCountryNamesToday("GB,UK||Britain\r\nXX\r\nYY,\r\n,Nameless\r\n", names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].Names, (std::vector<CString>{L"UK", L"Britain"}));
}
