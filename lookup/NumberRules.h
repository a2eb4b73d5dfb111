#pragma once
// Phone numbers as people write them ("+91 20 2612 3456", "020-2612 3456", "98765 43210",
// "+1 (876) 555 0100", "tel:+44 20 7946 0000 ext. 12"): where a number belongs, without
// windows. The phone number page, the command line and the tests share these rules.

#include "ISDRules.h"
#include "TimeTexts.h"

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "data/NumberTables.h"
#include "platform/CString.h"

#include <vector>

enum class PhoneNumberKind {
    Empty,          // nothing typed: no rows, no message
    NotANumber,     // something else than digits, separators and a leading "+"
    Unknown,        // digits that give no answer: too short, too long, or no code begins them
    IndianLandline, // a place by its STD code
    IndianMobile,   // no place
    IndianSpecial,  // an emergency number, a helpline, or a number of a series (1800, 140...)
    Abroad,         // the countries of the longest code as dialled that begins the number
};

// One row of the answer.
struct PhoneNumberInfo {
    PhoneNumberKind Kind = PhoneNumberKind::Unknown;
    CString Number;       // the number as the row shows it: "020 26123456", "+1 876 5550100"
    CString Code;         // "020" for a landline, "001 876" abroad, "1800" for a series, empty
                          // for a mobile
    CodeInfoSTD Place;    // a landline's place
    CodeInfoISD Country;  // abroad: the country
    CountryZoneInfo Zone; // abroad: the country's zone line, empty when there is none
    CString Area;         // abroad: the area within the country ("California"), when known
    CString AreaZone;     // abroad: the zone whose clock the area shows; empty: the country's
    CString Meaning;      // a special number: what it is for
    CString SpecialKind;  // a special number: "emergency", "helpline" or "series"
};

struct PhoneNumberLookup {
    PhoneNumberKind kind = PhoneNumberKind::Empty;
    CString status; // what the page's status label says: the answer, or why there is none
    int count = 0;  // rows appended
    // Of a status with rows, what the rows do not show: a length the country does not use, an
    // extension left out. Empty otherwise.
    CString note;
};

// What the phone number rules read.
struct NumberStores {
    const std::vector<CodeInfoSTD>& places;
    CountryStores countries;
    const std::vector<NumberAreaInfo>& areas; // in the order of their prefixes
    const std::vector<NumberLengthInfo>& lengths;
    const std::vector<IndianSeriesInfo>& series; // in the order of their prefixes
    const std::vector<IndianSpecialNumberInfo>& specials;
};
// The program's stores.
NumberStores ProgramNumberStores();

// The stores with the codes that begin numbers in order, so that a number's codes are found by
// halving rather than by a walk over every place and country: made once for many lookups, and
// valid while the stores stay as they are.
class PhoneNumberIndex {
public:
    explicit PhoneNumberIndex(const NumberStores& stores);

    const NumberStores& Stores() const { return m_stores; }
    // The place of the longest STD code that begins the national number, shorter than it.
    const CodeInfoSTD* LongestSTDCode(std::wstring_view national) const;

    // A country and one code it is dialled with: "1" and an area code for a North American
    // member listed by its area code, its code for the others.
    struct Dialled {
        std::wstring code; // as dialled: "1876", "44"
        CString areaCode;  // "876"; empty for the countries dialled by their code
        CountryRow row;
        size_t order = 0; // the country's place: the countries table's first, then the added
    };
    // The countries of the longest code that begins the number, in their order; empty when no
    // code does. beginsACode tells then whether the number is the start of a code.
    std::vector<const Dialled*> LongestDialledCode(std::wstring_view number,
                                                   bool& beginsACode) const;

private:
    NumberStores m_stores;
    std::vector<std::pair<std::wstring_view, const CodeInfoSTD*>> m_stdCodes; // by code
    std::vector<Dialled> m_dialled;                                           // by code
};

// The text is read as ReadPhoneNumberText reads it. After "+" or "00" come at most 15 digits:
// "91" and an Indian number (a bare 0 after it dropped), or a number abroad. Otherwise twelve
// digits beginning with 91 are "+91" and ten digits, and anything else, after the trunk "0" or
// bare, an Indian number.
//
// India: a special number of the table when the whole text is that number, or a number of one
// of its series when it begins with the series and has the series' length; otherwise 10 digits.
// Beginning with 9: a mobile. Beginning with 1 to 5: a landline when the longest STD code that
// begins it is followed by 2 to 7. Beginning with 6 to 8: the series table's longest prefix
// says mobile, landline (the landline rule), or either (both rows, the landline first).
//
// Abroad: the countries of the longest code as dialled (North American members by every area
// code), the countries table's first, at least 4 digits after it. Where the areas table has a
// prefix of the number, its rows are the country the area belongs to, named with the area and
// showing its zone's clock. A national number of a length the country does not use keeps its
// rows and the status says so.
//
// Anything else appends no row and says why in status; nothing is guessed. An extension at
// the end is named in the status.
PhoneNumberLookup LookUpPhoneNumber(const CString& text, const PhoneNumberIndex& index,
                                    std::vector<PhoneNumberInfo>& results);
// The same for one lookup, the index made on the way.
PhoneNumberLookup LookUpPhoneNumber(const CString& text, const NumberStores& stores,
                                    std::vector<PhoneNumberInfo>& results);

// The clocks of a row abroad: its area's zone where it has one, else its country's.
CountryClock PhoneNumberClock(const PhoneNumberInfo& row, ZoneClocksAt& clocks);
CountryClock PhoneNumberClockNow(const PhoneNumberInfo& row);
// The IANA id of the zone whose clock a row abroad shows; empty when it has none.
CString PhoneNumberZoneId(const PhoneNumberInfo& row);
// The country a row abroad names, with its area when it has one: "USA, California".
CString PhoneNumberPlaceName(const PhoneNumberInfo& row);
