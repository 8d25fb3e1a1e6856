// The entry of kvadrik-cli's module of exact arithmetic: the table of its
// functions, stamped with the build it belongs to.
#include "app/cli/exactmodule.h"
#include "app/cli/exactoutput.h"
#include "core/exact/bignumbermemory.h"
#include "core/version.h"

KVADRIK_EXACT_MODULE_ENTRY const kvadrik::cli::ExactModule* kvadrik_cli_exact_module()
{
    static const kvadrik::cli::ExactModule table = {
        .abi = kvadrik::cli::kExactModuleAbi,
        .version = KVADRIK_VERSION,
        .raiseBadAllocFromBigNumbers = kvadrik::exact::RaiseBadAllocFromBigNumbers,
        .runExact = kvadrik::cli::runExact,
        .solutionOutput = kvadrik::cli::solutionOutput,
    };
    return &table;
}
