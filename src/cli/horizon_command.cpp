#include "cli/horizon_command.h"

#include <cmath>
#include <set>

#include "astro/format.h"
#include "cli/console_ui.h"
#include "cli/json.h"
#include "cli/options.h"
#include "terrain/elevation_grid.h"
#include "terrain/horizon_profile.h"
#include "terrain/profile_file.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::cli {
namespace {

constexpr char kUsage[] =
    "usage: lumtar-cli horizon GRID.asc [GRID2.asc] [--lat DEG --lon DEG]\n"
    "         [--pedestal M] [--min-distance M] [--max-distance KM]\n"
    "         [--earth flat|curved|refracted] [-o PROFILE.ele] [--json]\n"
    "  Computes the horizon profile (the skyline's elevation every half\n"
    "  degree of azimuth) of a site from an ESRI ASCII elevation grid; a\n"
    "  second grid that adjoins the first extends it.\n"
    "  --lat, --lon      the site (default: the centre of the grid);\n"
    "                    longitude west positive (or 9.59E / 9.59W)\n"
    "  --pedestal M      observer above the ground, 0..300 m (default 0)\n"
    "  --min-distance M  nearer terrain is ignored, 100..500 m, at least\n"
    "                    180 m is used (default 200)\n"
    "  --max-distance KM the search radius, 0..300 km (default 60)\n"
    "  --earth MODEL     how far terrain is seen: refracted (default: the\n"
    "                    earth's curvature with standard refraction, a\n"
    "                    point d away lowered by d^2 (1 - 0.13) / 2R),\n"
    "                    curved (d^2 / 2R) or flat (no correction)\n"
    "  -o FILE           writes the profile file (.ele)\n"
    "  --json            prints the site and the 720 entries as JSON\n"
    "  When the search radius leaves the grid, the profile is computed from\n"
    "  the data there are and the missing sides are named on stderr.\n";

int ParseWhole(const std::string& name, const std::string& text, int min,
               int max) {
  const double v = ParseReal(name, text, min, max);
  if (v != std::floor(v))
    throw ArgumentError("--" + name + " '" + text +
                        "': expected a whole number");
  return static_cast<int>(v);
}

void PrintJson(const terrain::ProfileComputation& c, std::ostream& out) {
  JsonObject site;
  site.Number("latitude", c.profile.latitude, 6);
  site.Number("longitude", c.profile.longitude, 6);
  site.Number("ground_elevation", c.profile.ground_elevation_m, 0);
  site.Number("pedestal", c.profile.pedestal_m, 0);
  site.Number("min_distance", c.profile.min_distance_m, 0);
  site.String("earth", std::string(terrain::EarthModelName(c.profile.earth)));
  std::string text = site.Text();
  text.pop_back();
  text += ", \"entries\": [";
  for (int k = 0; k < terrain::kProfilePoints; ++k) {
    const terrain::ProfileEntry& e = c.profile.entries[k];
    JsonObject o;
    o.Number("azimuth", e.azimuth_deg, 1);
    o.Number("elevation", e.elevation_deg, 4);
    o.Number("distance", e.distance_m, 2);
    o.Number("height", e.height_m, 2);
    if (k > 0) text += ",";
    text += "\n" + o.Text();
  }
  out << text << "\n]}\n";
}

const std::set<std::string> kHorizonValued = {
    "lat",          "lon",    "pedestal", "min-distance",
    "max-distance", "output", "lang",     "earth"};

// What the command line asks for, checked.
struct HorizonRequest {
  std::vector<std::string> grids;
  terrain::ProfileParameters parameters;
  std::optional<double> lat, lon;
  std::optional<std::string> output;
  bool json = false;
  Console console;
};

// Grid files and options; throws ArgumentError for a bad command line.
HorizonRequest ReadHorizonRequest(const std::vector<std::string>& args) {
  HorizonRequest r;
  std::vector<std::string> options;
  bool named = false;  // after "--": grid files only
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (!named && a == kEndOfOptions) {
      named = true;
      continue;
    }
    if (a == "-o" && !named) a = "--output";
    if (!named && a.starts_with("-") && a.size() > 1) {
      options.push_back(a);
      if (kHorizonValued.count(a.substr(2)) && i + 1 < args.size())
        options.push_back(args[++i]);
    } else {
      r.grids.push_back(a);
    }
  }
  std::set<std::string> flags = {"json"};
  flags.insert(kConsoleFlags.begin(), kConsoleFlags.end());
  const Options o(options, kHorizonValued, flags);
  r.console = ConsoleFromOptions(o);
  if (r.grids.empty() || r.grids.size() > 2)
    throw ArgumentError("one or two grid files expected");
  if (auto v = o.Get("lat")) r.lat = ParseAngle("lat", *v, -90, 90, 'N', 'S');
  if (auto v = o.Get("lon")) r.lon = ParseAngle("lon", *v, -180, 180, 'W', 'E');
  if (r.lat.has_value() != r.lon.has_value())
    throw ArgumentError("--lat and --lon go together");
  terrain::ProfileParameters& p = r.parameters;
  if (auto v = o.Get("pedestal"))
    p.pedestal_m = ParseWhole("pedestal", *v, 0, 300);
  if (auto v = o.Get("min-distance"))
    p.min_distance_m = ParseWhole("min-distance", *v, 100, 500);
  if (auto v = o.Get("max-distance"))
    p.max_distance_km = ParseWhole("max-distance", *v, 0, 300);
  if (auto v = o.Get("earth")) {
    const auto model = terrain::EarthModelNamed(*v);
    if (!model)
      throw ArgumentError("--earth '" + *v +
                          "': expected flat, curved or refracted");
    p.earth = *model;
  }
  r.output = o.Get("output");
  r.json = o.Has("json");
  if (!r.output && !r.json) throw ArgumentError("-o FILE or --json expected");
  return r;
}

