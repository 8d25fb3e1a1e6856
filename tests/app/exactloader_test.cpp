// Where the tool looks for its module of exact arithmetic, and which tables
// of a loaded module it refuses as another build's.
#include <gtest/gtest.h>

#include "app/cli/exactloader.h"

namespace kvadrik::cli {
namespace {

// Each expected path is the program's directory with the relative path appended and the dots
// folded away: from /b/app, ../../x/m.so climbs two levels to the root and gives /x/m.so. The lone
// byte E0 in a folder name is not valid UTF-8 and must still come through unchanged.
TEST(ExactModulePath, TheModuleLiesAtItsRelativePlaceFromTheProgramsOwnDirectory)
{
    struct Case {
        const char* executable;
        const char* relative;
        const char* path;
    } cases[] = {
#if defined(_WIN32)
        // Windows paths, the UTF-8 of a Cyrillic folder passed through whole.
        {"C:\\Program Files\\Kvadrik\\kvadrik-cli.exe", "kvadrik-cli-exact.dll",
         "C:\\Program Files\\Kvadrik\\kvadrik-cli-exact.dll"},
        {"C:\\Users\\Иван\\AppData\\Local\\Programs\\Kvadrik\\kvadrik-cli.exe", "kvadrik-cli-exact.dll",
         "C:\\Users\\Иван\\AppData\\Local\\Programs\\Kvadrik\\kvadrik-cli-exact.dll"},
        {"C:\\k\\bin\\.\\kvadrik-cli.exe", "..\\lib\\m.dll", "C:\\k\\lib\\m.dll"},
        {"\\\\server\\share\\k\\kvadrik-cli.exe", "m.dll", "\\\\server\\share\\k\\m.dll"},
        {"C:/k/bin/kvadrik-cli.exe", "../m.dll", "C:\\k\\m.dll"},
#else
        {"/usr/bin/kvadrik-cli", "../lib/kvadrik/kvadrik-cli-exact.so", "/usr/lib/kvadrik/kvadrik-cli-exact.so"},
        {"/usr/bin/kvadrik-cli", "../lib/x86_64-linux-gnu/kvadrik/m.so", "/usr/lib/x86_64-linux-gnu/kvadrik/m.so"},
        {"/opt/k/bin/./kvadrik-cli", "../lib/kvadrik/m.so", "/opt/k/lib/kvadrik/m.so"},
        {"/b/app/kvadrik-cli", "../../x/m.so", "/x/m.so"},
        {"/a b/\xE0/kvadrik-cli", "m.so", "/a b/\xE0/m.so"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactModulePath(c.executable, c.relative), c.path) << c.executable << " + " << c.relative;
}

// Fills a function slot of the table with something that is not null; the arguments are unused and
// the result means nothing.
int runNothing(const SheetText&, bool, std::string&, const std::function<void(std::string_view)>&)
{
    return 0;
}

// As runNothing, for the slot that the last check below sets to null.
StepsOutput solveNothing(const SheetWindow&, const exact::Method&, Options::Format)
{
    return {};
}

ExactModule table(unsigned abi, const char* version)
{
    return {abi, version, [] {}, runNothing, solveNothing};
}

TEST(ExactModuleMismatch, OnlyATableOfTheSameVersionAndInterfaceWithEveryFunctionIsTaken)
{
    // The one table that is accepted: nullopt means no mismatch. The cases below each change one
    // thing in it.
    EXPECT_EQ(exactModuleMismatch(table(3, "1.1.0.0"), "/m.so", "1.1.0.0", 3), std::nullopt);

    // The tail every message shares. It starts with the parenthesis that the individual messages
    // open before the version found.
    const std::string wanted = "), а программе нужны версия 1.1.0.0 и интерфейс 3";
    // The message shows what the module has first and what the program needs second. A null
    // version must print as nothing, and an escape byte in the version must appear as the four
    // characters \x1B, so that a foreign module cannot send control sequences to the terminal.
    struct Case {
        const char* what;
        ExactModule module;
        std::string message;
    } cases[] = {
        {"an older version", table(3, "1.0.0.0"), "/m.so: модуль другой сборки (версия 1.0.0.0, интерфейс 3" + wanted},
        {"another interface", table(4, "1.1.0.0"), "/m.so: модуль другой сборки (версия 1.1.0.0, интерфейс 4" + wanted},
        {"no version", table(3, nullptr), "/m.so: модуль другой сборки (версия , интерфейс 3" + wanted},
        {"a version with control characters", table(3, "1\x1B[2J"),
         "/m.so: модуль другой сборки (версия 1\\x1B[2J, интерфейс 3" + wanted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactModuleMismatch(c.module, "/m.so", "1.1.0.0", 3), c.message) << c.what;

    // Version and interface match here, so only the null function can cause the refusal. The
    // wording of that message is left open: any message will do.
    ExactModule missing = table(3, "1.1.0.0");
    missing.solutionOutput = nullptr;
    EXPECT_NE(exactModuleMismatch(missing, "/m.so", "1.1.0.0", 3), std::nullopt) << "a function missing";
}

} // namespace
} // namespace kvadrik::cli
