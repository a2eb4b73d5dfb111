// Codes as dialled, texts beginning with "+", the clock time in a country at fixed instants,
// and phone numbers as people write them: the rules without windows, on the program's tables.

#include "TimeTestSupport.h"

#include "data/CodeTables.h"
#include "data/CountryNamesToday.h"
#include "data/CountryZones.h"
#include "data/NumberTables.h"
#include "lookup/ISDRules.h"
#include "lookup/NumberRules.h"
#include "lookup/NumberText.h"
#include "lookup/TimeTexts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <QChar>
#endif
#include <random>
#include <string>
#include <vector>

// Failures show the text rather than the bytes of the string object; internal, found by ADL.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

namespace chr = std::chrono;

const std::array<CString, 7> kDayNames{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
const std::array<CString, 12> kMonthNames{L"January",   L"February", L"March",    L"April",
                                          L"May",       L"June",     L"July",     L"August",
                                          L"September", L"October",  L"November", L"December"};

chr::system_clock::time_point At(int year, unsigned month, unsigned day, int h, int m) {
    return chr::sys_days(chr::year(year) / chr::month(month) / chr::day(day)) + chr::hours(h) +
           chr::minutes(m);
}

class CountryTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_CodeTables.ISDCodes.empty()) {
            LoadCodeTables();
        }
    }
    static const CodeInfoISD& Country(const wchar_t* name) {
        const auto& store = g_CodeTables.ISDCodes;
        const auto it = std::find_if(store.begin(), store.end(),
                                     [&](const CodeInfoISD& r) { return r.Country == name; });
        EXPECT_NE(it, store.end()) << CString(name).str().size();
        return *it;
    }
    static const CountryZoneInfo* Zone(const CodeInfoISD& record) {
        return FindCountryZone(record, g_CountryZones);
    }
};

std::vector<std::wstring> Countries(const std::vector<CodeInfoISD>& rows) {
    std::vector<std::wstring> names;
    for (const auto& r : rows) {
        names.push_back(r.Country.str());
    }
    return names;
}

const std::vector<std::wstring> kNorthAmericanMembers = {L"American Samoa",
                                                         L"Anguilla",
                                                         L"Antigua & Barbuda",
                                                         L"Bahamas",
                                                         L"Barbados",
                                                         L"Bermuda",
                                                         L"British Virgin Islands",
                                                         L"Cayman Islands",
                                                         L"Dominica Islands",
                                                         L"Dominican Republic",
                                                         L"Grenada",
                                                         L"Guam",
                                                         L"Jamaica",
                                                         L"Mariana Islands",
                                                         L"Puerto Rico",
                                                         L"St Kitts & Nevis",
                                                         L"St Lucia",
                                                         L"Trinidad & Tobago",
                                                         L"Turks & Caicos Islands",
                                                         L"US Virgin Islands"};

} // namespace

// ---- Codes as dialled

TEST_F(CountryTables, TheTwentyNorthAmericanMembersAreDialledWithOne) {
    std::vector<std::wstring> members;
    for (size_t i = 0; i < g_CodeTables.ISDCodes.size(); ++i) {
        const CodeInfoISD& r = g_CodeTables.ISDCodes[i];
        const CountryZoneInfo* pZone = FindCountryZone(r, g_CountryZones, i);
        const CString text = DialledCodeText(r, pZone);
        if (IsNorthAmericanAreaCode(pZone)) {
            members.push_back(r.Country.str());
            EXPECT_EQ(text, L"001 " + r.Code) << r.Country.str().size();
            EXPECT_EQ(DialledCode(r, pZone), L"1" + r.Code);
        } else {
            EXPECT_EQ(text, L"00" + r.Code);
            EXPECT_EQ(DialledCode(r, pZone), r.Code);
        }
    }
    EXPECT_EQ(members, kNorthAmericanMembers);
    EXPECT_EQ(DialledCodeText(Country(L"Jamaica"), Zone(Country(L"Jamaica"))), L"001 876");
    EXPECT_EQ(DialledCodeText(Country(L"USA"), Zone(Country(L"USA"))), L"001");
    EXPECT_EQ(DialledCodeText(Country(L"India"), Zone(Country(L"India"))), L"0091");
    // A country without a zone line keeps its code as the table gives it.
    EXPECT_EQ(DialledCodeText(Country(L"Jamaica"), nullptr), L"00876");
    // The members dialled by "1" and an area code are those the area code table lists, the
    // added ones included.
    std::vector<std::wstring> dialledWithOne;
    ForEachCountry(ProgramCountryStores(), [&](const CountryRow& row) {
        if (IsNorthAmericanAreaCode(row.zone)) {
            dialledWithOne.push_back(row.zone->Iso.str());
        }
    });
    std::vector<std::wstring> listed;
    for (const NanpAreaCodesInfo& member : g_NanpAreaCodes) {
        listed.push_back(member.Iso.str());
    }
    std::sort(dialledWithOne.begin(), dialledWithOne.end());
    EXPECT_EQ(dialledWithOne, listed);
}

