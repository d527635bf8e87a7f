#include "cli/map_command.h"

#include <set>

#include "app/outline_map_page.h"
#include "app/program_directory.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "cli/sheet_file.h"
#include "outlines/outline_files.h"
#include "output/input_file.h"
#include "texts/pair_texts.h"

namespace lumtar::cli {
namespace {

constexpr char kUsage[] =
    "usage: lumtar-cli map --format svg|pdf|png|hpgl|dxf -o FILE\n"
    "                      [--settings FILE] [--set NAME=VALUE ...]\n"
    "                      [--dpi DPI] [--lang en|de|fr|it|es] [--verbose]\n"
    "  The world map of coastlines and borders centred on the site's\n"
    "  meridian, the site marked by a cross. The outline files coastLum.dat\n"
    "  and GrenzenLum.dat of the program directory replace the built-in\n"
    "  coastlines and borders when present.\n"
    "  --format  svg   the printed map at true size on a 410 x 287 mm sheet\n"
    "            pdf   the same map as a PDF page of the sheet's true size\n"
    "                  with its fonts embedded, for a print shop\n"
    "            png   the same map as a PNG image\n"
    "            hpgl  the plot file\n"
    "            dxf   the plot converted into a DXF drawing in millimetres\n"
    "  --dpi     pixels per inch of the PNG, 10..600 (default 150)\n";

// The printed sheet: the plot page, 410 x 287 mm, in printer units.
constexpr int kSheetWidth = 4100;
constexpr int kSheetHeight = 2870;

// The outline files of the program directory that replace the built-in
// parts: one that is there but cannot be read (a folder of that name is
// not one; too large) stops the map with its message, rather than giving a
// map without the user's outline.
bool OutlineFilesReadable(const Console& console, std::ostream& err) {
  for (const char* name :
       {outlines::kCoastFileName, outlines::kBorderFileName}) {
    const auto path = outlines::FindFileNoCase(app::ProgramDirectory(), name);
    if (!path) continue;
    const output::InputFile in =
        output::ReadInputFile(*path, outlines::kMaxOutlineFileBytes);
    if (in.bytes) continue;
    WriteConsoleMessage(err, console, platform::Caption::kError,
                        path->string() +
                            std::string(texts::MessageText(
                                texts::kIsDeactivated, console.language)) +
                            " (" + in.cause + ")");
    return false;
  }
  return true;
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kModelOptionsHelp << kConsoleOptionsHelp;
    return 0;
  }
  std::string format, output;
  std::optional<std::string> settings;
  std::optional<SheetFormat> sheet;
  int dpi = kDefaultDpi;
  model::Model model;
  Console console;
  try {
    std::vector<std::string> words;
    for (const std::string& a : args)
      words.push_back(a == "-o" ? "--output" : a);
    std::set<std::string> valued = {"format", "output", "dpi"};
    valued.insert(kModelValuedOptions.begin(), kModelValuedOptions.end());
    valued.insert(kConsoleValuedOptions.begin(), kConsoleValuedOptions.end());
    const Options o(words, valued, kConsoleFlags, kModelRepeatedOptions);
    format = o.Require("format");
    sheet = SheetFormatNamed(format);
    if (!sheet && format != "hpgl" && format != "dxf")
      throw ArgumentError("--format must be svg, pdf, png, hpgl or dxf");
    dpi = DpiFromOptions(o, sheet);
    output = o.Require("output");
    console = ConsoleFromOptions(o);
    settings = o.Get("settings");
    model = ModelFromOptions(o, err, console);
  } catch (const ArgumentError& e) {
    err << "lumtar-cli map: " << e.what() << "\n";
    return 2;
  }
  if (OutputIsAnInput(output, {settings}, console, err)) return 1;
  if (!OutlineFilesReadable(console, err)) return 1;
  ScriptUi ui(err, console);
  if (sheet) {
    const auto draw = [&](platform::Canvas& canvas) {
      return app::DrawMapPage(canvas, model, {false, kSheetWidth, kSheetHeight},
                              ui);
    };
    return WriteSheet(*sheet, dpi, kSheetWidth, kSheetHeight, draw, output,
                      console, err);
  }
  const app::MapSaveResult r = app::SaveMapPage(
      model, output,
      format == "hpgl" ? output::HpglMode::kHpgl : output::HpglMode::kForDxf,
      ui);
  for (const std::string& m : r.messages)
    WriteConsoleMessage(err, console, platform::Caption::kWarning, m);
  return r.saved ? 0 : 1;
}

}  // namespace lumtar::cli
