// Quick narrowing of root enclosures. Newton's iteration on approximate
// values proposes a narrow interval around the root, and the exact signs of
// the polynomial at its two ends decide whether the root lies inside: a
// handful of exact signs per root instead of one per bit. Bisection takes
// over where the iteration does not settle, as next to other roots.
#pragma once

#include "exact/real_roots.h"

// Narrows r until its width is at most 2^-bits of the larger magnitude of
// its ends, or until it is exact, and returns true; false when r cannot be
// narrowed that far (MAX_ENCLOSURE_BITS caps bits), r then as narrow as
// MAX_ENCLOSURE_BITS allows.
bool refineRoot(RootEnclosure& r, const SignPolynomial& q, slong bits);

// Narrows r to about twice the bits it fixes now (64 at least) and returns
// true; false, leaving r as it is, when r cannot be narrowed at all.
bool narrowFurther(RootEnclosure& r, const SignPolynomial& q);
