/*
 * Reads a phone number typed in any common form and says what it is: an Indian special, mobile or
 * landline number, or a number abroad with its countries, area and time zone. LookUpPhoneNumber
 * reads the text, and LookUpDigits routes it by "+", "00", short numbers and trunk prefixes to
 * LookUpIndian or LookUpAbroad. Each of these appends PhoneNumberInfo rows to results and returns
 * a status with their count. PhoneNumberIndex is built from the stores and holds the STD codes and
 * dialled country codes sorted for prefix search. Its entries point into the stores' vectors, so
 * those must outlive it.
 */
#include "NumberRules.h"

#include "NumberText.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The digit counts that the messages below also state in words: ten after +91 or 0, at most
// fifteen after + or 00, and at least four after a country code.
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

// Every answer starts with an empty note; only LookUpAbroad's length reason and the extension step
// fill one.
PhoneNumberLookup Answer(PhoneNumberKind kind, CString status, int count = 0) {
    return {kind, std::move(status), count, CString()};
}

// The record of a sorted store whose Prefix is the longest that begins the digits.
template <class Record>
const Record* LongestPrefix(std::wstring_view digits, const std::vector<Record>& store,
                            size_t longest) {
    // Tries the longest prefix first, so the first hit is the longest record that begins the
    // digits. lower_bound needs the store sorted by Prefix. Example: "98765" with longest 5 tries
    // "98765", then "9876", and so on down to "9".
    for (size_t length = std::min(longest, digits.size()); length > 0; --length) {
        const std::wstring_view prefix = digits.substr(0, length);
        const auto it = std::lower_bound(
            store.begin(), store.end(), prefix,
            [](const Record& record, std::wstring_view p) { return record.Prefix.view() < p; });
        if (it != store.end() && it->Prefix.view() == prefix) {
            return &*it;
        }
    }
    return nullptr;
}

// ---- India

// A number of a series has the length of an Indian number; toll-free (1800) and shared-cost
// (1860) numbers are also written with eleven digits.
bool HasSeriesLength(std::wstring_view series, std::wstring_view national) {
    // Example: series "1800" with national "18001234567" (eleven digits) passes; series "1400"
    // needs exactly ten digits.
    return national.size() == kIndianDigits ||
           (national.size() == kIndianDigits + 1 && series.starts_with(L"18"));
}

const IndianSpecialNumberInfo* FindSeries(std::wstring_view national,
                                          const std::vector<IndianSpecialNumberInfo>& specials) {
    // The longest matching series line wins, whatever order the table lists the lines in.
    const IndianSpecialNumberInfo* pFound = nullptr;
    for (const IndianSpecialNumberInfo& special : specials) {
        const std::wstring_view series = special.Number.view();
        // The number first: it rules out nearly every line at once.
        if (national.starts_with(series) && special.Kind == L"series" &&
            HasSeriesLength(series, national) &&
            (pFound == nullptr || series.size() > pFound->Number.view().size())) {
            pFound = &special;
        }
    }
    return pFound;
}

const IndianSpecialNumberInfo*
FindShortNumber(std::wstring_view digits, const std::vector<IndianSpecialNumberInfo>& specials) {
    // A short number matches only as a whole text, and only against lines that are not series.
    const auto it = std::find_if(specials.begin(), specials.end(), [&](const auto& special) {
        return special.Number.view() == digits && special.Kind != L"series";
    });
    return it == specials.end() ? nullptr : &*it;
}

PhoneNumberLookup AnswerSpecial(const IndianSpecialNumberInfo& special, std::wstring_view digits,
                                std::vector<PhoneNumberInfo>& results) {
    PhoneNumberInfo row;
    row.Kind = PhoneNumberKind::IndianSpecial;
    row.Code = special.Number;
    const bool series = special.Kind == L"series";
    // A series row shows the series, a blank and the remaining digits: "1800" and "18001234567"
    // give "1800 1234567". A short number shows alone.
    row.Number = series ? special.Number + L" " + Text(digits.substr(special.Number.view().size()))
                        : special.Number;
    row.Meaning = special.Meaning;
    row.SpecialKind = special.Kind;
    results.push_back(std::move(row));
    CString status;
    if (series) {
        status.Format(L"A %s\u2026 number: %s.", special.Number.GetString(),
                      special.Meaning.GetString());
    } else {
        // Every kind other than "emergency" is worded as a helpline.
        status.Format(special.Kind == L"emergency" ? L"Emergency number %s: %s."
                                                   : L"Helpline %s: %s.",
                      special.Number.GetString(), special.Meaning.GetString());
    }
    return Answer(PhoneNumberKind::IndianSpecial, status, 1);
}

