// A lookup whose table is missing or damaged says so and ends with 2, instead of answering
// from an empty or broken store.

#include "ResourceTestSupport.h"

#include "app/CommandLine.h"
#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/VehicleAdded.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Each case pairs a table id with a lookup that reads it and the table's name as the error must
// give it. Every lookup runs once with the table removed and once for each damaged body put in its
// place.
TEST(CommandLineTables, AMissingOrDamagedTableIsNamed) {
    struct Case {
        int id;
        std::vector<std::string> lookup;
        const char* what;
    } cases[] = {
        {IDR_STD_PLACES, {"--std", "pune"}, "STD places (DATA resource 129)"},
        {IDR_STATES, {"--browse"}, "states (DATA resource 130)"},
        {IDR_STD_PLACES, {"--number", "020 2612 3456"}, "STD places (DATA resource 129)"},
        {IDR_VEHICLE_CODES, {"--vehicle", "MH04"}, "vehicle codes (DATA resource 134)"},
        {IDR_VEHICLE_CODES_ADDED,
         {"--vehicle", "TS09"},
         "vehicle codes issued since (DATA resource 137)"},
        {IDR_COUNTRIES, {"--isd", "india"}, "countries (DATA resource 135)"},
        {IDR_COUNTRY_ZONES,
         {"--number", "+1 876 555 0100"},
         "countries' clock zones (DATA resource 140)"},
    };
    // Cut short, with a zero byte, or with a byte no table has.
    const std::string damages[] = {"Pune,15,20\r\nMumbai,15",
                                   std::string("Pune,15,20\r\n\0\r\n", 15),
                                   "Pune,15,20\r\nM\xfcnchen,15,89\r\n"};
    for (const Case& c : cases) {
        // Labels each failure with the lookup's option and the table id, so a failing case can be
        // told apart from the others.
        const std::string what = c.lookup[0] + " without table " + std::to_string(c.id);
        // nullopt comes first and stands for a removed table. The three damages follow, so each
        // case runs four times.
        std::vector<std::optional<std::string>> changes = {std::nullopt};
        changes.insert(changes.end(), std::begin(damages), std::end(damages));
        for (const std::optional<std::string>& change : changes) {
            // The expected message below says "missing" when change is nullopt and "damaged" for
            // any replacement body.
            const ProgramWithoutResource program(L"DATA", c.id, change);
            // A null module means the altered program could not be set up. ASSERT ends the test
            // there, since the lookups would then test nothing.
            ASSERT_NE(program.Module(), nullptr) << what;
            std::ostringstream out, err;
            // Each damage follows a whole "Pune" line, so exit code 2 with empty output shows the
            // lookup gives no answer from rows parsed before the damage.
            EXPECT_EQ(RunCommandLine(c.lookup, out, err), 2) << what;
            EXPECT_EQ(out.str(), "") << what;
            EXPECT_EQ(err.str(), "telvoria: its table of " + std::string(c.what) + " is " +
                                     (change ? "damaged" : "missing") + "; reinstall Telvoria\n")
                << what;
        }
    }
    // The program's own tables are whole: every lookup answers.
    for (const Case& c : cases) {
        std::ostringstream out, err;
        // Every ProgramWithoutResource is out of scope here, so the real tables are back. err is
        // printed so a failure shows why the lookup refused.
        EXPECT_EQ(RunCommandLine(c.lookup, out, err), 0) << c.lookup[0] << ": " << err.str();
    }
}
