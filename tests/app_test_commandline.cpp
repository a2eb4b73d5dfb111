// Lookups from the command line: the same rows as the pages, the three formats, the exit codes
// and messages, and the code browser's choices.

#include "PagesTestSupport.h"

#include "app/CommandLine.h"
#include "data/CodeTables.h"
#include "lookup/BrowseRules.h"
#include "lookup/ISDRules.h"
#include "lookup/STDRules.h"
#include "lookup/TimeTexts.h"
#include "lookup/VehicleRules.h"
#include "pages/CodeBrowser.h"
#include "pages/ISDCodePage.h"
#include "pages/SharedResources.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/Time.h"
#include "res/Resource.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include "BidiTestSupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#endif

namespace {

struct Answer {
    int code = -1;
    std::string out;
    std::string err;
};

// Standard input holds input, for the lookups of "-".
Answer RunLine(std::vector<std::string> args, int terminalColumns = 0,
               const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const std::optional<int> code = RunCommandLine(args, in, out, err, terminalColumns);
    return {code.value_or(-1), out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The clock the lookups read, at a minute of a day in UTC.
void SetClockAt(std::chrono::year_month_day day, int hour, int minute) {
    afx_time::SetClockForTesting([=] {
        return std::chrono::sys_days(day) + std::chrono::hours(hour) + std::chrono::minutes(minute);
    });
}

std::string Utf8(const CString& text) {
    return Narrow(text);
}

// A text typed in ASCII, as the pages take it.
CString Wide(const char* text) {
    return CString(std::wstring(text, text + std::char_traits<char>::length(text)));
}

class CommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifndef _WIN32
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        LoadProgramResources();
    }
    void TearDown() override { afx_time::SetClockForTesting({}); }
};

} // namespace

TEST_F(CommandLine, STDGivesThePagesRowsInThePagesOrder) {
    CSTDCodePage page; // its search runs here without a window, as the agent runs it
    for (const char* text : {"Pune", "011", "1", "delhi", "b. k", "  pune ", "a1", "zz", "0"}) {
        std::vector<CodeInfoSTD> rows;
        page.Search(Wide(text), rows);
        std::vector<std::string> expected;
        for (const CodeInfoSTD& r : rows) {
            expected.push_back(Utf8(r.City) + "\t0" + Utf8(r.Code) + "\t" +
                               Utf8(NamePlaceToday(r, g_PlacesToday).state));
        }
        const Answer run = RunLine({"--std", text, "--format", "tsv"});
        EXPECT_EQ(Lines(run.out), expected) << text;
        EXPECT_EQ(run.code, expected.empty() ? 1 : 0) << text;
    }
}

TEST_F(CommandLine, ISDGivesThePagesRowsWithTheirTimeNow) {
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::July / 3 / 2011) + std::chrono::hours(8) +
               std::chrono::minutes(37);
    });
    InitCalendarNames();
    CISDCodePage page;
    for (const char* text : {"india", "7", "1", "0091", "new", "guinea", "a1", "zaire"}) {
        std::vector<CodeInfoISD> rows;
        page.Search(Wide(text), rows);
        std::vector<std::string> expected;
        for (const CodeInfoISD& r : rows) {
            const CountryZoneInfo* pZone = CISDCodePage::ZoneOf(r);
            const CountryClock clock = CountryClockNow(r, pZone);
            expected.push_back(Utf8(r.Country) + "\t" + Utf8(DialledCodeText(r, pZone)) + "\t" +
                               Utf8(CISDCodePage::FormatTimeText(clock.standardTime)) + "\t" +
                               Utf8(ClockTimeText(clock, g_DayNames)));
        }
        const Answer run = RunLine({"--isd", text, "--format", "tsv"});
        EXPECT_EQ(Lines(run.out), expected) << text;
        EXPECT_EQ(run.code, expected.empty() ? 1 : 0) << text;
    }
    EXPECT_EQ(Lines(RunLine({"--isd", "india", "--format", "tsv"}).out),
              std::vector<std::string>{"India\t0091\t2:07 PM on Sun, 3 July 2011\t"});
    EXPECT_EQ(Lines(RunLine({"--isd", "+1 876", "--format", "tsv"}).out),
              std::vector<std::string>{"Jamaica\t001 876\t3:37 AM on Sun, 3 July 2011\t"});
    EXPECT_EQ(
        Lines(RunLine({"--isd", "usa"}).out),
        std::vector<std::string>{"USA  001  3:37 AM on Sun, 3 July 2011  4:37 AM daylight time"});
}

