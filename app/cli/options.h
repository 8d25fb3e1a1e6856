// The tool's command line: options, the input file, and what a wrong
// command line is told.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exact/method.h"

namespace kvadrik::cli {

struct Options {
    bool help = false;
    bool version = false;
    bool plain = false;
    bool hex = false;
    // The exact value instead of the 80-bit result.
    bool exact = false;
    // The cell delimiter as typed after -d (checked by delimiterProblem), or
    // nothing for the reader's own rules.
    std::optional<std::string> delimiter;
    std::optional<int> threads;
    // --steps: the method of the solution to print instead of the result.
    std::optional<kvadrik::exact::Method> steps;
    enum class Format { Text, Latex, LatexDocument, Json } format = Format::Text;
    // The input file exactly as given; nothing or "-" is standard input.
    std::optional<std::string> file;
    // What to say when that file cannot be read, when its name is likely a
    // mistake: "--steps gauss", a method after a space, names a file.
    std::optional<std::string> fileHint;
};

struct ParsedOptions {
    Options options;
    // When set, the command line is wrong: the message, without the
    // program's prefix.
    std::optional<std::string> error;
};

// Reads argv the way GNU tools do: options and the file in any order, "--"
// ends the options, "-" is standard input, "-dX" and "--delimiter=X" work.
// Bytes of a file name are kept exactly.
ParsedOptions parseOptions(int argc, char* argv[]);

// The delimiter character for a text given to -d: one ASCII character, or
// "\t" / "tab" for a tab. Nothing when the text is none of these.
std::optional<char> delimiterFromText(std::string_view text);

// Why a delimiter cannot be used with the decimal separator in force, or
// nothing when it can: a character that belongs to the writing of a number
// (a digit, a sign, "E", the point or the separator) would cut numbers apart.
std::optional<std::string> delimiterProblem(std::string_view text, std::string_view decimalSeparator);

// The Russian help text of --help.
extern const std::string_view kHelpText;

} // namespace kvadrik::cli
