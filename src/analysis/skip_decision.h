// The skip decision of the fast scan: which of the two sign proofs (the
// Taylor test or the leading-term test) settles each of f, f' and f'', and
// how wide a block of scan positions is tried.
#pragma once

#include <vector>

#include "analysis/leading_term_proof.h"
#include "analysis/refinement.h"
#include "analysis/taylor_proof.h"

// What the skip decision knows about the three lists of a search.
struct SkipPlan {
  bool enabled = false;        // some test can work
  bool taylorEnabled = false;  // the Taylor test works for all three lists
  TaylorProof taylor[3];       // f, f', f''
  LeadingTermProof leadingTerm[3];
  // Room for the Taylor coefficients of f, f', f'' at a block's start, one
  // more than f's degree each; trySkip's scratch.
  std::vector<Extended> expansion[3];
};

// Fills plan for f, f' and f'' of q.
void prepareSkipPlan(const Derivatives& q, SkipPlan& plan);

// Tries to prove a block [xa, xb] of at least 32 scan positions (half f's
// degree where the Taylor test is needed, if that is more), with
// xb <= upper, on which every computed f, f', f'' keeps the sign in signs
// and f is never zero. On success sets xb to the block's last position and
// returns true; false proves nothing and leaves xb alone. In the verify
// build every skipped block is walked again position by position, and a
// violated claim aborts the program. Uses plan's scratch room.
bool trySkip(SkipPlan& plan, const Derivatives& q, double xa, double upper, double step,
             const int* signs, double& xb);
