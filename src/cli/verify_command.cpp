/*
 * Runs the "verify" command, which checks a sundial's coordinate list against simulated sun
 * shadows. It reads the options into VerifyArguments, a model and a console, and picks the model's
 * shadow simulator. The list comes from --coords, or else the construction writes its own into a
 * scratch folder. The list is parsed, an instrument is set up from it, and it is measured both
 * ways: simulated shadows against drawn lines (VerifyReport), and drawn points against true shadow
 * curves (DrawnFigures). Both results are written as a table or one JSON object. Exit 0 means
 * everything is within the tolerance, 1 that something is beyond it, 2 bad input or nothing to
 * check.
 */
#include "cli/verify_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/verify.h"
#include "app/verify_drawn.h"
#include "astro/calendar.h"
#include "astro/format.h"
#include "cli/console_ui.h"
#include "cli/json.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "output/input_file.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

// In the help this is followed by the model options' and console options' help.
constexpr char kUsage[] =
    "usage: lumtar-cli verify [--settings FILE] [--set NAME=VALUE ...]\n"
    "                         [--coords FILE] [--tolerance MM] [--json]\n"
    "  Checks a drawing against the sun. Each line of the coordinate list\n"
    "  that names a time or a date (hour lines of every kind, date lines,\n"
    "  altitude lines, the hat dial's azimuth lines, the analemma and its\n"
    "  marks) is compared with the shadow that a 3-D model of the\n"
    "  instrument casts for the real sun: at that time on every day of the\n"
    "  year, or on that date across the day; a list whose header states a\n"
    "  month axis of half a year (the shepherd's dial, the horizontal\n"
    "  altitude dial) on the axis's dates.\n"
    "  A zodiac date line is checked at the declination of its sign's\n"
    "  boundary (the cylinder dials name it by the sun's longitude, taken\n"
    "  with the year's obliquity), and 21 March and 23 September of a\n"
    "  date list, which the planar and mean-time dials draw as the\n"
    "  equinoctial, at 0.\n"
    "  Temporal, Babylonian and Italian hours: the hour angle from the\n"
    "  day's arc at noon, the sun held at noon's declination; on the\n"
    "  cylinder dials, which trace them date by date, the real sun of that\n"
    "  moment, Babylonian and Italian hours in the morning only, and on the\n"
    "  hat and the radial dial (apparent time) 21 June to 21 December, the\n"
    "  half year their lines are drawn for.\n"
    "  Reported per line family: the largest distance in mm between\n"
    "  a simulated shadow and its drawn line, and the worst line; then the\n"
    "  other way, each drawn point and chord middle against the curve of\n"
    "  its line's true shadows, with the farthest line end off the sheet's\n"
    "  edge (a line that runs on past its last real shadow); a scale (an\n"
    "  altitude circle, the hat dial's azimuth lines) or a temporal hour\n"
    "  continued past the solstices stands where the sun never stands in\n"
    "  the year and is reported apart, \"not a shadow path\", against what\n"
    "  it means.\n"
    "  Shadows the sun does not cast and shadows outside the extent of the\n"
    "  list's lines (the sheet, where lines are cut) are skipped and\n"
    "  counted.\n"
    "  --coords FILE   check this coordinate list (a maker's, perhaps\n"
    "                  edited or holding only some lines) instead of the\n"
    "                  construction's own; the model must be the one it was\n"
    "                  drawn for (gnomon height, site, options; a list is\n"
    "                  always made at the entered sizes)\n"
    "  --tolerance MM  largest distance allowed (default 0.05)\n"
    "  --json          the report as one JSON object\n"
    "  Exit status: 0 every distance within the tolerance both ways (the\n"
    "  line ends' overshoot included), 1 one beyond it,\n"
    "  2 bad input (arguments, a list that is not well-formed: its line\n"
    "  number is named; a list naming no time or date; a construction\n"
    "  that cannot be made or checked).\n";

// The command's own options after parsing: the --coords path if given, the tolerance in mm from
// --tolerance (checked to 0..1000), and --json.
struct VerifyArguments {
  std::optional<std::string> coords;
  double tolerance = 0.05;
  bool json = false;
};