TEST_F(CommandLine, VehicleGivesThePagesRows) {
    CVehicleCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    for (const char* text : {"MH4", "mh-04", "0", "delhi", "UT", "UP62", "015", "-", "UK-11", "TS",
                             "MH 12 AB 1234", "BH"}) {
        page.m_SearchBox.SetWindowText(Wide(text)); // searches
        std::vector<std::string> expected;
        for (const VehicleCodeInfo& r : page.m_List.m_records) {
            expected.push_back(Utf8(r.Code));
        }
        std::vector<std::string> codes;
        const Answer run = RunLine({"--vehicle", text, "--format", "tsv"});
        for (const std::string& line : Lines(run.out)) {
            codes.push_back(line.substr(0, line.find('\t')));
        }
        EXPECT_EQ(codes, expected) << text;
        EXPECT_EQ(run.code, expected.empty() ? 1 : 0) << text;
    }
    // The row's texts: the places without the empty one, the remark without its blank, "UT".
    EXPECT_EQ(Lines(RunLine({"--vehicle", "MH04", "--format", "tsv"}).out),
              std::vector<std::string>{"MH-04\tThane City, Bhiwandi\t\tMaharashtra"});
    EXPECT_EQ(Lines(RunLine({"--vehicle", "UP62", "--format", "tsv"}).out)[1],
              "UP-62T\tJaunpur\tFor taxis\tUttar Pradesh");
    EXPECT_EQ(Lines(RunLine({"--vehicle", "DL01", "--format", "tsv"}).out)[0],
              "DL-1\tDelhi North: Mall Road\t\tUT");
}

// Rows of the codes issued since the vehicle table: their own state, and the year the code
// began, as a number in JSON and ending the remark as the page paints it.
TEST_F(CommandLine, VehicleRowsOfTheAddedCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out; // a part of the output
        std::string err;
    } cases[] = {
        {{"--vehicle", "TS09", "--format", "json"},
         0,
         R"js({"code": "TG-09/TS-09", "places": "Khairatabad (Hyderabad)", "remark": "Hyderabad District", "state": "Telangana", "since": 2014})js",
         ""},
        {{"--vehicle", "ts-09", "--format", "tsv"},
         0,
         "TG-09/TS-09\tKhairatabad (Hyderabad)\tHyderabad District, since 2014\tTelangana\n",
         ""},
        {{"--vehicle", "KL86"}, 0, "KL-86  Payyanur  since 2020  Kerala\n", ""},
        // No year known: no "since".
        {{"--vehicle", "OD02", "--format", "json"},
         0,
         R"({"code": "OD-02", "places": "Bhubaneswar", "remark": "Khurda District", "state": "Odisha"})",
         ""},
        {{"--vehicle", "UK-11", "--format", "tsv"}, 0, "UA-11/UK-11\tChamoli\t\tUttarakhand\n", ""},
        {{"--vehicle", "MH 12 AB 1234", "--format", "tsv"}, 0, "MH-12\tPune\t\tMaharashtra\n", ""},
        {{"--vehicle", "ZZ 12 AB 1234"}, 1, "", "telvoria: ZZ-12: 0 matching locations found.\n"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[1];
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args[1] << ": " << run.out;
        EXPECT_EQ(run.err, c.err) << c.args[1];
    }
    // "0": every row of both stores, the table's first.
    const std::vector<std::string> all = Lines(RunLine({"--vehicle", "0", "--format", "tsv"}).out);
    ASSERT_EQ(all.size(), g_CodeTables.VehicleCodes.size() + g_AddedVehicleCodes.size());
    EXPECT_EQ(all.front().substr(0, 6), "AN-01\t");
    EXPECT_EQ(all.back().substr(0, 6), "UP-38\t");
}

