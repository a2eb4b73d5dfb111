// Codes as dialled, texts beginning with "+", the clock time in a country at fixed instants,
// and phone numbers as people write them: the rules without windows, on the program's tables.

#include "TimeTestSupport.h"

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "lookup/ISDRules.h"
#include "lookup/NumberRules.h"
#include "lookup/TimeTexts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Failures show the text rather than the bytes of the string object; internal, found by ADL.
static void PrintTo(const CString& s, std::ostream* os) {
    *os << ::testing::PrintToString(s.str());
}

namespace {

namespace chr = std::chrono;

const std::array<CString, 7> kDayNames{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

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
}

TEST_F(CountryTables, ISDSearchesByCodeAsDialledAndByCodeAsWritten) {
    std::vector<std::wstring> plusOne = {L"Canada", L"USA"};
    plusOne.insert(plusOne.end(), kNorthAmericanMembers.begin(), kNorthAmericanMembers.end());
    std::sort(plusOne.begin(), plusOne.end()); // the table is in name order for these rows
    struct Case {
        const wchar_t* text;
        SearchTextKind kind;
        std::vector<std::wstring> rows;
    } cases[] = {
        // Digits: the area code as before, and the code as dialled from two digits on.
        {L"876", SearchTextKind::Digits, {L"Jamaica"}},
        {L"1876", SearchTextKind::Digits, {L"Jamaica"}},
        {L"001876", SearchTextKind::Digits, {L"Jamaica"}},
        {L"1", SearchTextKind::Digits, {L"Canada", L"USA"}},
        {L"001", SearchTextKind::Digits, {L"Canada", L"USA"}},
        {L"18",
         SearchTextKind::Digits,
         {L"Dominican Republic", L"Jamaica", L"St Kitts & Nevis", L"Trinidad & Tobago"}},
        {L"441", SearchTextKind::Digits, {L"Bermuda"}},
        // Digits still find Bermuda by its area code 441; "+44" below does not.
        {L"44", SearchTextKind::Digits, {L"Bermuda", L"United Kingdom"}},
        {L"7",
         SearchTextKind::Digits,
         {L"Dominica Islands", L"Kazakhstan", L"Puerto Rico", L"Russia", L"St Lucia"}},
        {L"12345678901", SearchTextKind::Digits, {}},
        // "+": the code as dialled begins with the digits; separators count for nothing.
        {L"+44", SearchTextKind::Dialled, {L"United Kingdom"}},
        {L"+441", SearchTextKind::Dialled, {}},
        {L"+1441", SearchTextKind::Dialled, {L"Bermuda"}},
        {L"+1 876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+1-876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L" +1 (876) ", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+1.876", SearchTextKind::Dialled, {L"Jamaica"}},
        {L"+91", SearchTextKind::Dialled, {L"India"}},
        {L"+0091", SearchTextKind::Dialled, {}},
        {L"+1", SearchTextKind::Dialled, plusOne},
        {L"+34", SearchTextKind::Dialled, {L"Spain"}}, // not US Virgin Islands (1 340)
        // Texts this page cannot search.
        {L"+", SearchTextKind::Mixed, {}},
        {L"+ -", SearchTextKind::Mixed, {}},
        {L"+91a", SearchTextKind::Mixed, {}},
        {L"+9+1", SearchTextKind::Mixed, {}},
        {L"1 2", SearchTextKind::Mixed, {}},
        {L"1-876", SearchTextKind::Mixed, {}},
        {L"a1", SearchTextKind::Mixed, {}},
    };
    for (const Case& c : cases) {
        std::vector<CodeInfoISD> rows;
        const SearchOutcome outcome =
            SearchISD(c.text, g_CodeTables.ISDCodes, g_CountryZones, rows);
        EXPECT_EQ(outcome.kind, c.kind) << CString(c.text).str().size();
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
        const wchar_t* standard; // unchanged: the table's offset, no daylight saving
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
        {"Paramaribo in January", L"Surinam", At(2026, 1, 15, 12, 7),
         L"8:37 AM on Thu, 15 January 2026", L"9:07 AM clock time", -180, false},
        {"Paramaribo in July", L"Surinam", At(2026, 7, 15, 12, 7), L"8:37 AM on Wed, 15 July 2026",
         L"9:07 AM clock time", -180, false},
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

// ---- Phone numbers

TEST_F(CountryTables, PhoneNumbers) {
    using K = PhoneNumberKind;
    const std::wstring tooShortIndian =
        L"Too short for an Indian number: it has 10 digits after +91 or 0, not ";
    const std::wstring tooLongIndian =
        L"Too long for an Indian number: it has 10 digits after +91 or 0, not ";
    const std::wstring notANumber = L"Not a phone number: type digits, with blanks, hyphens, dots "
                                    L"or brackets between them and + or 00 in front of a country "
                                    L"code.";
    struct Case {
        const wchar_t* text;
        K kind;
        std::vector<std::wstring> rows; // place and code, "mobile" and number, or country and code
        std::wstring status;
    } cases[] = {
        // The forms people write Indian landlines in.
        {L"+91 20 2612 3456",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         L"Indian landline number, STD code 020."},
        {L"020-2612 3456",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         L"Indian landline number, STD code 020."},
        {L"(020) 26123456",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         L"Indian landline number, STD code 020."},
        {L"0091 20 26123456",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         L"Indian landline number, STD code 020."},
        {L"2026123456",
         K::IndianLandline,
         {L"Pune 020 26123456"},
         L"Indian landline number, STD code 020."},
        {L"044.2612.3456",
         K::IndianLandline,
         {L"Chennai 044 26123456"},
         L"Indian landline number, STD code 044."},
        // Codes beginning with 6 to 8: the digit after the code makes them landlines.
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
        {L"98765 43210", K::IndianMobile, {L"mobile +91 98765 43210"}, L"Indian mobile number."},
        {L"+91 98765 43210",
         K::IndianMobile,
         {L"mobile +91 98765 43210"},
         L"Indian mobile number."},
        {L"098765-43210", K::IndianMobile, {L"mobile +91 98765 43210"}, L"Indian mobile number."},
        {L"080 9876 5432", K::IndianMobile, {L"mobile +91 80987 65432"}, L"Indian mobile number."},
        // Abroad: the longest code as dialled; "1" is the start of "1 876" and of "1 212"'s none.
        {L"+1 (876) 555 0100",
         K::Abroad,
         {L"Jamaica 001 876"},
         L"Number abroad, country code +1 876."},
        {L"0044 20 7946 0000",
         K::Abroad,
         {L"United Kingdom 0044"},
         L"Number abroad, country code +44."},
        {L"001 212 555 0100",
         K::Abroad,
         {L"Canada 001", L"USA 001"},
         L"Number abroad, country code +1, shared by 2 countries."},
        {L"+1 212 555 0100",
         K::Abroad,
         {L"Canada 001", L"USA 001"},
         L"Number abroad, country code +1, shared by 2 countries."},
        {L"+1 441 295 1234",
         K::Abroad,
         {L"Bermuda 001 441"},
         L"Number abroad, country code +1 441."},
        {L"+7 495 123 4567",
         K::Abroad,
         {L"Kazakhstan 007", L"Russia 007"},
         L"Number abroad, country code +7, shared by 2 countries."},
        {L"+44 1234", K::Abroad, {L"United Kingdom 0044"}, L"Number abroad, country code +44."},
        // Nothing to show, and why.
        {L"", K::Empty, {}, L""},
        {L"  ", K::Empty, {}, L""},
        {L"020", K::Unknown, {}, tooShortIndian + L"2."},
        {L"+91", K::Unknown, {}, tooShortIndian + L"0."},
        {L"0091 20", K::Unknown, {}, tooShortIndian + L"2."},
        {L"98765 4321", K::Unknown, {}, tooShortIndian + L"9."},
        {L"98765 432100", K::Unknown, {}, tooLongIndian + L"11."},
        {L"+91 (0)20 2612 3456", K::Unknown, {}, tooLongIndian + L"11."},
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
         L"Not an Indian number: after the STD code 020 a landline number goes on with 2 to 5."},
        {L"020 1123 4567",
         K::Unknown,
         {},
         L"Not an Indian number: after the STD code 020 a landline number goes on with 2 to 5."},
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
        {L"020/2612 3456", K::NotANumber, {}, notANumber},
    };
    for (const Case& c : cases) {
        std::vector<PhoneNumberInfo> results{};
        const PhoneNumberLookup lookup = LookUpPhoneNumber(
            c.text, g_CodeTables.STDCodes, g_CodeTables.ISDCodes, g_CountryZones, results);
        const std::string text = ::testing::PrintToString(std::wstring(c.text));
        std::vector<std::wstring> rows;
        for (const PhoneNumberInfo& row : results) {
            EXPECT_EQ(row.Kind, c.kind) << text;
            switch (row.Kind) {
            case K::IndianLandline:
                rows.push_back(row.Place.City.str() + L" " + row.Number.str());
                EXPECT_EQ(row.Code, L"0" + row.Place.Code) << text;
                break;
            case K::IndianMobile:
                rows.push_back(L"mobile " + row.Number.str());
                break;
            default:
                rows.push_back(row.Country.Country.str() + L" " + row.Code.str());
                EXPECT_EQ(row.Zone.Country, row.Country.Country) << text;
                break;
            }
        }
        EXPECT_EQ(lookup.kind, c.kind) << text;
        EXPECT_EQ(rows, c.rows) << text;
        EXPECT_EQ(lookup.count, int(c.rows.size())) << text;
        EXPECT_EQ(lookup.status.str(), c.status) << text;
    }
}
