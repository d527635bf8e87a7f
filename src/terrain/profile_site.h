#pragma once

#include <string>

#include "terrain/horizon_profile.h"

namespace lumtar::terrain {

// How far (degrees of latitude or longitude) a profile may lie from the
// site it is used for: a skyline seen from another place is another
// skyline.
inline constexpr double kProfileSiteTolerance = 0.01;

// True when `profile` was computed within kProfileSiteTolerance of the site
// at `latitude`, `longitude` (degrees; west positive).
bool ProfileIsOfSite(const HorizonProfile& profile, double latitude,
                     double longitude);

// A place as messages about profiles name it: "47.000000 N 9.500000 E"
// (longitude west positive).
std::string ProfilePlace(double latitude, double longitude);

}  // namespace lumtar::terrain