// The longest STD code that begins the number, and whether the digit after it begins a
// landline's subscriber number (2 to 7).
struct LandlineCode {
    const CodeInfoSTD* pPlace = nullptr;
    bool subscriber = false;
};

LandlineCode FindLandlineCode(std::wstring_view national, const PhoneNumberIndex& index) {
    LandlineCode found;
    // LongestSTDCode always leaves at least one digit after the code, so the digit read next lies
    // inside the number.
    found.pPlace = index.LongestSTDCode(national);
    if (found.pPlace != nullptr) {
        const wchar_t next = national[found.pPlace->Code.view().size()];
        found.subscriber = next >= L'2' && next <= L'7';
    }
    return found;
}

void AppendLandline(std::wstring_view national, const CodeInfoSTD& place,
                    std::vector<PhoneNumberInfo>& results) {
    PhoneNumberInfo row;
    row.Kind = PhoneNumberKind::IndianLandline;
    // STD codes are stored without their trunk 0. The row shows "0" and the code, then a blank and
    // the subscriber digits.
    row.Code = L"0" + place.Code;
    row.Number = row.Code + L" " + Text(national.substr(place.Code.view().size()));
    row.Place = place;
    results.push_back(std::move(row));
}

void AppendMobile(std::wstring_view national, std::vector<PhoneNumberInfo>& results) {
    PhoneNumberInfo row;
    row.Kind = PhoneNumberKind::IndianMobile;
    // Splits the ten digits into two groups of five behind "+91".
    row.Number = L"+91 " + Text(national.substr(0, 5)) + L" " + Text(national.substr(5));
    results.push_back(std::move(row));
}

PhoneNumberLookup AnswerLandline(std::wstring_view national, const LandlineCode& code,
                                 std::vector<PhoneNumberInfo>& results) {
    if (code.pPlace == nullptr) {
        const wchar_t first = national.front();
        // Numbers that begin with 6 to 8 get here only when their series is listed as landline, so
        // the first message names the series.
        return Answer(PhoneNumberKind::Unknown,
                      first >= L'6' && first <= L'8'
                          ? L"Not an Indian number: its series is one of landlines, and no STD "
                            L"code begins it."
                          : L"Not an Indian number: no STD code begins it, and a mobile number "
                            L"begins with 6 to 9.");
    }
    // A code matched, but the digit after it (0, 1, 8 or 9) cannot begin a landline's subscriber
    // number.
    if (!code.subscriber) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(L"Not an Indian number: after the STD code 0%s a landline number "
                                L"goes on with 2 to 7.",
                                code.pPlace->Code.GetString()));
    }
    AppendLandline(national, *code.pPlace, results);
    return Answer(
        PhoneNumberKind::IndianLandline,
        Formatted(L"Indian landline number, STD code 0%s.", code.pPlace->Code.GetString()), 1);
}

PhoneNumberLookup AnswerMobile(std::wstring_view national, std::vector<PhoneNumberInfo>& results) {
    AppendMobile(national, results);
    return Answer(PhoneNumberKind::IndianMobile, L"Indian mobile number.", 1);
}

