#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"

namespace lumtar::dials {

// The days on which the sun enters the twelve signs of the zodiac in
// `year`, Aries first: the sun enters a sign when its apparent ecliptic
// longitude reaches the sign's multiple of 30 degrees. Each is the day
// count (1 = 1 January) of the civil day, in the time of the zone meridian
// (degrees, west positive), within which that instant falls.
std::array<int, 12> ZodiacEntryDays(int year, double zone_meridian);

// The zodiac legend of a page for the model's year and zone meridian: per
// sign its "Wingdings" letter and "= " name "  (" day "." month "." " -)".
std::vector<std::pair<std::string, std::string>> ZodiacEntryLegend(
    const model::Model& model);

}  // namespace lumtar::dials
