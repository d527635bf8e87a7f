/*
 * Writes and reads horizon profile files. ProfileFileText formats a profile with "," marks and CR
 * LF endings, and WriteProfileFile converts that text to Windows-1252 and writes it atomically,
 * reporting the outcome through the Ui. ReadProfileFile opens and size-checks the file, reads its
 * bytes and passes them to ParseProfileText. ParseProfileText converts the bytes to UTF-8, splits
 * them into lines, reads latitude, longitude, description and the 720 entries, and reports the
 * first fault before returning nullopt. The profile keeps longitude west positive while the file
 * holds it east positive, so both directions negate it.
 */
#include "terrain/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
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
// This header is 42 characters long, so the description written right after it begins at index 42,
// where kDescriptionStart reads it back.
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

// Drops one trailing CR per line, so CR LF and bare LF files read alike; a final line end adds no
// empty line, but blank lines inside are kept so indices match file lines.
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
  // Without a tab, find gives npos and substr keeps the whole line.
  return line.substr(0, line.find('\t'));
}

}  // namespace

// Example: pedestal 10 and minimal distance 200 give "... + 10;  Minimal Object Distance=200;
// earth curvature and refraction k=0,13" under kRefracted.
std::string ComputedDescription(const HorizonProfile& profile) {
  std::string earth;
  switch (profile.earth) {
    case EarthModel::kFlat:
      earth = "no earth curvature, no refraction";
      break;
    case EarthModel::kCurved:
      earth = "earth curvature, no refraction";
      break;
    case EarthModel::kRefracted:
      earth = "earth curvature and refraction k=0,13";
      break;
  }
  return "  Altitude of Central Point=" +
         astro::FormatRoundedInteger(profile.ground_elevation_m) + " + " +
         std::to_string(profile.pedestal_m) + ";  Minimal Object Distance=" +
         std::to_string(profile.min_distance_m) + ";  " + earth;
}

std::string ProfileFileText(const HorizonProfile& profile) {
  std::string text;
  text.reserve(40 * kProfilePoints + 400);
  text += Comma(14, 10, profile.latitude);
  text += "\t  Latitude (where South is negative)";
  text += kLineEnd;
  // Negated because the file wants east positive: a site at 9.5 W, stored as 9.5, is written as
  // -9,5.
  text += Comma(14, 10, -profile.longitude);
  text += "\t Longitude (where  West is negative)";
  text += kLineEnd;
  text += kPointsHeader;
  // A description read from a file is written back unchanged; only a profile without one gets a
  // computed description.
  text += profile.description.empty() ? ComputedDescription(profile)
                                      : profile.description;
  text += kLineEnd;
  // Entries go out in index order, so the first data line has azimuth -180, the line the reader
  // searches for.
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
  std::string cause;
  // cause receives the writer's reason and is added on its own line only when it is not empty.
  if (!output::WriteFileAtomically(
          file, output::Utf8ToWindows1252(ProfileFileText(profile)), &cause)) {
    ui.Message(platform::Caption::kError,
               std::string(texts::RawText(texts::kSaveErrorFile, language)) +
                   file.string() + (cause.empty() ? "" : "\r\n" + cause));
    return false;
  }
  ui.Message(
      platform::Caption::kInformation,
      file.string() + std::string(texts::MessageText(texts::kSaved, language)));
  return true;
}

