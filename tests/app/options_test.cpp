// The tool's command line: what each argument list gives, and which
// delimiters can be used under which decimal separator.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/cli/options.h"

namespace kvadrik::cli {
namespace {

// Feeds command lines to parseOptions through one helper that builds the same kind of argv that
// main receives. Two tests walk tables of argument lists: accepted ones are compared option by
// option, refused ones by their exact error text. The last test skips the parser and calls the
// delimiter functions directly, pairing each text with a decimal separator.
ParsedOptions parse(std::initializer_list<const char*> args)
{
    std::vector<std::string> storage{"kvadrik-cli"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once storage is complete: a later insertion could move the strings
    // and leave argv dangling.
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    // As in main, argv ends with a null pointer that the count leaves out: {"--hex", "m.txt"}
    // gives a count of 3 and four pointers.
    argv.push_back(nullptr);
    return parseOptions(int(storage.size()), argv.data());
}

TEST(Options, ReadsOptionsAndTheFileInAnyOrder)
{
    // An empty optional means the option was not given. A delimiter is expected as typed, so "tab"
    // stays "tab" here, and "--pl" passes because it fits only --plain.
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
        // The first case has no arguments, so its begin() must not be dereferenced.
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
}

TEST(Options, AWrongCommandLineIsToldWhatIsWrong)
{
    // In "-xh" only the letter -x is named, not the whole group. "--threads=" has a value, though
    // an empty one, so it gets the range message and not the one for a missing value.
    const struct {
        std::initializer_list<const char*> args;
        const char* error;
    } cases[] = {
        {{"--frobnicate"}, "неизвестный ключ «--frobnicate»"},
        {{"-xh"}, "неизвестный ключ «-x»"},
        {{"--hex", "-q"}, "неизвестный ключ «-q»"},
        {{"--h"}, "неизвестный ключ «--h»"}, // --help or --hex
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
    };
    // An argument list that raises no error compares as "(accepted)", so the failure output shows
    // what happened.
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.args).error.value_or("(accepted)"), c.error) << *c.args.begin();
}

TEST(Options, ADelimiterMayNotCutNumbersApart)
{
    // Reading a delimiter and allowing it are separate: "5" reads as '5' but is refused because it
    // occurs in numbers, and "," is usable under "." but not under ",". An empty delimiter means
    // that the text gives no single usable character.
    const struct {
        const char* text;
        const char* separator;
        std::optional<char> delimiter;
        bool usable;
    } cases[] = {
        {";", ",", ';', true},
        {",", ".", ',', true},
        {",", ",", ',', false},
        {"\\t", ",", '\t', true},
        {"tab", ",", '\t', true},
        {"\t", ",", '\t', true},
        {" ", ",", ' ', true},
        {"5", ".", '5', false},
        {"e", ".", 'e', false},
        {".", ",", '.', false},
        {"-", ",", '-', false},
        {"ab", ",", {}, false},
        {"", ",", {}, false},
        {"\n", ",", {}, false},
        {"\xC2\xA7", ",", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delimiterFromText(c.text), c.delimiter) << c.text;
        // delimiterProblem gives something only when there is a problem, hence the negation.
        EXPECT_EQ(!delimiterProblem(c.text, c.separator), c.usable) << c.text;
    }
}

} // namespace
} // namespace kvadrik::cli
