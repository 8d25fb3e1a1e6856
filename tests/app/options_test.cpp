// The tool's command line: what each argument list gives, and which
// delimiters can be used under which decimal separator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "app/cli/options.h"

namespace kvadrik::cli {
namespace {

// Sets the environment variable name to value, or removes it for nullptr.
void setVariable(const char* name, const char* value)
{
#if defined(_WIN32)
    // The Windows runtime removes a variable when _putenv_s is given an empty value, so nullptr
    // becomes "" here.
    _putenv_s(name, value ? value : "");
#else
    // The last argument 1 lets setenv replace a value that is already set; with 0 the old value
    // would stay.
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

// Builds the argument vector that main would receive and hands it to parseOptions. The strings
// live only until this function returns, so a ParsedOptions may not keep pointers into argv.
ParsedOptions parse(std::initializer_list<const char*> args)
{
    // Element 0 is the program's name, as in a real argv; getopt_long starts reading at element 1.
    std::vector<std::string> storage{"kvadrik-cli"};
    storage.insert(storage.end(), args.begin(), args.end());
    // The pointers go into the strings of storage, so storage must be complete before this loop: a
    // later insert could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    // argv[argc] is a null pointer, as main guarantees. It is not part of the count: for {"-d",
    // ";"} argc is 3 while argv has 4 entries.
    argv.push_back(nullptr);
    return parseOptions(int(storage.size()), argv.data());
}

// Covers the accepted spellings: a value joined to its option or given as the next word, options
// after the file, and an unambiguous beginning such as "--pl" for --plain. After "--" nothing is
// an option any more, so "-x" becomes the file, and a lone "-" is a file name too.
TEST(Options, ReadsOptionsAndTheFileInAnyOrder)
{
    // In the optional columns {} means that the option or file must be absent, which is different
    // from an empty string.
    const struct {
        std::initializer_list<const char*> args;
        bool plain, hex;
        std::optional<std::string> delimiter, file;
        std::optional<int> threads;
    } cases[] = {
        {{}, false, false, {}, {}, {}},
        {{"--hex", "m.txt"}, false, true, {}, "m.txt", {}},
        {{"m.txt", "--plain", "--hex"}, true, true, {}, "m.txt", {}},
        {{"-d;", "-"}, false, false, ";", "-", {}},
        {{"-d", ";"}, false, false, ";", {}, {}},
        {{"--delimiter=,"}, false, false, ",", {}, {}},
        {{"--delimiter", "tab"}, false, false, "tab", {}, {}},
        {{"--", "-x"}, false, false, {}, "-x", {}},
        {{"--threads=8", "--pl"}, true, false, {}, {}, 8},
        {{"--threads", "1"}, false, false, {}, {}, 1},
        {{"--threads=256"}, false, false, {}, {}, 256}, // the engine's most
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        // The first argument labels the case in a failure message. The first row has no arguments,
        // and reading *begin() of an empty list would be undefined.
        const std::string what = c.args.size() ? *c.args.begin() : "(none)";
        EXPECT_FALSE(parsed.error) << what << ": " << parsed.error.value_or("");
        EXPECT_EQ(parsed.options.plain, c.plain) << what;
        EXPECT_EQ(parsed.options.hex, c.hex) << what;
        EXPECT_EQ(parsed.options.delimiter, c.delimiter) << what;
        EXPECT_EQ(parsed.options.file, c.file) << what;
        EXPECT_EQ(parsed.options.threads, c.threads) << what;
    }
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"m.txt", "--exact", "--plain"}).options.exact);
    // "--ex" is enough for --exact because no other long option used here begins that way.
    EXPECT_TRUE(parse({"--ex"}).options.exact);
    EXPECT_FALSE(parse({"--plain"}).options.exact);
}