PhoneNumberLookup LookUpIndian(std::wstring_view national, const PhoneNumberIndex& index,
                               std::vector<PhoneNumberInfo>& results) {
    const NumberStores& stores = index.Stores();
    // Series come before the length check, because toll-free and shared-cost numbers may have
    // eleven digits.
    if (const IndianSpecialNumberInfo* pSeries = FindSeries(national, stores.specials)) {
        return AnswerSpecial(*pSeries, national, results);
    }
    if (national.size() != kIndianDigits) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(national.size() < kIndianDigits
                                    ? L"Too short for an Indian number: it has 10 digits after "
                                      L"+91 or 0, not %d."
                                    : L"Too long for an Indian number: it has 10 digits after "
                                      L"+91 or 0, not %d.",
                                int(national.size())));
    }
    const wchar_t first = national.front();
    // A first digit of 9 is always mobile and 0 to 5 always landline; only 6, 7 and 8 need the
    // series table.
    if (first == L'9') {
        return AnswerMobile(national, results);
    }
    if (first < L'6' || first > L'8') {
        return AnswerLandline(national, FindLandlineCode(national, index), results);
    }
    // Without the series table every number of these series may be either.
    const IndianSeriesInfo* pSeries = LongestPrefix(national, stores.series, 5);
    // LongestPrefix tries series prefixes of up to five digits. A number that matches no line
    // counts as Either.
    const IndianSeriesKind kind = pSeries != nullptr ? pSeries->Kind : IndianSeriesKind::Either;
    if (kind == IndianSeriesKind::Mobile) {
        return AnswerMobile(national, results);
    }
    const LandlineCode code = FindLandlineCode(national, index);
    // A landline series takes the landline path, which can still refuse the number. An Either
    // series with no STD code, or with a bad next digit, is taken as mobile.
    if (kind == IndianSeriesKind::Landline || !code.subscriber) {
        return kind == IndianSeriesKind::Landline ? AnswerLandline(national, code, results)
                                                  : AnswerMobile(national, results);
    }
    // Both are numbers in use: show both, never pick one.
    AppendLandline(national, *code.pPlace, results);
    AppendMobile(national, results);
    const CString& city = code.pPlace->City;
    // The article follows the city's upper-cased initial: "An Agra landline", but "A Pune
    // landline".
    const bool vowel = CString(L"AEIOU").Find(ToUpperAZ(city.GetAt(0))) >= 0;
    return Answer(
        PhoneNumberKind::IndianLandline,
        Formatted(L"%s %s landline, or a mobile number.", vowel ? L"An" : L"A", city.GetString()),
        2);
}

// ---- Abroad

using Candidate = const PhoneNumberIndex::Dialled*;

// "the United Kingdom", "the USA", "Jamaica": a name as a sentence names the country.
CString CountryInSentence(const CString& country) {
    const std::wstring_view name = country.view();
    static constexpr std::wstring_view kPlural[] = {L"Bahamas",     L"Maldives",   L"Netherlands",
                                                    L"Philippines", L"Seychelles", L"Gambia"};
    const bool article =
        name.starts_with(L"United ") || name.starts_with(L"US") || name.starts_with(L"British ") ||
        name.starts_with(L"Netherlands") || name.ends_with(L"Islands") ||
        name.find(L"Republic") != std::wstring_view::npos ||
        std::find(std::begin(kPlural), std::end(kPlural), name) != std::end(kPlural);
    return article ? L"the " + country : country;
}

// "10", "9 or 10", "7, 9 or 10", "4 to 15", "5 to 10 or 12".
CString LengthsText(std::vector<std::uint8_t> lengths) {
    // Candidates' lengths are pooled, so they are sorted and deduplicated first. A run of three or
    // more consecutive lengths becomes "a to b"; shorter runs are listed one by one. So
    // {5,6,7,8,9,10,12} gives "5 to 10" and "12", and {9,10} gives "9" and "10".
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    std::vector<CString> parts;
    for (size_t i = 0; i < lengths.size();) {
        size_t j = i;
        while (j + 1 < lengths.size() && lengths[j + 1] == lengths[j] + 1) {
            ++j;
        }
        if (j - i >= 2) {
            parts.push_back(Formatted(L"%d to %d", int(lengths[i]), int(lengths[j])));
        } else {
            for (size_t k = i; k <= j; ++k) {
                parts.push_back(Formatted(L"%d", int(lengths[k])));
            }
        }
        i = j + 1;
    }
    CString text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last part is joined with " or ", the earlier ones with ", ".
        text += (i == 0 ? L"" : (i + 1 == parts.size() ? L" or " : L", ")) + parts[i];
    }
    return text;
}

