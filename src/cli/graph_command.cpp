/*
 * Runs the graph subcommand for the equation of time and the two sun path diagrams. The first free
 * word names the graph, and the options fill a tables::GraphRequest; options belonging to the
 * other kind of graph are refused rather than ignored. After the model is built, an optional
 * horizon profile becomes a closed skyline, and the model's site is copied into the plane request.
 * svg, pdf and png draw the graph inside a 5 mm margin on an A4 landscape sheet; hpgl and dxf go
 * to SaveGraph. Exit status is 0 when saved, 1 when refused or failed, 2 for bad arguments.
 */
#include "cli/graph_command.h"

#include <optional>
#include <set>

#include "cli/horizon_site.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "cli/sheet_file.h"
#include "tables/graph_save.h"
#include "terrain/profile_file.h"

namespace lumtar::cli {
namespace {

constexpr char kUsage[] =
    "usage: lumtar-cli graph eot|sunpath-rect|sunpath-polar\n"
    "                        --format svg|pdf|png|hpgl|dxf -o FILE\n"
    "                        [--settings FILE] [--set NAME=VALUE ...]\n"
    "                        [--dpi DPI]\n"
    "                        [--lang en|de|fr|it|es] [--verbose]\n"
    "  eot            the equation of time over the Year\n"
    "  sunpath-rect   sun path diagram, azimuth across, altitude up\n"
    "  sunpath-polar  sun path diagram, zenith in the centre\n"
    "  --format  svg   the printed graph at true size on an A4 landscape"
    " sheet\n"
    "            pdf   the same graph as a PDF page of the sheet's true size\n"
    "                  with its fonts embedded, for a print shop\n"
    "            png   the same graph as a PNG image for the web\n"
    "            hpgl  the plot file\n"
    "            dxf   the plot converted into a DXF drawing in millimetres\n"
    "  --dpi     pixels per inch of the PNG, 10..600 (default 150)\n"
    "equation of time:\n"
    "  --longitude-correction  add the correction from the zone meridian to"
    " the site\n"
    "  --mirror        plot turned over at the x axis (hpgl, dxf)\n"
    "  --y-factor F    plot magnification in y, 0.05..20 (default 1)\n"
    "sun path diagrams:\n"
    "  --dates N       date lines per month: 1 (21st, default), 2 (6th, 21st)"
    "\n"
    "                  or 3 (1st, 11th, 21st)\n"
    "  --interval MIN  hour lines every 60 (default), 30, 20 or 15 minutes\n"
    "  --mean-time     hour loops of local mean time instead of apparent "
    "time\n"
    "  --zone-time     the loops in zone time (with --mean-time)\n"
    "  --period P      year (default), jun-dec or dec-jun\n"
    "  --plane D,I     mark the sunshine on a plane of declination D and\n"
    "                  inclination I degrees (90 vertical) at the site\n"
    "  --horizon FILE  draw the skyline of a horizon profile file (.ele)\n"
    "                  computed for the site\n"
    "  --site-from-profile  use the latitude and longitude of the --horizon\n"
    "                 profile (without it, a profile computed more than\n"
    "                 0.01 degrees from the site is refused)\n";

// A4 landscape in 0.1 mm with a 5 mm margin.
constexpr int kSheetWidth = 2970;
// Sheet units are 0.1 mm: 2970 x 2100 is 297 x 210 mm. The margin of 50 is 5 mm on each side,
// leaving a 2870 x 2000 drawing area.
constexpr int kSheetHeight = 2100;
constexpr int kMargin = 50;

// The parser accepts the options of both graph kinds; Parse then rejects those that do not belong
// to the chosen kind.
const std::set<std::string> kValued = {"format",   "output", "dpi",
                                       "y-factor", "dates",  "interval",
                                       "period",   "plane",  "horizon"};
const std::set<std::string> kFlags = {"longitude-correction", "mirror",
                                      "mean-time", "zone-time"};

// sheet is set only for the printed formats and selects WriteGraph over SaveGraph.
struct GraphArguments {
  std::string format;
  std::optional<SheetFormat> sheet;  // the printed graph's formats
  int dpi = kDefaultDpi;
  std::string output;
  tables::GraphRequest request;
};

// Splits the graph's name from the options ("-o" is "--output").
Options ParseWords(const std::vector<std::string>& args,
                   std::optional<std::string>& which) {
  std::set<std::string> valued = kValued;
  valued.insert(kModelValuedOptions.begin(), kModelValuedOptions.end());
  valued.insert(kConsoleValuedOptions.begin(), kConsoleValuedOptions.end());
  // takes_value also lists the repeated model options, so SplitNameFromOptions does not take one
  // of their values for the graph's name. Options receives those repeated options separately.
  std::set<std::string> takes_value = valued;
  takes_value.insert(kModelRepeatedOptions.begin(),
                     kModelRepeatedOptions.end());
  const std::vector<std::string> words =
      SplitNameFromOptions(args, takes_value, "graph", which);
  std::set<std::string> flags = kFlags;
  flags.insert(kConsoleFlags.begin(), kConsoleFlags.end());
  flags.insert(kSiteFromProfileFlag);
  return Options(words, valued, flags, kModelRepeatedOptions);
}

GraphArguments Parse(const Options& o, const std::string& which) {
  GraphArguments g;
  tables::GraphRequest& r = g.request;
  // The name is matched first, so an unknown graph is reported before any format or output error.
  if (which == "eot") {
    r.kind = tables::GraphKind::kEot;
  } else if (which == "sunpath-rect") {
    r.kind = tables::GraphKind::kSunPathRect;
  } else if (which == "sunpath-polar") {
    r.kind = tables::GraphKind::kSunPathPolar;
  } else {
    throw ArgumentError("unknown graph '" + which + "'");
  }
  g.format = o.Require("format");
  g.sheet = SheetFormatNamed(g.format);
  if (!g.sheet && g.format != "hpgl" && g.format != "dxf")
    throw ArgumentError("--format must be svg, pdf, png, hpgl or dxf");
  g.dpi = DpiFromOptions(o, g.sheet);
  g.output = o.Require("output");

  const bool eot = r.kind == tables::GraphKind::kEot;
  // Each guard throws on the first stray option. For example, --y-factor with sunpath-rect exits 2
  // with "--y-factor belongs to the eot graph".
  for (const char* name : {"longitude-correction", "mirror", "y-factor"})
    if (o.Has(name) && !eot)
      throw ArgumentError(std::string("--") + name +
                          " belongs to the eot graph");
  for (const char* name : {"dates", "interval", "mean-time", "zone-time",
                           "period", "plane", "horizon", kSiteFromProfileFlag})
    if (o.Has(name) && eot)
      throw ArgumentError(std::string("--") + name +
                          " belongs to the sun path diagrams");

  // Both parts of the request are filled whatever the kind. The other kind's part keeps its
  // defaults, because its options were refused above.
  r.eot.longitude_correction = o.Has("longitude-correction");
  r.eot.mirror = o.Has("mirror");
  if (const auto f = o.Get("y-factor"))
    r.eot.y_factor = ParseReal("y-factor", *f, 0.05, 20);

  tables::SunPathOptions& s = r.sun_path;
  if (const auto d = o.Get("dates")) {
    if (*d != "1" && *d != "2" && *d != "3")
      throw ArgumentError("--dates must be 1, 2 or 3");
    s.dates_per_month = (*d)[0] - '0';
  }
  if (const auto i = o.Get("interval")) {
    if (*i != "60" && *i != "30" && *i != "20" && *i != "15")
      throw ArgumentError("--interval must be 60, 30, 20 or 15");
    // The value is one of four fixed strings by now, so stoi yields 60, 30, 20 or 15 minutes.
    s.hour_interval_min = std::stoi(*i);
  }
  s.mean_time = o.Has("mean-time");
  s.zone_time = o.Has("zone-time");
  // --zone-time describes the loops of --mean-time, so on its own it is refused.
  if (s.zone_time && !s.mean_time)
    throw ArgumentError("--zone-time needs --mean-time");
  if (const auto p = o.Get("period")) {
    if (*p == "year") {
      s.period = tables::SunPathPeriod::kFullYear;
    } else if (*p == "jun-dec") {
      s.period = tables::SunPathPeriod::kJuneToDecember;
    } else if (*p == "dec-jun") {
      s.period = tables::SunPathPeriod::kDecemberToJune;
    } else {
      throw ArgumentError("--period must be year, jun-dec or dec-jun");
    }
  }
  if (const auto p = o.Get("plane")) {
    // The text splits at the first comma: "-20,90" gives declination -20 and inclination 90
    // degrees. Declination is bounded to ±180 and inclination to 0..180. The plane's latitude and
    // longitude come from the model later.
    const auto comma = p->find(',');
    if (comma == std::string::npos)
      throw ArgumentError("--plane needs D,I in degrees");
    s.plane.enabled = true;
    s.plane.declination = ParseReal("plane", p->substr(0, comma), -180, 180);
    s.plane.inclination = ParseReal("plane", p->substr(comma + 1), 0, 180);
  }
  return g;
}

// The printed graph: drawn once on the sheet of the chosen format.
int WriteGraph(const model::Model& model, const GraphArguments& g,
               const Console& console, std::ostream& err) {
  // The margins become the drawing rectangle. The painter returns true whatever DrawGraph does, so
  // WriteSheet always treats the page as drawn.
  const auto draw = [&](platform::Canvas& canvas) {
    tables::DrawGraph(canvas, model, g.request,
                      {.left = kMargin,
                       .top = kMargin,
                       .width = kSheetWidth - 2 * kMargin,
                       .height = kSheetHeight - 2 * kMargin},
                      false);
    return true;
  };
  return WriteSheet(*g.sheet, g.dpi, kSheetWidth, kSheetHeight, draw, g.output,
                    console, err);
}

}  // namespace

int RunGraphCommand(const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kModelOptionsHelp << kConsoleOptionsHelp;
    return 0;
  }
  GraphArguments g;
  model::Model model;
  Console console;
  std::optional<std::string> horizon, settings;
  bool site_from_profile = false;
  try {
    std::optional<std::string> which;
    const Options o = ParseWords(args, which);
    // Options given without a graph name stop here with exit 2.
    if (!which)
      throw ArgumentError("which graph? (eot, sunpath-rect, sunpath-polar)");
    g = Parse(o, *which);
    // horizon and settings are kept outside Parse because the output check and the profile load
    // need them after the try block.
    horizon = o.Get("horizon");
    settings = o.Get("settings");
    site_from_profile = o.Has(kSiteFromProfileFlag);
    console = ConsoleFromOptions(o);
    model = ModelFromOptions(o, err, console);
  } catch (const ArgumentError& e) {
    err << "lumtar-cli graph: " << e.what() << "\n";
    return 2;
  }
  if (OutputIsAnInput(g.output, {settings, horizon}, console, err)) return 1;
  if (horizon) {
    ScriptUi ui(err, console);
    const auto profile = ProfileForSite(*horizon, model.parameters.Latitude,
                                        model.parameters.Longitude,
                                        site_from_profile, ui, model.Language);
    // An empty profile ends the command with 1 before anything is drawn.
    if (!profile) return 1;
    // The skyline from north to north, closed.
    auto& points = g.request.sun_path.horizon_profile;
    for (const terrain::ProfileEntry& e : profile->entries)
      points.push_back({e.azimuth_deg, e.elevation_deg});
    // The closing point at 180 degrees repeats the first entry's elevation, so the skyline ends at
    // the height where it began.
    points.push_back({180.0, profile->entries[0].elevation_deg});
  }
  // The plane's site is always the model's, and it is copied even when --plane was not given.
  g.request.sun_path.plane.latitude = model.parameters.Latitude;
  g.request.sun_path.plane.longitude = model.parameters.Longitude;
  if (g.sheet) return WriteGraph(model, g, console, err);

  ScriptUi ui(err, console);
  // hpgl writes the plot file itself, while dxf asks SaveGraph for the plot in its DXF mode.
  const tables::GraphSaveResult r = tables::SaveGraph(
      model, g.request, g.output,
      g.format == "hpgl" ? output::HpglMode::kHpgl : output::HpglMode::kForDxf,
      ui);
  // Warnings print before the exit status is decided, so a graph that was not saved still shows
  // what was reported.
  for (const std::string& m : r.messages)
    WriteConsoleMessage(err, console, platform::Caption::kWarning, m);
  return r.saved ? 0 : 1;
}

}  // namespace lumtar::cli
