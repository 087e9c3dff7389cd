// Scan positions: the positions of a block of scan steps, jumped over in
// evenly spaced runs where the rounded sums provably advance by a fixed
// increment, and added one by one elsewhere.
#include "analysis/scan_positions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/extended.h"
#include "platform/extended_arithmetic.h"

namespace {

// The scan's next position is round53(round64(x + step)). Take a stretch
// [L, H] of doubles with one spacing u: [2^E, 2^(E+1)] for positive x,
// [-2^(E+1), -2^E] for negative x, u = 2^(E-52). Both the 64-bit grid
// (spacing u/2^11) and the double grid are uniform on it and contain L and
// H. For x on the double grid with x + step in [L, H], x is a multiple of
// 2^11 units of the 64-bit grid, so round64(x + step) = x + t with t
// independent of x (ties go the same way since x adds an even count of
// units). Rounding x + t to doubles then depends on x only through the
// parity of x/u, and only when t is an odd multiple of u/2. So the increment
// inc(x) is a function of that parity: if inc(x) is an even multiple of u
// the parity never changes and the increment is constant; if it is odd,
// the increment is constant when the other parity gives the same one.

struct UniformRun {
  double delta = 0.0;  // the fixed increment
  int64_t count = 0;   // positions that can be jumped with it
};

constexpr double SMALLEST_UNIFORM_MAGNITUDE = 0x1p-1000;
constexpr double LARGEST_UNIFORM_MAGNITUDE = 0x1p1000;

UniformRun uniformRunFrom(double x, double step) {
  UniformRun none;
  double magnitude = std::fabs(x);
  if (!(magnitude >= SMALLEST_UNIFORM_MAGNITUDE && magnitude <= LARGEST_UNIFORM_MAGNITUDE)) {
    return none;
  }
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  int e = exponent - 1;  // magnitude in [2^e, 2^(e+1))
  // Moving up from a negative power of two enters the finer stretch above.
  if (x < 0.0 && magnitude == std::ldexp(1.0, e)) e -= 1;
  double high = x > 0.0 ? std::ldexp(1.0, e + 1) : -std::ldexp(1.0, e);
  double room = high - x;  // exact: x and high are within a factor 2
  if (!(step <= room)) return none;
  double y1 = extendedAdd(x, step);
  double delta = y1 - x;  // exact for the same reason
  if (!(delta > 0.0)) return none;
  int64_t units = static_cast<int64_t>(delta / std::ldexp(1.0, e - 52));
  if (units % 2 != 0) {
    if (!(step <= high - y1)) return none;
    if (extendedAdd(y1, step) - y1 != delta) return none;
  }
  // Jump j lands on x + j*delta as long as every sum before it stays in the
  // stretch: (j - 1) * delta + step <= room. The quotient below is within a
  // relative 2^-63 of the true one (below 2^53), so its floor can exceed the
  // true floor by at most 1; taking it as the count keeps one in hand.
  Extended spare = Extended(room) - step;
  Extended jumps = extendedFloor(spare / delta);
  if (!(jumps >= 1.0)) return none;
  none.delta = delta;
  none.count = static_cast<int64_t>(extendedMin(jumps, 0x1p52));
  return none;
}

}  // namespace

double advanceScanPositions(double x, double step, int64_t count) {
  while (count > 0) {
    UniformRun run = uniformRunFrom(x, step);
    if (run.count > 0) {
      int64_t jumps = std::min(count, run.count);
      // jumps * delta is a multiple of u no larger than the stretch, and the
      // sum a double of the stretch: both exact.
      x += static_cast<double>(jumps) * run.delta;
      count -= jumps;
    } else {
      x = extendedAdd(x, step);
      --count;
    }
  }
  return x;
}
