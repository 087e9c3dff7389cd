// Newton's step towards a cluster of roots (after Sagraloff and Mehlhorn's
// ANewDsc), and Descartes' bound on a narrow window in Arb's balls. Exact
// bisection pays one level per bit by which a cluster's roots lie apart;
// the step proposes a window 2^-bits as wide around the cluster, and only
// Descartes' bound on it, certified in balls, decides whether the search
// moves there. Balls need about (roots in the window) times (bits of depth)
// bits where exact integers need the degree times as many.
#pragma once

#include <cstdint>

#include "exact/bernstein_bounds.h"
#include "exact/flint_values.h"

// The window c / 2^k < y < (c + cells) / 2^k of the search variable y, cells
// 1 or 2.
struct DyadicWindow {
  BigInt c;
  slong k = 0;
  slong cells = 1;
};

// Bounds on Descartes' bound for top on the window: the sign variations of
// (1 + t)^n P(1 / (1 + t)), P(t) = top((c + cells t) / 2^k), computed in
// balls of the given precision. bounds gets the Bernstein coefficients for
// later subdivision. Exact once the precision reaches
// exactBallPrecision.
// REQUIRES: degree of top n >= 1.
VariationBounds ballVariations(const fmpz_poly_t top, const DyadicWindow& window, slong precision,
                               BernsteinBounds& bounds);

// A precision at which ballVariations computes every number exactly.
slong exactBallPrecision(const fmpz_poly_t top, const DyadicWindow& window);

// Newton's step for count roots of top in the window, from its middle:
// target becomes a window of 2^-bits of its width inside it whose middle
// half holds the step's result, y - count top(y) / top'(y), unless the ball
// around that result is too wide to place it (false). The step only
// proposes: nothing about the roots follows from it.
// REQUIRES: derivative = top', count >= 1, bits >= 1.
bool newtonWindow(const fmpz_poly_t top, const fmpz_poly_t derivative, const DyadicWindow& window,
                  long count, slong bits, DyadicWindow& target);
