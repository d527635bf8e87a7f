/*
 * Runs the dxf subcommand. It separates the two file names from the options by hand, reads
 * --divisor, --width and the console options, and passes both files to the HPGL-to-DXF converter.
 * Bad arguments print the error and the usage and exit 2. Otherwise the exit status is 0 only when
 * the converter saved the DXF.
 */
#include "cli/dxf_command.h"

#include <set>

#include "cli/console_ui.h"
#include "cli/options.h"
#include "output/hpgl_to_dxf.h"

namespace lumtar::cli {
namespace {

constexpr char kUsage[] =
    "usage: lumtar-cli dxf IN.plt OUT.dxf [--divisor 40|1000] "
    "[--width 1|2|3]\n"
    "                      [--lang en|de|fr|it|es] [--verbose]\n"
    "  Converts an HPGL plot into a DXF drawing in millimetres.\n"
    "  --divisor  plot units per millimetre: 40 (default) or 1000 for\n"
    "             plots written at fine resolution\n"
    "  --width    polyline width: 1 thin (default), 2 medium, 3 thick\n"
    "The converter's messages follow --lang like every other message.\n";

// lang is listed with divisor and width so that its separate value word travels with it into the
// options.
const std::set<std::string> kValued = {"divisor", "width", "lang"};

}  // namespace

int RunDxfCommand(const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kConsoleOptionsHelp;
    return 0;
  }
  std::vector<std::string> files;
  std::vector<std::string> words;
  bool options = true;
  // Words are sorted here rather than by Options. After kEndOfOptions everything is a file, a word
  // not starting with "--" is a file, and a valued option written without "=" takes the next word
  // along. For example, "a.plt --width 2 b.dxf" gives the files a.plt and b.dxf and the words
  // --width and 2.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == kEndOfOptions) {
      options = false;
      continue;
    }
    if (!options || !a.starts_with("--")) {
      files.push_back(a);
      continue;
    }
    words.push_back(a);
    if (a.find('=') == std::string::npos && kValued.count(a.substr(2)) &&
        i + 1 < args.size())
      words.push_back(args[++i]);
  }
  double divisor = 40;
  int width = 1;
  Console console;
  try {
    const Options o(words, kValued, kConsoleFlags);
    console = ConsoleFromOptions(o);
    if (const auto v = o.Get("divisor")) {
      if (*v != "40" && *v != "1000")
        throw ArgumentError("bad value for --divisor: " + *v);
      // Only the two listed texts pass, so the divisor is exactly 40 or 1000 plot units per
      // millimetre.
      divisor = *v == "40" ? 40 : 1000;
    }
    if (const auto v = o.Get("width")) {
      if (*v != "1" && *v != "2" && *v != "3")
        throw ArgumentError("bad value for --width: " + *v);
      width = (*v)[0] - '0';
    }
    // The files are counted after the options, so an option error is reported first.
    if (files.size() != 2)
      throw ArgumentError("need an input and an output file");
  } catch (const ArgumentError& e) {
    err << "lumtar-cli dxf: " << e.what() << "\n" << kUsage;
    return 2;
  }
  ConsoleUi ui(err, console);
  const output::DxfConversion result = output::ConvertHpglToDxf(
      files[0], files[1], width, divisor, console.language, ui);
  // An input that is no plot at all has said so in its one message.
  if (result.hpgl || result.converted)
    for (const std::string& m : result.messages)
      WriteConsoleMessage(err, console, platform::Caption::kWarning, m);
  // The exit status follows only the saved flag, whatever messages were printed.
  return result.saved ? 0 : 1;
}

}  // namespace lumtar::cli