std::optional<HorizonProfile> ParseProfileText(std::string_view bytes,
                                               platform::Ui& ui,
                                               texts::Language language,
                                               std::string_view name) {
  // Converted first so that the description holds UTF-8 like every other text.
  const std::string text = output::Windows1252ToUtf8(bytes);
  const std::vector<std::string_view> lines = SplitLines(text);
  // The line is reported 1-based; whole-file faults pass lines.size(), which names the line after
  // the last.
  const auto refuse = [&](std::size_t index, std::string cause) {
    ui.Message(platform::Caption::kError,
               FileFaultMessage(1, name, static_cast<long long>(index + 1),
                                cause, language));
    return std::nullopt;
  };
  const auto bad_value = [&](std::size_t index, std::string_view piece) {
    return refuse(index,
                  FillIn(texts::RawText(texts::kProfileBadValue, language),
                         {QuotedPiece(piece)}));
  };
  HorizonProfile profile;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string_view field =
        i < lines.size() ? FirstField(lines[i]) : std::string_view();
    const std::optional<double> v = ParseLocalNumber(field);
    if (!v || std::abs(*v) > (i == 0 ? 90 : 180)) return bad_value(i, field);
    if (i == 0) profile.latitude = *v;
    if (i == 1) profile.longitude = -*v;
  }
  // A third line of 42 characters or fewer leaves the description empty, so a later write computes
  // a new one.
  if (lines.size() > 2 && lines[2].size() > kDescriptionStart) {
    profile.description = lines[2].substr(kDescriptionStart);
    for (char& c : profile.description)
      if (c == '\t') c = ' ';
  }
  // The data start at the line whose first value is -180.
  std::size_t first = 3;
  // Any extra header lines are skipped; "-180,00" matches, since "," is accepted.
  while (first < lines.size()) {
    const auto a = ParseLocalNumber(FirstField(lines[first]));
    if (a && *a == -180) break;
    ++first;
  }
  if (first >= lines.size())
    return refuse(lines.size(),
                  std::string(texts::RawText(texts::kProfileNoData, language)));
  // given makes a repeated azimuth count once; the later line's values overwrite the earlier ones.
  std::array<bool, kProfilePoints> given{};
  int count = 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::optional<double> field[4];
    std::string_view piece[4];
    int fields = 0;
    // The " \t " separators leave pieces of blanks, which are skipped; a trailing separator
    // therefore adds no field, and fields after the fourth are ignored.
    while (fields < 4 && !line.empty()) {
      const std::size_t tab = line.find('\t');
      const std::string_view f = line.substr(0, tab);
      if (f.find_first_not_of(' ') != std::string_view::npos) {
        piece[fields] = f;
        field[fields++] = ParseLocalNumber(f);
      }
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    // Azimuth, elevation and distance are required; height is optional.
    if (fields < 3) return bad_value(i, lines[i]);
    // Magnitude limits: azimuth 180, elevation 90 degrees, distance 1e7 m, height 100000 m;
    // distance may not be negative either.
    const double limits[4] = {180, 90, 1e7, 100000};
    for (int f = 0; f < fields; ++f)
      if (!field[f] || std::abs(*field[f]) > limits[f] ||
          (f == 2 && *field[2] < 0))
        return bad_value(i, piece[f]);
    // Example: azimuth 12.5 gives 385.0, entry 385. 180 gives 720 and is refused, because the
    // entries end at 179.5. A value that is 0.02 or more away from a half degree is refused.
    const double k_real = (*field[0] + 180) * 2;
    const long k = std::lround(k_real);
    if (!(std::abs(k_real - static_cast<double>(k)) < 0.02) || k < 0 ||
        k >= kProfilePoints)
      return bad_value(i, piece[0]);
    ProfileEntry& e = profile.entries[static_cast<std::size_t>(k)];
    e.elevation_deg = *field[1];
    e.distance_m = *field[2];
    // A line without height stores 0.
    e.height_m = fields >= 4 ? *field[3] : 0;
    if (!given[static_cast<std::size_t>(k)]) ++count;
    given[static_cast<std::size_t>(k)] = true;
  }
  // A profile is whole or not at all: a direction it leaves out would
  // read as open sky.
  if (count < kProfilePoints)
    return refuse(lines.size(),
                  FillIn(texts::RawText(texts::kProfileTooFewEntries, language),
                         {std::to_string(count)}));
  return profile;
}

std::optional<HorizonProfile> ReadProfileFile(const std::filesystem::path& file,
                                              platform::Ui& ui,
                                              texts::Language language,
                                              MissingProfile missing) {
  const std::string name = file.string();
  const auto refuse = [&](std::string cause) {
    ui.Message(platform::Caption::kError,
               FileFaultMessage(1, name, 0, cause, language));
    return std::nullopt;
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file in kAsk mode asks the question instead of reporting an error; either way
  // the result is nullopt.
  if (fd < 0 && errno == ENOENT && missing == MissingProfile::kAsk) {
    ui.Message(
        platform::Caption::kQuestion,
        name + " : \n" +
            std::string(texts::RawText(texts::kNotFound, language)) + "\n" +
            std::string(texts::RawText(texts::kCancelQuestionShort, language)),
        platform::Buttons::kYesNo);
    return std::nullopt;
  }
  if (fd < 0) return refuse(std::strerror(errno));
  // A profile file is small; a huge file is no profile.
  constexpr std::size_t kLimit = std::size_t{16} << 20;
  struct stat st {};
  int error = 0;
  // A failed fstat, a directory or an oversized file all set a code that is reported after the
  // descriptor is closed; other non-regular files get their own text.
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(
        std::string(texts::RawText(texts::kNotRegularFile, language)));
  } else if (static_cast<std::size_t>(st.st_size) > kLimit) {
    error = EFBIG;
  }
  std::string bytes;
  // An interrupted read is retried, a zero read ends the file, and a failing read records its
  // errno.
  while (error == 0) {
    char block[65536];
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
    // The limit is checked again as bytes arrive, since the file may grow after fstat.
    if (bytes.size() > kLimit) error = EFBIG;
  }
  ::close(fd);
  if (error != 0) return refuse(std::strerror(error));
  // The file name goes along so that parse faults name the file.
  return ParseProfileText(bytes, ui, language, name);
}

}  // namespace lumtar::terrain