// Why the national number cannot be one of the countries' numbers; empty when its length is
// one of theirs, or when the lengths table knows none of them.
CString LengthReason(const std::vector<Candidate>& found, std::wstring_view countryCode,
                     size_t national, const std::vector<NumberLengthInfo>& lengths) {
    std::vector<std::uint8_t> possible;
    std::vector<CString> names;
    for (const Candidate candidate : found) {
        const CString* pIso = candidate->row.zone != nullptr ? &candidate->row.zone->Iso : nullptr;
        const auto it = std::find_if(lengths.begin(), lengths.end(), [&](const auto& line) {
            return pIso != nullptr && line.Iso == *pIso;
        });
        // If any candidate has no line in the lengths table, there is no reason, so a number is
        // refused only when every candidate's lengths are known.
        if (it == lengths.end()) {
            return CString();
        }
        possible.insert(possible.end(), it->Lengths.begin(), it->Lengths.end());
        names.push_back(CountryInSentence(candidate->row.record->Country));
    }
    // One fitting length among all the candidates' is enough to accept the number.
    if (possible.empty() ||
        std::find(possible.begin(), possible.end(), national) != possible.end()) {
        return CString();
    }
    CString countries;
    for (size_t i = 0; i < names.size(); ++i) {
        countries += (i == 0 ? L"" : (i + 1 == names.size() ? L" or " : L", ")) + names[i];
    }
    const CString count = LengthsText(possible);
    // "digit" stays singular only when the whole lengths text reads "1".
    return Formatted(L"A number in %s has %s digit%s after +%s; this one has %d.",
                     countries.GetString(), count.GetString(), count == L"1" ? L"" : L"s",
                     Text(countryCode).GetString(), int(national));
}

// An area's name says nothing more than the row's country: the area covers all the code that
// found the country, or bears one of the country's names.
bool AreaNamesTheCountry(const NumberAreaInfo& area, size_t dialledLength, const CountryRow& row,
                         const CountryStores& stores) {
    // Example: for a country found by "1876" (four digits), an area line with prefix "1876" or
    // shorter covers the whole code and adds nothing.
    if (area.Prefix.view().size() <= dialledLength ||
        area.Area.CompareNoCase(row.record->Country) == 0) {
        return true;
    }
    const std::vector<CString>* pNames =
        row.zone != nullptr ? CountryNamesOf(row.zone->Iso.view(), stores.names) : nullptr;
    return pNames != nullptr &&
           std::any_of(pNames->begin(), pNames->end(),
                       [&](const CString& name) { return area.Area.CompareNoCase(name) == 0; });
}

// The countries the area belongs to: those of its ISO code, else (a territory the tables list
// under its country, as Mayotte under Reunion) those the code's own line names, else all.
void KeepCountriesOfArea(const NumberAreaInfo& area, std::wstring_view countryCode,
                         const std::vector<NumberAreaInfo>& areas, std::vector<Candidate>& found) {
    // keepIso narrows found to the candidates with that ISO code, and does so only when at least
    // one has it. Otherwise it leaves found whole and returns false.
    const auto keepIso = [&](const CString& iso) {
        const auto isOther = [&](Candidate c) {
            return c->row.zone == nullptr || c->row.zone->Iso != iso;
        };
        if (std::any_of(found.begin(), found.end(), [&](Candidate c) { return !isOther(c); })) {
            std::erase_if(found, isOther);
            return true;
        }
        return false;
    };
    if (keepIso(area.Iso)) {
        return;
    }
    // The area line whose prefix is exactly the country code names the country that owns the code.
    const NumberAreaInfo* pWhole = LongestPrefix(countryCode, areas, countryCode.size());
    if (pWhole != nullptr && pWhole->Prefix.view() == countryCode) {
        keepIso(pWhole->Iso);
    }
}