// "21.6." of a day count of `year`.
std::string DateText(int day, int year) {
  // Days below 1 print as "-".
  if (day < 1) return "-";
  int month = 1;
  // Day counts are measured from JulianDayNumber(0, 1, year), so day 1 is the first of January.
  const double start = astro::JulianDayNumber(0, 1, year);
  // Scans from December down and takes the first month whose first day falls on or before `day`.
  // Day 172 of a common year (1 June is day 152, 1 July day 182) gives June, and 172 - 152 + 1 =
  // 21 gives "21.6.".
  for (int m = 12; m >= 1; --m) {
    if (astro::JulianDayNumber(1, m, year) - start <= day) {
      month = m;
      break;
    }
  }
  const int d =
      static_cast<int>(day - (astro::JulianDayNumber(1, month, year) - start)) +
      1;
  return std::to_string(d) + "." + std::to_string(month) + ".";
}

// Wraps the hours into [0, 24); adding 48 keeps fmod's argument positive for inputs down to -48.
// The hours are then rounded to whole minutes, and % (24 * 60) turns a round-up to 24:00 into
// 0:00. For example, -1.25 h gives 22.75, which is 1365 minutes, "22:45".
std::string ClockText(double hours) {
  hours = std::fmod(hours + 48, 24);
  int minutes = static_cast<int>(std::lround(hours * 60)) % (24 * 60);
  const std::string mm = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + ":" + (mm.size() < 2 ? "0" : "") + mm;
}

std::string Padded(std::string s, std::size_t width) {
  while (s.size() < width) s += ' ';
  return s;
}

// FormatFixed right-aligns in decimals + 2 columns, and the leading spaces are cut, so 0.05 with 3
// decimals gives "0.050".
std::string Fixed(double v, int decimals) {
  std::string s = astro::FormatFixed(decimals + 2, decimals, v);
  return s.substr(s.find_first_not_of(' '));
}

// "21.6. - 21.12." of a range of days.
std::string RangeText(const app::DayRange& days, int year) {
  return DateText(days.first, year) + " - " + DateText(days.last, year);
}

// The heading of a row of the drawn-to-true table: a line's part that
// stands where the sun never stands in the year (a scale, a temporal hour
// past the solstices) is named as such.
std::string DrawnFamilyName(const app::DrawnFigures& f) {
  return f.face + app::FamilyName(f.family) +
         (f.not_a_shadow_path ? " (not a shadow path)" : "");
}

// Every distance within the tolerance: true to drawn, and drawn to true
// with the line ends' overshoot.
bool Within(const app::VerifyReport& r,
            const std::vector<app::DrawnFigures>& drawn, double tolerance) {
  // Both directions must pass: first the report's true-to-drawn maximum, then each drawn family's
  // largest distance and its line-end overshoot. A distance equal to the tolerance still passes.
  if (r.largest_mm > tolerance) return false;
  for (const app::DrawnFigures& f : drawn)
    if (f.largest_mm > tolerance || f.overshoot_mm > tolerance) return false;
  return true;
}

