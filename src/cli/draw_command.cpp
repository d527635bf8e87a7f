/*
 * Runs the draw subcommand. It parses the words into DrawArguments and builds the model from
 * settings and --set overrides, then takes one of three routes. --check-sheet reports layout
 * findings instead of writing. svg, pdf and png draw the construction onto printed pages, with a
 * second cone sheet when the model has one. hpgl, dxf and coords hand a SaveRequest to the plot
 * writer. Argument errors exit 2 before any file is touched, and an output naming the settings or
 * horizon file is refused with 1.
 */
#include "cli/draw_command.h"

#include <set>

#include "app/construction_dispatch.h"
#include "app/dial_families.h"
#include "app/horizon_panel.h"
#include "app/sheet_check.h"
#include "cli/horizon_site.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "cli/sheet_file.h"
#include "output/output_texts.h"
#include "output/plot_save.h"
#include "terrain/profile_file.h"

namespace lumtar::cli {
namespace {

// Only draw's own options are described here; RunDrawCommand appends the model and console option
// help after it.
constexpr char kFormatsHelp[] =
    "  --format  svg     the printed drawing at true size on a 410 x 287 mm\n"
    "                    sheet\n"
    "            pdf     the same drawing as a PDF page of the sheet's true\n"
    "                    size with its fonts embedded, for a print shop\n"
    "            png     the same drawing as a PNG image for the web\n"
    "                    (the mean-time dial's cone development: a second\n"
    "                    PDF page, a second SVG or PNG file with \"Cone\"\n"
    "                    before the extension)\n"
    "            hpgl    the plot file\n"
    "            dxf     the plot converted into a DXF drawing in millimetres\n"
    "            coords  the coordinate list: every line's points in mm, in\n"
    "                    the frame its header states (planar dials: from\n"
    "                    the gnomon foot, x to the right, y up; azimuthal\n"
    "                    dial: from its centre; cylinder dials: on the\n"
    "                    unrolled mantle)\n"
    "  --dpi     pixels per inch of the PNG, 10..600 (default 150)\n"
    "  --width   plot line width 1 thin (default), 2 medium, 3 thick\n"
    "  --grid    add a grid of coordinates every MM millimetres to the plot\n"
    "            (below 1 mm: 10 mm)\n"
    "  --origin  the gnomon foot at X,Y millimetres from the top-left corner\n"
    "            of the sheet (default: the kind's own place)\n"
    "  --horizon FILE  draw the skyline of a horizon profile file (.ele) on\n"
    "            the altitude circles of the azimuthal dial; the profile\n"
    "            must be computed for the model's site\n"
    "  --site-from-profile  use the latitude and longitude of the --horizon\n"
    "            profile (without it, a profile computed more than 0.01\n"
    "            degrees from the site is refused)\n"
    "  --check-sheet  check the sheet instead of writing a file: every line\n"
    "            and text inside the sheet (the plot: its frame), no text on\n"
    "            another, none on a line of another colour or pen, and a\n"
    "            message wherever nothing is drawn; prints each finding\n"
    "            and exits 1 when there is one. --format svg, pdf or png\n"
    "            checks the printed drawing only, hpgl or dxf the plot\n"
    "            only, no --format both; -o is not needed\n"
    "  World outline over planar dials (expert mode): --set\n"
    "  ShowCoastlines=true and --set ShowBorders=true; coastLum.dat and\n"
    "  GrenzenLum.dat in the program directory replace the built-in ones.\n";

// The usage text; the kinds it names are those of the family table that
// have a construction.
std::string Usage() {
  // Built at run time rather than as a constant because the list of kinds comes from
  // ConstructedKindLetters.
  return "usage: lumtar-cli draw --format svg|pdf|png|hpgl|dxf|coords -o FILE\n"
         "       lumtar-cli draw --check-sheet [--format F]\n"
         "                       [--settings FILE] [--set NAME=VALUE ...]\n"
         "                       [--dpi DPI] [--width 1|2|3] [--grid MM]\n"
         "                       [--origin X,Y] [--horizon FILE "
         "[--site-from-profile]]\n"
         "                       [--lang en|de|fr|it|es] [--verbose]\n"
         "  Builds the current construction of the model (the built-in "
         "defaults:\n"
         "  the vertical dial of the default site) for the kinds " +
         app::ConstructedKindLetters() + ".\n" + kFormatsHelp;
}

// The sheet of the printed drawing (SVG, PDF, PNG): the plot page,
// 410 x 287 mm, in printer units.
constexpr int kSheetWidth = app::kPrintedSheetWidth;
constexpr int kSheetHeight = app::kPrintedSheetHeight;

// Absent options keep these defaults: width 1, no grid, the kind's own origin, no horizon. sheet
// is set only for svg, pdf and png and chooses the printed route over the plot route. format may
// be empty only under --check-sheet.
struct DrawArguments {
  std::string format;
  std::optional<SheetFormat> sheet;  // the printed drawing's formats
  int dpi = kDefaultDpi;
  std::string output;
  int width = 1;
  std::optional<double> grid_mm;
  std::optional<dials::Point> origin_mm;
  std::optional<std::string> horizon;  // a profile file
  bool check_sheet = false;
  bool site_from_profile = false;
};

// "-o" is the short form of "--output".
Options ParseOptions(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  // Rewriting "-o" to "--output" before Options sees the words lets the rest of the parsing deal
  // with long names only.
  for (const std::string& a : args) words.push_back(a == "-o" ? "--output" : a);
  std::set<std::string> valued = {"format", "output", "dpi",    "width",
                                  "grid",   "origin", "horizon"};
  // The model options and console options are accepted alongside draw's own, so one Options object
  // also serves ModelFromOptions and ConsoleFromOptions.
  valued.insert(kModelValuedOptions.begin(), kModelValuedOptions.end());
  valued.insert(kConsoleValuedOptions.begin(), kConsoleValuedOptions.end());
  std::set<std::string> flags = kConsoleFlags;
  flags.insert("check-sheet");
  flags.insert(kSiteFromProfileFlag);
  return Options(words, valued, flags, kModelRepeatedOptions);
}

DrawArguments Parse(const Options& o) {
  DrawArguments d;
  d.check_sheet = o.Has("check-sheet");
  // Under --check-sheet the format is optional; otherwise Require raises an ArgumentError when it
  // is absent. The same holds for the output below.
  d.format = d.check_sheet ? o.Get("format").value_or("") : o.Require("format");
  d.sheet = SheetFormatNamed(d.format);
  // An empty format passes only with --check-sheet, where it means checking both the drawing and
  // the plot. coords is refused there because it has no sheet to check.
  if (!d.sheet && d.format != "hpgl" && d.format != "dxf" &&
      d.format != "coords" && !(d.check_sheet && d.format.empty()))
    throw ArgumentError("--format must be svg, pdf, png, hpgl, dxf or coords");
  if (d.check_sheet && d.format == "coords")
    throw ArgumentError("--check-sheet checks svg, pdf, png, hpgl or dxf");
  d.dpi = DpiFromOptions(o, d.sheet);
  d.output = d.check_sheet ? o.Get("output").value_or("") : o.Require("output");
  if (const auto w = o.Get("width")) {
    if (*w != "1" && *w != "2" && *w != "3")
      throw ArgumentError("--width must be 1, 2 or 3");
    // The value is already one of "1", "2" or "3", so subtracting '0' from its single character
    // yields 1, 2 or 3.
    d.width = (*w)[0] - '0';
  }
  // A given grid is range-checked to 0..1000 mm, and its presence later switches the plot's grid
  // on.
  if (const auto g = o.Get("grid")) d.grid_mm = ParseReal("grid", *g, 0, 1000);
  if (const auto p = o.Get("origin")) {
    // The text splits at the first comma, so "12.5,-30" gives x 12.5 and y -30 mm. Each half is
    // bounded to ±1000 mm, and a text without a comma is refused.
    const auto comma = p->find(',');
    if (comma == std::string::npos)
      throw ArgumentError("--origin needs X,Y in millimetres");
    d.origin_mm =
        dials::Point{ParseReal("origin", p->substr(0, comma), -1000, 1000),
                     ParseReal("origin", p->substr(comma + 1), -1000, 1000)};
  }
  d.horizon = o.Get("horizon");
  d.site_from_profile = o.Has(kSiteFromProfileFlag);
  // Without a profile there is no site to take, so the flag alone is an error rather than being
  // ignored.
  if (d.site_from_profile && !d.horizon)
    throw ArgumentError("--site-from-profile goes with --horizon");
  return d;
}

// The printed drawing: the construction drawn once on the sheet of the
// chosen format.
int WriteDrawing(model::Model& model, const DrawArguments& d,
                 const std::vector<dials::SkylinePoint>& skyline,
                 platform::Ui& ui, const Console& console, std::ostream& err) {
  // A page painter returns true only when the construction reports kDone, which lets WriteSheets
  // tell a drawn page from a refused one. Each call assigns the skyline into a fresh target.
  const auto draw = [&](platform::Canvas& canvas) {
    dials::DrawTarget target{false, kSheetWidth, kSheetHeight, d.origin_mm};
    target.skyline = skyline;
    return app::DrawConstruction(canvas, model, target, ui) ==
           app::ConstructionStatus::kDone;
  };
  std::vector<std::function<bool(platform::Canvas&)>> pages = {draw};
  // The mean-time dial's cone development: a second page of the PDF, a
  // second SVG or PNG file with "Cone" before the extension.
  if (app::HasSecondSheet(model)) {
    // The lambdas capture by reference and run inside WriteSheets, while model, ui and d are still
    // alive. The cone sheet's target gets only the sheet size: no origin and no skyline.
    pages.push_back([&](platform::Canvas& canvas) {
      const dials::DrawTarget target{false, kSheetWidth, kSheetHeight};
      return app::DrawSecondSheet(canvas, model, target, ui) ==
             app::ConstructionStatus::kDone;
    });
  }
  // This callback names every page after the first. It ignores the index and returns the cone name
  // derived from the output, since this route adds at most one extra page.
  return WriteSheets(
      *d.sheet, d.dpi, kSheetWidth, kSheetHeight, pages, d.output,
      [&](std::size_t) { return output::ConeFileName(d.output).string(); },
      console, err);
}

// --check-sheet: the findings on `out`, what the construction said on
// `err` (each message once); 1 when there is a finding.
int CheckSheet(const model::Model& model, const DrawArguments& d,
               const Console& console, std::ostream& out, std::ostream& err) {
  app::SheetCheckRequest request;
  // With no format, both the drawing and the plot are checked; a sheet format checks only the
  // drawing, and hpgl or dxf only the plot.
  request.drawing = d.format.empty() || d.sheet.has_value();
  request.plot = !d.sheet.has_value();
  if (d.origin_mm)
    request.origin_mm = app::SheetPoint{d.origin_mm->x, d.origin_mm->y};
  const app::SheetCheck check = app::CheckConstructionSheet(model, request);
  // The drawing and the plot are one run: a message both say is said once.
  std::set<std::string> said;
  for (const std::string& m : check.messages)
    if (said.insert(m).second)
      WriteConsoleMessage(err, console, platform::Caption::kWarning, m);
  const std::vector<std::string> report = app::SheetReport(check);
  for (const std::string& line : report) out << line << "\n";
  // An empty report exits 0 with a summary, which includes the figure and label counts only when
  // the drawing was checked. Any finding exits 1.
  if (report.empty()) {
    out << "the sheet is clean";
    if (request.drawing)
      out << ": " << check.figures << " figures drawn, " << check.labels
          << " of them texts";
    out << "\n";
    return 0;
  }
  return 1;
}

}  // namespace

int RunDrawCommand(const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  // Help is answered before any parsing, so --help works even next to invalid options.
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << Usage()
        << kModelOptionsHelp << kConsoleOptionsHelp;
    return 0;
  }
  DrawArguments d;
  model::Model model;
  Console console;
  std::optional<std::string> settings;
  // Parsing, console setup and the model build share one try block. Any ArgumentError raised in it
  // exits 2 before anything is written.
  try {
    const Options o = ParseOptions(args);
    d = Parse(o);
    // The console is built before the model so that ModelFromOptions receives the chosen language
    // and verbosity.
    console = ConsoleFromOptions(o);
    settings = o.Get("settings");
    model = ModelFromOptions(o, err, console);
  } catch (const ArgumentError& e) {
    err << "lumtar-cli draw: " << e.what() << "\n";
    return 2;
  }
  if (OutputIsAnInput(d.output, {settings, d.horizon}, console, err)) return 1;
  ScriptUi ui(err, console);
  // A model kind without a construction is refused with exit 1 before any check or file work.
  if (app::FindConstruction(model) == nullptr) {
    err << "lumtar-cli draw: " << app::NotAvailableText(model) << "\n";
    return 1;
  }
  // The check returns before the horizon is loaded, so --check-sheet does not read a --horizon
  // profile.
  if (d.check_sheet) return CheckSheet(model, d, console, out, err);
  std::vector<dials::SkylinePoint> skyline;
  if (d.horizon) {
    // ProfileForSite receives the model's latitude and longitude and the --site-from-profile
    // choice. An empty result ends the command with 1 and nothing further is printed here.
    const auto profile = ProfileForSite(
        *d.horizon, model.parameters.Latitude, model.parameters.Longitude,
        d.site_from_profile, ui, model.Language);
    if (!profile) return 1;
    skyline = app::DialSkyline(*profile);
  }
  if (d.sheet) return WriteDrawing(model, d, skyline, ui, console, err);

