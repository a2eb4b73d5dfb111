#pragma once
// Lookups from the command line: the pages' own search rules, answered on standard output
// without a display and without a window.
//
//   telvoria --std TEXT | --isd TEXT | --vehicle TEXT | --number TEXT  [--format text|tsv|json]
//   (TEXT "-": each line of standard input in turn)
//   telvoria --browse [--state NAME] [--letters A-B] [--digits 2,3,4]  [--format ...]
//   telvoria --help | --version
//
// In json every time is given also in ISO 8601, with its offset from UTC beside it.
//
// Exit codes as grep's: 0 something matched, 1 nothing matched (or the text mixes digits and
// letters), 2 a usage error or a table of the program missing or damaged.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// args are the arguments after the program's name. Nothing when they ask for no lookup: the
// window opens then. Otherwise the exit code, with the answer written to out (UTF-8) and any
// message to err. terminalColumns is the width of the terminal that out shows on, 0 when it
// is none: text output then keeps its rows on one line each, however long.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, int terminalColumns = 0);
// The same, with the texts of a lookup of "-" (one a line) read from in rather than from
// standard input.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, std::istream& in,
                                  std::ostream& out, std::ostream& err, int terminalColumns = 0);
