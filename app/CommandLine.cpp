#include "CommandLine.h"

#include "ProgramVersion.h"

#include "data/CodeTables.h"
#include "data/CountryNamesToday.h"
#include "data/CountryZones.h"
#include "data/NumberTables.h"
#include "data/PlacesToday.h"
#include "data/TableCheck.h"
#include "data/VehicleAdded.h"
#include "lookup/BrowseRules.h"
#include "lookup/ISDRules.h"
#include "lookup/NumberRules.h"
#include "lookup/STDRules.h"
#include "lookup/TimeTexts.h"
#include "lookup/VehicleRules.h"
#include "pages/CalendarNames.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

constexpr int kMatched = 0;
constexpr int kNoMatch = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: telvoria [LOOKUP [--format text|tsv|json]]\n"
    "Looks up Indian STD codes, ISD codes with the standard and the clock time now,\n"
    "Indian vehicle registration codes, and where a phone number belongs. Without a\n"
    "lookup it opens its window.\n"
    "\n"
    "Lookups:\n"
    "  --std TEXT        places whose name (as in the table or as today) or STD\n"
    "                    code starts with TEXT\n"
    "  --isd TEXT        countries whose name or ISD code starts with TEXT, with\n"
    "                    their time\n"
    "  --vehicle TEXT    registration codes, places and districts matching TEXT, or\n"
    "                    the office of a registration number (MH 12 AB 1234)\n"
    "  --number TEXT     where a phone number belongs: an Indian place, an Indian\n"
    "                    mobile, a special number, or the country and area of its\n"
    "                    code with their time; json adds area, zone (the time-zone\n"
    "                    database's id) and a special number's meaning\n"
    "  --browse          every STD code, narrowed with:\n"
    "      --state NAME      one state or union territory, named as today or as\n"
    "                        in the table (any case)\n"
    "      --letters A-B     places beginning with a pair of letters (A-B ... Y-Z)\n"
    "      --digits 2,3,4    codes of these lengths\n"
    "  --format FORMAT   text (aligned columns, the default), tsv or json\n"
    "  --help            this text\n"
    "  --version         the program's name and version\n"
    "\n"
    "Many lookups at once: with - as TEXT (--std -, --isd -, --vehicle -, --number -)\n"
    "each line of standard input is looked up in turn, blank lines skipped. In tsv\n"
    "and json each row starts with the text it answers (field \"text\"); a text that\n"
    "finds nothing, or a line of more than 1,000 characters, gets its reason on\n"
    "standard error and the run goes on. Exit status 0 when any text matched.\n"
    "\n"
    "The time of a country in json:\n"
    "  standard_time     the standard time there now, in ISO 8601\n"
    "  standard_offset   the standard time's offset from UTC (+05:30)\n"
    "  clock_time        what the clocks there show now, daylight saving included\n"
    "  utc_offset        the clock time's offset from UTC\n"
    "  daylight_saving   true while the clocks there are on daylight saving time\n"
    "  zone_known        false when the time-zone database lacks the country's zone:\n"
    "                    clock_time, utc_offset and daylight_saving are then null\n"
    "  time              old: the standard time in words, as the text shows it; it\n"
    "                    goes in the next release\n"
    "\n"
    "Exit status: 0 when something matched, 1 when nothing did, 2 for a usage error\n"
    "or when the answer could not be written.\n";

struct UsageError {
    std::string reason;
};

std::string Utf8(const CString& text) {
    return ToUtf8(text.view());
}

CString Wide(const std::string& text) {
    return CString(FromUtf8(text));
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        switch (ch) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
                quoted += escaped;
            } else {
                quoted += ch;
            }
        }
    }
    return quoted + "\"";
}

enum class Format { Text, Tsv, Json };

// Where an answer goes, and in what form.
struct Output {
    Format format = Format::Text;
    int terminalColumns = 0; // 0 when standard output is no terminal
    std::ostream& out;
    std::ostream& err;
    // Many lookups in one run: the text being answered, which begins every row, and whether a
    // JSON row has been written yet. Null for one lookup.
    const CString* pBatchText = nullptr;
    bool* pJsonRowWritten = nullptr;
    // The clocks of the countries at the instant of the run: every row shows the same one.
    ZoneClocksAt* pClocks = nullptr;
    // The numbering plans' codes in order, made once for the run's numbers.
    const PhoneNumberIndex* pNumberIndex = nullptr;
};

// Where a field shows. A field that only programs read (a time in ISO 8601, a year as a
// number) stays out of the text and tsv columns; a text-only field is what a person reads in
// place of JSON fields (the clock time there as words).
enum class Shown {
    Everywhere,
    JsonOnly,
    JsonLiteral, // JSON only, unquoted (a number, true, false); left out of a row where empty
    JsonOrNull,  // JSON only, quoted; null where empty (a value that is not known)
    TextOnly,
};

// One field of a lookup's rows: its JSON name and how a row gives it.
template <class Row> struct Column {
    const char* name = nullptr;
    CString (*value)(const Row&) = nullptr;
    Shown shown = Shown::Everywhere;
};

