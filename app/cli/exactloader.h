// Loading kvadrik-cli's module of exact arithmetic on demand, from the one
// place fixed relative to the running program, and checking that it is of
// the program's own build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/cli/exactmodule.h"

namespace kvadrik::cli {

struct ExactLoad {
    // The module, loaded, checked and ready (its allocator hook set); or
    // nothing, and problem says why (without the program's prefix).
    const ExactModule* module = nullptr;
    std::string problem;
    // The module could not be mapped for want of memory.
    bool outOfMemory = false;
};

// The module's path for a program at executable (an absolute path): the
// program's directory joined with the relative path relativePath, made
// normal ("a/bin/../lib" is "a/lib").
std::string exactModulePath(std::string_view executable, std::string_view relativePath);

// Why a table the entry of the module at path handed back belongs to
// another build than version with interface abi, or nothing when it does not.
std::optional<std::string> exactModuleMismatch(const ExactModule& table, std::string_view path,
                                               std::string_view version, unsigned abi);

// Loads the module (once a process; later calls give the same answer) from
// beside the running program (/proc/self/exe, resolved), never through the
// library search path, the environment or the current directory.
ExactLoad loadExactModule();

} // namespace kvadrik::cli