PhoneNumberLookup LookUpAbroad(std::wstring_view number, const PhoneNumberIndex& index,
                               std::vector<PhoneNumberInfo>& results) {
    const NumberStores& stores = index.Stores();
    const CountryStores& countries = stores.countries;
    bool beginsACode = false;
    // The candidates share one dialled code, the longest that begins the number, and come in the
    // countries' table order.
    std::vector<Candidate> found = index.LongestDialledCode(number, beginsACode);
    if (found.empty()) {
        return Answer(PhoneNumberKind::Unknown,
                      Formatted(beginsACode ? L"Too short: +%s is only the start of a country code."
                                            : L"No country's dialling code begins +%s.",
                                Text(number).GetString()));
    }
    // Every candidate has the same code, so the front one gives the length and area code for all.
    // Example: "18765551234" gives longest 4, areaCode "876", dialledText "1 876" and rest
    // "5551234".
    const size_t longest = found.front()->code.size();
    const std::wstring_view areaCode = found.front()->areaCode.view();
    const CString dialledText =
        areaCode.empty() ? Text(number.substr(0, longest)) : L"1 " + Text(areaCode);
    const CString rest = Text(number.substr(longest));
    if (rest.IsEmpty()) {
        return Answer(PhoneNumberKind::Unknown, Formatted(L"Too short: +%s is only a country code.",
                                                          dialledText.GetString()));
    }
    // Fewer than four digits after the code cannot be a number, whatever the country.
    if (size_t(rest.GetLength()) < kFewestDigitsAfterCountryCode) {
        return Answer(
            PhoneNumberKind::Unknown,
            Formatted(L"Too short: +%s %s has fewer than 4 digits after its country code.",
                      dialledText.GetString(), rest.GetString()));
    }
    // The country code proper: a North American member's is the "1" before its area code.
    const std::wstring_view countryCode = number.substr(0, areaCode.empty() ? longest : 1);
    // The area search runs over the whole number, so the most specific area line wins.
    const NumberAreaInfo* pArea = LongestPrefix(number, stores.areas, number.size());
    if (pArea != nullptr) {
        KeepCountriesOfArea(*pArea, countryCode, stores.areas, found);
    }
    for (const Candidate candidate : found) {
        PhoneNumberInfo row;
        row.Kind = PhoneNumberKind::Abroad;
        // The code column shows "00" and the country code, or "001 " and the area code for a North
        // American member.
        row.Code = areaCode.empty() ? L"00" + Text(countryCode) : L"001 " + Text(areaCode);
        row.Number = L"+" + dialledText + L" " + rest;
        row.Country = *candidate->row.record;
        if (candidate->row.zone != nullptr) {
            row.Zone = *candidate->row.zone;
        }
        if (pArea != nullptr) {
            row.AreaZone = pArea->IanaZone;
            // The area's name is shown only when it says more than the country.
            if (!AreaNamesTheCountry(*pArea, longest, candidate->row, countries)) {
                row.Area = pArea->Area;
            }
        }
        results.push_back(std::move(row));
    }
    const int count = int(found.size());
    // For a North American member, the national length includes the area code: "18765551234" gives
    // 10.
    const CString reason =
        LengthReason(found, countryCode, number.size() - countryCode.size(), stores.lengths);
    if (!reason.IsEmpty()) {
        PhoneNumberLookup lookup = Answer(PhoneNumberKind::Abroad, reason, count);
        // The rows are still kept, and the reason also goes in the note so that it shows beside
        // them.
        lookup.note = reason;
        return lookup;
    }
    return Answer(PhoneNumberKind::Abroad,
                  count == 1
                      ? Formatted(L"Number abroad, country code +%s.", dialledText.GetString())
                      : Formatted(L"Number abroad, country code +%s, shared by %d countries.",
                                  dialledText.GetString(), count),
                  count);
}