// Checks the steps option together with the format and the file. A bare --steps gives the method
// "auto", and without --format the form is Text.
TEST(Options, TheSolutionTakesAMethodAfterAnEqualsSignAndAForm)
{
    using Format = Options::Format;
    const struct {
        std::initializer_list<const char*> args;
        const char* method; // nullptr: no solution asked for
        Format format;
        std::optional<std::string> file;
    } cases[] = {
        {{"m.txt"}, nullptr, Format::Text, "m.txt"},
        {{"--steps"}, "auto", Format::Text, {}},
        {{"--steps=gauss", "m.txt"}, "gauss", Format::Text, "m.txt"},
        {{"m.txt", "--steps=row:3", "--format=latex"}, "row:3", Format::Latex, "m.txt"},
        {{"--format", "json", "--steps=col:25"}, "col:25", Format::Json, {}},
        {{"--st=bareiss", "--fo=text"}, "bareiss", Format::Text, {}},
        // An optional value is only taken after "=": a separate word is the file.
        {{"--steps", "gauss"}, "auto", Format::Text, "gauss"},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        const std::string what = c.args.size() ? *c.args.begin() : "(none)";
        // A rejected command line ends the whole test here, since the options of a failed parse
        // say nothing about the expected ones.
        ASSERT_FALSE(parsed.error) << what << ": " << parsed.error.value_or("");
        EXPECT_EQ(parsed.options.steps.has_value(), c.method != nullptr) << what;
        // Both sides are checked because a mismatch reported above does not stop the loop, and
        // reading an empty optional would be undefined.
        if (c.method && parsed.options.steps) {
            // The method is compared through its name, so the number has to survive as well:
            // "row:3" must come back as "row:3".
            EXPECT_EQ(exact::methodName(*parsed.options.steps), c.method) << what;
        }
        EXPECT_EQ(parsed.options.format, c.format) << what;
        EXPECT_EQ(parsed.options.file, c.file) << what;
    }
}

// The texts are compared in full, so any change of wording in the parser has to be made here too.
// An ambiguous beginning is reported with its candidates, even when a value follows as in
// "--he=1". For threads, 257 is one past the range, and 99999999999 does not fit in a 32-bit int.
TEST(Options, AWrongCommandLineIsToldWhatIsWrong)
{
    const struct {
        std::initializer_list<const char*> args;
        const char* error;
    } cases[] = {
        {{"--frobnicate"}, "неизвестный ключ «--frobnicate»"},
        {{"-xh"}, "неизвестный ключ «-x»"},
        {{"--hex", "-q"}, "неизвестный ключ «-q»"},
        {{"--h"}, "ключ «--h» неоднозначен: --help или --hex"},
        {{"--he"}, "ключ «--he» неоднозначен: --help или --hex"},
        {{"--plain", "--he=1"}, "ключ «--he» неоднозначен: --help или --hex"},
        {{"--hexx"}, "неизвестный ключ «--hexx»"},
        {{"--plain=1"}, "ключ «--plain» не принимает значения"},
        {{"-d"}, "ключу «-d» нужно значение"},
        {{"--delimiter"}, "ключу «--delimiter» нужно значение"},
        {{"--threads", "x"}, "ключ --threads ждет целое число от 1 до 256, а не «x»"},
        {{"--threads=-1"}, "ключ --threads ждет целое число от 1 до 256, а не «-1»"},
        {{"--threads=99999999999"}, "ключ --threads ждет целое число от 1 до 256, а не «99999999999»"},
        {{"--threads="}, "ключ --threads ждет целое число от 1 до 256, а не «»"},
        {{"--threads=257"}, "ключ --threads ждет целое число от 1 до 256, а не «257»"},
        {{"--threads", "1024"}, "ключ --threads ждет целое число от 1 до 256, а не «1024»"},
        {{"a", "b"}, "задано больше одного файла"},
        {{"--steps=lu"},
         "ключ --steps: неизвестный метод «lu»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle"},
        {{"--steps="},
         "ключ --steps: неизвестный метод «»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle"},
        {{"--steps=row:1x"},
         "ключ --steps: неизвестный метод «row:1x»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle"},
        {{"--steps", "--format=xml"}, "ключ --format ждет text, latex, latex-document или json, а не «xml»"},
        {{"--format"}, "ключу «--format» нужно значение"},
        // Values are echoed with their controls written out, as every option's.
        {{"--steps=\x1B[2Jrow:1\u202E"},
         "ключ --steps: неизвестный метод «\\x1B[2Jrow:1\\u{202E}»; методы: auto, gauss, bareiss, row:I, col:J, "
         "sarrus, triangle"},
        {{"--steps", "--format=\ttext\x7F"},
         "ключ --format ждет text, latex, latex-document или json, а не «\\ttext\\x7F»"},
        {{"--format=json"}, "ключ --format задает вид решения и действует только вместе с --steps"},
        {{"--steps", "--hex"},
         "ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact"},
        {{"--exact", "--steps"},
         "ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact"},
        {{"--plain", "--steps=gauss"},
         "ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact"},
        {{"--exact=1"}, "ключ «--exact» не принимает значения"},
        {{"--hex", "--exact"}, "ключ --hex нельзя сочетать с --exact: у точного значения нет записи %a"},
    };
    // A command line that is wrongly accepted has no error and shows up as "(accepted)" in the
    // mismatch. Every row has at least one argument, so *begin() is valid.
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.args).error.value_or("(accepted)"), c.error) << *c.args.begin();
}

