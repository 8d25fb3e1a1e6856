// What happens when GMP cannot get memory: by default it prints a line and
// aborts the process; a program that calls this at its start gets
// std::bad_alloc instead, which it tells as running out of memory.
#pragma once

namespace kvadrik::exact {

// Makes every later allocation of GMP (and of the big integers FLINT keeps in
// GMP's form) raise std::bad_alloc when it fails. Call it once, before any big number exists.
void RaiseBadAllocFromBigNumbers();

} // namespace kvadrik::exact
