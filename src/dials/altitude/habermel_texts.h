#pragma once

#include <string>
#include <vector>

#include "dials/altitude/habermel_dials.h"
#include "model/model.h"

namespace lumtar::dials {

// The texts that the drawing, the plot and the coordinate list of the
// Habermel altitude dials share, in the model's language.

// "Habermel Altitude Dial I" or "... II".
std::string HabermelTitle(const model::Model& model);
// The clock of the hour lines: local time or the zone meridian, with or
// without the equation of time; or the temporal hours.
std::string HabermelHourSystemLine(const model::Model& model);
// Disc diameter, scale radius, gnomon and (dial I) the arm's radius.
std::vector<std::string> HabermelDimensionLines(const model::Model& model,
                                                const HabermelGeometry& g);
// How the dial is set and read, two or three lines.
std::vector<std::string> HabermelUsageLines(const model::Model& model);

}  // namespace lumtar::dials