PhoneNumberLookup LookUpDigits(const PhoneNumberText& read, const PhoneNumberIndex& index,
                               std::vector<PhoneNumberInfo>& results) {
    const std::wstring_view all = read.digits;
    // Only a "00" at the start of the digits counts as the international prefix.
    if (read.plus || all.starts_with(L"00")) {
        const std::wstring_view international = read.plus ? all : all.substr(2);
        // The fifteen-digit limit is checked before the country code is read.
        if (international.size() > kMostInternationalDigits) {
            return Answer(PhoneNumberKind::Unknown,
                          Formatted(L"Too long: a number has at most 15 digits after + or 00, not "
                                    L"%d.",
                                    int(international.size())));
        }
        if (international.starts_with(L"91")) {
            // No Indian number begins with 0: one written after +91 is a trunk 0.
            std::wstring_view national = international.substr(2);
            if (national.starts_with(L'0')) {
                national.remove_prefix(1);
            }
            return LookUpIndian(national, index, results);
        }
        // An international prefix with no digit after it has no country code to look up.
        if (international.empty()) {
            return Answer(PhoneNumberKind::Unknown, L"Too short: a country code follows 00.");
        }
        return LookUpAbroad(international, index, results);
    }
    // Without a prefix, a whole short number is tried before any length rule.
    if (const IndianSpecialNumberInfo* pShort = FindShortNumber(all, index.Stores().specials)) {
        return AnswerSpecial(*pShort, all, results);
    }
    // Twelve digits beginning "91" are read as India's country code written without + or 00.
    if (all.size() == kIndianDigits + 2 && all.starts_with(L"91")) {
        return LookUpIndian(all.substr(2), index, results);
    }
    // Otherwise a leading 0 is taken as the trunk prefix and dropped.
    return LookUpIndian(all.starts_with(L'0') ? all.substr(1) : all, index, results);
}

} // namespace

NumberStores ProgramNumberStores() {
    // The country stores wait for the numbering plans' task, so the stores below are full.
    return {g_CodeTables.STDCodes, ProgramCountryStores(), g_NumberAreas,
            g_NumberLengths,       g_IndianNumberSeries,   g_IndianSpecialNumbers};
}

