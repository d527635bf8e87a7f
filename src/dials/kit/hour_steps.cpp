/*
 * Converts a calendar date into the day count of its year and an interval index into parts of an
 * hour, and lists the hour values those parts step through.
 */
#include "dials/kit/hour_steps.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"

namespace lumtar::dials {

int DayCount(int day, int month, int year) {
  return static_cast<int>(std::lround(astro::JulianDayNumber(day, month, year) -
                                      astro::JulianDayNumber(0, 1, year)));
}

int HourParts(int index) {
  switch (index) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 4;
    case 4:
    case 5:
    case 6:
      return 6;
  }
  return 1;
}

std::vector<double> HourValues(int from, int to, int parts) {
  std::vector<double> v;
  parts = std::max(parts, 1);
  for (int i = from; i <= to; ++i)
    for (int j = 0; j < parts; ++j) {
      const double t = i + static_cast<double>(j) / parts;
      // The tolerance keeps a value that rounding puts just beyond `to`; from 5, to 7, parts 4
      // ends 6.75, 7.
      if (t > to + 1e-9) break;
      v.push_back(t);
    }
  return v;
}

}  // namespace lumtar::dials