void WriteText(std::ostream& out, const app::VerifyReport& r,
               const std::vector<app::DrawnFigures>& drawn,
               const std::string& source, const VerifyArguments& a, int year,
               const std::optional<app::DayRange>& days) {
  // The header names the list's source and the tolerance; the dates line appears only when the
  // list's header gave a day range.
  out << "verify: " << source << ", tolerance " << Fixed(a.tolerance, 2)
      << " mm\n";
  if (days)
    out << "dates: " << RangeText(*days, year)
        << " (the month axis of the list)\n";
  // The family column fits the longest name ("second plane, mean time").
  std::size_t width = 15;
  // Widened to the longest face + family name of the true-to-drawn table; further widening for the
  // drawn table happens below, so both tables share one width.
  for (const app::FamilyFigures& f : r.families)
    width = std::max(
        width, f.face.size() + std::string(app::FamilyName(f.family)).size());
  out << Padded("family", width)
      << "  lines  measured  not cast  outside  largest mm  "
         "worst line (date, zone time)\n";
  for (const app::FamilyFigures& f : r.families) {
    std::string line = Padded(f.face + app::FamilyName(f.family), width);
    line += astro::FormatFixed(7, 0, f.lines);
    line += astro::FormatFixed(10, 0, static_cast<double>(f.measured));
    line += astro::FormatFixed(10, 0, static_cast<double>(f.not_cast));
    line += astro::FormatFixed(9, 0, static_cast<double>(f.beyond));
    // A family with no measured shadow has no largest distance or worst line, so a dash fills the
    // largest-mm column.
    if (f.measured > 0) {
      line += astro::FormatFixed(12, 3, f.largest_mm) + "  " + f.worst_line +
              " (" + DateText(f.worst_day, year) + ", " +
              ClockText(f.worst_zone_time) + ")";
    } else {
      line += "           -";
    }
    out << line << "\n";
  }
  if (!drawn.empty()) {
    out << "drawn to true (each drawn point and chord middle to the curve of "
           "its line's true shadows; line ends off the sheet's edge):\n";
    // Drawn names may carry the "(not a shadow path)" suffix, so the column can grow here as well.
    for (const app::DrawnFigures& f : drawn)
      width = std::max(width, DrawnFamilyName(f).size());
    out << Padded("family", width)
        << "  points  largest mm  worst line  /  ends  overshoot mm  line\n";
    for (const app::DrawnFigures& f : drawn) {
      const std::string name = Padded(DrawnFamilyName(f), width);
      // Scale lines and point lines are checked only true to drawn, so each gets a note row. A
      // family that has nothing but these, with no drawn points, gets no numeric row.
      if (f.scale_lines > 0)
        out << name
            << astro::FormatFixed(8, 0, static_cast<double>(f.scale_lines))
            << " scale lines across the face, not a path of the sun: checked "
               "true to drawn\n";
      if (f.point_lines > 0)
        out << name
            << astro::FormatFixed(8, 0, static_cast<double>(f.point_lines))
            << " lines marking the one point all their shadows fall on: "
               "checked true to drawn\n";
      if (f.points == 0 && (f.scale_lines > 0 || f.point_lines > 0)) continue;
      std::string line = name;
      line += astro::FormatFixed(8, 0, static_cast<double>(f.points));
      line += astro::FormatFixed(12, 3, f.largest_mm) + "  " + f.worst_line;
      line += "  /" + astro::FormatFixed(6, 0, static_cast<double>(f.ends));
      // The overshoot and its line are printed only when the family has line ends that were
      // measured.
      if (f.ends > 0)
        line +=
            astro::FormatFixed(14, 3, f.overshoot_mm) + "  " + f.overshoot_line;
      out << line << "\n";
    }
  }
  if (!r.unchecked.empty()) {
    out << "not checked (no time or date):";
    // A name may occur several times in r.unchecked; each is printed once, in the order first
    // seen.
    std::set<std::string> seen;
    for (const std::string& n : r.unchecked)
      if (seen.insert(n).second) out << " \"" << n << "\"";
    out << "\n";
  }
  if (!r.without_marks.empty()) {
    out << "no simulated shadow within the list's extent:";
    for (const std::string& n : r.without_marks) out << " \"" << n << "\"";
    out << "\n";
  }
  // The result line names each failing family with its distance and worst line: first the
  // true-to-drawn families, then the drawn-to-true distances and line-end overshoots.
  if (Within(r, drawn, a.tolerance)) {
    out << "result: every distance within " << Fixed(a.tolerance, 2) << " mm\n";
  } else {
    out << "result: beyond " << Fixed(a.tolerance, 2) << " mm:";
    for (const app::FamilyFigures& f : r.families)
      if (f.largest_mm > a.tolerance)
        out << " " << f.face << app::FamilyName(f.family) << " "
            << Fixed(f.largest_mm, 3) << " mm (" << f.worst_line << ");";
    for (const app::DrawnFigures& f : drawn) {
      if (f.largest_mm > a.tolerance)
        out << " drawn to true " << DrawnFamilyName(f) << " "
            << Fixed(f.largest_mm, 3) << " mm (" << f.worst_line << ");";
      if (f.overshoot_mm > a.tolerance)
        out << " line end " << DrawnFamilyName(f) << " "
            << Fixed(f.overshoot_mm, 3) << " mm past its last shadow ("
            << f.overshoot_line << ");";
    }
    out << "\n";
  }
}

