#include "CommandLine.h"

#include "ProgramVersion.h"

#include "data/CodeTables.h"
#include "pages/CalendarNames.h"
#include "pages/SearchRules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <QString>

namespace {

constexpr int kMatched = 0;
constexpr int kNoMatch = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: telvoria [LOOKUP [--format text|tsv|json]]\n"
    "Looks up Indian STD codes, ISD codes with the standard time now, and Indian vehicle\n"
    "registration codes. Without a lookup it opens its window.\n"
    "\n"
    "Lookups:\n"
    "  --std TEXT        places whose name or STD code starts with TEXT\n"
    "  --isd TEXT        countries whose name or ISD code starts with TEXT, with their time\n"
    "  --vehicle TEXT    registration codes, places and districts matching TEXT\n"
    "  --browse          every STD code, narrowed with:\n"
    "      --state NAME      one state (any case)\n"
    "      --letters A-B     places beginning with a pair of letters (A-B, C-D ... Y-Z)\n"
    "      --digits 2,3,4    codes of these lengths\n"
    "  --format FORMAT   text (aligned columns, the default), tsv or json\n"
    "  --help            this text\n"
    "  --version         the program's name and version\n"
    "\n"
    "Exit status: 0 when something matched, 1 when nothing did, 2 for a usage error.\n";

struct UsageError {
    std::string reason;
};

std::string Utf8(const CString& text) {
    return QString::fromWCharArray(text.GetString(), text.GetLength()).toStdString();
}

CString Wide(const std::string& text) {
    return CString(QString::fromStdString(text).toStdWString());
}

// One answer: named fields, and rows of values in their order.
struct Table {
    std::vector<const char*> fields;
    std::vector<std::vector<CString>> rows;
};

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

void Print(const Table& table, Format format, std::ostream& out) {
    if (format == Format::Json) {
        out << "[";
        for (size_t r = 0; r < table.rows.size(); ++r) {
            out << (r == 0 ? "\n  {" : ",\n  {");
            for (size_t f = 0; f < table.fields.size(); ++f) {
                out << (f == 0 ? "" : ", ") << JsonString(table.fields[f]) << ": "
                    << JsonString(Utf8(table.rows[r][f]));
            }
            out << "}";
        }
        out << (table.rows.empty() ? "]\n" : "\n]\n");
        return;
    }
    // Columns as wide as their widest value; the last one is not padded.
    std::vector<int> widths(table.fields.size(), 0);
    for (const auto& row : table.rows) {
        for (size_t f = 0; f < row.size(); ++f) {
            widths[f] = std::max(widths[f], row[f].GetLength());
        }
    }
    for (const auto& row : table.rows) {
        std::string line;
        for (size_t f = 0; f < row.size(); ++f) {
            const bool last = f + 1 == row.size();
            line += Utf8(row[f]);
            if (last) {
                break;
            }
            line += format == Format::Tsv
                        ? std::string("\t")
                        : std::string(size_t(widths[f] - row[f].GetLength() + 2), ' ');
        }
        out << line << '\n';
    }
}

// The exit code of a lookup that may have matched, with the pages' message when it did not.
int Finish(const Table& table, Format format, const CString& message, std::ostream& out,
           std::ostream& err) {
    if (!table.rows.empty() || format == Format::Json) {
        Print(table, format, out);
    }
    if (table.rows.empty()) {
        err << "telvoria: " << Utf8(message) << '\n';
        return kNoMatch;
    }
    return kMatched;
}

// What a search that walked no store says: the mixed-text rule, or a count of nothing.
CString NoSearchMessage(SearchTextKind kind) {
    return kind == SearchTextKind::Mixed ? CString(MIXED_TEXT_MESSAGE) : MatchCountText(0);
}

int LookUpSTD(const CString& text, Format format, std::ostream& out, std::ostream& err) {
    std::vector<CodeInfoSTD> rows;
    const SearchOutcome outcome = SearchSTD(text, g_CodeTables.STDCodes, rows);
    Table table{{"place", "code", "state"}, {}};
    for (const CodeInfoSTD& r : rows) {
        table.rows.push_back({r.City, L"0" + r.Code, StateName(r.StateIndex, g_CodeTables.States)});
    }
    return Finish(table, format, NoSearchMessage(outcome.kind), out, err);
}

int LookUpISD(const CString& text, Format format, std::ostream& out, std::ostream& err) {
    InitCalendarNames();
    std::vector<CodeInfoISD> rows;
    const SearchOutcome outcome = SearchISD(text, g_CodeTables.ISDCodes, rows);
    Table table{{"country", "code", "time"}, {}};
    for (const CodeInfoISD& r : rows) {
        table.rows.push_back({r.Country, L"00" + r.Code,
                              FormatTimeText(CountryTimeNow(r.Bias), g_DayNames, g_MonthNames)});
    }
    return Finish(table, format, NoSearchMessage(outcome.kind), out, err);
}

int LookUpVehicle(const CString& text, Format format, std::ostream& out, std::ostream& err) {
    std::vector<VehicleCodeRow> rows;
    SearchVehicle(text, ProgramVehicleStores(), rows);
    Table table{{"code", "places", "remark", "state"}, {}};
    for (const VehicleCodeRow& r : rows) {
        std::vector<CString> places;
        std::copy_if(r.Places.begin(), r.Places.end(), std::back_inserter(places),
                     [](const CString& place) { return !place.IsEmpty(); });
        CString remark = r.Remark;
        table.rows.push_back({r.Code, JoinNonEmpty(places), remark.Trim(),
                              VehicleRowStateText(r, g_CodeTables.States)});
    }
    return Finish(table, format, MatchCountText(0), out, err);
}

struct BrowseOptions {
    std::optional<std::string> state;
    std::optional<std::string> letters;
    std::optional<std::string> digits;
};

BrowseChoice ParseBrowseChoice(const BrowseOptions& options) {
    BrowseChoice choice;
    if (options.state) {
        const CString wanted = Wide(*options.state);
        const auto& states = g_CodeTables.States;
        const auto it = std::find_if(states.begin(), states.end(), [&](const StateInfo& state) {
            return state.Name.CompareNoCase(wanted) == 0;
        });
        if (it == states.end()) {
            throw UsageError{"unknown state '" + *options.state + "'"};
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

int Browse(const BrowseOptions& options, Format format, std::ostream& out, std::ostream& err) {
    const BrowseRows browsed = BrowseCodes(g_CodeTables.STDCodes, ParseBrowseChoice(options));
    Table table{{"city", "code", "state"}, {}};
    for (const CodeInfoSTD* r : browsed.rows) {
        table.rows.push_back({r->City, r->Code, StateName(r->StateIndex, g_CodeTables.States)});
    }
    return Finish(table, format, CString(L"no code of that choice"), out, err);
}

struct Request {
    enum class Kind { None, Help, Version, STD, ISD, Vehicle, Browse } kind = Kind::None;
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
        const auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError{"'" + option + "' needs a value"};
            }
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            setKind(Request::Kind::Help, option);
        } else if (option == "--version") {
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
        } else if (option == "--browse") {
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
    // The STD loader fills the states too, which the vehicle rows name.
    if ((kind == Request::Kind::STD || kind == Request::Kind::Browse || vehicles) &&
        g_CodeTables.STDCodes.empty() && g_CodeTables.States.empty()) {
        LoadSTDCodes();
    }
    if (vehicles && g_CodeTables.VehicleCodes.empty()) {
        LoadVehicleCodes();
        LoadAddedVehicleCodes();
    }
    if (kind == Request::Kind::ISD && g_CodeTables.ISDCodes.empty()) {
        LoadISDCodes();
    }
}

} // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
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
        LoadTablesFor(request.kind);
        const CString text = Wide(request.text);
        switch (request.kind) {
        case Request::Kind::STD:
            return LookUpSTD(text, request.format, out, err);
        case Request::Kind::ISD:
            return LookUpISD(text, request.format, out, err);
        case Request::Kind::Vehicle:
            return LookUpVehicle(text, request.format, out, err);
        default:
            return Browse(request.browse, request.format, out, err);
        }
    } catch (const UsageError& error) {
        err << "telvoria: " << error.reason << "\nTry 'telvoria --help'.\n";
        return kUsage;
    }
}
