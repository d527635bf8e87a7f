#include "terrain/profile_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "astro/format.h"
#include "output/atomic_file.h"
#include "output/windows1252.h"
#include "terrain/local_number.h"
#include "terrain/terrain_texts.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::terrain {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kPointsHeader[] = "720\t NPoints (Azimut, Elevation, Distanz);";
// The description starts at this character of the third line.
constexpr std::size_t kDescriptionStart = 42;

// x in `width` characters with `decimals` places and "," as the mark.
std::string Comma(int width, int decimals, double x) {
  std::string s = astro::FormatFixed(width, decimals, x);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = eol + 1;
  }
  return lines;
}

// The field before the first tab (the whole line without one).
std::string_view FirstField(std::string_view line) {
  return line.substr(0, line.find('\t'));
}

}  // namespace

std::string ComputedDescription(const HorizonProfile& profile) {
  return "  Altitude of Central Point=" +
         astro::FormatRoundedInteger(profile.ground_elevation_m) + " + " +
         std::to_string(profile.pedestal_m) +
         ";  Minimal Object Distance=" + std::to_string(profile.min_distance_m);
}

std::string ProfileFileText(const HorizonProfile& profile) {
  std::string text;
  text.reserve(40 * kProfilePoints + 400);
  text += Comma(14, 10, profile.latitude);
  text += "\t  Latitude (where South is negative)";
  text += kLineEnd;
  text += Comma(14, 10, -profile.longitude);
  text += "\t Longitude (where  West is negative)";
  text += kLineEnd;
  text += kPointsHeader;
  text += profile.description.empty() ? ComputedDescription(profile)
                                      : profile.description;
  text += kLineEnd;
  for (const ProfileEntry& e : profile.entries) {
    text += Comma(7, 2, e.azimuth_deg);
    text += " \t ";
    text += Comma(9, 4, e.elevation_deg);
    text += " \t ";
    text += Comma(7, 2, e.distance_m);
    text += " \t ";
    text += Comma(7, 2, e.height_m);
    text += " \t ";
    text += kLineEnd;
  }
  return text;
}

bool WriteProfileFile(const std::filesystem::path& file,
                      const HorizonProfile& profile, platform::Ui& ui,
                      texts::Language language) {
  if (!output::WriteFileAtomically(
          file, output::Utf8ToWindows1252(ProfileFileText(profile)))) {
    ui.Message(platform::Caption::kError,
               std::string(texts::RawText(texts::kSaveErrorFile, language)) +
                   file.string());
    return false;
  }
  ui.Message(
      platform::Caption::kInformation,
      file.string() + std::string(texts::MessageText(texts::kSaved, language)));
  return true;
}

std::optional<HorizonProfile> ParseProfileText(std::string_view bytes,
                                               platform::Ui& ui,
                                               texts::Language language) {
  const std::string text = output::Windows1252ToUtf8(bytes);
  const std::vector<std::string_view> lines = SplitLines(text);
  bool reported = false;
  const auto fault = [&] {
    if (!reported)
      ui.Message(platform::Caption::kError,
                 ConversionFailedMessage(1, language));
    reported = true;
  };
  HorizonProfile profile;
  std::optional<double> lat, lon;
  if (lines.size() > 1) {
    lat = ParseLocalNumber(FirstField(lines[0]));
    lon = ParseLocalNumber(FirstField(lines[1]));
  }
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) {
    fault();
    return std::nullopt;
  }
  profile.latitude = *lat;
  profile.longitude = -*lon;
  if (lines.size() > 2 && lines[2].size() > kDescriptionStart) {
    profile.description = lines[2].substr(kDescriptionStart);
    for (char& c : profile.description)
      if (c == '\t') c = ' ';
  }
  // The data start at the line whose first value is -180.
  std::size_t first = 3;
  while (first < lines.size()) {
    const auto a = ParseLocalNumber(FirstField(lines[first]));
    if (a && *a == -180) break;
    ++first;
  }
  if (first >= lines.size()) {
    fault();
    return std::nullopt;
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::optional<double> field[4];
    int count = 0;
    while (count < 4 && !line.empty()) {
      const std::size_t tab = line.find('\t');
      const std::string_view f = line.substr(0, tab);
      if (f.find_first_not_of(' ') != std::string_view::npos)
        field[count++] = ParseLocalNumber(f);
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    const bool height_ok =
        count < 4 || (field[3] && std::abs(*field[3]) <= 100000);
    if (count < 3 || !field[0] || !field[1] || !field[2] || !height_ok ||
        std::abs(*field[1]) > 90 || *field[2] < 0 || *field[2] > 1e7) {
      fault();
      continue;
    }
    const double k_real = (*field[0] + 180) * 2;
    const long k = std::lround(k_real);
    if (!(std::abs(k_real - static_cast<double>(k)) < 0.02) || k < 0 ||
        k >= kProfilePoints) {
      fault();
      continue;
    }
    ProfileEntry& e = profile.entries[static_cast<std::size_t>(k)];
    e.elevation_deg = *field[1];
    e.distance_m = *field[2];
    e.height_m = count >= 4 ? *field[3] : 0;
  }
  return profile;
}

std::optional<HorizonProfile> ReadProfileFile(const std::filesystem::path& file,
                                              platform::Ui& ui,
                                              texts::Language language) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ui.Message(
        platform::Caption::kQuestion,
        file.string() + " : \n" +
            std::string(texts::RawText(texts::kNotFound, language)) + "\n" +
            std::string(texts::RawText(texts::kCancelQuestionShort, language)),
        platform::Buttons::kYesNo);
    return std::nullopt;
  }
  // A profile file is small; a huge file is no profile.
  std::string bytes;
  constexpr std::size_t kLimit = std::size_t{16} << 20;
  char block[65536];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLimit) {
      ui.Message(platform::Caption::kError,
                 ConversionFailedMessage(1, language));
      return std::nullopt;
    }
  }
  return ParseProfileText(bytes, ui, language);
}

}  // namespace lumtar::terrain