// The grid, two files joined into one; nullopt (reported) when unreadable.
std::optional<terrain::ElevationGrid> ReadGrids(
    const std::vector<std::string>& files, platform::Ui& ui,
    texts::Language language) {
  std::optional<terrain::ElevationGrid> grid =
      terrain::ReadElevationGrid(files[0], ui, language);
  if (!grid || files.size() < 2) return grid;
  const auto second = terrain::ReadElevationGrid(files[1], ui, language);
  if (!second) return std::nullopt;
  return terrain::JoinGrids(*grid, *second, ui, language);
}

// One warning for each side where the grid ends before the farthest
// distance.
void ReportMissingSides(const terrain::ElevationGrid& grid,
                        const terrain::ProfileParameters& parameters,
                        texts::Language language, platform::Ui& ui) {
  const terrain::MissingSides missing =
      terrain::FindMissingSides(grid, parameters);
  const std::pair<bool, texts::TextId> sides[] = {
      {missing.north, texts::kGridSideNorth},
      {missing.south, texts::kGridSideSouth},
      {missing.east, texts::kGridSideEast},
      {missing.west, texts::kGridSideWest}};
  for (const auto& [is_missing, text_id] : sides)
    if (is_missing)
      ui.Message(
          platform::Caption::kWarning,
          std::string(texts::RawText(texts::kMissingAltitudeData, language)) +
              terrain::SideName(text_id, language));
}

}  // namespace

int RunHorizonCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, bool progress_terminal) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kConsoleOptionsHelp;
    return 0;
  }
  HorizonRequest r;
  try {
    r = ReadHorizonRequest(args);
  } catch (const ArgumentError& e) {
    err << "lumtar-cli horizon: " << e.what() << "\n" << kUsage;
    return 2;
  }

  const texts::Language language = r.console.language;
  ConsoleUi ui(err, r.console);
  // The profile never takes the place of a grid it is computed from.
  for (const std::string& g : r.grids)
    if (OutputIsAnInput(r.output, {g}, r.console, err)) return 1;
  const std::optional<terrain::ElevationGrid> grid =
      ReadGrids(r.grids, ui, language);
  if (!grid) return 1;
  terrain::ProfileParameters& parameters = r.parameters;
  if (r.lat) {
    parameters.latitude = *r.lat;
    parameters.longitude = *r.lon;
  } else {
    parameters.latitude = 0.5 * (grid->bottom + grid->Top());
    parameters.longitude = -0.5 * (grid->west + grid->East());
  }
  ReportMissingSides(*grid, parameters, language, ui);

  int shown_percent = -1;
  const auto progress = [&](double fraction) {
    const int percent = static_cast<int>(fraction * 100);
    if (progress_terminal && percent != shown_percent) {
      shown_percent = percent;
      err << "\rhorizon: " << percent << "%" << (percent == 100 ? "\n" : "")
          << std::flush;
    }
    return true;
  };
  const auto result =
      terrain::ComputeHorizonProfile(*grid, parameters, ui, language, progress);
  if (!result) return 1;
  if (r.json) PrintJson(*result, out);
  if (r.output &&
      !terrain::WriteProfileFile(*r.output, result->profile, ui, language))
    return 1;
  return 0;
}

}  // namespace lumtar::cli
