// The fast scan of the point search: the scan of findNextPointReference
// with blocks of positions left out where it is proved that every
// comparison the scan makes there comes out as at the block's start.
#pragma once

#include "analysis/refinement.h"
#include "analysis/search_hit.h"
#include "analysis/skip_decision.h"

// What the fast scan keeps from one search to the next of a run: the skip
// plan, made when a skip is first tried, and the back-off after failed
// tests, so that a stretch of close points does not test again at every
// start. None of it changes a result.
struct SkipMemory {
  SkipPlan plan;
  bool planned = false;
  int wait = 0;      // whole batches to evaluate before the next test
  int nextWait = 1;  // the wait after the next failed test
};

// The next point at or after start, exactly as the reference scan finds it
// (see findNextPoint). memory belongs to the lists q.
SearchHit fastScan(double start, double upper, double step, const Derivatives& q,
                   SkipMemory& memory);