// Builds the family and drawn arrays as comma-joined JsonObject texts. It then writes the head
// object without its closing brace, followed by the arrays and the name lists, so every key ends
// up in one object.
void WriteJson(std::ostream& out, const app::VerifyReport& r,
               const std::vector<app::DrawnFigures>& drawn,
               const std::string& source, const VerifyArguments& a, int year,
               const std::optional<app::DayRange>& days) {
  std::string drawn_text;
  for (const app::DrawnFigures& f : drawn) {
    JsonObject o;
    o.String("family", DrawnFamilyName(f));
    o.Number("points", static_cast<double>(f.points), 0);
    o.Number("largest_mm", f.largest_mm, 4);
    o.String("worst_line", f.worst_line);
    o.Number("ends", static_cast<double>(f.ends), 0);
    o.Number("overshoot_mm", f.overshoot_mm, 4);
    o.String("overshoot_line", f.overshoot_line);
    o.Number("scale_lines", static_cast<double>(f.scale_lines), 0);
    o.Number("point_lines", static_cast<double>(f.point_lines), 0);
    drawn_text += (drawn_text.empty() ? "" : ",") + o.Text();
  }
  std::string families;
  for (const app::FamilyFigures& f : r.families) {
    JsonObject o;
    o.String("family", f.face + app::FamilyName(f.family));
    o.Number("lines", f.lines, 0);
    o.Number("measured", static_cast<double>(f.measured), 0);
    o.Number("not_cast", static_cast<double>(f.not_cast), 0);
    o.Number("outside", static_cast<double>(f.beyond), 0);
    if (f.measured > 0) {
      o.Number("largest_mm", f.largest_mm, 4);
      o.String("worst_line", f.worst_line);
      o.String("worst_date", DateText(f.worst_day, year));
      o.String("worst_zone_time", ClockText(f.worst_zone_time));
    } else {
      // With nothing measured, largest_mm is null and the worst line, date and time are left out.
      o.Null("largest_mm");
    }
    families += (families.empty() ? "" : ",") + o.Text();
  }
  // Gives each name once, in the order first seen, as a JSON array of strings; used for both name
  // lists.
  const auto list = [](const std::vector<std::string>& names) {
    std::string s;
    std::set<std::string> seen;
    for (const std::string& n : names)
      if (seen.insert(n).second) s += (s.empty() ? "" : ",") + JsonQuote(n);
    return "[" + s + "]";
  };
  JsonObject head;
  head.String("list", source);
  head.Number("tolerance_mm", a.tolerance, 4);
  if (days) head.String("dates", RangeText(*days, year));
  head.Number("largest_mm", r.largest_mm, 4);
  head.String("result", Within(r, drawn, a.tolerance) ? "within" : "beyond");
  std::string text = head.Text();
  // Drops the head object's final '}' so the arrays can follow inside it; the brace is written
  // again at the end.
  text.pop_back();
  out << text << ",\"families\":[" << families << "],\"drawn_to_true\":["
      << drawn_text << "],\"not_checked\":" << list(r.unchecked)
      << ",\"without_marks\":" << list(r.without_marks) << "}\n";
}

