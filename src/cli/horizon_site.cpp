#include "cli/horizon_site.h"

#include "terrain/profile_file.h"
#include "terrain/profile_site.h"

namespace lumtar::cli {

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
  if (!terrain::ProfileIsOfSite(*profile, latitude, longitude)) {
    ui.Message(
        platform::Caption::kError,
        "the horizon profile " + file + " was computed for " +
            terrain::ProfilePlace(profile->latitude, profile->longitude) +
            ", not for the site " + terrain::ProfilePlace(latitude, longitude) +
            " (more than 0.01 degrees away); --site-from-profile "
            "uses the profile's site");
    return std::nullopt;
  }
  return profile;
}

}  // namespace lumtar::cli