// One answer: named fields, and rows of values in their order.
struct Table {
    std::vector<const char*> fields;
    std::vector<Shown> shown;
    std::vector<std::vector<CString>> rows;
};

template <class Row, size_t N>
Table MakeTable(const std::array<Column<Row>, N>& columns, const std::vector<Row>& rows) {
    Table table;
    for (const Column<Row>& column : columns) {
        table.fields.push_back(column.name);
        table.shown.push_back(column.shown);
    }
    for (const Row& row : rows) {
        std::vector<CString>& values = table.rows.emplace_back();
        for (const Column<Row>& column : columns) {
            values.push_back(column.value(row));
        }
    }
    return table;
}

// The columns a text takes in a terminal: marks and isolates of direction and combining marks
// take none.
size_t DisplayWidth(std::wstring_view text) {
    return size_t(std::count_if(text.begin(), text.end(), [](wchar_t ch) {
        const auto code = static_cast<unsigned long>(ch);
        const bool format = (code >= 0x200B && code <= 0x200F) ||
                            (code >= 0x202A && code <= 0x202E) ||
                            (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
        const bool combining = (code >= 0x0300 && code <= 0x036F) ||
                               (code >= 0x0591 && code <= 0x05C7) ||
                               (code >= 0x064B && code <= 0x065F) || code == 0x0670;
        return !format && !combining;
    }));
}

// The words of a text: what lies between its blanks.
std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    for (size_t start = 0; start < text.size();) {
        const size_t blank = std::min(text.find(L' ', start), text.size());
        if (blank > start) {
            words.push_back(text.substr(start, blank - start));
        }
        start = blank + 1;
    }
    return words;
}