// A fresh folder for the construction's own list, removed on exit.
class ScratchFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder. On failure path_ stays
  // empty, which ListOf tests before use and the destructor treats as nothing to remove.
  ScratchFolder() {
    std::string pattern =
        (fs::temp_directory_path() / "lumtar-verify-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // Removes the folder and everything written into it; errors go to `ec` and are ignored.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The command line read into the arguments, the model and the console;
// false (the message written to `err`) when it cannot be read.
bool ReadVerifyCommandLine(const std::vector<std::string>& args,
                           VerifyArguments& a, model::Model& model,
                           Console& console, std::ostream& err) {
  // Every command-line error caught here becomes one message with the command's prefix and the
  // result false, which RunVerifyCommand turns into status 2.
  try {
    std::set<std::string> valued = {"coords", "tolerance"};
    valued.insert(kModelValuedOptions.begin(), kModelValuedOptions.end());
    valued.insert(kConsoleValuedOptions.begin(), kConsoleValuedOptions.end());
    std::set<std::string> flags = {"json"};
    flags.insert(kConsoleFlags.begin(), kConsoleFlags.end());
    const Options o(args, valued, flags, kModelRepeatedOptions);
    a.coords = o.Get("coords");
    if (const auto t = o.Get("tolerance"))
      a.tolerance = ParseReal("tolerance", *t, 0, 1000);
    a.json = o.Has("json");
    console = ConsoleFromOptions(o);
    model = ModelFromOptions(o, err, console);
  } catch (const ArgumentError& e) {
    err << "lumtar-cli verify: " << e.what() << "\n";
    return false;
  }
  return true;
}

// The coordinate list to check and the words that name it in the report.
struct ListToVerify {
  std::string text;
  std::string source;
};

// The file given by --coords, or else the construction's own list written
// to a scratch folder; nullopt (the message written to `err`) without one.
std::optional<ListToVerify> ListOf(const VerifyArguments& a,
                                   const model::Model& model,
                                   const Console& console, std::ostream& err) {
  // --coords is read whole, up to the text-file size limit; an unreadable file is reported with a
  // printable piece of its path and the cause.
  if (a.coords) {
    output::InputFile in =
        output::ReadInputFile(*a.coords, output::kMaxTextFileBytes);
    if (!in.bytes) {
      err << "lumtar-cli verify: " << output::PrintablePiece(*a.coords, 200)
          << ": cannot be read (" << in.cause << ")\n";
      return std::nullopt;
    }
    return ListToVerify{std::move(*in.bytes), *a.coords};
  }
  ScriptUi ui(err, console);
  // The folder lives only for this call. The list's text is returned in `own` and kept after the
  // folder and its files are removed at return.
  ScratchFolder folder;
  std::optional<std::string> own;
  // Without a scratch folder no list is made, and the error below follows.
  if (!folder.path().empty())
    own = app::OwnCoordinateList(model, folder.path(), ui);
  if (!own) {
    err << "lumtar-cli verify: the construction gives no coordinate list\n";
    return std::nullopt;
  }
  return ListToVerify{*own, "the construction's own coordinate list"};
}

}  // namespace

int RunVerifyCommand(const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kModelOptionsHelp << kConsoleOptionsHelp;
    return 0;
  }
  VerifyArguments a;
  model::Model model;
  Console console;
  // Argument errors give 2, the bad-input status of the usage.
  if (!ReadVerifyCommandLine(args, a, model, console, err)) return 2;
  const dials::ShadowSimulator simulate = app::SimulatorFor(model);
  // Tested before any list is read or written, since without a simulator nothing can be compared.
  if (simulate == nullptr) {
    err << "lumtar-cli verify: no shadow simulator for dial kind '"
        << model.DialKind << "' yet\n";
    return 2;
  }
  const std::optional<ListToVerify> given = ListOf(a, model, console, err);
  if (!given) return 2;
  const std::string& source = given->source;

  const app::ListReading list = app::ReadCoordinateList(given->text);
  // The construction's own list holds its header alone when no line
  // reaches the sheet (a face the sun lights only where nothing is drawn).
  if (!a.coords && list.blocks.empty()) {
    err << "lumtar-cli verify: the construction draws no line on the sheet: "
           "nothing to check\n";
    return 2;
  }
  // A nonzero error_line means the reader found the list not well-formed; that line number and the
  // reader's text are reported.
  if (list.error_line != 0) {
    err << "lumtar-cli verify: " << source << ", line " << list.error_line
        << ": " << list.error << "\n";
    return 2;
  }
  // A dial whose date axis spans part of the year is checked on its dates.
  const std::optional<app::DayRange> days =
      app::ListDayRange(list.header, model.parameters.Year);
  // The instrument as the maker sets it from this list.
  const dials::SheetInstrument instrument =
      app::InstrumentFromList(model, list);
  // Both measurements take the same blocks, the cast set from the list, the day range and the
  // second face, so the two directions describe the same drawing.
  const app::VerifyReport report = app::VerifyCoordinateList(
      model, list.blocks, instrument.cast, days, app::SecondFaceFor(model));
  const std::vector<app::DrawnFigures> drawn = app::MeasureDrawnAgainstTrue(
      model, list.blocks, instrument.cast, days, app::SecondFaceFor(model));
  // The instrument's note is written after both measurements, whatever they found.
  if (!instrument.note.empty())
    err << "lumtar-cli verify: " << instrument.note << "\n";
  // An empty family list means that no block names a time or a date; the message depends on
  // whether the list came from --coords or from the construction.
  if (report.families.empty()) {
    if (a.coords)
      err << "lumtar-cli verify: " << source
          << ": no block names a time or a date\n";
    else
      err << "lumtar-cli verify: the construction draws no line of a time or "
             "a date on the sheet: nothing to check\n";
    return 2;
  }
  const int year = model.parameters.Year;
  if (a.json)
    WriteJson(out, report, drawn, source, a, year, days);
  else
    WriteText(out, report, drawn, source, a, year, days);
  // The exit status repeats the written result: 0 within the tolerance, 1 beyond it.
  return Within(report, drawn, a.tolerance) ? 0 : 1;
}

}  // namespace lumtar::cli
