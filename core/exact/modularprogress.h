// What the multimodular determinant knows before its longest part, handed
// to whoever keeps its time: plain numbers, without FLINT's types.
#pragma once

namespace kvadrik::exact {

struct ModularProgress {
    // Primes still to be eliminated, each on one thread.
    long primesLeft = 0;
    // Whether a solve for the determinant's divisor was made before.
    bool divisorSolved = false;
};

} // namespace kvadrik::exact
