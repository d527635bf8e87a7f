/*
 * Runs the "table" command. It finds the table's name among the options and parses the rest with
 * Options. ReadTableRequest checks the table's own options, then the model is built from the
 * settings and --set values. With --horizon, a horizon profile is loaded for sunrise and sunset.
 * The table text is then built and written either to -o FILE in Windows-1252 with CR LF, or to
 * stdout with LF only. UsageError and ArgumentError both end with status 2; an output naming an
 * input, an unusable profile or a failed write gives 1.
 */
#include "cli/table_command.h"

#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "app/horizon_panel.h"
#include "astro/calendar.h"
#include "cli/console_ui.h"
#include "cli/horizon_site.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "output/output_texts.h"
#include "tables/month_tables.h"
#include "tables/symmetric_table.h"
#include "tables/table_export.h"
#include "tables/year_table.h"
#include "terrain/profile_file.h"

namespace lumtar::cli {
namespace {

// In the help this is followed by the model options' and console options' help, which its last
// line introduces.
constexpr char kUsage[] =
    "usage: lumtar-cli table TABLE [--month M] [--lines N] [--csv ';'|','] "
    "[-o FILE]\n"
    "                         [--settings FILE] [--set NAME=VALUE ...]\n"
    "                         [--lang en|de|fr|it|es] [--verbose]\n"
    "  TABLE          eot            equation of time (min:sec) at 12 h "
    "zone time\n"
    "                 eot-longitude  the same plus the longitude correction\n"
    "                 declination    declination of the sun (degrees)\n"
    "                 noon           zone time of local apparent noon\n"
    "                 month          rise and set of sun, twilight and moon"
    " for a month\n"
    "                 halfyear       sunrise, sunset and equation of time,"
    " six months\n"
    "                 symmetric      equation of time by true longitude and"
    " its\n"
    "                                symmetric approximation\n"
    "  --month M      month (1..12) of the month table, or the half-year"
    " holding it\n"
    "                 (default: the current month)\n"
    "  --lines N      values per circle of the symmetric table: 72 (default),"
    "\n"
    "                 120, 144, 180, 240, 288 or 360\n"
    "  --horizon FILE month and halfyear tables: sunrise and sunset over the\n"
    "                 skyline of a horizon profile file (.ele)\n"
    "  --site-from-profile  use the latitude and longitude of the --horizon\n"
    "                 profile (without it, a profile computed more than\n"
    "                 0.01 degrees from the site is refused)\n"
    "  --csv SEP      CSV with the separator ';' or ','\n"
    "  -o FILE        write FILE (Windows-1252, CR LF) instead of the output\n"
    "Site, year, language and twilight come from the settings:\n";

// The table command's options that take a value.
const std::set<std::string> kValued = {"month", "lines", "csv", "output",
                                       "horizon"};

// The command's own argument error, caught next to ArgumentError and reported with the same prefix
// and status 2. It carries only its message and does not derive from std::exception.
class UsageError {
 public:
  explicit UsageError(std::string what) : what_(std::move(what)) {}
  const std::string& what() const { return what_; }

 private:
  std::string what_;
};

// The default of --month is the current month in local time, 1..12, since tm_mon counts from 0.
int CurrentMonth() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mon + 1;
}

// std::stoi reads a leading integer and reports how many characters it used. The text counts only
// when all of it was used and the value lies in [min, max]. "7" gives 7, while "7x" (1 of 2
// characters used), "" and a value stoi cannot hold all give a UsageError.
int ParseInt(const std::string& option, const std::string& text, int min,
             int max) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (...) {
    used = 0;
  }
  if (used == 0 || used != text.size() || v < min || v > max)
    throw UsageError(option + " '" + text + "': expected " +
                     std::to_string(min) + ".." + std::to_string(max));
  return v;
}

// The four tables that BuildYearTable makes, keyed by the name given on the command line; a
// function-local static, built on first use.
const std::map<std::string, tables::YearTableKind>& YearTables() {
  static const std::map<std::string, tables::YearTableKind> kYearTables = {
      {"eot", tables::YearTableKind::kEquationOfTime},
      {"eot-longitude", tables::YearTableKind::kEotWithLongitude},
      {"declination", tables::YearTableKind::kDeclination},
      {"noon", tables::YearTableKind::kMeridianPassage},
  };
  return kYearTables;
}

// What the options ask for, checked: which table, its format and its own
// options.
struct TableRequest {
  // The name as given; ReadTableRequest has already checked that it is a known table.
  std::string which;
  bool year_table = false;
  tables::TableFormat format = tables::TableFormat::kText;
  // Used only with kCsv: ';' or ','.
  char separator = ';';
  // 1..12, from --month or the current month; set for every table, though only the month and
  // halfyear tables read it.
  int month = 1;
  // 72 unless --lines names one of the allowed counts.
  int lines = 72;
};

