#include "NumberRules.h"

#include "ISDRules.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr size_t kIndianDigits = 10;
constexpr size_t kMostInternationalDigits = 15;
constexpr size_t kFewestDigitsAfterCountryCode = 4;

CString Text(std::wstring_view text) {
    return CString(std::wstring(text));
}

CString Formatted(LPCWSTR format, auto... values) {
    CString text;
    text.Format(format, values...);
    return text;
}

PhoneNumberLookup Answer(PhoneNumberKind kind, CString status, int count = 0) {
    return {kind, std::move(status), count};
}

PhoneNumberLookup LookUpIndian(std::wstring_view national, const std::vector<CodeInfoSTD>& places,
                               std::vector<PhoneNumberInfo>& results) {
    if (national.size() != kIndianDigits) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(national.size() < kIndianDigits
                                    ? L"Too short for an Indian number: it has 10 digits after "
                                      L"+91 or 0, not %d."
                                    : L"Too long for an Indian number: it has 10 digits after "
                                      L"+91 or 0, not %d.",
                                int(national.size())));
    }
    // Fixed-line subscriber numbers begin with 2 to 5, so that digit ends the code.
    const CodeInfoSTD* pPlace = nullptr;
    const CodeInfoSTD* pAnyCode = nullptr;
    for (const CodeInfoSTD& place : places) {
        const std::wstring_view code = place.Code.view();
        // The first digit settles most places at once: this runs for every place.
        if (code.empty() || code.front() != national.front() || code.size() >= national.size() ||
            !national.starts_with(code)) {
            continue;
        }
        pAnyCode =
            pAnyCode == nullptr || code.size() > pAnyCode->Code.view().size() ? &place : pAnyCode;
        const wchar_t next = national[code.size()];
        if (next >= L'2' && next <= L'5' &&
            (pPlace == nullptr || code.size() > pPlace->Code.view().size())) {
            pPlace = &place;
        }
    }
    if (pPlace != nullptr) {
        PhoneNumberInfo row;
        row.Kind = PhoneNumberKind::IndianLandline;
        row.Code = L"0" + pPlace->Code;
        row.Number = row.Code + L" " + Text(national.substr(pPlace->Code.view().size()));
        row.Place = *pPlace;
        results.push_back(std::move(row));
        return Answer(PhoneNumberKind::IndianLandline,
                      Formatted(L"Indian landline number, STD code 0%s.", pPlace->Code.GetString()),
                      1);
    }
    if (national.front() >= L'6' && national.front() <= L'9') {
        PhoneNumberInfo row;
        row.Kind = PhoneNumberKind::IndianMobile;
        row.Number = L"+91 " + Text(national.substr(0, 5)) + L" " + Text(national.substr(5));
        results.push_back(std::move(row));
        return Answer(PhoneNumberKind::IndianMobile, L"Indian mobile number.", 1);
    }
    if (pAnyCode != nullptr) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(L"Not an Indian number: after the STD code 0%s a landline number "
                                L"goes on with 2 to 5.",
                                pAnyCode->Code.GetString()));
    }
    return Answer(PhoneNumberKind::Unknown,
                  L"Not an Indian number: no STD code begins it, and a mobile number begins with "
                  L"6 to 9.");
}

// A code as dialled, in two pieces so that the walk over the countries copies no text: "1" in
// front of the code of a North American member listed by its area code.
struct DialledView {
    std::wstring_view lead;
    std::wstring_view code;

    size_t size() const { return lead.size() + code.size(); }
    // The number begins with the whole code.
    bool Begins(std::wstring_view number) const {
        const std::wstring_view first = lead.empty() ? code : lead;
        return !code.empty() && !number.empty() && first.front() == number.front() &&
               number.starts_with(lead) && number.substr(lead.size()).starts_with(code);
    }
    // The number is the start of the code.
    bool IsBegunBy(std::wstring_view number) const {
        const size_t inLead = std::min(number.size(), lead.size());
        return lead.starts_with(number.substr(0, inLead)) &&
               code.starts_with(number.substr(inLead));
    }
};

DialledView DialledOf(const CodeInfoISD& country, const CountryZoneInfo* pZone) {
    return {IsNorthAmericanAreaCode(pZone) ? std::wstring_view(L"1") : std::wstring_view(),
            country.Code.view()};
}