  app::SaveRequest request;
  request.target = d.output;
  // Any non-sheet format other than hpgl or dxf is coords, the only other value Parse lets
  // through.
  request.output = d.format == "hpgl"  ? app::SaveOutput::kHpgl
                   : d.format == "dxf" ? app::SaveOutput::kDxf
                                       : app::SaveOutput::kCoordinates;
  request.line_width = d.width;
  // Without --grid the grid is off and grid_mm falls back to 10.
  request.grid = d.grid_mm ? dials::PlotGrid::kWidth : dials::PlotGrid::kNone;
  request.grid_mm = d.grid_mm.value_or(10);
  request.origin_mm = d.origin_mm;
  // The skyline is moved because it is not read again after this point.
  request.skyline = std::move(skyline);
  const app::SaveResult result = app::SaveConstruction(model, request, ui);
  // The messages print before the status check, so a failed save still shows what the construction
  // reported.
  for (const std::string& m : result.messages)
    WriteConsoleMessage(err, console, platform::Caption::kWarning, m);
  if (result.status != app::ConstructionStatus::kDone) return 1;
  // The coordinate list is saved without a word.
  if (request.output == app::SaveOutput::kCoordinates)
    WriteConsoleMessage(err, console, platform::Caption::kInformation,
                        output::PlotSavedText(d.output, console.language));
  return 0;
}

}  // namespace lumtar::cli
