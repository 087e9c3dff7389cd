// The limits of the certified analysis: beyond them it refuses instead of
// running for hours or without end.
#pragma once

// Above this degree the analysis is refused instead of risking a hang:
// exact isolation costs about the square of the degree times the size of
// the coefficients, and a random degree-1000 polynomial with digits as
// coefficients already takes seconds.
constexpr int MAX_EXACT_DEGREE = 1000;

// No root's enclosure is narrowed below 2^-MAX_ENCLOSURE_BITS of the root's
// size. Roots closer together than that, or closer to a point where rounding
// to double changes, are given up on: each bit costs a bisection on numbers
// that grow with it, and double coefficients of degree 200 can put two roots
// within 2^-50000 of each other.
constexpr long MAX_ENCLOSURE_BITS = 4096;
