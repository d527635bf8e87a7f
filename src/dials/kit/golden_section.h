#pragma once

#include <cmath>

namespace lumtar::dials {

// The argument in [lo, hi] where f, with one maximum there, is largest:
// a golden-section search of `steps` steps (each keeps 0.618 of the
// interval).
template <class F>
double GoldenSectionMax(double lo, double hi, int steps, F f) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double a = lo, b = hi;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = f(c), fd = f(d);
  for (int i = 0; i < steps; ++i) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = f(d);
    }
  }
  return (a + b) / 2;
}

}  // namespace lumtar::dials