TEST_F(CommandLine, EachFormatOnOneLookup) {
    struct Case {
        const char* format;
        std::string out;
    } cases[] = {
        {"text", "New Delhi    011    Delhi\n"
                 "Delhi Tanda  02460  Maharashtra\n"},
        {"tsv", "New Delhi\t011\tDelhi\n"
                "Delhi Tanda\t02460\tMaharashtra\n"},
        {"json", "[\n"
                 "  {\"place\": \"New Delhi\", \"code\": \"011\", \"state\": \"Delhi\", "
                 "\"official_name\": \"\", \"names\": [\"Delhi\"]},\n"
                 "  {\"place\": \"Delhi Tanda\", \"code\": \"02460\", \"state\": \"Maharashtra\", "
                 "\"official_name\": \"\", \"names\": []}\n"
                 "]\n"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine({"--std", "Delhi", "--format", c.format});
        EXPECT_EQ(run.out, c.out) << c.format;
        EXPECT_EQ(run.err, "") << c.format;
        EXPECT_EQ(run.code, 0) << c.format;
    }
    EXPECT_EQ(RunLine({"--std=Delhi", "--format=tsv"}).out, cases[1].out);
    // Nothing found is still a JSON array.
    EXPECT_EQ(RunLine({"--std", "zz", "--format", "json"}).out, "[]\n");
}

TEST_F(CommandLine, ExitCodesAndMessages) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err; // a part of the message; empty for none at all
    } cases[] = {
        {{"--std", "pune"}, 0, ""},
        {{"--std", "zz"}, 1, "telvoria: 0 matching locations found.\n"},
        {{"--std", "a1"}, 1, "telvoria: Search text cannot contain both numbers and letters.\n"},
        {{"--isd", "1 2"}, 1, "both numbers and letters"},
        {{"--vehicle", " - "}, 1, "0 matching locations found."},
        {{"--std", "   "}, 1, "0 matching locations found."},
        {{"--bogus"}, 2, "unknown option '--bogus'\nTry 'telvoria --help'.\n"},
        {{"pune"},
         2,
         "'pune' is not an option; to look it up, put --std, --isd, --vehicle or --number"},
        {{"--std"}, 2, "'--std' needs a value"},
        {{"--std", "pune", "--format"}, 2, "'--format' needs a value"},
        {{"--std", "pune", "--format", "xml"}, 2, "unknown format 'xml'"},
        {{"--std", "pune", "--isd", "india"}, 2, "one lookup at a time"},
        {{"--browse", "--state", "Atlantis"}, 2, "unknown state 'Atlantis'"},
        {{"--browse", "--letters", "B-C"}, 2, "unknown letter range 'B-C'"},
        {{"--browse", "--digits", "2,5"}, 2, "unknown code length '5'"},
        {{"--std", "pune", "--state", "Sikkim"}, 2, "go with --browse"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine(c.args);
        const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(run.code, c.code) << what;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << what;
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << what << ": " << run.err;
        }
        if (c.code == 2) {
            EXPECT_EQ(run.out, "") << what;
        }
    }
    EXPECT_EQ(RunLine({"--version"}).out, "Telvoria 1.3\n");
    EXPECT_NE(RunLine({"--help"}).out.find("--browse"), std::string::npos);
    EXPECT_EQ(RunLine({}).code, -1) << "no lookup: the window opens";
}

TEST_F(CommandLine, BrowseGivesTheBrowsersRows) {
    CCodeBrowser browser;
    ASSERT_TRUE(browser.Create(nullptr));
    struct Case {
        std::vector<std::string> args;
        const wchar_t* state; // as chosen in the browser; null for all states
        const wchar_t* letters;
        std::vector<int> cleared; // boxes the user clears
    } cases[] = {
        {{"--browse"}, nullptr, nullptr, {}},
        // The table's name of a state stands for its name today.
        {{"--browse", "--state", "ANDAMAN & nicobar", "--letters", "m-n"},
         L"Andaman and Nicobar Islands",
         L"M-N",
         {}},
        {{"--browse", "--state", "Maharashtra", "--digits", "3"},
         L"Maharashtra",
         nullptr,
         {IDC_SHOW_2_DIGITS, IDC_SHOW_4_DIGITS}},
        {{"--browse", "--letters", "S-T", "--digits", "2,4"}, nullptr, L"S-T", {IDC_SHOW_3_DIGITS}},
    };
    for (const Case& c : cases) {
        const auto choose = [&](CComboBox& box, int nId, const wchar_t* item) {
            for (int i = 0; i < box.GetCount(); ++i) {
                CString text;
                box.GetLBText(i, text);
                if (item == nullptr ? i == 0 : text == item) {
                    box.SetCurSel(i);
                    browser.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(nId), CBN_SELCHANGE));
                    return;
                }
            }
            ADD_FAILURE() << "no item";
        };
        for (const int nId : {IDC_SHOW_2_DIGITS, IDC_SHOW_3_DIGITS, IDC_SHOW_4_DIGITS}) {
            if (browser.IsDlgButtonChecked(nId) != BST_CHECKED) {
                browser.SendDlgItemMessage(nId, BM_CLICK);
            }
        }
        choose(browser.m_StateBox, IDC_STATE, c.state);
        choose(browser.m_LetterBox, IDC_LETTER_RANGE, c.letters);
        for (const int nId : c.cleared) {
            browser.SendDlgItemMessage(nId, BM_CLICK);
        }
        std::vector<std::string> expected;
        for (const CodeInfoSTD* r : browser.m_rows) {
            expected.push_back(Utf8(r->City) + "\t0" + Utf8(r->Code) + "\t" +
                               Utf8(NamePlaceToday(*r, g_PlacesToday).state));
        }
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "tsv"});
        const Answer run = RunLine(args);
        EXPECT_EQ(Lines(run.out), expected) << c.args.size();
        EXPECT_FALSE(expected.empty());
    }
    browser.DestroyWindow();
}