// The text cut into lines of at most width columns, at blanks only: a word longer than a line
// has a line of its own.
std::vector<std::wstring> WrapText(std::wstring_view text, size_t width) {
    std::vector<std::wstring> lines;
    for (const std::wstring_view word : Words(text)) {
        if (!lines.empty() && DisplayWidth(lines.back()) + 1 + DisplayWidth(word) <= width) {
            lines.back() += L' ';
            lines.back() += word;
        } else {
            lines.emplace_back(word);
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// Values that are one thing, blanks and all ("001 876", "+1 876 5550100"): a line never ends
// inside them.
bool KeptWhole(std::string_view field) {
    return field == "code" || field == "number";
}

// One row of text output on lines of at most width columns (0: one line, however long). Its
// values stand at their columns' places, widths[c] apart by gap, as far as they fit; the rest
// go on further lines indented by kIndent, cut only at blanks, a value kept whole never cut.
std::vector<std::wstring> LayOutRow(const std::vector<std::wstring>& values,
                                    const std::vector<bool>& whole,
                                    const std::vector<size_t>& widths, size_t gap, size_t width) {
    constexpr size_t kIndent = 4;
    std::vector<std::wstring> lines(1);
    size_t used = 0;      // the columns lines.back() takes
    size_t lineStart = 0; // where its first value starts: 0 on the first line, then kIndent
    bool aligned = true;  // still on the first line, the values at their columns' places
    const auto fits = [&](size_t more) { return width == 0 || used + more <= width; };
    const auto append = [&](std::wstring_view text) {
        lines.back() += text;
        used += DisplayWidth(text);
    };
    const auto newLine = [&] {
        while (!lines.back().empty() && lines.back().back() == L' ') {
            lines.back().pop_back();
        }
        lines.emplace_back(kIndent, L' ');
        used = lineStart = kIndent;
        aligned = false;
    };
    for (size_t c = 0; c < values.size(); ++c) {
        const std::wstring& value = values[c];
        const size_t valueWidth = DisplayWidth(value);
        if (aligned && (fits(valueWidth) || value.empty())) {
            append(value);
            if (c + 1 < values.size()) {
                append(std::wstring(widths[c] - std::min(widths[c], valueWidth) + gap, L' '));
            }
            continue;
        }
        if (value.empty()) {
            continue;
        }
        // A value that cannot stand at its column's place starts the further lines.
        if (aligned && used > lineStart) {
            newLine();
        }
        aligned = false;
        // The value on the line it is on, or on a line of its own, or cut at its blanks.
        const size_t separator = used > lineStart ? gap : 0;
        if (fits(separator + valueWidth)) {
            append(std::wstring(separator, L' ') + value);
            continue;
        }
        if (used > lineStart) {
            newLine();
        }
        if (whole[c] || fits(valueWidth)) {
            append(value);
            continue;
        }
        for (const std::wstring_view word : Words(value)) {
            if (used > lineStart && !fits(1 + DisplayWidth(word))) {
                newLine();
            }
            append(used > lineStart ? L" " + std::wstring(word) : std::wstring(word));
        }
    }
    while (!lines.back().empty() && lines.back().back() == L' ') {
        lines.back().pop_back();
    }
    return lines;
}

// The rows as JSON objects, each after a comma but the first of the array.
void PrintJsonRows(const Table& table, std::ostream& out, bool& rowWritten) {
    for (const auto& row : table.rows) {
        out << (std::exchange(rowWritten, true) ? ",\n  {" : "\n  {");
        const char* separator = "";
        for (size_t f = 0; f < table.fields.size(); ++f) {
            const CString& value = row[f];
            const Shown shown = table.shown[f];
            if (shown == Shown::TextOnly || (shown == Shown::JsonLiteral && value.IsEmpty())) {
                continue;
            }
            out << std::exchange(separator, ", ") << JsonString(table.fields[f]) << ": ";
            if (shown == Shown::JsonLiteral) {
                out << Utf8(value);
            } else if (shown == Shown::JsonOrNull && value.IsEmpty()) {
                out << "null";
            } else {
                out << JsonString(Utf8(value));
            }
        }
        out << "}";
    }
}

void Print(const Table& table, const Output& output) {
    std::ostream& out = output.out;
    if (output.format == Format::Json) {
        if (output.pJsonRowWritten != nullptr) {
            PrintJsonRows(table, out, *output.pJsonRowWritten);
            return;
        }
        bool rowWritten = false;
        out << "[";
        PrintJsonRows(table, out, rowWritten);
        out << (rowWritten ? "\n]\n" : "]\n");
        return;
    }
    std::vector<size_t> shown;
    for (size_t f = 0; f < table.fields.size(); ++f) {
        if (table.shown[f] == Shown::Everywhere || table.shown[f] == Shown::TextOnly) {
            shown.push_back(f);
        }
    }
    if (output.format == Format::Tsv) {
        for (const auto& row : table.rows) {
            std::string line;
            for (const size_t f : shown) {
                if (f != shown.front()) {
                    line += '\t';
                }
                line += Utf8(row[f]);
            }
            out << line << '\n';
        }
        return;
    }
    // Columns as wide as their widest value; on a terminal narrower than a row, the row goes
    // on over further lines. A value in a right-to-left script stays one piece in its row.
    constexpr size_t kGap = 2;
    std::vector<std::vector<std::wstring>> cells;
    std::vector<size_t> widths(shown.size(), 0);
    std::vector<bool> whole;
    for (const size_t f : shown) {
        whole.push_back(KeptWhole(table.fields[f]));
    }
    for (const auto& row : table.rows) {
        std::vector<std::wstring>& values = cells.emplace_back();
        for (size_t c = 0; c < shown.size(); ++c) {
            values.push_back(IsolatedIfRightToLeft(row[shown[c]]).str());
            widths[c] = std::max(widths[c], DisplayWidth(values.back()));
        }
    }
    for (const auto& values : cells) {
        for (const std::wstring& line :
             LayOutRow(values, whole, widths, kGap, size_t(std::max(0, output.terminalColumns)))) {
            out << Utf8(CString(line.c_str())) << '\n';
        }
    }
}

// The table with the text it answers before every row.
Table WithText(const Table& table, const CString& text) {
    Table answered;
    answered.fields.push_back("text");
    answered.shown.push_back(Shown::Everywhere);
    answered.fields.insert(answered.fields.end(), table.fields.begin(), table.fields.end());
    answered.shown.insert(answered.shown.end(), table.shown.begin(), table.shown.end());
    for (const auto& row : table.rows) {
        auto& values = answered.rows.emplace_back();
        values.reserve(row.size() + 1);
        values.push_back(text);
        values.insert(values.end(), row.begin(), row.end());
    }
    return answered;
}

// The exit code of a lookup that may have matched, with the pages' message when it did not.
int Finish(const Table& table, const Output& output, const CString& message) {
    if (output.pBatchText != nullptr) {
        if (!table.rows.empty()) {
            Print(WithText(table, *output.pBatchText), output);
            return kMatched;
        }
        output.err << "telvoria: " << Utf8(*output.pBatchText) << ": " << Utf8(message) << '\n';
        return kNoMatch;
    }
    if (!table.rows.empty() || output.format == Format::Json) {
        Print(table, output);
    }
    if (table.rows.empty()) {
        output.err << "telvoria: " << Utf8(message) << '\n';
        return kNoMatch;
    }
    return kMatched;
}

// What a search that walked no store says: the mixed-text rule, or a count of nothing.
CString NoSearchMessage(SearchTextKind kind) {
    return kind == SearchTextKind::Mixed ? CString(MIXED_TEXT_MESSAGE) : MatchCountText(0);
}

// "2026-12-17T21:42:00+13:00": a calendar time with its offset from UTC in minutes. Empty
// for a time the clock could not give.
CString IsoTimeText(const SYSTEMTIME& time, int offsetMinutes) {
    if (time.wYear == 0) {
        return CString();
    }
    const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    CString text;
    text.Format(L"%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", int(time.wYear), int(time.wMonth),
                int(time.wDay), int(time.wHour), int(time.wMinute), int(time.wSecond),
                offsetMinutes < 0 ? L'-' : L'+', offset / 60, offset % 60);
    return text;
}

// ---- Each lookup's fields, in their order: the same name wherever the same thing appears.

template <class Row, size_t N, size_t M>
constexpr std::array<Column<Row>, N + M> Joined(const std::array<Column<Row>, N>& first,
                                                const std::array<Column<Row>, M>& second) {
    std::array<Column<Row>, N + M> columns{};
    std::copy(first.begin(), first.end(), columns.begin());
    std::copy(second.begin(), second.end(), columns.begin() + N);
    return columns;
}

// A JSON array of texts.
CString JsonTexts(const std::vector<CString>& texts) {
    std::string array = "[";
    for (const CString& text : texts) {
        array += (array.size() > 1 ? ", " : "") + JsonString(Utf8(text));
    }
    return Wide(array + "]");
}

// A place as the table names it, its state today, and in JSON what it is called today.
template <class Row, const CodeInfoSTD& (*Place)(const Row&)>
constexpr std::array<Column<Row>, 3> PlaceTodayColumns() {
    return {{
        {"state", [](const Row& r) { return NamePlaceToday(Place(r), g_PlacesToday).state; }},
        {"official_name",
         [](const Row& r) { return NamePlaceToday(Place(r), g_PlacesToday).official; },
         Shown::JsonOnly},
        {"names",
         [](const Row& r) { return JsonTexts(NamePlaceToday(Place(r), g_PlacesToday).names); },
         Shown::JsonLiteral},
    }};
}

const CodeInfoSTD& ThePlace(const CodeInfoSTD& r) {
    return r;
}

// A place's STD code as it is dialled, with the trunk 0. The code browser's rows too.
const std::array<Column<CodeInfoSTD>, 5> kSTDColumns =
    Joined(std::array<Column<CodeInfoSTD>, 2>{{
               {"place", [](const CodeInfoSTD& r) { return r.City; }},
               {"code", [](const CodeInfoSTD& r) { return L"0" + r.Code; }},
           }},
           PlaceTodayColumns<CodeInfoSTD, ThePlace>());

// "+05:30": an offset from UTC in minutes, as ISO 8601 writes it.
CString OffsetText(int offsetMinutes) {
    const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    CString text;
    text.Format(L"%c%02d:%02d", offsetMinutes < 0 ? L'-' : L'+', offset / 60, offset % 60);
    return text;
}

// A country's row with its standard time and the clock time there, read once for every form
// of the times.
struct ISDRow {
    const CodeInfoISD* record;
    const CountryZoneInfo* zone;
    CountryClock clock;
};

// The times of a country, the same fields wherever a country is answered: the standard time of
// the table, and the clocks there (the text only where they differ from it). In JSON each time
// has its own offset beside it; "time", the standard time in words, is the old name that
// scripts read before and goes in the next release.
template <class Row> constexpr std::array<Column<Row>, 8> CountryTimeColumns() {
    return {{
        {"time",
         [](const Row& r) {
             return FormatTimeText(r.clock.standardTime, g_DayNames, g_MonthNames);
         }},
        {"clock", [](const Row& r) { return ClockTimeText(r.clock, g_DayNames); }, Shown::TextOnly},
        {"standard_time",
         [](const Row& r) { return IsoTimeText(r.clock.standardTime, r.clock.standardOffset); },
         Shown::JsonOnly},
        // Paired with standard_time as utc_offset is with clock_time.
        {"standard_offset", [](const Row& r) { return OffsetText(r.clock.standardOffset); },
         Shown::JsonOnly},
        // Not known without the zone in the time-zone database.
        {"clock_time",
         [](const Row& r) {
             return r.clock.zoneKnown ? IsoTimeText(r.clock.clockTime, r.clock.utcOffset)
                                      : CString();
         },
         Shown::JsonOrNull},
        {"utc_offset",
         [](const Row& r) { return r.clock.zoneKnown ? OffsetText(r.clock.utcOffset) : CString(); },
         Shown::JsonOrNull},
        {"daylight_saving",
         [](const Row& r) {
             return CString(!r.clock.zoneKnown ? L"null"
                                               : (r.clock.daylightSaving ? L"true" : L"false"));
         },
         Shown::JsonLiteral},
        {"zone_known", [](const Row& r) { return CString(r.clock.zoneKnown ? L"true" : L"false"); },
         Shown::JsonLiteral},
    }};
}

// ["UK", "Britain"]: the country's names today, a JSON array, empty when it has none.
CString NamesTodayJson(const CountryZoneInfo* pZone) {
    const std::vector<CString>* pNames =
        pZone != nullptr ? CountryNamesOf(pZone->Iso.view(), g_CountryNamesToday) : nullptr;
    return pNames != nullptr ? JsonTexts(*pNames) : CString(L"[]");
}

const auto kISDColumns = Joined(
    Joined(std::array<Column<ISDRow>, 2>{{
               {"country", [](const ISDRow& r) { return r.record->Country; }},
               {"code", [](const ISDRow& r) { return DialledCodeText(*r.record, r.zone); }},
           }},
           CountryTimeColumns<ISDRow>()),
    std::array<Column<ISDRow>, 1>{{
        {"names", [](const ISDRow& r) { return NamesTodayJson(r.zone); }, Shown::JsonLiteral},
    }});

// ---- Phone numbers: the fields of the kind of answer, as the other lookups name them.

const CodeInfoSTD& LandlinePlace(const PhoneNumberInfo& r) {
    return r.Place;
}

const auto kLandlineColumns =
    Joined(std::array<Column<PhoneNumberInfo>, 4>{{
               {"kind", [](const PhoneNumberInfo&) { return CString(L"landline"); }},
               {"number", [](const PhoneNumberInfo& r) { return r.Number; }},
               {"place", [](const PhoneNumberInfo& r) { return r.Place.City; }},
               {"code", [](const PhoneNumberInfo& r) { return r.Code; }},
           }},
           PlaceTodayColumns<PhoneNumberInfo, LandlinePlace>());

const std::array<Column<PhoneNumberInfo>, 2> kMobileColumns{{
    {"kind", [](const PhoneNumberInfo&) { return CString(L"mobile"); }},
    {"number", [](const PhoneNumberInfo& r) { return r.Number; }},
}};

struct AbroadRow {
    const PhoneNumberInfo* number;
    const CodeInfoISD* record;
    CountryClock clock;
};

// The area follows the columns the rows had before it, so that tsv keeps their places.
const auto kAbroadColumns = Joined(
    Joined(std::array<Column<AbroadRow>, 4>{{
               {"kind", [](const AbroadRow&) { return CString(L"abroad"); }},
               {"number", [](const AbroadRow& r) { return r.number->Number; }},
               {"country", [](const AbroadRow& r) { return r.record->Country; }},
               {"code", [](const AbroadRow& r) { return r.number->Code; }},
           }},
           CountryTimeColumns<AbroadRow>()),
    std::array<Column<AbroadRow>, 3>{{
        {"area", [](const AbroadRow& r) { return r.number->Area; }},
        {"zone", [](const AbroadRow& r) { return PhoneNumberZoneId(*r.number); }, Shown::JsonOnly},
        {"names", [](const AbroadRow& r) { return NamesTodayJson(&r.number->Zone); },
         Shown::JsonLiteral},
    }});

// Emergency numbers, helplines and the numbers of a series: what they are for.
const std::array<Column<PhoneNumberInfo>, 4> kSpecialColumns{{
    {"kind", [](const PhoneNumberInfo& r) { return r.SpecialKind; }},
    {"number", [](const PhoneNumberInfo& r) { return r.Number; }},
    {"code", [](const PhoneNumberInfo& r) { return r.Code; }},
    {"meaning", [](const PhoneNumberInfo& r) { return r.Meaning; }},
}};

// Rows of both vehicle stores: an added code's year in JSON, and ending its remark in the
// text and tsv columns, as the vehicle page paints it.
const std::array<Column<VehicleCodeRow>, 6> kVehicleColumns{{
    {"code", [](const VehicleCodeRow& r) { return r.Code; }},
    {"places",
     [](const VehicleCodeRow& r) {
         std::vector<CString> places;
         std::copy_if(r.Places.begin(), r.Places.end(), std::back_inserter(places),
                      [](const CString& place) { return !place.IsEmpty(); });
         return JoinNonEmpty(places);
     }},
    {"remark",
     [](const VehicleCodeRow& r) {
         CString remark = r.Remark;
         return remark.Trim();
     },
     Shown::JsonOnly},
    {"remark",
     [](const VehicleCodeRow& r) {
         CString remark = VehicleRemarkText(r);
         return remark.Trim();
     },
     Shown::TextOnly},
    {"state",
     [](const VehicleCodeRow& r) { return VehicleRowStateText(r, ProgramVehicleStores().states); }},
    {"since",
     [](const VehicleCodeRow& r) {
         CString year;
         if (r.Since != 0) {
             year.Format(L"%d", int(r.Since));
         }
         return year;
     },
     Shown::JsonLiteral},
}};

int LookUpSTD(const CString& text, const Output& output) {
    std::vector<CodeInfoSTD> rows;
    const SearchOutcome outcome = SearchSTD(text, g_CodeTables.STDCodes, g_PlacesToday, rows);
    // A name that finds nothing is told the nearest name, as the page tells it.
    const CString message =
        outcome.kind == SearchTextKind::Name
            ? STDStatusText(0, CloseName(text, g_CodeTables.STDCodes, g_PlacesToday))
            : NoSearchMessage(outcome.kind);
    return Finish(MakeTable(kSTDColumns, rows), output, message);
}

int LookUpISD(const CString& text, const Output& output) {
    std::vector<ISDRow> rows;
    const SearchOutcome outcome =
        WalkISDSearch(text, ProgramCountryStores(), [&](const CountryRow& row) {
            rows.push_back({row.record, row.zone,
                            output.pClocks->Clock(row.record->Bias, row.zone != nullptr
                                                                        ? row.zone->IanaZone.view()
                                                                        : std::wstring_view())});
        });
    return Finish(MakeTable(kISDColumns, rows), output, NoSearchMessage(outcome.kind));
}

// The rows of one kind, with that kind's fields.
Table NumberTable(PhoneNumberKind kind, const std::vector<PhoneNumberInfo>& rows,
                  const Output& output) {
    switch (kind) {
    case PhoneNumberKind::IndianLandline:
        return MakeTable(kLandlineColumns, rows);
    case PhoneNumberKind::IndianMobile:
        return MakeTable(kMobileColumns, rows);
    case PhoneNumberKind::IndianSpecial:
        return MakeTable(kSpecialColumns, rows);
    default: {
        std::vector<AbroadRow> abroad;
        for (const PhoneNumberInfo& r : rows) {
            abroad.push_back({&r, &r.Country, PhoneNumberClock(r, *output.pClocks)});
        }
        return MakeTable(kAbroadColumns, abroad);
    }
    }
}

int LookUpNumber(const CString& text, const Output& output) {
    std::vector<PhoneNumberInfo> rows;
    const PhoneNumberLookup lookup = LookUpPhoneNumber(text, *output.pNumberIndex, rows);
    const CString message =
        lookup.status.IsEmpty() ? CString(L"Not a phone number: it has no digits.") : lookup.status;
    if (rows.empty()) {
        return Finish(NumberTable(PhoneNumberKind::Abroad, rows, output), output, message);
    }
    // A landline that may be a mobile too gives rows of both kinds, each with its fields; in
    // JSON they are one array, as the rows of many lookups are.
    Output kinds = output;
    bool rowWritten = false;
    const bool oneArray = output.format == Format::Json && output.pJsonRowWritten == nullptr;
    if (oneArray) {
        kinds.pJsonRowWritten = &rowWritten;
        output.out << "[";
    }
    for (auto first = rows.begin(); first != rows.end();) {
        const auto last = std::find_if(
            first, rows.end(), [&](const PhoneNumberInfo& r) { return r.Kind != first->Kind; });
        Finish(NumberTable(first->Kind, std::vector<PhoneNumberInfo>(first, last), output), kinds,
               message);
        first = last;
    }
    if (oneArray) {
        output.out << (rowWritten ? "\n]\n" : "]\n");
    }
    // What the rows do not show: a length the country does not use, an extension left out.
    if (!lookup.note.IsEmpty()) {
        output.err << "telvoria: "
                   << (output.pBatchText != nullptr ? Utf8(*output.pBatchText) + ": " : "")
                   << Utf8(lookup.note) << '\n';
    }
    return kMatched;
}

int LookUpVehicle(const CString& text, const Output& output) {
    std::vector<VehicleCodeRow> rows;
    const VehicleSearch search = SearchVehicle(text, ProgramVehicleStores(), rows);
    return Finish(MakeTable(kVehicleColumns, rows), output, VehicleStatusText(search));
}

struct BrowseOptions {
    std::optional<std::string> state;
    std::optional<std::string> letters;
    std::optional<std::string> digits;
};

// Names the state meant when the text is part of one name ("delhi"), and lists them all.
std::string UnknownStateText(const std::string& given, const std::vector<StateInfo>& states) {
    const CString key = NameKey(Wide(given));
    std::vector<CString> meant;
    std::wstring names;
    for (const StateInfo& state : states) {
        if (!key.IsEmpty() && NameKey(state.Name).Find(key.GetString()) >= 0) {
            meant.push_back(state.Name);
        }
        names += (names.empty() ? L"" : L", ") + state.Name.str();
    }
    std::string text = "unknown state '" + given + "'";
    if (meant.size() == 1) {
        text += ": did you mean '" + Utf8(meant.front()) + "'?";
    }
    text += "\nThe states and union territories are:";
    for (const std::wstring& line : WrapText(names, 76)) {
        text += "\n  " + Utf8(CString(line));
    }
    return text;
}

BrowseChoice ParseBrowseChoice(const BrowseOptions& options) {
    BrowseChoice choice;
    if (options.state) {
        CString wanted = Wide(*options.state);
        // A state as the table names it stands for its name today ("Orissa" for Odisha).
        const auto& tableStates = g_CodeTables.States;
        for (size_t i = 0; i < tableStates.size() && i < g_PlacesToday.TableStates.size(); ++i) {
            if (tableStates[i].Name.CompareNoCase(wanted) == 0) {
                wanted = g_PlacesToday.TableStates[i].Name;
                break;
            }
        }
        const auto& states = g_PlacesToday.States;
        const auto it = std::find_if(states.begin(), states.end(), [&](const StateInfo& state) {
            return state.Name.CompareNoCase(wanted) == 0;
        });
        if (it == states.end()) {
            throw UsageError{UnknownStateText(*options.state, states)};
        }
        choice.stateIndex = int(it - states.begin());
    }
    if (options.letters) {
        const std::string& pair = *options.letters;
        const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch; };
        const bool valid = pair.size() == 3 && pair[1] == '-' && upper(pair[0]) >= 'A' &&
                           upper(pair[0]) <= 'Y' && (upper(pair[0]) - 'A') % 2 == 0 &&
                           upper(pair[2]) == upper(pair[0]) + 1;
        if (!valid) {
            throw UsageError{"unknown letter range '" + pair + "' (A-B, C-D ... Y-Z)"};
        }
        choice.firstLetter = wchar_t(upper(pair[0]));
    }
    if (options.digits) {
        choice.show2 = choice.show3 = choice.show4 = false;
        std::string rest = *options.digits;
        for (size_t start = 0; start <= rest.size();) {
            const size_t comma = std::min(rest.find(',', start), rest.size());
            const std::string length = rest.substr(start, comma - start);
            if (length == "2") {
                choice.show2 = true;
            } else if (length == "3") {
                choice.show3 = true;
            } else if (length == "4") {
                choice.show4 = true;
            } else {
                throw UsageError{"unknown code length '" + length + "' in --digits (2, 3 or 4)"};
            }
            start = comma + 1;
        }
    }
    return choice;
}

int Browse(const BrowseOptions& options, const Output& output) {
    const BrowseRows browsed =
        BrowseCodes({g_CodeTables.STDCodes, g_PlacesToday.PlaceStates}, ParseBrowseChoice(options));
    std::vector<CodeInfoSTD> rows;
    for (const CodeInfoSTD* r : browsed.rows) {
        rows.push_back(*r);
    }
    return Finish(MakeTable(kSTDColumns, rows), output, CString(L"no code of that choice"));
}

struct Request {
    enum class Kind { None, Help, Version, STD, ISD, Vehicle, Number, Browse } kind = Kind::None;
    std::string text;
    BrowseOptions browse;
    Format format = Format::Text;
};

Request Parse(const std::vector<std::string>& args) {
    Request request;
    const auto setKind = [&](Request::Kind kind, const std::string& option) {
        if (request.kind != Request::Kind::None) {
            throw UsageError{"one lookup at a time ('" + option + "' after another)"};
        }
        request.kind = kind;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        if (const size_t equals = option.find('=');
            option.starts_with("--") && equals != 0 && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option.resize(equals);
        }
        const auto flag = [&] {
            if (inlineValue) {
                throw UsageError{"'" + option + "' takes no value"};
            }
        };
        const auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError{"'" + option + "' needs a value"};
            }
            return args[++i];
        };
        if (!option.starts_with("-")) {
            throw UsageError{"'" + option + "' is not an option; to look it up, put --std, " +
                             "--isd, --vehicle or --number before it,\nas in: telvoria --std " +
                             option};
        }
        if (option == "--help" || option == "-h") {
            flag();
            setKind(Request::Kind::Help, option);
        } else if (option == "--version") {
            flag();
            setKind(Request::Kind::Version, option);
        } else if (option == "--std") {
            setKind(Request::Kind::STD, option);
            request.text = value();
        } else if (option == "--isd") {
            setKind(Request::Kind::ISD, option);
            request.text = value();
        } else if (option == "--vehicle") {
            setKind(Request::Kind::Vehicle, option);
            request.text = value();
        } else if (option == "--number") {
            setKind(Request::Kind::Number, option);
            request.text = value();
        } else if (option == "--browse") {
            flag();
            setKind(Request::Kind::Browse, option);
        } else if (option == "--state") {
            request.browse.state = value();
        } else if (option == "--letters") {
            request.browse.letters = value();
        } else if (option == "--digits") {
            request.browse.digits = value();
        } else if (option == "--format") {
            const std::string format = value();
            if (format == "text") {
                request.format = Format::Text;
            } else if (format == "tsv") {
                request.format = Format::Tsv;
            } else if (format == "json") {
                request.format = Format::Json;
            } else {
                throw UsageError{"unknown format '" + format + "' (text, tsv or json)"};
            }
        } else {
            throw UsageError{"unknown option '" + args[i] + "'"};
        }
    }
    const bool browseOptions =
        request.browse.state || request.browse.letters || request.browse.digits;
    if (browseOptions && request.kind != Request::Kind::Browse) {
        throw UsageError{"--state, --letters and --digits go with --browse"};
    }
    if (request.kind == Request::Kind::None && !args.empty()) {
        throw UsageError{"no lookup asked for"};
    }
    return request;
}

