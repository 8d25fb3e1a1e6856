// The tool's decimal point against Qt's: for every name, the table and the
// name parsing give what QLocale(name).decimalPoint() gives, and the
// environment is read as QLocale::system() reads it.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/cli/localedecimalpoint.h"
#include "core/decimalseparator.h"

namespace kvadrik::cli {
namespace {

// The size is passed along, so the view needs no terminating zero. toStdString gives UTF-8, which
// lets a point outside ASCII be compared with the tool's byte for byte.
std::string qtDecimalPoint(std::string_view name)
{
    // As the system locale reads a variable: byte for byte, as Latin-1.
    return QLocale(QString::fromLatin1(name.data(), qsizetype(name.size()))).decimalPoint().toStdString();
}

// Makes a tested name or a decimal point readable in a failure message: bytes outside printable
// ASCII become \xNN, and only the first 80 bytes are shown, followed by the full size, since some
// tested names are 100000 bytes long.
std::string printable(std::string_view text)
{
    std::string out;
    // Unsigned, so that a byte such as D1 prints as \xD1 and not as a sign-extended negative
    // number.
    for (const unsigned char c : text.substr(0, 80)) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return text.size() > 80 ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

// Compares many names and reports the first few that differ, with a count.
class Comparison {
public:
    // Raises no test failure itself. A test runs all its names through here and asserts result()
    // once at the end, so a systematic difference gives one failure with examples instead of
    // thousands.
    void check(std::string_view name)
    {
        ++checked_;
        const std::string expected = qtDecimalPoint(name);
        const std::string_view actual = localeDecimalPoint(name);
        if (actual == expected)
            return;
        // wrong_ goes on counting after the twentieth difference; only the report stops growing.
        if (++wrong_ <= 20)
            report_ += "\n  \"" + printable(name) + "\": Qt gives \"" + printable(expected) + "\", the tool \""
                + printable(actual) + "\"";
    }

    ::testing::AssertionResult result() const
    {
        // An empty list of locales or codes would otherwise let a test pass without having
        // compared anything.
        if (checked_ == 0)
            return ::testing::AssertionFailure() << "no names were compared";
        if (wrong_ == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong_ << " of " << checked_ << " names differ:" << report_;
    }

private:
    std::size_t checked_ = 0;
    std::size_t wrong_ = 0;
    std::string report_;
};

std::string inCase(std::string text, bool upper)
{
    // tolower and toupper are undefined for negative values other than EOF, hence the cast to
    // unsigned char.
    for (char& c : text)
        c = char(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string withDashes(std::string text)
{
    for (char& c : text)
        if (c == '_')
            c = '-';
    return text;
}

// Every code Qt reads as a language: all two- and three-letter ones.
std::vector<std::string> languageCodes()
{
    // For length 2 the innermost loop runs once and tests the code as built from a and b; for
    // length 3 it runs through 26 third letters. So "de" is tried once, then "dea" to "dez". Codes
    // that Qt maps to AnyLanguage are dropped, which the callers rely on: asking for the locales
    // of AnyLanguage would return those of every language.
    std::vector<std::string> codes;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            std::string code{a, b};
            for (int length = 2; length <= 3; ++length)
                for (char c = 'a'; c <= (length == 3 ? 'z' : 'a'); ++c) {
                    if (length == 3)
                        code = {a, b, c};
                    if (QLocale::codeToLanguage(QString::fromLatin1(code)) != QLocale::AnyLanguage)
                        codes.push_back(code);
                }
        }
    return codes;
}

std::vector<std::string> territoryCodes()
{
    // Starts after AnyTerritory, which stands for no particular one, and includes LastTerritory.
    // Values without a code are skipped, as they would only give names ending in a bare separator.
    std::vector<std::string> codes;
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t)
        if (const QString code = QLocale::territoryToCode(QLocale::Territory(t)); !code.isEmpty())
            codes.push_back(code.toStdString());
    return codes;
}

std::vector<std::string> scriptCodes()
{
    // Built like territoryCodes, over the scripts.
    std::vector<std::string> codes;
    for (int s = QLocale::AnyScript + 1; s <= QLocale::LastScript; ++s)
        if (const QString code = QLocale::scriptToCode(QLocale::Script(s)); !code.isEmpty())
            codes.push_back(code.toStdString());
    return codes;
}

TEST(LocaleDecimalPoint, MatchesQtForEveryLocaleItHasDataForUnderEveryWayOfWritingItsName)
{
    Comparison comparison;
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Stops at once when Qt offers hardly any locale data, because the comparison would then prove
    // little.
    ASSERT_GT(locales.size(), 100);
    // Each locale gives 50 names: two forms of its name, five spellings of each, and five
    // suffixes. The suffixes are the codeset and modifier that environment variables may carry
    // after a locale name.
    for (const QLocale& locale : locales)
        for (const QString& qtName : {locale.name(), locale.bcp47Name()}) {
            const std::string name = qtName.toStdString();
            for (const std::string& written :
                 {name, inCase(name, false), inCase(name, true), withDashes(name), inCase(withDashes(name), true)})
                for (const char* suffix : {"", ".UTF-8", "@euro", ".ISO-8859-1@euro", ".utf8"})
                    comparison.check(written + suffix);
        }
    EXPECT_TRUE(comparison.result());
}

TEST(LocaleDecimalPoint, MatchesQtForEveryLanguageCodeWithEveryTerritoryAndTheScriptsUsedWithIt)
{
    Comparison comparison;
    // Fetched once, since the list is the same for every language.
    const std::vector<std::string> territories = territoryCodes();
    for (const std::string& language : languageCodes()) {
        // The scripts the data has locales in for this language.
        std::set<std::string> scripts{""};
        // Never AnyLanguage here, because languageCodes() leaves such codes out; the query below
        // therefore stays within one language.
        const auto id = QLocale::codeToLanguage(QString::fromLatin1(language));
        for (const QLocale& locale : QLocale::matchingLocales(id, QLocale::AnyScript, QLocale::AnyTerritory))
            scripts.insert(QLocale::scriptToCode(locale.script()).toStdString());
        // The set starts with an empty script, so the language is also tested without one, and it
        // holds each script once however many locales use it. For Serbian the stems include "sr"
        // and "sr_Cyrl", each compared alone and then before every territory.
        for (const std::string& script : scripts) {
            const std::string stem = script.empty() ? language : language + "_" + script;
            comparison.check(stem);
            for (const std::string& territory : territories)
                comparison.check(stem + "_" + territory);
        }
    }
    EXPECT_TRUE(comparison.result());
}

TEST(LocaleDecimalPoint, MatchesQtForEveryTwoAndThreeLetterTag)
{
    // Known or not, in either case, alone and before a territory.
    Comparison comparison;
    // The third letter starts at the backquote, the ASCII character just before 'a', which stands
    // here for no third letter. That makes 26 · 26 · 27 = 18252 codes, and with two cases, alone
    // and before _DE, 73008 names.
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (char c = '`'; c <= 'z'; ++c) {
                const std::string code = c == '`' ? std::string{a, b} : std::string{a, b, c};
                for (const std::string& written : {code, inCase(code, true)}) {
                    comparison.check(written);
                    comparison.check(written + "_DE");
                }
            }
    EXPECT_TRUE(comparison.result());
}

TEST(LocaleDecimalPoint, TakesAScriptOnlyWrittenAsTheDataWritesIt)
{
    // en_DE's point differs from en's: a second tag taken for a territory
    // loses the third.
    ASSERT_NE(qtDecimalPoint("en_DE"), qtDecimalPoint("en"));
    Comparison comparison;
    // The initial value only gives the string its length; the innermost loop assigns all four
    // letters before each use. Every tag of one capital and three small letters is tried, 26⁴ =
    // 456976 of them, whether a script of that name exists or not.
    std::string tag = "Aaaa";
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (char c = 'a'; c <= 'z'; ++c)
                for (char d = 'a'; d <= 'z'; ++d) {
                    tag = {a, b, c, d};
                    comparison.check("en_" + tag + "_DE");
                }
    // The real scripts again, in small letters, in capitals and as Qt writes them, after languages
    // with different scripts. The stem "pa-" followed by "_DE" also mixes both separators in one
    // name.
    for (const std::string& script : scriptCodes())
        for (const std::string& written : {inCase(script, false), inCase(script, true), script})
            for (const char* stem : {"en_", "sr_", "pa-", "uz_", "zh_"})
                comparison.check(stem + written + "_DE");
    comparison.check("en_Zzzz_DE");
    EXPECT_TRUE(comparison.result());
}

TEST(LocaleDecimalPoint, MatchesQtForASeededSampleOfLanguageScriptAndTerritory)
{
    const std::vector<std::string> languages = languageCodes();
    std::vector<std::string> scripts = scriptCodes();
    // An empty entry means that this part of the name is left out. It is picked as often as any
    // single script.
    scripts.push_back("");
    scripts.push_back("Zzzz");
    std::vector<std::string> territories = territoryCodes();
    territories.push_back("");
    territories.push_back("XX");
    // The fixed seed makes a failure repeat on the same standard library. Another library may draw
    // other names, because the standard fixes the generator's numbers but not how the distribution
    // uses them.
    std::mt19937 random(20240517);
    // Needs a list that is not empty: for an empty one size() − 1 would wrap around to the largest
    // index.
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    // The empty suffix stands twice, so about two names in five have none.
    const char* const suffixes[] = {"", "", ".UTF-8", "@euro", ".ISO-8859-1@euro"};
    Comparison comparison;
    for (int i = 0; i < 300000; ++i) {
        // Drawn once per name, so both separators of a name are alike. The order of the draws in
        // this loop is part of the sample: adding or moving one changes all names after it.
        const char separator = random() % 2 ? '_' : '-';
        // About three names in four keep the language's own small letters; the rest have it in
        // capitals.
        std::string name = random() % 4 ? pick(languages) : inCase(pick(languages), true);
        // Adding a char to a std::string on its right gives a string, so this appends the
        // separator and then the script.
        if (const std::string script = pick(scripts); !script.empty())
            name += separator + script;
        // Here too about one in four is written against custom, in small letters.
        if (const std::string territory = pick(territories); !territory.empty())
            name += separator + (random() % 4 ? territory : inCase(territory, false));
        name += suffixes[random() % std::size(suffixes)];
        comparison.check(name);
    }
    EXPECT_TRUE(comparison.result());
}

TEST(LocaleDecimalPoint, MatchesQtForOddNames)
{
    Comparison comparison;
    // Shapes rather than locales: empty parts, doubled or trailing separators, parts too short,
    // too long or too many, blanks around a name, codes with several spellings, and tags that look
    // valid. No expected values are listed, because Qt's answer is the expectation for every one.
    for (const char* name : {"",
                             "C",
                             "POSIX",
                             "C.UTF-8",
                             "C.utf8",
                             "c",
                             "xx",
                             "x",
                             "abcd",
                             "12_34",
                             "ru_RU_extra",
                             "ru-ru",
                             "RU_ru",
                             "ru__RU",
                             "ru_",
                             "_RU",
                             "-ru",
                             ".ru",
                             "@ru",
                             "ru.",
                             "ru@",
                             "ru_RU.",
                             "ru_RU@",
                             "sr@latin",
                             "sr_RS@latin",
                             "ru_RU.UTF-8@euro",
                             "ru.UTF-8",
                             "de.ISO-8859-1",
                             "en.UTF",
                             "en_POSIX",
                             "en_US_POSIX",
                             "sr_Latn",
                             "sr_Latn_RS_extra",
                             "sr_latn_RS",
                             "sr_LATN_RS",
                             "pa_Arab",
                             "pa_Arab_IN",
                             "ar_001",
                             "es_419",
                             "en_150",
                             "de_DE ",
                             " de_DE",
                             "de_DE\t",
                             "de_DE\n",
                             "de DE",
                             "de/DE",
                             "de_D",
                             "de_DEU",
                             "ru_RU=1",
                             "fa_IR",
                             "ar_EG",
                             "ar_MA",
                             "ar",
                             "zh_Hant_TW",
                             "uz_Arab",
                             "ff_Adlm_GN",
                             "no",
                             "nb_NO",
                             "sh",
                             "iw_IL",
                             "in_ID",
                             "ji",
                             "mo",
                             "tl_PH",
                             "ger_DE",
                             "deu_DE",
                             "fre",
                             "fra_FR",
                             "rus",
                             "sr_Zzzz_RS",
                             "ru_Yiii_RU",
                             "ii_Yiii_CN",
                             "ru_Goth_RU",
                             "en_Goth",
                             "und",
                             "und_RU",
                             "und_Cyrl",
                             "zz_ZZ",
                             "ZZ"})
        comparison.check(name);
    // Bytes outside ASCII (a UTF-8 or Latin-1 name), control characters and
    // punctuation in every place of a name, and very long names.
    for (int byte = 1; byte < 256; ++byte)
        for (std::size_t place = 0; place <= 5; ++place) {
            // Bytes start at 1 because an environment variable cannot contain a zero byte. Place 5
            // is the end of the five-character name, where insert still may append.
            std::string name = "ru_RU";
            name.insert(place, 1, char(byte));
            comparison.check(name);
            name = "de_DE";
            // Replaces a character instead of inserting one. Place 5 would be past the last
            // character, so the remainder takes it back to 0.
            name[place % 5] = char(byte);
            comparison.check(name);
        }
    comparison.check("r\xC3\xBC_RU");
    comparison.check("\xD1\x80\xD1\x83_RU");
    // Each part of a name is stretched in turn: the suffix, the language, the separators after the
    // name and those before it.
    comparison.check("ru_RU." + std::string(100000, 'x'));
    comparison.check(std::string(100000, 'r'));
    comparison.check("ru_RU" + std::string(100000, '_'));
    comparison.check(std::string(100000, '_') + "ru_RU");
    EXPECT_TRUE(comparison.result());
}

TEST(NumericLocaleName, TakesLcAllThenLcNumericThenLangAndSkipsEmptyOnes)
{
    // A null pointer stands for a variable that is not set, an empty text for one set to nothing;
    // both are passed over. A single blank is not empty and is returned as it is, and C in LC_ALL
    // wins over a real locale in LC_NUMERIC. With nothing left the name is C.
    const struct {
        const char *lcAll, *lcNumeric, *lang, *expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "C"},
        {"", "", "", "C"},
        {"de_DE", "ru_RU", "fa_IR", "de_DE"},
        {"", "ru_RU", "fa_IR", "ru_RU"},
        {nullptr, "ru_RU", "fa_IR", "ru_RU"},
        {"", "", "fa_IR", "fa_IR"},
        {nullptr, nullptr, "fa_IR", "fa_IR"},
        {"de_DE", nullptr, nullptr, "de_DE"},
        {nullptr, "ru_RU", nullptr, "ru_RU"},
        {"C", "ru_RU", "fa_IR", "C"},
        {" ", "ru_RU", "", " "},
    };
    // Unset values are replaced in the message, since writing a null char pointer to a stream is
    // undefined.
    for (const auto& c : cases)
        EXPECT_EQ(numericLocaleName(c.lcAll, c.lcNumeric, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcNumeric ? c.lcNumeric : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
}

// The child's answer: the separator the core takes from the environment as
// the tool reads it, and Qt's system locale's decimal point.
constexpr const char* kPrintFlag = "--print-decimal-points";

int printDecimalPoints()
{
    updateDecimalSeparatorFromEnvironment();
    // A copy taken before the next line replaces the separator.
    const std::string tool = decimalSeparator();
    // Qt's point goes through the same setter and getter as the tool's, so both answers are
    // compared in the form the core keeps.
    setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    std::printf("%s|%s", tool.c_str(), decimalSeparator().c_str());
    return 0;
}

// Runs this program in print mode with exactly environment, and returns its output.
std::string runChild(const std::vector<std::string>& environment)
{
    // The read end stays with the parent and the write end becomes the child's standard output.
    // The child is started anew with execve, so that neither the core nor Qt has yet read another
    // environment when it answers.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        // Once standard output refers to the pipe, both original descriptors can be closed; the
        // copy stays open across execve.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // Holds pointers into environment's strings, which live until execve has copied them. The
        // list must end in a null pointer.
        std::vector<char*> envp;
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        // Linux's link to the running program, so the child is this same test binary wherever it
        // was built or started from.
        char self[] = "/proc/self/exe";
        // execve wants writable strings, hence the copy of the constant. The flag has 22
        // characters and its terminator, well within 64; a longer flag has to fit as well.
        char flag[64];
        std::strcpy(flag, kPrintFlag);
        char* argv[] = {self, flag, nullptr};
        execve(self, argv, envp.data());
        // Reached only when execve failed. _exit leaves out the exit handlers and the flushing of
        // output buffers inherited from the parent, which would otherwise be written twice; 127
        // makes the parent report a failed child.
        _exit(127);
    }
    // The parent's copy of the write end must go first, or the read loop would never see the end
    // of the output.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit. An error from read ends the loop too.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child, so that the 54 runs of the test below leave no zombies behind.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed: " + output;
    return output;
}

TEST(LocaleDecimalPoint, FollowsTheSameVariablesAsQtsSystemLocale)
{
    // Each variable unset, empty or set, under two assignments of the three
    // points so that any two variables read in the wrong order differ
    // somewhere. LC_MESSAGES and LANGUAGE, which pick the system locale's
    // language, must not matter.
    const char* const assignments[2][3] = {{"de_DE.UTF-8", "fa_IR.UTF-8", "en_US.UTF-8"},
                                           {"fa_IR", "en_GB", "ru_RU.UTF-8"}};
    const char* const names[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // The digits of state in base 3 give each variable's condition, LC_ALL from the lowest: 0
    // unset, 1 empty, 2 set. State 5 has the digits 2, 1, 0, so LC_ALL is set, LC_NUMERIC empty
    // and LANG unset. Two assignments of 27 states start 54 children.
    for (const auto& values : assignments)
        for (int state = 0; state < 27; ++state) {
            // The child's whole environment is this list; nothing of the test's own is inherited,
            // so the settings of the machine cannot change the result.
            std::vector<std::string> environment{"LC_MESSAGES=ar_EG", "LANGUAGE=ar:de"};
            std::string described;
            for (int v = 0, rest = state; v < 3; ++v, rest /= 3) {
                if (rest % 3 == 1)
                    environment.push_back(std::string(names[v]) + "=");
                if (rest % 3 == 2)
                    environment.push_back(std::string(names[v]) + "=" + values[v]);
                described += std::string(" ") + names[v]
                    + (rest % 3 == 0       ? " unset"
                           : rest % 3 == 1 ? " empty"
                                           : "=" + std::string(values[v]));
            }
            const std::string output = runChild(environment);
            const auto bar = output.find('|');
            // A missing bar means that the child gave no answer, for instance because it could not
            // be started. The assertion ends the test there, before substr would use npos as a
            // position.
            ASSERT_NE(bar, std::string::npos) << output << described;
            EXPECT_EQ(output.substr(0, bar), output.substr(bar + 1)) << "the tool's separator, then Qt's;" << described;
        }
}

} // namespace
} // namespace kvadrik::cli

int main(int argc, char** argv)
{
    // Has to come before GoogleTest is set up: a child that went on to the tests would start
    // children of its own, and its output would not be the one pair of separators runChild
    // expects.
    if (argc == 2 && std::strcmp(argv[1], kvadrik::cli::kPrintFlag) == 0)
        return kvadrik::cli::printDecimalPoints();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
