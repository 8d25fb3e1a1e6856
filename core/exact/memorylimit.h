// How much more memory this process may take before an allocation fails or
// the system ends it: read before a long exact computation, so that one that
// cannot fit is refused before it starts rather than midway.
#pragma once

namespace kvadrik::exact {

// The least of the room left under the process's address-space limit
// (ulimit -v, against its mapped size), under its data limit (against its
// data), under the memory limit of its control group and of each group above
// it, and of the memory the system has available. Infinity where none of
// these can be read (a system without them).
double AvailableMemoryBytes();

} // namespace kvadrik::exact