// Only the tables the lookup reads, on this thread: one question, answered at once. A store
// that is filled already is left as it is.
void LoadTablesFor(Request::Kind kind) {
    const bool vehicles = kind == Request::Kind::Vehicle;
    // The STD loader fills the states too, which the vehicle rows name as they are named today:
    // the places' names and states today follow the STD table they are checked against.
    if ((kind == Request::Kind::STD || kind == Request::Kind::Browse || vehicles) &&
        g_CodeTables.STDCodes.empty() && g_CodeTables.States.empty()) {
        LoadSTDCodes();
        LoadPlacesToday();
    }
    if (vehicles && g_CodeTables.VehicleCodes.empty()) {
        LoadVehicleCodes();
        LoadAddedVehicleCodes();
    }
    const bool numbers = kind == Request::Kind::Number;
    if (numbers && g_CodeTables.STDCodes.empty() && g_CodeTables.States.empty()) {
        LoadSTDCodes();
        LoadPlacesToday();
    }
    // A country's row shows its code as dialled and its clock: both need the zones table.
    if ((kind == Request::Kind::ISD || numbers) && g_CodeTables.ISDCodes.empty()) {
        LoadISDCodes();
    }
    if ((kind == Request::Kind::ISD || numbers) && g_CountryZones.empty()) {
        LoadCountryZones();
    }
    // The regions the table lacks, today's names and every North American area code; for
    // numbers also their areas, lengths and India's series.
    if ((kind == Request::Kind::ISD || numbers) && g_AddedCountries.Countries.empty()) {
        LoadCountryNumberTables();
        LoadCountryNamesToday();
    }
    if (numbers && g_IndianNumberSeries.empty()) {
        LoadIndianNumberTables();
    }
}

