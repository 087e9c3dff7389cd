// Scan positions: where the positions of a block of scan steps lie, found
// with a few evenly spaced jumps instead of one addition per position.
#pragma once

#include <cstdint>

// The scan position `count` steps after x: exactly the value that `count`
// repeated additions of step (each rounded as the scan rounds) give, found
// with few real additions.
double advanceScanPositions(double x, double step, int64_t count);
