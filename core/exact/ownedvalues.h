// GMP and FLINT values that clear themselves: a big integer of each library
// and a matrix modulo a word-size prime, for the multimodular determinant
// and its solve. A FLINT integer is cleared with its frees kept quiet, as
// the allocation counters of bignumbermemory.h ask.
#pragma once

#include <flint/fmpz.h>
#include <flint/nmod_mat.h>

#include <gmp.h>

#include "core/exact/bignumbermemory.h"

namespace kvadrik::exact {

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

struct Fmpz {
    fmpz_t v;
    Fmpz() { fmpz_init(v); }
    ~Fmpz()
    {
        const QuietAllocations quiet;
        fmpz_clear(v);
    }
    Fmpz(const Fmpz&) = delete;
    Fmpz& operator=(const Fmpz&) = delete;
};

struct NmodMatrix {
    nmod_mat_t m;
    NmodMatrix(slong rows, slong cols, mp_limb_t p) { nmod_mat_init(m, rows, cols, p); }
    ~NmodMatrix() { nmod_mat_clear(m); }
    NmodMatrix(const NmodMatrix&) = delete;
    NmodMatrix& operator=(const NmodMatrix&) = delete;
    // The same entries read modulo another prime from here on.
    void setModulus(mp_limb_t p) { nmod_init(&m->mod, p); }
};

} // namespace kvadrik::exact