TEST_F(CountryTables, ISDSearchesByCodeAsDialledAndByCodeAsWritten) {
    struct Case {
        const wchar_t* text;
        SearchTextKind kind;
        std::vector<std::wstring> rows;
    } cases[] = {
        // Digits: the area code as before, and the code as dialled from two digits on.
        {L"876", SearchTextKind::Digits, {L"Jamaica"}},
        {L"1876", SearchTextKind::Digits, {L"Jamaica"}},
        {L"1658", SearchTextKind::Digits, {L"Jamaica"}}, // Jamaica's second area code
        {L"1", SearchTextKind::Digits, {L"Canada", L"USA"}},
        {L"18",
         SearchTextKind::Digits,
         {L"Dominican Republic", L"Jamaica", L"St Kitts & Nevis", L"Trinidad & Tobago"}},
        {L"441", SearchTextKind::Digits, {L"Bermuda"}},
        // Digits still find Bermuda by its area code 441; "+44" and "0044" below do not.
        {L"44", SearchTextKind::Digits, {L"Bermuda", L"United Kingdom"}},
        {L"7",
         SearchTextKind::Digits,
         {L"Dominica Islands", L"Kazakhstan", L"Puerto Rico", L"Russia", L"St Lucia"}},
        {L"12345678901", SearchTextKind::Digits, {}},
        {L"0", SearchTextKind::Digits, {}},
        {L"00", SearchTextKind::Digits, {}},
        // "+", or "00" as the rows show codes: the code as dialled begins with the digits;
        // separators count for nothing.
        {L"+44", SearchTextKind::Dialled, {L"United Kingdom"}},
        {L"0044", SearchTextKind::Dialled, {L"United Kingdom"}},
        {L"+441", SearchTextKind::Dialled, {}},
        {L"+1441", SearchTextKind::Dialled, {L"Bermuda"}},
        {L"+1 876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"001 876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"001876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+1-876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L" +1 (876) ", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+1.876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+1 829", SearchTextKind::Dialled, {L"Dominican Republic"}},
        {L"+91", SearchTextKind::Dialled, {L"India"}},
        {L"0091", SearchTextKind::Dialled, {L"India"}},
        {L"+0091", SearchTextKind::Dialled, {}},
        {L"000", SearchTextKind::Dialled, {}},
        {L"+1", SearchTextKind::Dialled, {L"Canada", L"USA"}},
        {L"001", SearchTextKind::Dialled, {L"Canada", L"USA"}},
        {L"007", SearchTextKind::Dialled, {L"Kazakhstan", L"Russia"}},
        {L"0086", SearchTextKind::Dialled, {L"China"}}, // not St Kitts (869) nor Trinidad (868)
        {L"+34", SearchTextKind::Dialled, {L"Spain"}},  // not US Virgin Islands (1 340)
        // The regions the table lacks, after its rows; an added North American member by its
        // code as dialled only.
        {L"+93", SearchTextKind::Dialled, {L"Afghanistan"}},
        {L"0093", SearchTextKind::Dialled, {L"Afghanistan"}},
        {L"970", SearchTextKind::Digits, {L"Palestine"}},
        {L"383", SearchTextKind::Digits, {L"Kosovo"}},
        {L"1721", SearchTextKind::Digits, {L"Sint Maarten"}},
        {L"+1 721", SearchTextKind::Dialled, {L"Sint Maarten"}},
        {L"721", SearchTextKind::Digits, {}},
        {L"784", SearchTextKind::Digits, {}},
        {L"664", SearchTextKind::Digits, {}},
        {L"+1 664", SearchTextKind::Dialled, {L"Montserrat"}},
        {L"17",
         SearchTextKind::Digits,
         {L"Dominica Islands", L"Puerto Rico", L"St Lucia", L"Sint Maarten",
          L"St Vincent & Grenadines"}},
        {L"246", SearchTextKind::Digits, {L"Barbados", L"Diego Garcia"}},
        {L"00246", SearchTextKind::Dialled, {L"Diego Garcia"}},
        {L"afgh", SearchTextKind::Name, {L"Afghanistan"}},
        // The USA through the second word of its name today, "United States".
        {L"st",
         SearchTextKind::Name,
         {L"St Kitts & Nevis", L"St Lucia", L"USA", L"St Helena", L"St Pierre & Miquelon",
          L"St Vincent & Grenadines"}},
        // Texts this page cannot search.
        {L"+", SearchTextKind::Mixed, {}},
        {L"+ -", SearchTextKind::Mixed, {}},
        {L"+91a", SearchTextKind::Mixed, {}},
        {L"0091a", SearchTextKind::Mixed, {}},
        {L"00-", SearchTextKind::Mixed, {}},
        {L"+9+1", SearchTextKind::Mixed, {}},
        {L"1 2", SearchTextKind::Mixed, {}},
        {L"1-876", SearchTextKind::Mixed, {}},
        {L"a1", SearchTextKind::Mixed, {}},
    };
    for (const Case& c : cases) {
        std::vector<CodeInfoISD> rows;
        const SearchOutcome outcome = SearchISD(c.text, ProgramCountryStores(), rows);
        const std::string text = ::testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(outcome.kind, c.kind) << text;
        EXPECT_EQ(Countries(rows), c.rows) << text;
        EXPECT_EQ(outcome.count, int(c.rows.size())) << text;
    }
}

// Every code as a row shows it, typed back, finds exactly the rows that show it.
TEST_F(CountryTables, EveryCodeAsShownFindsItsOwnRows) {
    const CountryStores stores = ProgramCountryStores();
    std::vector<std::pair<CString, std::wstring>> shown;
    ForEachCountry(stores, [&](const CountryRow& row) {
        shown.emplace_back(DialledCodeText(*row.record, row.zone), row.record->Country.str());
    });
    ASSERT_EQ(shown.size(), 233u);
    for (const auto& [code, country] : shown) {
        std::vector<std::wstring> expected;
        for (const auto& [other, name] : shown) {
            if (other == code) {
                expected.push_back(name);
            }
        }
        std::vector<CodeInfoISD> rows;
        SearchISD(code, stores, rows);
        EXPECT_EQ(Countries(rows), expected) << code.str().size() << " " << country.size();
    }
}

TEST_F(CountryTables, CountryNamesTodayFindTheirRows) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> rows;
    } cases[] = {
        {L"United States", {L"USA"}},
        {L"america", {L"American Samoa", L"USA"}},
        {L"UK", {L"Ukraine", L"United Kingdom"}},
        {L"Britain", {L"United Kingdom"}},
        {L"Great Britain", {L"United Kingdom"}},
        {L"UAE", {L"United Arab Emirates"}},
        {L"Czechia", {L"Czech Republic"}},
        {L"Eswatini", {L"Swaziland"}},
        {L"Myanmar", {L"Myanmar"}},
        {L"Burma", {L"Myanmar"}},
        {L"Suriname", {L"Surinam"}},
        {L"Korea", {L"Korea North", L"Korea South"}}, // the second words of North and South Korea
        {L"Congo", {L"Congo", L"Congo Democratic Republic (Zaire)"}},
    };
    for (const auto& c : cases) {
        std::vector<CodeInfoISD> rows;
        const SearchOutcome outcome = SearchISD(c.text, ProgramCountryStores(), rows);
        EXPECT_EQ(Countries(rows), c.rows) << ::testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(outcome.count, int(c.rows.size()));
    }
}

// ---- The clock time there

