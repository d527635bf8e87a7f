#include "cli/horizon_site.h"

#include <cmath>

#include "astro/format.h"
#include "terrain/profile_file.h"

namespace lumtar::cli {
namespace {

// "47.000000 N 9.500000 E" (longitude west positive inside).
std::string Place(double latitude, double longitude) {
  const auto number = [](double v) {
    std::string s = astro::FormatFixed(11, 6, std::abs(v));
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  return number(latitude) + (latitude < 0 ? " S " : " N ") + number(longitude) +
         (longitude > 0 ? " W" : " E");
}

}  // namespace

std::optional<terrain::HorizonProfile> ProfileForSite(
    const std::string& file, double& latitude, double& longitude,
    bool site_from_profile, platform::Ui& ui, texts::Language language) {
  auto profile = terrain::ReadProfileFile(file, ui, language);
  if (!profile) return std::nullopt;
  if (site_from_profile) {
    latitude = profile->latitude;
    longitude = profile->longitude;
    return profile;
  }
  const double tolerance = kProfileSiteTolerance + 1e-9;
  if (std::abs(profile->latitude - latitude) > tolerance ||
      std::abs(profile->longitude - longitude) > tolerance) {
    ui.Message(platform::Caption::kError,
               "the horizon profile " + file + " was computed for " +
                   Place(profile->latitude, profile->longitude) +
                   ", not for the site " + Place(latitude, longitude) +
                   " (more than 0.01 degrees away); --site-from-profile "
                   "uses the profile's site");
    return std::nullopt;
  }
  return profile;
}

}  // namespace lumtar::cli
