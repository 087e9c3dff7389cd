// The fast scan of the point search: the scan of findNextPointReference
// with blocks of positions left out where it is proved that every
// comparison the scan makes there comes out as at the block's start.
#pragma once

#include "analysis/refinement.h"
#include "analysis/search_hit.h"

// The next point at or after start, exactly as the reference scan finds it
// (see findNextPoint).
SearchHit fastScan(double start, double upper, double step, const Derivatives& q);
