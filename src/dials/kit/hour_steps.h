#pragma once

#include <vector>

namespace lumtar::dials {

// Dates and hours as the dials step through them.

// Day count of a date of `year`: JulianDayNumber(date) minus that of
// day 0 of January, so 1 January is 1 (the labelled date also before 1582).
int DayCount(int day, int month, int year);

// Hour values i + j / parts for i = from..to, j = 0..parts - 1, keeping
// those not beyond `to`.
std::vector<double> HourValues(int from, int to, int parts);
// Parts of an hour for an interval index: 0..4 give 1, 2, 3, 4, 6 (60, 30,
// 20, 15, 10 minutes); 5 and 6 also 10 minutes; others 1.
int HourParts(int index);

}  // namespace lumtar::dials
