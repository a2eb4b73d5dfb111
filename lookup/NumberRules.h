#pragma once
// Phone numbers as people write them ("+91 20 2612 3456", "020-2612 3456", "98765 43210",
// "+1 (876) 555 0100"): where a number belongs, without windows. The phone number page, the
// command line and the tests share these rules.

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "platform/CString.h"

#include <vector>

enum class PhoneNumberKind {
    Empty,          // nothing typed: no rows, no message
    NotANumber,     // something else than digits, separators and a leading "+"
    Unknown,        // digits that give no answer: too short, too long, or no code begins them
    IndianLandline, // a place by its STD code
    IndianMobile,   // 10 digits beginning with 6 to 9: no place
    Abroad,         // the countries of the longest code as dialled that begins the number
};

// One row of the answer.
struct PhoneNumberInfo {
    PhoneNumberKind Kind = PhoneNumberKind::Unknown;
    CString Number;       // the number as the row shows it: "020 26123456", "+1 876 5550100"
    CString Code;         // "020" for a landline, "001 876" abroad, empty for a mobile
    CodeInfoSTD Place;    // a landline's place
    CodeInfoISD Country;  // abroad: the country
    CountryZoneInfo Zone; // abroad: the country's zone line, empty when there is none
};

struct PhoneNumberLookup {
    PhoneNumberKind kind = PhoneNumberKind::Empty;
    CString status; // what the page's status label says: the answer, or why there is none
    int count = 0;  // rows appended
};

// A number is digits, with blanks, hyphens, dots and brackets anywhere and a "+" in front.
// After "+" or "00" come at most 15 digits: "91" and an Indian number, or a number abroad.
// Otherwise, after the trunk "0" or bare, an Indian number. An Indian number has 10 digits: a
// landline when an STD code begins it and the digit after the code is 2 to 5 (the longest such
// code counts), otherwise a mobile when it begins with 6 to 9. A number abroad needs at least
// 4 digits after its code. Anything else appends no row and says why in status; nothing is
// guessed.
PhoneNumberLookup LookUpPhoneNumber(const CString& text, const std::vector<CodeInfoSTD>& places,
                                    const std::vector<CodeInfoISD>& countries,
                                    const std::vector<CountryZoneInfo>& zones,
                                    std::vector<PhoneNumberInfo>& results);