// Under POSIXLY_CORRECT getopt_long takes everything after the file as
// files: the message says why an option there makes a second file.
TEST(Options, UnderPosixlyCorrectAnOptionAfterTheFileIsToldAsSuch)
{
    // The environment belongs to the whole process, so all three parses run first and the variable
    // is removed before any check.
    setVariable("POSIXLY_CORRECT", "1");
    // Parsing stops at "m.txt", which leaves "--hex" as a second file name; two plain names get
    // the same error without the hint about the variable.
    const ParsedOptions afterFile = parse({"m.txt", "--hex"});
    const ParsedOptions twoFiles = parse({"a", "b"});
    const ParsedOptions beforeFile = parse({"--hex", "m.txt"});
    setVariable("POSIXLY_CORRECT", nullptr);
    EXPECT_EQ(afterFile.error.value_or("(accepted)"),
              "задано больше одного файла (при заданной переменной POSIXLY_CORRECT ключи пишутся до имени файла)");
    EXPECT_EQ(twoFiles.error.value_or("(accepted)"), "задано больше одного файла");
    EXPECT_FALSE(beforeFile.error);
    EXPECT_TRUE(beforeFile.options.hex);
    // The same arguments are accepted once the variable is gone, so its effect does not outlast
    // the parse that saw it.
    EXPECT_FALSE(parse({"m.txt", "--hex"}).error);
}

// Two questions are kept apart: which single character a text stands for, and whether that
// character can separate cells under the given decimal separator. "5" is read as '5' but refused,
// since digits occur inside numbers.
TEST(Options, ADelimiterMayNotCutNumbersApart)
{
    // The comma is usable under "." and refused under ",", while "." is refused even under ",". A
    // backslash with t, the word tab and a real tab all give '\t'. The last text is one character
    // but two bytes in UTF-8, so it gives no char.
    const struct {
        const char* text;
        const char* separator;
        std::optional<char> delimiter;
        bool usable;
    } cases[] = {
        {";", ",", ';', true},    {",", ".", ',', true},   {",", ",", ',', false},       {"\\t", ",", '\t', true},
        {"tab", ",", '\t', true}, {"\t", ",", '\t', true}, {" ", ",", ' ', true},        {"5", ".", '5', false},
        {"e", ".", 'e', false},   {".", ",", '.', false},  {"-", ",", '-', false},       {"ab", ",", {}, false},
        {"", ",", {}, false},     {"\n", ",", {}, false},  {"\xC2\xA7", ",", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delimiterFromText(c.text), c.delimiter) << c.text;
        // An empty result of delimiterProblem means there is no objection, hence the negation.
        EXPECT_EQ(!delimiterProblem(c.text, c.separator), c.usable) << c.text;
    }
}

} // namespace
} // namespace kvadrik::cli
