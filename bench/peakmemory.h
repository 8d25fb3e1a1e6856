// The peak resident memory of the benchmark process, so that each benchmark
// can report its own.
#pragma once

namespace kvadrik::bench {

// Starts the count of the peak resident memory afresh (Linux 4.0 and later),
// so that it shows one benchmark's peak, not that of the ones before it; where
// that cannot be done, the peak stays the whole process's.
void resetPeakResident();

// The peak resident memory since resetPeakResident, in bytes.
double peakResidentBytes();

} // namespace kvadrik::bench
