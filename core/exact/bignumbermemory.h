// What happens when GMP or FLINT cannot get memory: by default GMP prints a
// line and aborts the process, FLINT prints one on standard output and
// aborts; a program that calls this at its start gets std::bad_alloc
// instead, which it tells as running out of memory.
#pragma once

namespace kvadrik::exact {

// Makes every later allocation of GMP and of FLINT raise std::bad_alloc
// when it fails. Call it once, before any big number exists.
void RaiseBadAllocFromBigNumbers();

// Makes the calling thread hold FLINT's thread-local data now, while memory
// is there for it: the loader allocates a library's thread-local data on
// its first use in each thread, and ends the process when it cannot. Every
// thread that computes with FLINT calls it first.
void TouchBigNumberThreadData();

// Within its scope, on its thread, a failed allocation of GMP or FLINT does
// not raise: the destructors of FLINT's numbers hold one, since clearing a
// FLINT integer may allocate (its pool of freed integers grows), and an
// exception out of a destructor would end the process. Such an allocation
// is served by giving back a reserve kept for it.
class QuietAllocations {
public:
    QuietAllocations();
    ~QuietAllocations();
    QuietAllocations(const QuietAllocations&) = delete;
    QuietAllocations& operator=(const QuietAllocations&) = delete;
};

} // namespace kvadrik::exact