// The rules that keep the lookups alike: flags take no value, a bare word is no lookup, an
// unknown state names the states, codes carry their trunk prefix, and the same field has the
// same name in every lookup.
TEST_F(CommandLine, OneConsistentCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out; // a part of standard output
        std::string err; // a part of standard error
    } cases[] = {
        {{"--browse=sikkim"}, 2, "", "'--browse' takes no value"},
        {{"--help=x"}, 2, "", "'--help' takes no value"},
        {{"--version=3"}, 2, "", "'--version' takes no value"},
        {{"pune"},
         2,
         "",
         "--std, --isd, --vehicle or --number before it,\nas in: telvoria --std pune\n"},
        {{"--std", "pune", "delhi"}, 2, "", "'delhi' is not an option"},
        {{"--browse", "--state", "kashmir"}, 2, "", "did you mean 'Jammu and Kashmir'?"},
        {{"--browse", "--state", "atlantis"}, 2, "", "Maharashtra, Manipur,"},
        {{"--browse", "--state", "new delhi"}, 0, "New Delhi  011  Delhi\n", ""},
        {{"--browse", "--state", "delhi"}, 0, "New Delhi  011  Delhi\n", ""},
        {{"--browse", "--state", "sikkim", "--format", "tsv"}, 0, "Gangtok\t03592\tSikkim\n", ""},
        {{"--std", "gangtok", "--format", "tsv"}, 0, "Gangtok\t03592\tSikkim\n", ""},
        {{"--std", "gangtok", "--format", "json"},
         0,
         R"({"place": "Gangtok", "code": "03592")",
         ""},
        {{"--browse", "--state", "sikkim", "--format", "json"},
         0,
         R"({"place": "Gangtok", "code": "03592", "state": "Sikkim", "official_name": "", "names": []})",
         ""},
        {{"--vehicle", "MH04", "--format", "json"},
         0,
         R"({"code": "MH-04", "places": "Thane City, Bhiwandi", "remark": "", "state": "Maharashtra"})",
         ""},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine(c.args);
        const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(run.code, c.code) << what;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << what << ": " << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << what << ": " << run.err;
        if (c.code == 2) {
            EXPECT_EQ(run.out, "") << what;
            EXPECT_NE(run.err.find("Try 'telvoria --help'."), std::string::npos) << what;
        }
    }
    for (const std::string& line : Lines(RunLine({"--help"}).out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST_F(CommandLine, JsonGivesEachTimeInIso8601WithItsOffset) {
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::December / 31 / 2026) + std::chrono::hours(22) +
               std::chrono::minutes(30) + std::chrono::seconds(5);
    });
    struct Case {
        const char* country;
        std::string fields; // the row's time, as shown and in ISO 8601
    } cases[] = {
        {"india", R"("time": "4:00 AM on Fri, 1 January 2027", )"
                  R"("standard_time": "2027-01-01T04:00:05+05:30", "standard_offset": "+05:30", )"
                  R"("clock_time": "2027-01-01T04:00:05+05:30", "utc_offset": "+05:30", )"
                  R"("daylight_saving": false, "zone_known": true, "names": []})"},
        {"nepal", R"("standard_time": "2027-01-01T04:15:05+05:45", )"},
        {"argentina", R"("time": "7:30 PM on Thu, 31 December 2026", )"
                      R"("standard_time": "2026-12-31T19:30:05-03:00", )"},
        {"albania", R"("standard_time": "2026-12-31T23:30:05+01:00", )"},
        // The clocks there: daylight saving, Surinam's standard offset from the time-zone
        // database (the table's -03:30 is out of date), Sydney's summer.
        {"canada", R"("standard_time": "2026-12-31T17:30:05-05:00", "standard_offset": "-05:00", )"
                   R"("clock_time": "2026-12-31T17:30:05-05:00", "utc_offset": "-05:00", )"
                   R"("daylight_saving": false, "zone_known": true)"},
        {"surinam", R"("standard_time": "2026-12-31T19:30:05-03:00", "standard_offset": "-03:00", )"
                    R"("clock_time": "2026-12-31T19:30:05-03:00", "utc_offset": "-03:00", )"
                    R"("daylight_saving": false, "zone_known": true, "names": ["Suriname"]})"},
        {"australia",
         R"("standard_time": "2027-01-01T08:30:05+10:00", "standard_offset": "+10:00", )"
         R"("clock_time": "2027-01-01T09:30:05+11:00", "utc_offset": "+11:00", )"
         R"("daylight_saving": true, "zone_known": true)"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine({"--isd", c.country, "--format", "json"});
        EXPECT_NE(run.out.find(c.fields), std::string::npos) << run.out;
    }
    // Each time with its own offset, in every row: a script pairs them as they are named.
    const std::regex pairs(
        R"re("standard_time": "[^"]*([+-]\d\d:\d\d)", "standard_offset": "\1", )re"
        R"re("clock_time": "[^"]*([+-]\d\d:\d\d)", "utc_offset": "\2")re");
    for (const std::string& line : Lines(RunLine({"--isd", "a", "--format", "json"}).out)) {
        if (line.find('{') != std::string::npos) {
            EXPECT_TRUE(std::regex_search(line, pairs)) << line;
        }
    }
    // The old name stays for a release, and the help says so.
    const std::string help = RunLine({"--help"}).out;
    for (const char* field : {"standard_time", "standard_offset", "clock_time", "utc_offset",
                              "daylight_saving", "time              old:"}) {
        EXPECT_NE(help.find(std::string("\n  ") + field), std::string::npos) << field;
    }
    // Only programs read them: the text and tsv columns stay as the page shows them, the clock
    // time in words where it differs; JSON has no such words.
    EXPECT_EQ(Lines(RunLine({"--isd", "india", "--format", "tsv"}).out),
              std::vector<std::string>{"India\t0091\t4:00 AM on Fri, 1 January 2027\t"});
    EXPECT_EQ(Lines(RunLine({"--isd", "australia", "--format", "tsv"}).out),
              std::vector<std::string>{
                  "Australia\t0061\t8:30 AM on Fri, 1 January 2027\t9:30 AM daylight time"});
    EXPECT_EQ(RunLine({"--isd", "australia", "--format", "json"}).out.find("\"clock\""),
              std::string::npos);
}

// On a terminal a row that does not fit its width goes on over further lines, indented, cut
// only at blanks and never inside a code; to a pipe each row stays one line.
TEST_F(CommandLine, TextFitsTheTerminalsWidthCutOnlyAtBlanks) {
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::December / 31 / 2026) + std::chrono::hours(22) +
               std::chrono::minutes(30);
    });
    const auto words = [](const std::vector<std::string>& lines) {
        std::vector<std::string> all;
        for (const std::string& line : lines) {
            std::istringstream stream(line);
            for (std::string word; stream >> word;) {
                all.push_back(word);
            }
        }
        return all;
    };
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> whole; // codes that stay on one line, blanks and all
    } cases[] = {
        {{"--vehicle", "hp"}, {"HP-01 & HP-02"}},
        {{"--isd", "a"}, {"001 684", "001 264"}},
        {{"--number", "+1 (876) 555 0100"}, {"+1 876 5550100", "001 876"}},
        {{"--std", "srun"}, {"08966"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> piped = Lines(RunLine(c.args).out);
        ASSERT_FALSE(piped.empty()) << c.args[1];
        for (const int columns : {80, 40, 24}) {
            const std::string what = c.args[1] + " at " + std::to_string(columns);
            const std::vector<std::string> fitted = Lines(RunLine(c.args, columns).out);
            // The same words in the same order: none cut, none lost.
            EXPECT_EQ(words(fitted), words(piped)) << what;
            for (const std::string& line : fitted) {
                // Longer only when it is one word, which is never cut.
                EXPECT_TRUE(line.size() <= size_t(columns) || words({line}).size() == 1)
                    << what << ": " << line;
                // A row's first line starts at the edge, the lines that go on indented by 4.
                const size_t indent = line.find_first_not_of(' ');
                EXPECT_TRUE(indent == 0 || indent == 4) << what << ": " << line;
            }
            EXPECT_EQ(std::count_if(fitted.begin(), fitted.end(),
                                    [](const std::string& line) { return line[0] != ' '; }),
                      std::ptrdiff_t(piped.size()))
                << what << ": one first line a row";
            for (const std::string& code : c.whole) {
                EXPECT_TRUE(std::any_of(
                    fitted.begin(), fitted.end(),
                    [&](const std::string& line) { return line.find(code) != std::string::npos; }))
                    << what << ": " << code;
            }
        }
    }
    // Rows that fit are left as they are; one that does not keeps its columns as far as they
    // fit and goes on below them.
    EXPECT_EQ(RunLine({"--std", "Delhi"}, 80).out, RunLine({"--std", "Delhi"}).out);
    EXPECT_EQ(RunLine({"--isd", "india"}, 80).out, "India  0091  4:00 AM on Fri, 1 January 2027\n");
    EXPECT_EQ(RunLine({"--isd", "india"}, 40).out,
              "India  0091\n    4:00 AM on Fri, 1 January 2027\n");
    // A code of two is one piece, on a line of its own when the place does not fit beside it.
    const std::vector<std::string> hp = Lines(RunLine({"--vehicle", "hp"}, 40).out);
    EXPECT_NE(std::find(hp.begin(), hp.end(), "HP-01 & HP-02"), hp.end());
}

// --number: the page's rules, each kind of answer with the fields the other lookups name alike.
TEST_F(CommandLine, NumberSaysWhereANumberBelongs) {
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::July / 15 / 2026) + std::chrono::hours(19) +
               std::chrono::minutes(7);
    });
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--number", "020-2612 3456", "--format", "tsv"},
         0,
         "landline\t020 26123456\tPune\t020\tMaharashtra\n",
         ""},
        {{"--number", "080 2612 3456", "--format", "json"},
         0,
         "[\n  {\"kind\": \"landline\", \"number\": \"080 26123456\", \"place\": \"Bangalore\", "
         "\"code\": \"080\", \"state\": \"Karnataka\", \"official_name\": \"Bengaluru\", "
         "\"names\": []}\n]\n",
         ""},
        {{"--number", "98765 43210"}, 0, "mobile  +91 98765 43210\n", ""},
        {{"--number", "+1 (876) 555 0100", "--format", "tsv"},
         0,
         "abroad\t+1 876 5550100\tJamaica\t001 876\t2:07 PM on Wed, 15 July 2026\t\t\n",
         ""},
        {{"--number", "001 212 555 0100", "--format", "tsv"},
         0,
         "abroad\t+1 2125550100\tUSA\t001\t2:07 PM on Wed, 15 July 2026\t3:07 PM daylight "
         "time\tNew York\n",
         ""},
        {{"--number", "0044 20 7946 0000", "--format", "json"},
         0,
         "[\n  {\"kind\": \"abroad\", \"number\": \"+44 2079460000\", \"country\": \"United "
         "Kingdom\", \"code\": \"0044\", \"time\": \"7:07 PM on Wed, 15 July 2026\", "
         "\"standard_time\": \"2026-07-15T19:07:00+00:00\", \"standard_offset\": \"+00:00\", "
         "\"clock_time\": "
         "\"2026-07-15T20:07:00+01:00\", \"utc_offset\": \"+01:00\", \"daylight_saving\": "
         "true, \"zone_known\": true, \"area\": \"\", \"zone\": \"Europe/London\", \"names\": "
         "[\"UK\", \"Britain\", \"Great Britain\", \"England\", \"Scotland\", \"Wales\", "
         "\"Northern Ireland\"]}\n]\n",
         ""},
        {{"--number", "020"},
         1,
         "",
         "telvoria: Too short for an Indian number: it has 10 digits after +91 or 0, not 2.\n"},
        {{"--number", "020 9123 4567", "--format", "json"},
         1,
         "[]\n",
         "after the STD code 020 a landline number goes on with 2 to 7."},
        {{"--number", "pune"}, 1, "", "telvoria: Not a phone number:"},
        {{"--number", ""}, 1, "", "telvoria: Not a phone number: it has no digits.\n"},
        {{"--number"}, 2, "", "'--number' needs a value"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.back();
        if (c.code == 0 || !c.out.empty()) {
            EXPECT_EQ(run.out, c.out) << c.args.back();
        }
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args.back() << ": " << run.err;
    }
}