PhoneNumberIndex::PhoneNumberIndex(const NumberStores& stores) : m_stores(stores) {
    // Places without a code are left out of the prefix search.
    for (const CodeInfoSTD& place : stores.places) {
        if (!place.Code.IsEmpty()) {
            m_stdCodes.emplace_back(place.Code.view(), &place);
        }
    }
    // Equal codes keep the first place, as a walk of the store would.
    std::stable_sort(m_stdCodes.begin(), m_stdCodes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t order = 0;
    // order counts the countries in ForEachCountry's order, the table's and then the added ones,
    // so sorting candidates by it restores that order.
    ForEachCountry(stores.countries, [&](const CountryRow& row) {
        const std::vector<CString> areaCodes = NorthAmericanAreaCodes(row, stores.countries);
        // A North American member gets one entry for each area code, "1" plus the area, carrying
        // the area. Every other row gets one entry with its own code.
        if (areaCodes.empty()) {
            m_dialled.push_back({row.record->Code.str(), CString(), row, order});
        }
        for (const CString& area : areaCodes) {
            m_dialled.push_back({L"1" + area.str(), area, row, order});
        }
        ++order;
    });
    // The sort is stable, so entries with the same code keep the countries' order.
    std::stable_sort(m_dialled.begin(), m_dialled.end(),
                     [](const Dialled& a, const Dialled& b) { return a.code < b.code; });
}

const CodeInfoSTD* PhoneNumberIndex::LongestSTDCode(std::wstring_view national) const {
    // Codes are shorter than the number; the longest that begins it wins.
    for (size_t length = national.size() - (national.empty() ? 0 : 1); length > 0; --length) {
        const std::wstring_view prefix = national.substr(0, length);
        const auto it = std::lower_bound(
            m_stdCodes.begin(), m_stdCodes.end(), prefix,
            [](const auto& entry, std::wstring_view p) { return entry.first < p; });
        if (it != m_stdCodes.end() && it->first == prefix) {
            return it->second;
        }
    }
    return nullptr;
}

std::vector<const PhoneNumberIndex::Dialled*>
PhoneNumberIndex::LongestDialledCode(std::wstring_view number, bool& beginsACode) const {
    const auto before = [](const Dialled& entry, std::wstring_view code) {
        return std::wstring_view(entry.code) < code;
    };
    const auto next = std::lower_bound(m_dialled.begin(), m_dialled.end(), number, before);
    // True when the number is the start of a longer code, as "18" is of "1876"; LookUpAbroad uses
    // it only when nothing is found.
    beginsACode = next != m_dialled.end() && next->code.starts_with(number) &&
                  next->code.size() > number.size();
    std::vector<const Dialled*> found;
    // Stops at the first length that has any entry, collecting every entry of that code, so found
    // holds one code, shared by one or more countries.
    for (size_t length = number.size(); length > 0 && found.empty(); --length) {
        const std::wstring_view prefix = number.substr(0, length);
        for (auto it = std::lower_bound(m_dialled.begin(), m_dialled.end(), prefix, before);
             it != m_dialled.end() && it->code == prefix; ++it) {
            found.push_back(&*it);
        }
    }
    // Entries are sorted by code, so sorting by order puts the candidates back in the countries'
    // order.
    std::sort(found.begin(), found.end(),
              [](const Dialled* a, const Dialled* b) { return a->order < b->order; });
    return found;
}

PhoneNumberLookup LookUpPhoneNumber(const CString& text, const NumberStores& stores,
                                    std::vector<PhoneNumberInfo>& results) {
    // Builds a fresh index on each call; a caller doing many lookups can keep one PhoneNumberIndex
    // and use the other overload.
    return LookUpPhoneNumber(text, PhoneNumberIndex(stores), results);
}

PhoneNumberLookup LookUpPhoneNumber(const CString& text, const PhoneNumberIndex& index,
                                    std::vector<PhoneNumberInfo>& results) {
    const PhoneNumberText read = ReadPhoneNumberText(text);
    switch (read.reading) {
    case PhoneNumberText::Reading::Empty:
        return Answer(PhoneNumberKind::Empty, CString());
    case PhoneNumberText::Reading::NotANumber:
        return Answer(PhoneNumberKind::NotANumber,
                      L"Not a phone number: type digits, with blanks, hyphens, dots, slashes or "
                      L"brackets between them and + or 00 in front of a country code.");
    case PhoneNumberText::Reading::NoDigits:
        return Answer(PhoneNumberKind::NotANumber, L"Not a phone number: it has no digits.");
    case PhoneNumberText::Reading::Digits:
        break;
    }
    PhoneNumberLookup lookup = LookUpDigits(read, index, results);
    // An extension is reported only when the lookup found rows, and it is appended to both the
    // status and the note.
    if (!read.extension.empty() && lookup.count > 0) {
        const CString extension = Formatted(L"Extension %s.", read.extension.c_str());
        lookup.status += L" " + extension;
        lookup.note = lookup.note.IsEmpty() ? extension : lookup.note + L" " + extension;
    }
    return lookup;
}

CountryClock PhoneNumberClock(const PhoneNumberInfo& row, ZoneClocksAt& clocks) {
    // An area's own zone takes precedence over the country's; the flag tells Clock which of the
    // two it was given.
    const bool area = !row.AreaZone.IsEmpty();
    return clocks.Clock(row.Country.Bias, area ? row.AreaZone.view() : row.Zone.IanaZone.view(),
                        area);
}

CountryClock PhoneNumberClockNow(const PhoneNumberInfo& row) {
    // The clocks are taken at the current time.
    ZoneClocksAt clocks(afx_time::Now());
    return PhoneNumberClock(row, clocks);
}

CString PhoneNumberZoneId(const PhoneNumberInfo& row) {
    return row.AreaZone.IsEmpty() ? row.Zone.IanaZone : row.AreaZone;
}

CString PhoneNumberPlaceName(const PhoneNumberInfo& row) {
    // Shows "Country, Area" only when the row kept an area name.
    return row.Area.IsEmpty() ? row.Country.Country : row.Country.Country + L", " + row.Area;
}
