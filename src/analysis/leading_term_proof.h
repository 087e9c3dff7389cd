// The leading-term test of the skip proofs: far enough from 0 every partial
// Horner value has the sign of the leading term, also where it overflows to
// infinity. It returns true only when the sign is proved; false says
// nothing.
#pragma once

#include <vector>

#include "analysis/polynomial.h"
#include "analysis/skip_degree.h"
#include "platform/extended.h"

// What the leading-term test needs to know about one list.
struct LeadingTermProof {
  bool usable = false;            // a non-zero coefficient, no NaN, only the leading one infinite
  int degree = 0;                 // counted from the first non-zero coefficient
  int leadSign = 0;               // sign of that coefficient
  std::vector<Extended> ratio;    // |c_k| / |c_0|, c_0 the first non-zero one
  std::vector<int> alignedSign;   // sign(c_k) * sign(c_0)
  Extended subnormalRatio = 0.0;  // 2^-1075 / |c_0|
  // A guess of the |x| from which the test succeeds, for x < 0 and x > 0;
  // only the test decides.
  Extended zoneStart[2] = {0.0, 0.0};
};

void prepareLeadingTermProof(const Polynomial& p, LeadingTermProof& proof);

// True only when, at every double x with xa <= x <= xb, the value that
// evaluatePolynomial computes for the proof's list is neither zero nor NaN
// and has the sign `sign` (+1 or -1), because every partial Horner value
// has the sign of the leading term there. False says nothing.
bool leadingTermProvesSign(const LeadingTermProof& proof, double xa, double xb, int sign);
