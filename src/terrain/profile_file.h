#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui.h"
#include "terrain/horizon_profile.h"
#include "texts/language.h"

namespace lumtar::terrain {

// The horizon profile file (.ele): Windows-1252 text, lines ended by CR LF,
// "," as the decimal mark.
//   latitude (14.10) TAB " " " Latitude (where South is negative)"
//   longitude, east positive (14.10) TAB " " "Longitude (where  West is
//   negative)" "720" TAB " NPoints (Azimut, Elevation, Distanz);" description
//   720 lines: azimuth (7.2) " \t " elevation (9.4) " \t " distance (7.2)
//              " \t " height (7.2) " \t "
std::string ProfileFileText(const HorizonProfile& profile);

// The description of a computed profile: "  Altitude of Central Point=" the
// ground height " + " pedestal ";  Minimal Object Distance=" distance ";  "
// and the earth model ("no earth curvature, no refraction", "earth
// curvature, no refraction", "earth curvature and refraction k=0,13";
// the file writes "," as its decimal mark).
std::string ComputedDescription(const HorizonProfile& profile);

// Writes the profile file atomically; afterwards file name + " saved!", or
// "Save error: File  " + file name when it cannot be written (the previous
// file is then untouched). True when saved.
bool WriteProfileFile(const std::filesystem::path& file,
                      const HorizonProfile& profile, platform::Ui& ui,
                      texts::Language language);

// Reads a profile from the text of a profile file: latitude (line 1),
// longitude (line 2, east positive in the file), the description (line 3
// from its 43rd character, tabs as blanks), then from the line whose first
// value is -180 each line's azimuth, elevation, distance (and height when
// given), stored at the entry of its azimuth. "." and "," both read as
// decimal marks. All 720 directions must be given: a value that cannot be
// read or lies outside its range, or fewer entries, give "Cannot find
// solution!1" with `name`, the line and what is wrong (the count found),
// and nullopt.
std::optional<HorizonProfile> ParseProfileText(
    std::string_view bytes, platform::Ui& ui, texts::Language language,
    std::string_view name = "profile");

// What to do when the profile file does not exist: ask as the desktop does
// (file name + " : " + " not found!" + "Cancel ? "), or report it as any
// other failure to read (the command line, which asks nothing).
enum class MissingProfile { kReport, kAsk };

// The same from a file of at most 16 MiB. A file that cannot be read gives
// "Cannot find solution!1" with the file name and the system's reason.
std::optional<HorizonProfile> ReadProfileFile(
    const std::filesystem::path& file, platform::Ui& ui,
    texts::Language language, MissingProfile missing = MissingProfile::kReport);

}  // namespace lumtar::terrain