// The longest line the many-lookups mode answers, in characters.
constexpr size_t kLongestBatchLine = 1000;

// One lookup of the request's kind.
int LookUp(Request::Kind kind, const CString& text, const Output& output) {
    switch (kind) {
    case Request::Kind::STD:
        return LookUpSTD(text, output);
    case Request::Kind::ISD:
        return LookUpISD(text, output);
    case Request::Kind::Vehicle:
        return LookUpVehicle(text, output);
    default:
        return LookUpNumber(text, output);
    }
}

// Each line of in looked up in turn; blank lines are skipped, and a line too long to be a
// text gets its reason on err. 0 when any text matched.
int LookUpEachLine(Request::Kind kind, std::istream& in, Output output) {
    bool rowWritten = false;
    if (output.format == Format::Json) {
        output.out << "[";
        output.pJsonRowWritten = &rowWritten;
    }
    bool matched = false;
    size_t lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const CString text = Wide(line);
        if (size_t(text.GetLength()) > kLongestBatchLine) {
            output.err << "telvoria: line " << lineNumber << ": longer than 1,000 characters\n";
            continue;
        }
        if (TrimSearchText(text).IsEmpty()) {
            continue;
        }
        output.pBatchText = &text;
        matched = LookUp(kind, text, output) == kMatched || matched;
    }
    if (output.format == Format::Json) {
        output.out << (rowWritten ? "\n]\n" : "]\n");
    }
    return matched ? kMatched : kNoMatch;
}