// Places as they are named today: the table's name stays the place, the state is today's, JSON
// adds the official name and other names; a miss hints the nearest name on standard error.
TEST_F(CommandLine, PlacesAndStatesAsNamedToday) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out; // all of standard output
        std::string err; // all of standard error
    } cases[] = {
        {{"--std", "bengaluru", "--format", "tsv"}, 0, "Bangalore\t080\tKarnataka\n", ""},
        {{"--std", "hyderabad", "--format", "tsv"}, 0, "Hyderabad\t040\tTelangana\n", ""},
        {{"--std", "gurugram", "--format", "json"},
         0,
         "[\n  {\"place\": \"Gurgaon\", \"code\": \"0124\", \"state\": \"Haryana\", "
         "\"official_name\": \"Gurugram\", \"names\": []}\n]\n",
         ""},
        {{"--std", "kochi", "--format", "json"},
         0,
         "[\n  {\"place\": \"Ernakulam\", \"code\": \"0484\", \"state\": \"Kerala\", "
         "\"official_name\": \"\", \"names\": [\"Kochi\", \"Cochin\"]}\n]\n",
         ""},
        {{"--std", "banglore"},
         1,
         "",
         "telvoria: 0 matching locations found. Did you mean Bangalore?\n"},
        {{"--std", "patana"}, 1, "", "telvoria: 0 matching locations found.\n"},
        {{"--std", "a1"},
         1,
         "",
         "telvoria: Search text cannot contain both numbers and letters.\n"},
    };
    for (const Case& c : cases) {
        const Answer run = RunLine(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[1];
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, c.err) << c.args[1];
    }
    // A state by its name today or the table's; each place under its state today.
    struct State {
        const char* given;
        const char* today;
        size_t places;
    } states[] = {
        {"Odisha", "Odisha", 120},
        {"orissa", "Odisha", 120},
        {"Telangana", "Telangana", 91},
        {"ladakh", "Ladakh", 5},
        {"Jammu & Kashmir", "Jammu and Kashmir", 29},
        {"Uttaranchal", "Uttarakhand", 38},
    };
    for (const State& s : states) {
        const std::vector<std::string> rows =
            Lines(RunLine({"--browse", "--state", s.given, "--format", "tsv"}).out);
        EXPECT_EQ(rows.size(), s.places) << s.given;
        for (const std::string& row : rows) {
            EXPECT_TRUE(row.ends_with(std::string("\t") + s.today)) << row;
        }
    }
    const Answer unknown = RunLine({"--browse", "--state", "atlantis"});
    EXPECT_NE(unknown.err.find("Telangana"), std::string::npos);
    EXPECT_EQ(unknown.err.find("Orissa"), std::string::npos);
    // Vehicle texts: "MH -" as "MH", a Bharat plate as "BH", "tn0" no state's letters.
    EXPECT_EQ(RunLine({"--vehicle", "MH -"}).out, RunLine({"--vehicle", "MH"}).out);
    EXPECT_EQ(RunLine({"--vehicle", "22 BH 1234 AA"}).out, RunLine({"--vehicle", "BH"}).out);
    EXPECT_EQ(Lines(RunLine({"--vehicle", "tn0"}).out).size(), 7u);
}

