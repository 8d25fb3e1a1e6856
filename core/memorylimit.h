// How much more memory this process may take before an allocation fails or
// the system ends it: read before a long exact computation, so that one that
// cannot fit is refused before it starts rather than midway.
#pragma once

namespace kvadrik {

// The room this process has: its address space (what ulimit -v leaves of
// it, against its mapped size, and what the data limit leaves), where a
// thread's stack counts whole, and its memory (what the limits of its
// control group and of each group above it leave, and what the system has
// available), where only what is used counts. On Windows the address space
// is the user-mode address space not yet taken, and the memory the physical
// memory available, within what may still be committed and what the limit
// of the process's job leaves. Infinity where none of these can be read.
struct MemoryRoom {
    double addressSpace = 0;
    double memory = 0;
};
MemoryRoom AvailableMemory();

// The least of the two: what one more allocation may take.
double AvailableMemoryBytes();

// Under an address-space limit, makes the threads started from now on share
// the allocator's arenas that exist rather than reserve one of their own
// (64 MB of address space each, most of what a tight ulimit -v leaves), so
// that the room read above is the room the work gets. Nothing otherwise.
void ShareArenasUnderAddressLimit();

} // namespace kvadrik
