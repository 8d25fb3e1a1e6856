// Finding, loading and checking the module of exact arithmetic. The path is
// the program's own directory (as the kernel resolved it) joined with the
// relative path from the installed bindir to the module, fixed at build
// time; the build tree keeps the module at the same relative place.
#include "app/cli/exactloader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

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
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {nullptr, "не найден файл самой программы (/proc/self/exe): " + error.message()};
    const std::string path = exactModulePath(executable.native(), KVADRIK_EXACT_MODULE);

    // RTLD_LOCAL: FLINT's and GMP's symbols serve the module alone. The
    // module's references to the core resolve to this program's exports.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // A library that cannot be mapped under ulimit -v fails the same
        // way as a damaged one: the room left tells them apart.
        const bool noMemory = AvailableMemoryBytes() < kModuleRoomBytes;
        const char* why = dlerror();
        return {nullptr, terminalText(why ? why : path + ": не загружается"), noMemory};
    }
    using Entry = const ExactModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kExactModuleEntry));
    const ExactModule* table = entry ? entry() : nullptr;
    if (!table)
        return {nullptr, terminalText(path) + ": это не модуль kvadrik-cli (нет входа "
                             + kExactModuleEntry + ")"};
    if (auto mismatch = exactModuleMismatch(*table, path, KVADRIK_VERSION, kExactModuleAbi))
        return {nullptr, std::move(*mismatch)};
    // The module stays loaded to the end of the process: GMP keeps the hook.
    table->raiseBadAllocFromBigNumbers();
    return {table, {}};
}

} // namespace

std::string exactModulePath(std::string_view executable, std::string_view relativePath)
{
    const std::filesystem::path program{std::string(executable)};
    return (program.parent_path() / std::string(relativePath)).lexically_normal().native();
}

std::optional<std::string> exactModuleMismatch(const ExactModule& table, std::string_view path,
                                               std::string_view version, unsigned abi)
{
    const std::string_view theirs = table.version ? table.version : "";
    if (table.abi == abi && theirs == version && table.raiseBadAllocFromBigNumbers && table.runExact
        && table.solutionOutput)
        return std::nullopt;
    return terminalText(path) + ": модуль другой сборки (версия " + terminalText(theirs, 40)
        + ", интерфейс " + std::to_string(table.abi) + "), а программе нужны версия "
        + std::string(version) + " и интерфейс " + std::to_string(abi);
}

ExactLoad loadExactModule()
{
    static const ExactLoad loaded = load();
    return loaded;
}

} // namespace kvadrik::cli