// --number: special numbers' meaning, the area and zone of a number abroad, and a note on
// standard error for what the rows do not show.
TEST_F(CommandLine, NumberGivesAreasZonesAndMeanings) {
    SetClockAt(std::chrono::July / 15 / 2026, 19, 7);
    const struct {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--number", "+1 415 555 0100", "--format", "json"},
         "[\n  {\"kind\": \"abroad\", \"number\": \"+1 4155550100\", \"country\": \"USA\", "
         "\"code\": \"001\", \"time\": \"11:07 AM on Wed, 15 July 2026\", \"standard_time\": "
         "\"2026-07-15T11:07:00-08:00\", \"standard_offset\": \"-08:00\", \"clock_time\": "
         "\"2026-07-15T12:07:00-07:00\", "
         "\"utc_offset\": \"-07:00\", \"daylight_saving\": true, \"zone_known\": true, \"area\": "
         "\"California\", \"zone\": \"America/Los_Angeles\", \"names\": [\"United States\", "
         "\"America\", \"United States of America\", \"US\"]}\n]\n",
         ""},
        {{"--number", "+1 415 555 0100", "--format", "tsv"},
         "abroad\t+1 4155550100\tUSA\t001\t11:07 AM on Wed, 15 July 2026\t12:07 PM daylight "
         "time\tCalifornia\n",
         ""},
        {{"--number", "112", "--format", "json"},
         "[\n  {\"kind\": \"emergency\", \"number\": \"112\", \"code\": \"112\", \"meaning\": "
         "\"Emergency Response Support System: one number for police fire and ambulance\"}\n]\n",
         ""},
        {{"--number", "1800 123 4567", "--format", "tsv"},
         "series\t1800 1234567\t1800\tToll-free number: free for the caller\n",
         ""},
        // Both rows, each with its kind's fields; in JSON one array.
        {{"--number", "080 6712 3456", "--format", "json"},
         "[\n  {\"kind\": \"landline\", \"number\": \"080 67123456\", \"place\": \"Bangalore\", "
         "\"code\": \"080\", \"state\": \"Karnataka\", \"official_name\": \"Bengaluru\", "
         "\"names\": "
         "[]},\n  {\"kind\": \"mobile\", \"number\": \"+91 80671 23456\"}\n]\n",
         ""},
        {{"--number", "080 6712 3456", "--format", "tsv"},
         "landline\t080 67123456\tBangalore\t080\tKarnataka\nmobile\t+91 80671 23456\n",
         ""},
        {{"--number", "+44 1234 56", "--format", "tsv"},
         "abroad\t+44 123456\tUnited Kingdom\t0044\t7:07 PM on Wed, 15 July 2026\t8:07 PM "
         "daylight time\t\n",
         "telvoria: A number in the United Kingdom has 7, 9 or 10 digits after +44; this one has "
         "6.\n"},
        {{"--number", "020 2612 3456 ext. 12", "--format", "tsv"},
         "landline\t020 26123456\tPune\t020\tMaharashtra\n",
         "telvoria: Extension 12.\n"},
    };
    for (const auto& c : cases) {
        const Answer run = RunLine(c.args);
        EXPECT_EQ(run.code, 0) << c.args[1];
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, c.err) << c.args[1];
    }
}