// Refuses each table-specific option given with a table it does not belong to before any value is
// parsed. So "table eot --month 13" reports the misplaced --month, not the range.
// --site-from-profile is tested together with --horizon and gives the same message.
TableRequest ReadTableRequest(const Options& options,
                              const std::string& which) {
  TableRequest r;
  r.which = which;
  r.year_table = YearTables().count(which) > 0;
  const bool by_month = which == "month" || which == "halfyear";
  const bool symmetric = which == "symmetric";
  if (!r.year_table && !by_month && !symmetric)
    throw UsageError("unknown table '" + which + "'");
  if (options.Has("month") && !by_month)
    throw UsageError("--month belongs to the month and halfyear tables");
  if (options.Has("lines") && !symmetric)
    throw UsageError("--lines belongs to the symmetric table");
  if ((options.Has("horizon") || options.Has(kSiteFromProfileFlag)) &&
      !by_month)
    throw UsageError("--horizon belongs to the month and halfyear tables");
  if (const auto s = options.Get("csv")) {
    if (*s != ";" && *s != ",")
      throw UsageError("--csv '" + *s + "': expected ';' or ','");
    r.format = tables::TableFormat::kCsv;
    // The separator is the option's single character; both accepted values have size 1.
    r.separator = (*s)[0];
  }
  r.month = options.Has("month")
                ? ParseInt("--month", *options.Get("month"), 1, 12)
                : CurrentMonth();
  if (const auto l = options.Get("lines")) {
    // The range check first refuses anything that is not a whole number in 72..360; the list then
    // keeps only the seven allowed counts, so 100 passes the range but is refused.
    r.lines = ParseInt("--lines", *l, 72, 360);
    if (r.lines != 72 && r.lines != 120 && r.lines != 144 && r.lines != 180 &&
        r.lines != 240 && r.lines != 288 && r.lines != 360)
      throw UsageError("--lines '" + *l +
                       "': expected 72, 120, 144, 180, 240, 288 or 360");
  }
  return r;
}

// The table's text in its file format.
std::string TableText(const TableRequest& r, const model::Model& model,
                      const tables::SunRiseSetSource& skyline) {
  tables::TableText table;
  tables::TableFormat format = r.format;
  if (r.year_table) {
    table = tables::BuildYearTable(model, YearTables().at(r.which));
  } else if (r.which == "month") {
    table = tables::BuildMonthTable(model, r.month, skyline);
  } else if (r.which == "halfyear") {
    // Months 1..6 pass a start of 0 and months 7..12 pass 6, so --month 9 picks the half-year that
    // starts at 6.
    table = tables::BuildHalfYearTable(model, r.month <= 6 ? 0 : 6, skyline);
  } else {
    // The separators are part of the symmetric table's rows.
    table = tables::BuildSymmetricEotTable(
        model, r.lines,
        format == tables::TableFormat::kCsv ? r.separator : '/');
    // Written as text whatever --csv says, so the rows, already built with the chosen separator,
    // are passed through as text.
    format = tables::TableFormat::kText;
  }
  return tables::TableFileText(table, format, r.separator);
}

}  // namespace

int RunTableCommand(const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kUsage
        << kModelOptionsHelp << kConsoleOptionsHelp;
    return 0;
  }
  try {
    // The table's name is the one word that is not an option or a value;
    // "-o" is the short form of "--output".
    std::set<std::string> valued = kValued;
    // Every option that takes a value (this command's, the model's, the console's and --set) is
    // listed, so SplitNameFromOptions skips each value and only the table name is left over.
    valued.insert(kModelValuedOptions.begin(), kModelValuedOptions.end());
    valued.insert(kConsoleValuedOptions.begin(), kConsoleValuedOptions.end());
    valued.insert(kModelRepeatedOptions.begin(), kModelRepeatedOptions.end());
    std::optional<std::string> which;
    const std::vector<std::string> words =
        SplitNameFromOptions(args, valued, "table", which);
    // Taken out of the single-valued set, so Options knows --set only as a repeated option.
    valued.erase("set");
    std::set<std::string> flags = kConsoleFlags;
    flags.insert(kSiteFromProfileFlag);
    Options options(words, valued, flags, kModelRepeatedOptions);
    const Console console = ConsoleFromOptions(options);
    // Tested after Options is built, so unknown or malformed options are reported before a missing
    // table name.
    if (!which) throw UsageError("which table? (eot, month, ...)");
    // The request is checked before ModelFromOptions runs, so a bad table option fails before any
    // settings file is read.
    const TableRequest request = ReadTableRequest(options, *which);
    model::Model model = ModelFromOptions(options, err, console);
    // Refuses an -o that names the settings or horizon file of this run; the message has already
    // been written, and the status is 1.
    if (OutputIsAnInput(options.Get("output"),
                        {options.Get("settings"), options.Get("horizon")},
                        console, err))
      return 1;

    // Without --horizon it stays default-constructed and is passed to the table builders as it is.
    tables::SunRiseSetSource skyline;
    if (const auto file = options.Get("horizon")) {
      ConsoleUi ui(err, console);
      // The profile must match the model's site unless --site-from-profile is given. nullopt means
      // it cannot be used; ProfileForSite has then written why through `ui`.
      const auto profile = ProfileForSite(
          *file, model.parameters.Latitude, model.parameters.Longitude,
          options.Has(kSiteFromProfileFlag), ui, model.Language);
      if (!profile) return 1;
      skyline = app::SkylineSource(*profile, model);
    }
    const std::string text = TableText(request, model, skyline);
    if (const auto file = options.Get("output")) {
      std::string error;
      // The table text keeps its CR LF line ends in the file and is encoded as Windows-1252; on
      // failure `error` holds the reason.
      if (!tables::WriteWindows1252File(*file, text, error)) {
        err << "lumtar-cli table: " << error << "\n";
        return 1;
      }
      WriteConsoleMessage(err, console, platform::Caption::kInformation,
                          output::PlotSavedText(*file, console.language));
      return 0;
    }
    // Stdout gets the same text with every '\r' dropped, so its lines end in LF only.
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
      if (c != '\r') plain += c;
    out << plain;
    return 0;
  } catch (const UsageError& e) {
    err << "lumtar-cli table: " << e.what() << "\n";
    return 2;
  } catch (const ArgumentError& e) {
    err << "lumtar-cli table: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace lumtar::cli