TEST_F(CountryTables, ClockTimeAtFixedInstants) {
    struct Case {
        const char* what;
        const wchar_t* country;
        chr::system_clock::time_point utc;
        const wchar_t* standard; // the standard offset, no daylight saving
        const wchar_t* clock;    // empty when the clocks show the standard time
        int utcOffset;
        bool daylightSaving;
    } cases[] = {
        {"New York in January", L"USA", At(2026, 1, 15, 17, 7), L"12:07 PM on Thu, 15 January 2026",
         L"", -300, false},
        {"New York in July", L"USA", At(2026, 7, 15, 17, 7), L"12:07 PM on Wed, 15 July 2026",
         L"1:07 PM daylight time", -240, true},
        {"New York a minute before the clocks go forward", L"USA", At(2026, 3, 8, 6, 59),
         L"1:59 AM on Sun, 8 March 2026", L"", -300, false},
        {"New York as the clocks go forward", L"USA", At(2026, 3, 8, 7, 0),
         L"2:00 AM on Sun, 8 March 2026", L"3:00 AM daylight time", -240, true},
        {"New York a minute before the clocks go back", L"USA", At(2026, 11, 1, 5, 59),
         L"12:59 AM on Sun, 1 November 2026", L"1:59 AM daylight time", -240, true},
        {"New York as the clocks go back", L"USA", At(2026, 11, 1, 6, 0),
         L"1:00 AM on Sun, 1 November 2026", L"", -300, false},
        {"London in winter", L"United Kingdom", At(2026, 1, 15, 15, 7),
         L"3:07 PM on Thu, 15 January 2026", L"", 0, false},
        {"London in summer", L"United Kingdom", At(2026, 7, 15, 14, 7),
         L"2:07 PM on Wed, 15 July 2026", L"3:07 PM daylight time", 60, true},
        {"Sydney in the southern summer", L"Australia", At(2026, 1, 15, 4, 7),
         L"2:07 PM on Thu, 15 January 2026", L"3:07 PM daylight time", 660, true},
        {"Sydney past midnight of its daylight time", L"Australia", At(2026, 1, 15, 13, 30),
         L"11:30 PM on Thu, 15 January 2026", L"12:30 AM daylight time on Fri", 660, true},
        {"Sydney in the southern winter", L"Australia", At(2026, 7, 15, 4, 7),
         L"2:07 PM on Wed, 15 July 2026", L"", 600, false},
        // The database calls Irish winter time a negative daylight saving.
        {"Dublin in winter", L"Ireland", At(2026, 1, 15, 15, 7), L"3:07 PM on Thu, 15 January 2026",
         L"", 0, false},
        {"Dublin in summer", L"Ireland", At(2026, 7, 15, 14, 7), L"2:07 PM on Wed, 15 July 2026",
         L"3:07 PM daylight time", 60, true},
        {"Casablanca during Ramadan", L"Morocco", At(2026, 3, 1, 12, 0),
         L"1:00 PM on Sun, 1 March 2026", L"12:00 PM clock time", 0, false},
        {"Casablanca after Ramadan", L"Morocco", At(2026, 4, 1, 12, 0),
         L"1:00 PM on Wed, 1 April 2026", L"", 60, false},
        // The table's -0330 has been -0300 since 1984: the database's standard offset holds.
        {"Paramaribo in January", L"Surinam", At(2026, 1, 15, 12, 7),
         L"9:07 AM on Thu, 15 January 2026", L"", -180, false},
        {"Paramaribo in July", L"Surinam", At(2026, 7, 15, 12, 7), L"9:07 AM on Wed, 15 July 2026",
         L"", -180, false},
        {"India in January", L"India", At(2026, 1, 15, 8, 37), L"2:07 PM on Thu, 15 January 2026",
         L"", 330, false},
        {"India in July", L"India", At(2026, 7, 15, 8, 37), L"2:07 PM on Wed, 15 July 2026", L"",
         330, false},
    };
    const std::array<CString, 12> months{L"January",   L"February", L"March",    L"April",
                                         L"May",       L"June",     L"July",     L"August",
                                         L"September", L"October",  L"November", L"December"};
    // The computer's own zone plays no part, whether it keeps daylight saving or not.
#ifdef _WIN32
    // Windows has one zone for the whole run: the computer's.
    for (const char* computerZone : {"its own zone"}) {
#else
    for (const char* computerZone : {"UTC", "America/New_York", "Australia/Sydney"}) {
        const ZoneForTest zone(computerZone);
#endif
        for (const Case& c : cases) {
            if (WineZoneDataDiffers(c.country)) {
                continue;
            }
            const FixedClock clock(c.utc);
            const CodeInfoISD& country = Country(c.country);
            const CountryClock there = CountryClockNow(country, Zone(country));
            const std::string what = std::string(c.what) + " (computer in " + computerZone + ")";
            EXPECT_TRUE(there.zoneKnown) << what;
            EXPECT_EQ(FormatTimeText(there.standardTime, kDayNames, months), c.standard) << what;
            EXPECT_EQ(ClockTimeText(there, kDayNames), c.clock) << what;
            EXPECT_EQ(there.differs, *c.clock != L'\0') << what;
            EXPECT_EQ(there.utcOffset, c.utcOffset) << what;
            EXPECT_EQ(there.daylightSaving, c.daylightSaving) << what;
        }
    }
}

TEST_F(CountryTables, AZoneTheDatabaseLacksShowsTheStandardTimeAlone) {
    const FixedClock clock(At(2026, 7, 15, 12, 0));
    const CountryZoneInfo unknown{L"USA", L"-0500", L"Nowhere/Atlantis", L"US"};
    for (const CountryZoneInfo* pZone : {static_cast<const CountryZoneInfo*>(nullptr), &unknown}) {
        const CountryClock there = CountryClockNow(Country(L"USA"), pZone);
        EXPECT_FALSE(there.zoneKnown);
        EXPECT_FALSE(there.differs);
        EXPECT_EQ(there.utcOffset, -300);
        EXPECT_EQ(ClockTimeText(there, kDayNames), L"");
    }
}

// The release of the tz database the computer has ("2026f"), as Debian's tzdata.zi names it;
// empty where it does not say, as on Windows, whose zone data has no such release.
std::string TzDatabaseRelease() {
#ifdef _WIN32
    return {};
#else
    std::ifstream zi("/usr/share/zoneinfo/tzdata.zi");
    std::string line;
    std::getline(zi, line);
    const std::string prefix = "# version ";
    return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string();
#endif
}

// Surinam has a standard offset in the database other than the table's, and so has Morocco
// since it kept +00 all year from 20 September 2026 (tz 2026c); every other country keeps the
// table's, through daylight saving, Ireland's winter and Morocco's Ramadan before.
TEST_F(CountryTables, OnlySurinamTakesTheDatabasesStandardOffset) {
    const std::string release = TzDatabaseRelease();
    for (const auto utc : {At(2026, 1, 15, 12, 0), At(2026, 3, 1, 12, 0), At(2026, 7, 15, 12, 0),
                           At(2026, 11, 1, 6, 30)}) {
        ZoneClocksAt clocks(utc);
        std::vector<std::wstring> changed;
        ForEachCountry(ProgramCountryStores(), [&](const CountryRow& row) {
            ASSERT_NE(row.zone, nullptr) << row.record->Country.str().size();
            const CountryClock there = clocks.Clock(row.record->Bias, row.zone->IanaZone.view());
            EXPECT_TRUE(there.zoneKnown) << row.zone->IanaZone.str().size();
            if (there.standardOffset != -row.record->Bias &&
                !WineZoneDataDiffers(row.record->Country.view())) {
                changed.push_back(row.record->Country.str() + L" " +
                                  std::to_wstring(there.standardOffset));
            }
        });
        std::vector<std::wstring> expected{L"Surinam -180"};
        if (utc >= At(2026, 9, 20, 0, 0) && release >= "2026c") {
            expected.insert(expected.begin(), L"Morocco 0");
        }
        EXPECT_EQ(changed, expected) << "tz " << release;
    }
}

// ---- Phone numbers

namespace {

// How a row is named below: a landline's place and number, "mobile" and the number, a special
// number's kind and number, or the country (with its area), its code and its clock's zone.
std::wstring RowLabel(const PhoneNumberInfo& row) {
    switch (row.Kind) {
    case PhoneNumberKind::IndianLandline:
        return row.Place.City.str() + L" " + row.Number.str();
    case PhoneNumberKind::IndianMobile:
        return L"mobile " + row.Number.str();
    case PhoneNumberKind::IndianSpecial:
        return row.SpecialKind.str() + L" " + row.Number.str();
    default:
        return PhoneNumberPlaceName(row).str() + L" " + row.Code.str() + L" " +
               PhoneNumberZoneId(row).str();
    }
}

struct NumberCase {
    const wchar_t* text;
    PhoneNumberKind kind;
    std::vector<std::wstring> rows;
    std::wstring status;
};

void ExpectAnswers(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        std::vector<PhoneNumberInfo> results;
        const PhoneNumberLookup lookup = LookUpPhoneNumber(c.text, ProgramNumberStores(), results);
        const std::string text = ::testing::PrintToString(std::wstring(c.text));
        std::vector<std::wstring> rows;
        for (const PhoneNumberInfo& row : results) {
            rows.push_back(RowLabel(row));
            if (row.Kind == PhoneNumberKind::IndianLandline) {
                EXPECT_EQ(row.Code, L"0" + row.Place.Code) << text;
            }
            if (row.Kind == PhoneNumberKind::Abroad) {
                EXPECT_EQ(row.Zone.Country, row.Country.Country) << text;
            }
        }
        EXPECT_EQ(lookup.kind, c.kind) << text;
        EXPECT_EQ(rows, c.rows) << text;
        EXPECT_EQ(lookup.count, int(c.rows.size())) << text;
        EXPECT_EQ(lookup.status.str(), c.status) << text;
    }
}

const std::wstring kPune = L"Indian landline number, STD code 020.";
const std::wstring kMobile = L"Indian mobile number.";

} // namespace