// Without the country's zone in the time-zone database, JSON says that the clock time is not
// known rather than give the standard time for it.
TEST_F(CommandLine, JsonWithoutTheZoneInTheDatabase) {
    SetClockAt(std::chrono::July / 15 / 2026, 8, 0);
    CountryZoneInfo& india = *std::find_if(g_CountryZones.begin(), g_CountryZones.end(),
                                           [](const auto& zone) { return zone.Iso == L"IN"; });
    const CString known = india.IanaZone;
    india.IanaZone = L"Nowhere/Atlantis";
    const Answer json = RunLine({"--isd", "india", "--format", "json"});
    const Answer text = RunLine({"--isd", "india", "--format", "tsv"});
    india.IanaZone = known;
    EXPECT_NE(json.out.find(
                  R"("standard_time": "2026-07-15T13:30:00+05:30", "standard_offset": "+05:30", )"
                  R"("clock_time": null, )"
                  R"("utc_offset": null, "daylight_saving": null, "zone_known": false)"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(text.out, "India\t0091\t1:30 PM on Wed, 15 July 2026\t\n");
}

// "-": one text a line from standard input, each row starting with the text it answers.
TEST_F(CommandLine, ManyLookupsFromStandardInput) {
    SetClockAt(std::chrono::July / 15 / 2026, 19, 7);
    const std::string longLine(1001, '9');
    const std::string input = "020 2612 3456\r\n\n   \npune\n" + longLine + "\n+1 829 555 0100\n" +
                              std::string(1000, ' ') + "\n98765 43210";
    const Answer tsv = RunLine({"--number", "-", "--format", "tsv"}, 0, input);
    EXPECT_EQ(tsv.code, 0);
    EXPECT_EQ(Lines(tsv.out),
              (std::vector<std::string>{
                  "020 2612 3456\tlandline\t020 26123456\tPune\t020\tMaharashtra",
                  "+1 829 555 0100\tabroad\t+1 829 5550100\tDominican Republic\t001 829\t3:07 PM "
                  "on Wed, 15 July 2026\t\t",
                  "98765 43210\tmobile\t+91 98765 43210"}));
    EXPECT_EQ(Lines(tsv.err),
              (std::vector<std::string>{
                  "telvoria: pune: Not a phone number: type digits, with blanks, hyphens, dots, "
                  "slashes or brackets between them and + or 00 in front of a country code.",
                  "telvoria: line 5: longer than 1,000 characters"}));

    const Answer json = RunLine({"--number", "-", "--format", "json"}, 0, "112\npune\n");
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(json.out, "[\n  {\"text\": \"112\", \"kind\": \"emergency\", \"number\": \"112\", "
                        "\"code\": \"112\", \"meaning\": \"Emergency Response Support System: one "
                        "number for police fire and ambulance\"}\n]\n");
    // Nothing matched: still an array, and exit code 1.
    const Answer none = RunLine({"--number", "-", "--format", "json"}, 0, "pune\n\n");
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "[]\n");
    EXPECT_EQ(RunLine({"--number", "-"}, 0, "").code, 1);

    // The other lookups read their texts the same way.
    const Answer std = RunLine({"--std", "-", "--format", "tsv"}, 0, "gangtok\nzz\n");
    EXPECT_EQ(std.out, "gangtok\tGangtok\t03592\tSikkim\n");
    EXPECT_EQ(std.err, "telvoria: zz: 0 matching locations found.\n");
    EXPECT_EQ(RunLine({"--isd", "-", "--format", "tsv"}, 0, "0044\n").out,
              "0044\tUnited Kingdom\t0044\t7:07 PM on Wed, 15 July 2026\t8:07 PM daylight time\n");
    EXPECT_EQ(RunLine({"--vehicle", "-", "--format", "tsv"}, 0, "MH04\n").out,
              "MH04\tMH-04\tThane City, Bhiwandi\t\tMaharashtra\n");
    // In text the rows start with their text too.
    EXPECT_EQ(Lines(RunLine({"--number", "-"}, 0, "98765 43210\n").out),
              std::vector<std::string>{"98765 43210  mobile  +91 98765 43210"});
}

// The locale's names come from QLocale and the order they read in from Qt's text layout.
#ifndef _WIN32
// Under a locale that writes its day and month names right to left, each row reads in order on
// the terminal: the time one piece after the code, the day's name before the year; the columns
// stay aligned, as the isolates take no room.
TEST_F(CommandLine, RightToLeftLocalesKeepTheTimeInOrder) {
    afx_time::SetClockForTesting([] {
        return std::chrono::sys_days(std::chrono::December / 17 / 2026) + std::chrono::hours(5) +
               std::chrono::minutes(54);
    });
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    for (const char* name : {"he_IL", "ar_EG"}) {
        QLocale::setDefault(QLocale(name));
        const LocaleNames names = NamesOf(QLocale(name));
        const QString day = QString::fromStdWString(names.days[4].str());
        const QString month = QString::fromStdWString(names.months[11].str());
        for (const int columns : {0, 80}) {
            const std::vector<std::string> lines = Lines(RunLine({"--isd", "ind"}, columns).out);
            ASSERT_EQ(lines.size(), 2u) << name;
            std::vector<qsizetype> timeColumns;
            for (const std::string& line : lines) {
                const QString shown = QString::fromStdString(line);
                // The time one piece, and each name one piece inside it.
                const QRegularExpression isolated("  " + fsi + "\\d+:\\d\\d [AP]M on " + fsi + day +
                                                  pdi + ", 17 " + fsi + month + pdi + " 2026" +
                                                  pdi + "$");
                EXPECT_TRUE(isolated.match(shown).hasMatch()) << name << ": " << line;
                EXPECT_TRUE(ReadsInOrder(shown, {shown.left(shown.indexOf(' ')), "00", "M on", day,
                                                 "17", month, "2026"}))
                    << name << ": " << line;
                QString bare = shown;
                bare.remove(fsi).remove(pdi);
                timeColumns.push_back(bare.indexOf(QRegularExpression("\\d+:\\d\\d [AP]M")));
            }
            EXPECT_EQ(timeColumns[0], timeColumns[1]) << name << " at " << columns;
        }
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InitCalendarNames();
}
#endif
