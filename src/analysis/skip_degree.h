// The degree limit of skipping: lists of higher degree take no part in the
// skip proofs, and the scan evaluates every position for them.
#pragma once

// Polynomials up to this degree take part in skipping; beyond it the scan
// evaluates every position. The rounding-error bounds of both proofs are
// shown for degrees up to this limit.
constexpr int MAX_SKIP_DEGREE = 1000;