TEST_F(CountryTables, PhoneNumbers) {
    using K = PhoneNumberKind;
    const std::wstring tooShortIndian =
        L"Too short for an Indian number: it has 10 digits after +91 or 0, not ";
    const std::wstring tooLongIndian =
        L"Too long for an Indian number: it has 10 digits after +91 or 0, not ";
    const std::wstring notANumber = L"Not a phone number: type digits, with blanks, hyphens, dots, "
                                    L"slashes or brackets between them and + or 00 in front of a "
                                    L"country code.";
    ExpectAnswers({
        // The forms people write Indian landlines in.
        {L"+91 20 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"020-2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"(020) 26123456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"0091 20 26123456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"2026123456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"044.2612.3456",
         K::IndianLandline,
         {L"Chennai 044 26123456"},
         L"Indian landline number, STD code 044."},
        {L"080 2612 3456",
         K::IndianLandline,
         {L"Bangalore 080 26123456"},
         L"Indian landline number, STD code 080."},
        {L"079 2612 3456",
         K::IndianLandline,
         {L"Ahmedabad 079 26123456"},
         L"Indian landline number, STD code 079."},
        {L"01234 567890",
         K::IndianLandline,
         {L"Baghpat-Baraut 01234 567890"},
         L"Indian landline number, STD code 01234."},
        // Mobiles: no place.
        {L"98765 43210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"+91 98765 43210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"098765-43210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"080 9876 5432", K::IndianMobile, {L"mobile +91 80987 65432"}, kMobile},
        // Abroad: the longest code as dialled, and the area its prefix names.
        {L"+1 (876) 555 0100",
         K::Abroad,
         {L"Jamaica 001 876 America/Jamaica"},
         L"Number abroad, country code +1 876."},
        {L"0044 20 7946 0000",
         K::Abroad,
         {L"United Kingdom 0044 Europe/London"},
         L"Number abroad, country code +44."},
        {L"001 212 555 0100",
         K::Abroad,
         {L"USA, New York 001 America/New_York"},
         L"Number abroad, country code +1."},
        {L"+1 441 295 1234",
         K::Abroad,
         {L"Bermuda 001 441 Atlantic/Bermuda"},
         L"Number abroad, country code +1 441."},
        {L"+7 495 123 4567",
         K::Abroad,
         {L"Russia, Moscow 007 Europe/Moscow"},
         L"Number abroad, country code +7."},
        // A code without areas keeps every country that shares it.
        {L"+39 06 1234 5678",
         K::Abroad,
         {L"Italy 0039 Europe/Rome", L"Vatican City 0039 Europe/Vatican"},
         L"Number abroad, country code +39, shared by 2 countries."},
        // Nothing to show, and why.
        {L"", K::Empty, {}, L""},
        {L"  ", K::Empty, {}, L""},
        {L"020", K::Unknown, {}, tooShortIndian + L"2."},
        {L"+91", K::Unknown, {}, tooShortIndian + L"0."},
        {L"0091 20", K::Unknown, {}, tooShortIndian + L"2."},
        {L"98765 4321", K::Unknown, {}, tooShortIndian + L"9."},
        {L"98765 432100", K::Unknown, {}, tooLongIndian + L"11."},
        {L"1234567890123456789012345", K::Unknown, {}, tooLongIndian + L"25."},
        {L"+1234567890123456789012345",
         K::Unknown,
         {},
         L"Too long: a number has at most 15 digits after + or 00, not 25."},
        {L"001 234 567 890 123 456",
         K::Unknown,
         {},
         L"Too long: a number has at most 15 digits after + or 00, not 16."},
        {L"020 9123 4567",
         K::Unknown,
         {},
         L"Not an Indian number: after the STD code 020 a landline number goes on with 2 to 7."},
        {L"020 1123 4567",
         K::Unknown,
         {},
         L"Not an Indian number: after the STD code 020 a landline number goes on with 2 to 7."},
        {L"5000 000000",
         K::Unknown,
         {},
         L"Not an Indian number: no STD code begins it, and a mobile number begins with 6 to 9."},
        {L"+44", K::Unknown, {}, L"Too short: +44 is only a country code."},
        {L"+1 876", K::Unknown, {}, L"Too short: +1 876 is only a country code."},
        {L"+1 87",
         K::Unknown,
         {},
         L"Too short: +1 87 has fewer than 4 digits after its country code."},
        {L"+8", K::Unknown, {}, L"Too short: +8 is only the start of a country code."},
        {L"00", K::Unknown, {}, L"Too short: a country code follows 00."},
        {L"+0044 20 7946 0000",
         K::Unknown,
         {},
         L"No country's dialling code begins +00442079460000."},
        {L"+", K::NotANumber, {}, L"Not a phone number: it has no digits."},
        {L"( )", K::NotANumber, {}, L"Not a phone number: it has no digits."},
        {L"98765 4321O", K::NotANumber, {}, notANumber},
        {L"pune", K::NotANumber, {}, notANumber},
        {L"020+2612 3456", K::NotANumber, {}, notANumber},
        {L"x12", K::NotANumber, {}, notANumber},
    });
}

// How numbers are written, copied from web pages and typed in other scripts.
TEST_F(CountryTables, PhoneNumbersAsWritten) {
    using K = PhoneNumberKind;
    const std::wstring london = L"United Kingdom 0044 Europe/London";
    const std::wstring britishNumber = L"Number abroad, country code +44.";
    ExpectAnswers({
        // A trunk 0 in brackets after the country code goes; after +91 a bare one too.
        {L"+91 (0)20 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"+91 (0) 98765 43210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"+910 98765 43210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"0091 0 20 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"+44 (0)20 7946 0000", K::Abroad, {london}, britishNumber},
        {L"0044 ( 0 ) 20 7946 0000", K::Abroad, {london}, britishNumber},
        {L"(0)20 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        // Elsewhere the 0 counts: Italian numbers keep it.
        {L"+39 06 1234 5678",
         K::Abroad,
         {L"Italy 0039 Europe/Rome", L"Vatican City 0039 Europe/Vatican"},
         L"Number abroad, country code +39, shared by 2 countries."},
        {L"+44 20 (0)7946 0000",
         K::Abroad,
         {london},
         L"A number in the United Kingdom has 7, 9 or 10 digits after +44; this one has 11."},
        // No-break and thin spaces, direction marks, slashes.
        {L"+44\u00a020\u00a07946\u00a00000", K::Abroad, {london}, britishNumber},
        {L"+44\u202f20\u20097946\u20070000", K::Abroad, {london}, britishNumber},
        {L"\u200e+44 20\u200f 7946 \u20660000\u2069", K::Abroad, {london}, britishNumber},
        {L"\u2067+91\u2069 98765\u00a043210",
         K::IndianMobile,
         {L"mobile +91 98765 43210"},
         kMobile},
        {L"+49 30/1234567",
         K::Abroad,
         {L"Germany 0049 Europe/Berlin"},
         L"Number abroad, country code +49."},
        {L"020/2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"+44 20 7946\u20130000", K::Abroad, {london}, britishNumber},
        // tel: links and extensions.
        {L"tel:+91-20-2612-3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"TEL: 020 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
        {L"+44 20 7946 0000 ext. 12", K::Abroad, {london}, britishNumber + L" Extension 12."},
        {L"+44 20 7946 0000 x12", K::Abroad, {london}, britishNumber + L" Extension 12."},
        {L"+44 20 7946 0000x12", K::Abroad, {london}, britishNumber + L" Extension 12."},
        {L"tel:+44-20-7946-0000;ext=345", K::Abroad, {london}, britishNumber + L" Extension 345."},
        {L"020 2612 3456 Extension: 7",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         kPune + L" Extension 7."},
        {L"+44 20 7946 0000 #12", K::Abroad, {london}, britishNumber + L" Extension 12."},
        // Any script's digits.
        {L"\u096f\u096e\u096d\u096c\u096b \u096a\u0969\u0968\u0967\u0966",
         K::IndianMobile,
         {L"mobile +91 98765 43210"},
         kMobile},
        {L"\uff0b\uff19\uff11 \uff19\uff18\uff17\uff16\uff15 \uff14\uff13\uff12\uff11\uff10",
         K::IndianMobile,
         {L"mobile +91 98765 43210"},
         kMobile},
        {L"\u0be6\u0bea\u0bea \u0be8\u0bec\u0be7\u0be8 \u0be9\u0bea\u0beb\u0bec",
         K::IndianLandline,
         {L"Chennai 044 26123456"},
         L"Indian landline number, STD code 044."},
        // Twelve digits beginning with 91 are +91 and ten digits.
        {L"919876543210", K::IndianMobile, {L"mobile +91 98765 43210"}, kMobile},
        {L"91 20 2612 3456", K::IndianLandline, {L"Pune 020 26123456"}, kPune},
    });
}

// Subscriber numbers of landlines begin with 2 to 7; a number beginning with 6, 7 or 8 is
// what India's series say.
TEST_F(CountryTables, IndianLandlinesAndSeries) {
    using K = PhoneNumberKind;
    ExpectAnswers({
        {L"020 6612 3456", K::IndianLandline, {L"Pune 020 66123456"}, kPune},
        {L"020 7123 4567", K::IndianLandline, {L"Pune 020 71234567"}, kPune},
        {L"022 6123 4567",
         K::IndianLandline,
         {L"Mumbai 022 61234567"},
         L"Indian landline number, STD code 022."},
        {L"022 7123 4567",
         K::IndianLandline,
         {L"Mumbai 022 71234567"},
         L"Indian landline number, STD code 022."},
        {L"033 6612 3456",
         K::IndianLandline,
         {L"Kolkata 033 66123456"},
         L"Indian landline number, STD code 033."},
        {L"033 7123 4567",
         K::IndianLandline,
         {L"Kolkata 033 71234567"},
         L"Indian landline number, STD code 033."},
        // The series say: landline (Patna's 0612), mobile, or either (both rows, the landline
        // first; never a guess).
        {L"0612 2345678",
         K::IndianLandline,
         {L"Patna 0612 2345678"},
         L"Indian landline number, STD code 0612."},
        {L"70123 45678", K::IndianMobile, {L"mobile +91 70123 45678"}, kMobile},
        {L"080 6712 3456",
         K::IndianLandline,
         {L"Bangalore 080 67123456", L"mobile +91 80671 23456"},
         L"A Bangalore landline, or a mobile number."},
        // A landline series after whose code no subscriber number can follow.
        {L"0674 0234567",
         K::Unknown,
         {},
         L"Not an Indian number: after the STD code 0674 a landline number goes on with 2 to 7."},
        {L"08541 234567",
         K::IndianLandline,
         {L"Achampet 08541 234567", L"mobile +91 85412 34567"},
         L"An Achampet landline, or a mobile number."},
        // A landline series no STD code begins.
        {L"61102 23456",
         K::Unknown,
         {},
         L"Not an Indian number: its series is one of landlines, and no STD code begins it."},
    });
}

TEST_F(CountryTables, IndianSpecialNumbers) {
    using K = PhoneNumberKind;
    ExpectAnswers({
        {L"100",
         K::IndianSpecial,
         {L"emergency 100"},
         L"Emergency number 100: Police (also reached through 112)."},
        {L"112",
         K::IndianSpecial,
         {L"emergency 112"},
         L"Emergency number 112: Emergency Response Support System: one number for police fire "
         L"and ambulance."},
        {L"1098",
         K::IndianSpecial,
         {L"helpline 1098"},
         L"Helpline 1098: Childline: children in need of care or protection."},
        {L"155 260",
         K::IndianSpecial,
         {L"helpline 155260"},
         L"Helpline 155260: Former number of the cyber fraud helpline (now 1930)."},
        {L"1800 123 4567",
         K::IndianSpecial,
         {L"series 1800 1234567"},
         L"A 1800\u2026 number: Toll-free number: free for the caller."},
        {L"1800-12-3456",
         K::IndianSpecial,
         {L"series 1800 123456"},
         L"A 1800\u2026 number: Toll-free number: free for the caller."},
        {L"+91 1800 123 4567",
         K::IndianSpecial,
         {L"series 1800 1234567"},
         L"A 1800\u2026 number: Toll-free number: free for the caller."},
        {L"1860 500 1234",
         K::IndianSpecial,
         {L"series 1860 5001234"},
         L"A 1860\u2026 number: Shared-cost number: customer care that the caller pays for."},
        {L"140 123 4567",
         K::IndianSpecial,
         {L"series 140 1234567"},
         L"A 140\u2026 number: Telemarketing: promotional calls from registered telemarketers "
         L"(TRAI)."},
        {L"1600 123 456",
         K::IndianSpecial,
         {L"series 1600 123456"},
         L"A 1600\u2026 number: Service and transactional calls from government bodies and "
         L"regulators (DoT 2024)."},
        {L"1601 234 567",
         K::IndianSpecial,
         {L"series 1601 234567"},
         L"A 1601\u2026 number: Service and transactional calls from banks insurers and other "
         L"RBI SEBI PFRDA or IRDAI regulated entities (DoT 2024; TRAI direction of 2025)."},
        // Only the whole number, or the series at its length.
        {L"1121",
         K::Unknown,
         {},
         L"Too short for an Indian number: it has 10 digits after +91 or 0, not 4."},
        {L"0112",
         K::Unknown,
         {},
         L"Too short for an Indian number: it has 10 digits after +91 or 0, not 3."},
        {L"140 123",
         K::Unknown,
         {},
         L"Too short for an Indian number: it has 10 digits after +91 or 0, not 6."},
        {L"140 123 45678",
         K::Unknown,
         {},
         L"Too long for an Indian number: it has 10 digits after +91 or 0, not 11."},
    });
}

// The area of a number abroad gives its clocks: at fixed instants, standard time and the
// clock time there.
TEST_F(CountryTables, AreasAndTheirTimes) {
    struct Case {
        const wchar_t* number;
        chr::system_clock::time_point utc;
        const wchar_t* row;
        const wchar_t* standard;
        const wchar_t* clock;
    } cases[] = {
        {L"+1 415 555 0100", At(2026, 7, 15, 19, 7), L"USA, California 001 America/Los_Angeles",
         L"11:07 AM on Wed, 15 July 2026", L"12:07 PM daylight time"},
        {L"+1 602 555 0100", At(2026, 7, 15, 19, 7), L"USA, Arizona 001 America/Phoenix",
         L"12:07 PM on Wed, 15 July 2026", L""},
        {L"+1 212 555 0100", At(2026, 1, 15, 19, 7), L"USA, New York 001 America/New_York",
         L"2:07 PM on Thu, 15 January 2026", L""},
        {L"+1 604 555 0100", At(2026, 7, 15, 19, 7),
         L"Canada, British Columbia 001 America/Vancouver", L"11:07 AM on Wed, 15 July 2026",
         L"12:07 PM daylight time"},
        {L"+1 416 555 0100", At(2026, 1, 15, 19, 7), L"Canada, Ontario 001 America/Toronto",
         L"2:07 PM on Thu, 15 January 2026", L""},
        {L"+61 8 9123 4567", At(2026, 1, 15, 4, 7),
         L"Australia, Western Australia 0061 Australia/Perth", L"12:07 PM on Thu, 15 January 2026",
         L""},
        {L"+61 2 9123 4567", At(2026, 1, 15, 4, 7),
         L"Australia, New South Wales/ACT 0061 Australia/Sydney",
         L"2:07 PM on Thu, 15 January 2026", L"3:07 PM daylight time"},
        {L"+61 8 8123 4567", At(2026, 1, 15, 4, 7),
         L"Australia, South Australia 0061 Australia/Adelaide", L"1:37 PM on Thu, 15 January 2026",
         L"2:37 PM daylight time"},
        {L"+7 423 123 4567", At(2026, 7, 15, 4, 7),
         L"Russia, Primorie territory 007 Asia/Vladivostok", L"2:07 PM on Wed, 15 July 2026", L""},
        {L"+7 727 123 4567", At(2026, 7, 15, 4, 7), L"Kazakhstan 007 Asia/Almaty",
         L"9:07 AM on Wed, 15 July 2026", L""},
        {L"+55 92 3123 4567", At(2026, 7, 15, 16, 7), L"Brazil, Amazonas 0055 America/Manaus",
         L"12:07 PM on Wed, 15 July 2026", L""},
        {L"+55 11 3123 4567", At(2026, 7, 15, 16, 7), L"Brazil, Sao Paulo 0055 America/Sao_Paulo",
         L"1:07 PM on Wed, 15 July 2026", L""},
        {L"+62 967 123456", At(2026, 7, 15, 4, 7), L"Indonesia 0062 Asia/Jayapura",
         L"1:07 PM on Wed, 15 July 2026", L""},
        {L"+62 21 1234 5678", At(2026, 7, 15, 4, 7), L"Indonesia 0062 Asia/Jakarta",
         L"11:07 AM on Wed, 15 July 2026", L""},
        // Territories the countries table lists under their country.
        {L"+61 8 9164 1234", At(2026, 1, 15, 4, 7),
         L"Australia, Christmas Island 0061 Indian/Christmas", L"11:07 AM on Thu, 15 January 2026",
         L""},
        {L"+262 269 12 34 56", At(2026, 1, 15, 4, 7), L"Reunion, Mayotte 00262 Indian/Mayotte",
         L"7:07 AM on Thu, 15 January 2026", L""},
    };
    for (const Case& c : cases) {
        const FixedClock clock(c.utc);
        std::vector<PhoneNumberInfo> results;
        LookUpPhoneNumber(c.number, ProgramNumberStores(), results);
        const std::string what = ::testing::PrintToString(std::wstring(c.number));
        ASSERT_EQ(results.size(), 1u) << what;
        EXPECT_EQ(RowLabel(results[0]), c.row) << what;
        if (WineZoneDataDiffers(results[0].Country.Country.view())) {
            continue;
        }
        const CountryClock there = PhoneNumberClockNow(results[0]);
        EXPECT_TRUE(there.zoneKnown) << what;
        EXPECT_EQ(FormatTimeText(there.standardTime, kDayNames, kMonthNames), c.standard) << what;
        EXPECT_EQ(ClockTimeText(there, kDayNames), c.clock) << what;
    }
}

TEST_F(CountryTables, AddedCountriesAndNorthAmericanAreaCodes) {
    using K = PhoneNumberKind;
    const auto abroad = [](const wchar_t* code) {
        return L"Number abroad, country code +" + std::wstring(code) + L".";
    };
    ExpectAnswers({
        {L"+93 20 123 4567", K::Abroad, {L"Afghanistan 0093 Asia/Kabul"}, abroad(L"93")},
        {L"+970 2 123 4567", K::Abroad, {L"Palestine 00970 Asia/Hebron"}, abroad(L"970")},
        {L"+383 38 123 456", K::Abroad, {L"Kosovo 00383 Europe/Belgrade"}, abroad(L"383")},
        {L"+290 1234", K::Abroad, {L"St Helena 00290 Atlantic/St_Helena"}, abroad(L"290")},
        {L"+246 380 1234", K::Abroad, {L"Diego Garcia 00246 Indian/Chagos"}, abroad(L"246")},
        {L"+1 246 555 0100", K::Abroad, {L"Barbados 001 246 America/Barbados"}, abroad(L"1 246")},
        {L"+1 664 491 1234",
         K::Abroad,
         {L"Montserrat 001 664 America/Montserrat"},
         abroad(L"1 664")},
        {L"+1 721 542 1234",
         K::Abroad,
         {L"Sint Maarten 001 721 America/Lower_Princes"},
         abroad(L"1 721")},
        {L"+1 784 456 1234",
         K::Abroad,
         {L"St Vincent & Grenadines 001 784 America/St_Vincent"},
         abroad(L"1 784")},
        // Every area code of the Dominican Republic, and the newer ones of Puerto Rico and
        // Jamaica.
        {L"+1 809 555 0100",
         K::Abroad,
         {L"Dominican Republic 001 809 America/Santo_Domingo"},
         abroad(L"1 809")},
        {L"+1 829 555 0100",
         K::Abroad,
         {L"Dominican Republic 001 829 America/Santo_Domingo"},
         abroad(L"1 829")},
        {L"+1 849 555 0100",
         K::Abroad,
         {L"Dominican Republic 001 849 America/Santo_Domingo"},
         abroad(L"1 849")},
        {L"+1 939 555 0100",
         K::Abroad,
         {L"Puerto Rico 001 939 America/Puerto_Rico"},
         abroad(L"1 939")},
        {L"+1 658 555 0100", K::Abroad, {L"Jamaica 001 658 America/Jamaica"}, abroad(L"1 658")},
        // A code the areas do not place keeps both countries.
        {L"+1 800 555 0100",
         K::Abroad,
         {L"Canada 001 America/Toronto", L"USA 001 America/New_York"},
         L"Number abroad, country code +1, shared by 2 countries."},
    });
}

// A national number of a length the country does not use keeps its rows; the status says so.
TEST_F(CountryTables, LengthsTheCountriesUse) {
    using K = PhoneNumberKind;
    const std::wstring london = L"United Kingdom 0044 Europe/London";
    ExpectAnswers({
        {L"+44 1234 56",
         K::Abroad,
         {london},
         L"A number in the United Kingdom has 7, 9 or 10 digits after +44; this one has 6."},
        {L"+44 20 7946 0000", K::Abroad, {london}, L"Number abroad, country code +44."},
        {L"+44 800 1111", K::Abroad, {london}, L"Number abroad, country code +44."},
        {L"+1 212 555 010",
         K::Abroad,
         {L"USA, New York 001 America/New_York"},
         L"A number in the USA has 10 digits after +1; this one has 9."},
        {L"+1 876 555 01000",
         K::Abroad,
         {L"Jamaica 001 876 America/Jamaica"},
         L"A number in Jamaica has 10 digits after +1; this one has 11."},
        {L"+49 1234",
         K::Abroad,
         {L"Germany 0049 Europe/Berlin"},
         L"Number abroad, country code +49."},
        {L"+61 2 1234",
         K::Abroad,
         {L"Australia, New South Wales/ACT 0061 Australia/Sydney"},
         L"Number abroad, country code +61."},
        {L"+61 2 1234 5678 90",
         K::Abroad,
         {L"Australia, New South Wales/ACT 0061 Australia/Sydney"},
         L"A number in Australia has 5 to 10 or 12 digits after +61; this one has 11."},
        {L"+39 1234 5678 901",
         K::Abroad,
         {L"Italy 0039 Europe/Rome", L"Vatican City 0039 Europe/Vatican"},
         L"Number abroad, country code +39, shared by 2 countries."},
        {L"+39 1234 5678 9012 3",
         K::Abroad,
         {L"Italy 0039 Europe/Rome", L"Vatican City 0039 Europe/Vatican"},
         L"A number in Italy or Vatican City has 6 to 12 digits after +39; this one has 13."},
    });
}

// Every decimal digit of the Basic Multilingual Plane, and nothing else, is a digit: Qt's
// character table is the reference, so the check runs where Qt is.
#ifndef _WIN32
TEST(PhoneNumberText, DigitsOfEveryScript) {
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        const QChar qch(static_cast<char16_t>(ch));
        const int expected = qch.category() == QChar::Number_DecimalDigit ? qch.digitValue() : -1;
        ASSERT_EQ(DecimalDigitValue(wchar_t(ch)), expected) << std::hex << unsigned(ch);
    }
    // Beyond the plane, and a wide character that is negative where wide characters are signed.
    EXPECT_EQ(DecimalDigitValue(static_cast<wchar_t>(-1)), -1);
    if constexpr (sizeof(wchar_t) > 2) {
        EXPECT_EQ(DecimalDigitValue(static_cast<wchar_t>(0x1F600)), -1);
    }
}
#endif

TEST(PhoneNumberText, ReadsDigitsExtensionsAndTrunkZeros) {
    using R = PhoneNumberText::Reading;
    const struct {
        const wchar_t* text;
        R reading;
        bool plus;
        const wchar_t* digits;
        const wchar_t* extension;
    } cases[] = {
        {L" \t\r\n", R::Empty, false, L"", L""},
        {L"\u200e\u200f", R::Empty, false, L"", L""},
        {L"tel:", R::NoDigits, false, L"", L""},
        {L"+44 (0)20", R::Digits, true, L"4420", L""},
        {L"+1 (0)20", R::Digits, true, L"120", L""},
        {L"+123 (0) 20", R::Digits, true, L"12320", L""},
        {L"+1234 (0) 20", R::Digits, true, L"1234020", L""}, // four digits: no country code
        {L"0044(0)20", R::Digits, false, L"004420", L""},
        {L"044(0)20", R::Digits, false, L"044020", L""}, // no "+" nor "00": the 0 stays
        {L"(0)20", R::Digits, false, L"020", L""},
        {L"+44 (0)20 (0)79", R::Digits, true, L"4420079", L""}, // the first only
        {L"+44 (1)20", R::Digits, true, L"44120", L""},
        {L"20 ext 5", R::Digits, false, L"20", L"5"},
        {L"20 EXT.: 5", R::Digits, false, L"20", L"5"},
        {L"20next5", R::NotANumber, false, L"", L""},
        {L"20 x", R::NotANumber, false, L"", L""},
        {L"ext 5", R::NotANumber, false, L"", L""},
        {L"20 # 5", R::Digits, false, L"20", L"5"},
        {L"\uff0b\u0967", R::Digits, true, L"1", L""},
        {L"1\u200b2\u2060 3\ufeff", R::Digits, false, L"123", L""},
        {L"12 a", R::NotANumber, false, L"", L""},
        {L"1+2", R::NotANumber, false, L"", L""},
    };
    for (const auto& c : cases) {
        const PhoneNumberText read = ReadPhoneNumberText(c.text);
        const std::string what = ::testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(read.reading, c.reading) << what;
        if (c.reading == R::Digits) {
            EXPECT_EQ(read.plus, c.plus) << what;
            EXPECT_EQ(read.digits, c.digits) << what;
            EXPECT_EQ(read.extension, c.extension) << what;
        }
    }
}

// Without the new stores the rules still answer: no areas, no lengths, and a number of the
// series 6 to 8 may be either.
TEST_F(CountryTables, EmptyNumberStoresGuessNothing) {
    const AddedCountries noAdded;
    const std::vector<CountryNamesInfo> noNames;
    const std::vector<NanpAreaCodesInfo> noAreaCodes;
    const std::vector<NumberAreaInfo> noAreas;
    const std::vector<NumberLengthInfo> noLengths;
    const std::vector<IndianSeriesInfo> noSeries;
    const std::vector<IndianSpecialNumberInfo> noSpecials;
    const NumberStores stores{
        g_CodeTables.STDCodes,
        CountryStores{g_CodeTables.ISDCodes, g_CountryZones, noAdded, noNames, noAreaCodes},
        noAreas,
        noLengths,
        noSeries,
        noSpecials};
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> rows;
    } cases[] = {
        {L"080 2612 3456", {L"Bangalore 080 26123456", L"mobile +91 80261 23456"}},
        {L"70123 45678", {L"mobile +91 70123 45678"}},
        {L"+1 415 555 0100", {L"Canada 001 America/Toronto", L"USA 001 America/New_York"}},
        {L"+1 829 555 0100", {L"Canada 001 America/Toronto", L"USA 001 America/New_York"}},
        {L"+44 1234 56", {L"United Kingdom 0044 Europe/London"}},
        {L"112", {}},
    };
    for (const auto& c : cases) {
        std::vector<PhoneNumberInfo> results;
        LookUpPhoneNumber(c.text, stores, results);
        std::vector<std::wstring> rows;
        for (const PhoneNumberInfo& row : results) {
            rows.push_back(RowLabel(row));
        }
        EXPECT_EQ(rows, c.rows) << ::testing::PrintToString(std::wstring(c.text));
    }
}

// The window's start-up leaves the numbering plans to a task of their own: a search made at
// once, before that task is done, still reads full stores, never empty or half-filled ones.
TEST_F(CountryTables, ASearchRightAfterTheWindowsStartUpReadsFullStores) {
    // Empty stores, as before the program's one start-up (the four stores' loaders append).
    const auto startAfresh = [] {
        g_CodeTables = {};
        g_NumberAreas.clear();
        g_AddedCountries = {};
        g_NanpAreaCodes.clear();
        g_CountryNamesToday.clear();
        StartLoadingCodeTables();
    };
    for (int round = 0; round < 20; ++round) {
        startAfresh();
        std::vector<PhoneNumberInfo> numbers;
        LookUpPhoneNumber(L"+1 415 555 0100", ProgramNumberStores(), numbers);
        ASSERT_EQ(numbers.size(), 1u) << "round " << round;
        EXPECT_EQ(PhoneNumberPlaceName(numbers[0]), L"USA, California");

        startAfresh();
        std::vector<CodeInfoISD> countries;
        EXPECT_EQ(SearchISD(L"afghanistan", ProgramCountryStores(), countries).count, 1);
        EXPECT_EQ(Countries(countries), std::vector<std::wstring>{L"Afghanistan"});
    }
}

// Any text gets an answer whose rows are those it counts, and a reason when it has none: pieces
// of numbers as people write them, put together at random.
TEST_F(CountryTables, AnyTextGetsAnAnswer) {
    const std::wstring pieces[] = {
        L"+",      L"00",        L"0",     L"91",     L"1",      L"44",
        L"7",      L"(0)",       L"( 0 )", L"(",      L")",      L" ",
        L"-",      L".",         L"/",     L"\u00a0", L"\u200e", L"tel:",
        L"ext. ",  L"x",         L"#",     L"\u0966", L"\uff19", L"98765",
        L"43210",  L"020",       L"2612",  L"3456",   L"1800",   L"112",
        L"6",      L"8",         L"a",     L"\t",     L"\r\n",   L"12345678901234567890",
        L"\xffff", L"\U0001F600"};
    std::mt19937 random(18);
    const PhoneNumberIndex index(ProgramNumberStores());
    for (int i = 0; i < 20000; ++i) {
        std::wstring text;
        for (int n = int(random() % 9); n > 0; --n) {
            text += pieces[random() % std::size(pieces)];
        }
        std::vector<PhoneNumberInfo> results;
        const PhoneNumberLookup lookup = LookUpPhoneNumber(CString(text), index, results);
        ASSERT_EQ(lookup.count, int(results.size())) << ::testing::PrintToString(text);
        ASSERT_EQ(lookup.status.IsEmpty(), lookup.kind == PhoneNumberKind::Empty)
            << ::testing::PrintToString(text);
    }
}