PhoneNumberLookup LookUpAbroad(std::wstring_view number, const std::vector<CodeInfoISD>& countries,
                               const std::vector<CountryZoneInfo>& zones,
                               std::vector<PhoneNumberInfo>& results) {
    // The countries of the longest code as dialled that begins the number, in table order.
    struct Candidate {
        const CodeInfoISD* pCountry;
        const CountryZoneInfo* pZone;
        bool northAmerican;
    };
    std::vector<Candidate> found;
    size_t longest = 0;
    for (size_t i = 0; i < countries.size(); ++i) {
        const CountryZoneInfo* pZone = FindCountryZone(countries[i], zones, i);
        const DialledView dialled = DialledOf(countries[i], pZone);
        if (dialled.size() < longest || !dialled.Begins(number)) {
            continue;
        }
        if (dialled.size() > longest) {
            found.clear();
            longest = dialled.size();
        }
        found.push_back({&countries[i], pZone, !dialled.lead.empty()});
    }
    if (found.empty()) {
        const bool startsACode =
            std::any_of(countries.begin(), countries.end(), [&](const CodeInfoISD& country) {
                return DialledOf(country, FindCountryZone(country, zones)).IsBegunBy(number);
            });
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(startsACode ? L"Too short: +%s is only the start of a country code."
                                            : L"No country's dialling code begins +%s.",
                                Text(number).GetString()));
    }
    const Candidate& first = found.front();
    const CString countryCode = (first.northAmerican ? L"+1 " : L"+") + first.pCountry->Code;
    const CString rest = Text(number.substr(longest));
    if (rest.IsEmpty()) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(L"Too short: %s is only a country code.", countryCode.GetString()));
    }
    if (size_t(rest.GetLength()) < kFewestDigitsAfterCountryCode) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(L"Too short: %s %s has fewer than 4 digits after its country code.",
                                countryCode.GetString(), rest.GetString()));
    }
    for (const Candidate& candidate : found) {
        PhoneNumberInfo row;
        row.Kind = PhoneNumberKind::Abroad;
        row.Code = DialledCodeText(*candidate.pCountry, candidate.pZone);
        row.Number = countryCode + L" " + rest;
        row.Country = *candidate.pCountry;
        if (candidate.pZone != nullptr) {
            row.Zone = *candidate.pZone;
        }
        results.push_back(std::move(row));
    }
    const int count = int(found.size());
    return Answer(PhoneNumberKind::Abroad,
                  count == 1
                      ? Formatted(L"Number abroad, country code %s.", countryCode.GetString())
                      : Formatted(L"Number abroad, country code %s, shared by %d countries.",
                                  countryCode.GetString(), count),
                  count);
}

} // namespace

PhoneNumberLookup LookUpPhoneNumber(const CString& text, const std::vector<CodeInfoSTD>& places,
                                    const std::vector<CodeInfoISD>& countries,
                                    const std::vector<CountryZoneInfo>& zones,
                                    std::vector<PhoneNumberInfo>& results) {
    const CString trimmed = TrimSearchText(text);
    std::wstring_view rest = trimmed.view();
    if (rest.empty()) {
        return Answer(PhoneNumberKind::Empty, CString());
    }
    const bool plus = rest.front() == L'+';
    if (plus) {
        rest.remove_prefix(1);
    }
    std::wstring digits;
    for (const wchar_t ch : rest) {
        if (IsDigit(ch)) {
            digits += ch;
        } else if (ch != L' ' && ch != L'-' && ch != L'.' && ch != L'(' && ch != L')') {
            return Answer(PhoneNumberKind::NotANumber,
                          L"Not a phone number: type digits, with blanks, hyphens, dots or "
                          L"brackets between them and + or 00 in front of a country code.");
        }
    }
    if (digits.empty()) {
        return Answer(PhoneNumberKind::NotANumber, L"Not a phone number: it has no digits.");
    }
    const std::wstring_view all = digits;
    if (plus || all.starts_with(L"00")) {
        const std::wstring_view international = plus ? all : all.substr(2);
        if (international.size() > kMostInternationalDigits) {
            return Answer(PhoneNumberKind::Unknown,
                          Formatted(L"Too long: a number has at most 15 digits after + or 00, not "
                                    L"%d.",
                                    int(international.size())));
        }
        if (international.starts_with(L"91")) {
            return LookUpIndian(international.substr(2), places, results);
        }
        if (international.empty()) {
            return Answer(PhoneNumberKind::Unknown, L"Too short: a country code follows 00.");
        }
        return LookUpAbroad(international, countries, zones, results);
    }
    return LookUpIndian(all.starts_with(L'0') ? all.substr(1) : all, places, results);
}
