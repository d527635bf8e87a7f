/*
 * Decides whether a profile belongs to a site by comparing each coordinate within a tolerance, and
 * formats a site the way profile messages print it.
 */
#include "terrain/profile_site.h"

#include <cmath>

#include "astro/format.h"

namespace lumtar::terrain {

bool ProfileIsOfSite(const HorizonProfile& profile, double latitude,
                     double longitude) {
  // The margin keeps a site typed with the profile's own six decimals in.
  const double tolerance = kProfileSiteTolerance + 1e-9;
  return std::abs(profile.latitude - latitude) <= tolerance &&
         std::abs(profile.longitude - longitude) <= tolerance;
}

std::string ProfilePlace(double latitude, double longitude) {
  const auto number = [](double v) {
    // Six decimals of the absolute value with leading blanks cut; the sign becomes N/S or W/E,
    // with longitude above zero meaning west.
    std::string s = astro::FormatFixed(11, 6, std::abs(v));
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  return number(latitude) + (latitude < 0 ? " S " : " N ") + number(longitude) +
         (longitude > 0 ? " W" : " E");
}

}  // namespace lumtar::terrain
