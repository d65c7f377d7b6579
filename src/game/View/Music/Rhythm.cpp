/*
 * Three-way time comparison that ranks NaN explicitly, so sorting keeps a consistent order.
 */
#include "View/Music/Rhythm.h"

#include <cmath>

int RhythmComparer::Compare(const Rhythm& x, const Rhythm& y) {
  const bool xn = std::isnan(x.time), yn = std::isnan(y.time);
  if (xn || yn) return xn == yn ? 0 : (xn ? -1 : 1);
  if (x.time < y.time) return -1;
  return x.time > y.time ? 1 : 0;
}
