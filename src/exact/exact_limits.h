// The limits of the certified analysis: beyond them it refuses instead of
// running for hours or without end.
#pragma once

#include <cstdint>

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

// Root isolation stops after this much work, in the units that
// isolation_budget.h charges each kind of step by its measured cost: 15 s
// of CPU in all on this 2020s machine. Roots spread over thousands of
// orders of magnitude make every coefficient hundreds of thousands of bits
// long (degree 200 with coefficients 1e-300 and -1e300 in front runs into
// minutes, degree 1000 into hours).
constexpr int64_t MAX_ISOLATION_WORK = INT64_C(91000000000);

// The CPU time of one unit of isolation work on that machine, in
// nanoseconds, as bench/isolation_budget_bench.cpp measures it on its hard
// cases with the machine shared (CPU time per step grows by up to a third
// when other processes share the caches).
constexpr double ISOLATION_UNIT_NANOSECONDS = 0.165;

// Roots whose absolute values certainly span more than 2^WIDE_ROOT_BITS
// (about 77 orders of magnitude) name the cause when isolation runs out of
// work on them: scaled to the roots' range, the exact coefficients grow by
// that many bits per power.
constexpr long WIDE_ROOT_BITS = 256;

// Roots closer together than 2^-CLOSE_ROOT_BITS of their size, beyond what
// doubles tell apart, name the cause when isolation runs out of work on
// them.
constexpr long CLOSE_ROOT_BITS = 64;