// A table the lookup reads that is missing or damaged, said plainly: its answer would be wrong.
std::optional<std::string> TableProblem(Request::Kind kind) {
    struct Table {
        int id;
        const char* what;
        bool std, vehicles, countries;
    };
    static constexpr Table kTables[] = {
        {IDR_STATES, "states", true, true, false},
        {IDR_STD_PLACES, "STD places", true, true, false},
        {IDR_VEHICLE_CODES, "vehicle codes", false, true, false},
        {IDR_VEHICLE_CODES_ADDED, "vehicle codes issued since", false, true, false},
        {IDR_COUNTRIES, "countries", false, false, true},
        {IDR_COUNTRY_ZONES, "countries' clock zones", false, false, true},
    };
    using Kind = Request::Kind;
    for (const Table& table : kTables) {
        const bool read =
            (table.std && (kind == Kind::STD || kind == Kind::Browse || kind == Kind::Number)) ||
            (table.vehicles && kind == Kind::Vehicle) ||
            (table.countries && (kind == Kind::ISD || kind == Kind::Number));
        const TableState state = read ? CheckDataTable(table.id) : TableState::Whole;
        if (state != TableState::Whole) {
            return "its table of " + std::string(table.what) + " (DATA resource " +
                   std::to_string(table.id) + ") is " +
                   (state == TableState::Missing ? "missing" : "damaged") + "; reinstall Telvoria";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, int terminalColumns) {
    return RunCommandLine(args, std::cin, out, err, terminalColumns);
}

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::istream& in,
                                  std::ostream& out, std::ostream& err, int terminalColumns) {
    try {
        const Request request = Parse(args);
        if (request.kind == Request::Kind::None) {
            return std::nullopt;
        }
        if (request.kind == Request::Kind::Help) {
            out << kUsageText;
            return kMatched;
        }
        if (request.kind == Request::Kind::Version) {
            const std::optional<ProgramVersion> version = ReadProgramVersion();
            out << "Telvoria";
            if (version) {
                out << ' ' << int(version->major) << '.' << int(version->minor);
            }
            out << '\n';
            return kMatched;
        }
        if (const std::optional<std::string> problem = TableProblem(request.kind)) {
            err << "telvoria: " << *problem << '\n';
            return kUsage;
        }
        LoadTablesFor(request.kind);
        // Once for every lookup of the run: the rows of countries show their times.
        if (request.kind == Request::Kind::ISD || request.kind == Request::Kind::Number) {
            InitCalendarNames();
        }
        ZoneClocksAt clocks(afx_time::Now());
        Output output{request.format, terminalColumns, out, err};
        output.pClocks = &clocks;
        std::optional<PhoneNumberIndex> numberIndex;
        if (request.kind == Request::Kind::Number) {
            output.pNumberIndex = &numberIndex.emplace(ProgramNumberStores());
        }
        if (request.kind == Request::Kind::Browse) {
            return Browse(request.browse, output);
        }
        if (request.text == "-") {
            return LookUpEachLine(request.kind, in, output);
        }
        return LookUp(request.kind, Wide(request.text), output);
    } catch (const UsageError& error) {
        err << "telvoria: " << error.reason << "\nTry 'telvoria --help'.\n";
        return kUsage;
    }
}
