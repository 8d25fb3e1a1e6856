// The tool's exit codes. Scripts depend on them: they are written down in
// the help text, the README and the manual page, and never renumbered.
#pragma once

namespace kvadrik::cli {

enum ExitCode {
    kOk = 0,                // the result was written
    kBadMatrix = 1,         // an incomplete or malformed matrix
    kCalculationError = 2,  // an arithmetic error, such as an overflow
    kUsageError = 64,       // a wrong command line (sysexits EX_USAGE)
    kExactUnavailable = 70, // --exact or --steps without a loadable module of
                            // exact arithmetic (sysexits EX_SOFTWARE)
    kOutOfMemory = 71,      // memory ran out (sysexits EX_OSERR)
    kIoError = 74,          // a failed read or write (sysexits EX_IOERR)
};

} // namespace kvadrik::cli
