// The interface between kvadrik-cli and its module of exact arithmetic
// (kvadrik-cli-exact.so, which holds FLINT and GMP): the one entry the
// module exports and the table of functions it hands back. The tool loads
// the module only for --exact and --steps, so that every other run starts
// without mapping and binding the big-number libraries. The module calls
// back into the tool's own core (its decimal separator, its engine threads):
// it carries no core of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/cli/options.h"
#include "app/cli/stepsoutput.h"
#include "core/sheettext.h"
#include "core/sheetwindow.h"

namespace kvadrik::cli {

// Raised whenever the table, or a type that crosses it, changes: a module
// of another number is refused before any of its functions is called.
inline constexpr unsigned kExactModuleAbi = 1;

struct ExactModule {
    // abi and version come first in every build of the module, so that the
    // tool can read them from a module of any other build.
    unsigned abi = 0;
    const char* version = nullptr; // the program's version it was built with

    // Makes GMP and FLINT raise std::bad_alloc on a failed allocation; the
    // tool calls it once, right after loading, before any big number exists.
    void (*raiseBadAllocFromBigNumbers)() = nullptr;
    // --exact (exactoutput.h).
    int (*runExact)(const SheetText& text, bool plain, std::string& out,
                    const std::function<void(std::string_view)>& tell) = nullptr;
    // --steps (stepsoutput.h).
    StepsOutput (*solutionOutput)(const SheetWindow& sheet, const exact::Method& method,
                                  Options::Format format) = nullptr;
};

// The name of the module's entry: extern "C" const ExactModule* NAME();
inline constexpr const char* kExactModuleEntry = "kvadrik_cli_exact_module";

} // namespace kvadrik::cli

// How the module marks its entry as exported: the one function a Windows
// DLL then exports, the one symbol of default visibility in an ELF module.
#if defined(_WIN32)
#define KVADRIK_EXACT_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define KVADRIK_EXACT_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif
