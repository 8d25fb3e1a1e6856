// Finding, loading and checking the module of exact arithmetic. The path is
// the program's own directory (as the system resolved it) joined with the
// relative path from the installed bindir to the module, fixed at build
// time; the build tree keeps the module at the same relative place.
#include "app/cli/exactloader.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/cli/moduleloader.h"
#include "core/memorylimit.h"
#include "core/terminaltext.h"
#include "core/version.h"

#ifndef KVADRIK_EXACT_MODULE
#error "KVADRIK_EXACT_MODULE: the module's path relative to the program's directory"
#endif

namespace kvadrik::cli {
namespace {

// About what the module and the libraries it brings map: FLINT, NTL, GMP,
// MPFR and the module itself come to some 17 MB of file, and their data
// and tables more.
constexpr double kModuleRoomBytes = 48e6;

ExactLoad load()
{
    const ProgramFile program = runningProgramFile();
    if (program.path.empty())
        return {nullptr, terminalText(program.problem)};
    const std::string path = exactModulePath(program.path, KVADRIK_EXACT_MODULE);

    const ModuleEntry loaded = loadModuleEntry(path, kExactModuleEntry);
    if (!loaded.address && !loaded.problem.empty()) {
        // A library that cannot be mapped under a limit on the address
        // space fails the same way as a damaged one: the room left tells
        // them apart.
        const bool noMemory = AvailableMemoryBytes() < kModuleRoomBytes;
        return {nullptr, terminalText(loaded.problem), noMemory};
    }
    using Entry = const ExactModule* (*)();
    const auto entry = reinterpret_cast<Entry>(loaded.address);
    const ExactModule* table = entry ? entry() : nullptr;
    if (!table)
        return {nullptr, terminalText(path) + ": это не модуль kvadrik-cli (нет входа " + kExactModuleEntry + ")"};
    if (auto mismatch = exactModuleMismatch(*table, path, KVADRIK_VERSION, kExactModuleAbi))
        return {nullptr, std::move(*mismatch)};
    // The module stays loaded to the end of the process: GMP keeps the hook.
    table->raiseBadAllocFromBigNumbers();
    return {table, {}};
}

} // namespace

std::string exactModulePath(std::string_view executable, std::string_view relativePath)
{
    // By hand rather than std::filesystem's lexically_normal, whose Windows
    // form in libstdc++ cuts the "\\\\server" of a network path to "\\server"
    // and keeps "C:/" as it is; and a plain string would be read in the
    // ANSI code page there, which cannot hold every folder name.
    constexpr bool windows = std::filesystem::path::preferred_separator == '\\';
    const std::string_view separators = windows ? "/\\" : "/";
    const char separator = windows ? '\\' : '/';
    const auto isSeparator = [&](char c) { return separators.find(c) != separators.npos; };

    // The root stays whole: "/", "C:\\", or "\\\\server\\share\\".
    std::size_t rootLength = 0;
    if (windows && executable.size() >= 2 && isSeparator(executable[0]) && isSeparator(executable[1])) {
        rootLength = 2;
        for (int part = 0; part < 2 && rootLength < executable.size(); ++part) {
            while (rootLength < executable.size() && !isSeparator(executable[rootLength]))
                ++rootLength;
            if (rootLength < executable.size())
                ++rootLength;
        }
    } else if (windows && executable.size() >= 3 && executable[1] == ':' && isSeparator(executable[2])) {
        rootLength = 3;
    } else if (!executable.empty() && isSeparator(executable[0])) {
        rootLength = 1;
    }
    std::string root(executable.substr(0, rootLength));
    for (char& c : root)
        if (isSeparator(c))
            c = separator;

    std::vector<std::string_view> parts;
    const auto walk = [&](std::string_view path) {
        while (!path.empty()) {
            const std::size_t end = std::min(path.size(), path.find_first_of(separators));
            const std::string_view part = path.substr(0, end);
            path.remove_prefix(std::min(path.size(), end + 1));
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
        }
    };
    walk(executable.substr(rootLength));
    if (!parts.empty())
        parts.pop_back(); // the program's own name
    walk(relativePath);

    std::string path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += separator;
        path += parts[i];
    }
    return path;
}

std::optional<std::string> exactModuleMismatch(const ExactModule& table, std::string_view path,
                                               std::string_view version, unsigned abi)
{
    const std::string_view theirs = table.version ? table.version : "";
    if (table.abi == abi && theirs == version && table.raiseBadAllocFromBigNumbers && table.runExact
        && table.solutionOutput)
        return std::nullopt;
    return terminalText(path) + ": модуль другой сборки (версия " + terminalText(theirs, 40) + ", интерфейс "
        + std::to_string(table.abi) + "), а программе нужны версия " + std::string(version) + " и интерфейс "
        + std::to_string(abi);
}

ExactLoad loadExactModule()
{
    static const ExactLoad loaded = load();
    return loaded;
}

} // namespace kvadrik::cli
