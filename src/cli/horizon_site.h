#pragma once

#include <optional>
#include <string>

#include "platform/ui.h"
#include "terrain/horizon_profile.h"
#include "texts/language.h"

namespace lumtar::cli {

// The flag of the commands that take --horizon, and its help line.
inline constexpr char kSiteFromProfileFlag[] = "site-from-profile";
inline constexpr char kSiteFromProfileHelp[] =
    "  --site-from-profile  use the latitude and longitude of the --horizon\n"
    "                 profile (without it, a profile computed more than\n"
    "                 0.01 degrees from the site is refused)\n";

// The horizon profile in `file` for the site at `latitude`, `longitude`
// (degrees; west positive). A profile computed elsewhere (more than
// terrain::kProfileSiteTolerance in either) is refused with one message naming
// both places, unless `site_from_profile`: then the site takes the profile's
// latitude and longitude. nullopt (the message said why) when the file
// cannot be read or is refused.
std::optional<terrain::HorizonProfile> ProfileForSite(
    const std::string& file, double& latitude, double& longitude,
    bool site_from_profile, platform::Ui& ui, texts::Language language);

}  // namespace lumtar::cli
