/*
 * Runs the sun, riseset and azimuth-time commands of lumtar-cli. Each reads the site and date
 * options into a SiteDate and moves a date out of the Gregorian gap. It then either computes the
 * values directly for --json, or fills a tables::Calculator as the user would and prints that
 * calculator's result list. Guarded supplies the help text and the error handling around each
 * command body. Messages of the calculations go through a ConsoleUi that writes to `err`.
 */
#include "cli/astro_commands.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <tuple>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/rise_set.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "cli/console_ui.h"
#include "cli/horizon_site.h"
#include "cli/json.h"
#include "cli/options.h"
#include "model/model.h"
#include "tables/calculator.h"
#include "terrain/profile_file.h"
#include "terrain/skyline_rise_set.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::cli {
namespace {

// Options shared by every site command; Guarded prints them after each command's own help.
const char kSiteHelp[] =
    "  --lat DEG      latitude, north positive (or 47.25N / 33.9S)\n"
    "  --lon DEG      longitude, WEST positive, east negative (or 9.59E)\n"
    "  --zone DEG     zone meridian of the civil time, west positive\n"
    "                 (Central European Time: -15 or 15E)\n"
    "  --date DATE    YYYY-MM-DD, 1300..2500; Julian calendar before\n"
    "                 15 October 1582\n"
    "  --json         one JSON object instead of text\n";

// Site, date and console settings parsed once from the command line; `language` copies the
// console's language so the astro calls can take it directly.
struct SiteDate {
  astro::Site site;
  Date date;
  texts::Language language;
  Console console;
  bool json;
};

// Returns a copy of `base` with `more` added; a name already present stays once, as a set keeps
// it.
std::set<std::string> With(std::set<std::string> base,
                           std::initializer_list<const char*> more) {
  for (const char* m : more) base.insert(m);
  return base;
}

// Valued options every site command accepts: the console's plus the four of kSiteHelp; each
// command adds its own through With.
const std::set<std::string> kSiteOptions =
    With(kConsoleValuedOptions, {"lat", "lon", "zone", "date"});

SiteDate ReadSiteDate(const Options& o) {
  SiteDate s;
  s.site.latitude = ParseAngle("lat", o.Require("lat"), -90, 90, 'N', 'S');
  s.site.longitude = ParseAngle("lon", o.Require("lon"), -180, 180, 'W', 'E');
  s.site.zone_meridian =
      ParseAngle("zone", o.Require("zone"), -180, 180, 'W', 'E');
  s.date = ParseDate("date", o.Require("date"));
  s.console = ConsoleFromOptions(o);
  s.language = s.console.language;
  s.json = o.Has("json");
  return s;
}

// Day count of the date in its own calendar (1 January = 1), the count the
// ephemeris expects.
int DayCount(const Date& d) {
  // Day 0 of January is the day before 1 January, so the difference counts from 1: 1 February
  // gives 31 + 1 = 32.
  return static_cast<int>(
      std::trunc(astro::ModifiedJulianDate(d.day, d.month, d.year, 0) -
                 astro::ModifiedJulianDate(0, 1, d.year, 0)));
}

// A day of the Gregorian gap is moved to 15 October with the calculator's
// message.
void CheckGregorianGap(SiteDate& s, platform::Ui& ui) {
  // Takes the SiteDate by reference because the date itself may change; every command calls it
  // before DayCount or any calculation reads the date.
  astro::MoveOutOfGregorianGap(s.date.year, s.date.month, s.date.day, ui,
                               s.language);
}

// "hh:mm" with two-digit hours from a time in hours.
std::string ClockText(double hours) {
  // Leading blanks are dropped and a four-character text gets a leading zero, so "7:05" becomes
  // "07:05" while "17:05" stays.
  std::string t = astro::FormatHoursMinutes(hours);
  while (!t.empty() && t[0] == ' ') t.erase(t.begin());
  if (t.size() == 4) t.insert(t.begin(), '0');
  return t;
}

// The calculator of `mode` for the site and date, its fields filled as the
// user would type them; `setup` adjusts the fields before the calculation.
// Prints the result list and returns the calculator's labels.
template <typename Setup>
tables::Calculator::Labels CalculatorText(const SiteDate& s, int mode,
                                          std::uint8_t twilight,
                                          platform::Ui& ui, std::ostream& o,
                                          Setup setup) {
  // A fresh model gets only the site, year, language and twilight kind; everything else keeps its
  // defaults.
  model::Model model;
  model.Language = s.language;
  model.parameters.Latitude = s.site.latitude;
  model.parameters.Longitude = s.site.longitude;
  model.parameters.ZoneMeridian = s.site.zone_meridian;
  model.parameters.Year = s.date.year;
  model.TwilightKind = twilight;
  // The state starts at the command's month and day; `mode` picks the calculation the calculator
  // performs.
  tables::CalcState state = tables::StartupCalcState(s.date.month, s.date.day);
  state.CalcMode = mode;
  tables::Calculator calc(model, state, ui);
  calc.Open();
  // Full precision instead of the display format of the opened fields.
  calc.latitude = astro::FormatFixed(12, 9, s.site.latitude);
  calc.longitude = astro::FormatFixed(13, 9, s.site.longitude);
  calc.zone_meridian = astro::FormatFixed(13, 9, s.site.zone_meridian);
  calc.LeaveLongitude();  // sets the zone warning as the field would
  // `setup` runs after the site fields are final and before Calculate, so the fields it sets, such
  // as time or azimuth, are the ones the calculation reads.
  setup(calc);
  calc.Calculate();
  for (const std::string& line : calc.ResultList()) o << line << "\n";
  // The labels let a caller judge the outcome; azimuth-time reads an empty time label as not
  // found.
  return calc.labels();
}

// Rise and set over the skyline, after the result list.
void PrintSkyline(const terrain::SkylineDay& d, texts::Language language,
                  std::ostream& o) {
  // A missing crossing prints "--:--" in place of a time; the notes for a sun never above the
  // skyline or above it at midnight follow on their own lines.
  o << texts::TextById(texts::kSkylineRise, language)
    << (d.rise_found ? ClockText(d.rise) : "--:--") << "\n"
    << texts::TextById(texts::kSkylineSet, language)
    << (d.set_found ? ClockText(d.set) : "--:--") << "\n";
  if (d.never_up)
    o << texts::TextById(texts::kNeverOverSkyline, language) << "\n";
  if (d.up_at_midnight)
    o << texts::TextById(texts::kOverSkylineAtMidnight, language) << "\n";
}

// A help request prints the command's help, kSiteHelp and the console options and returns 0
// without parsing anything. Otherwise the body writes into a buffer, so an ArgumentError thrown
// partway leaves `out` untouched: only its message reaches `err`, with exit code 2. On success the
// body's own return value is the exit code.
template <typename Body>
int Guarded(const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err, const char* help, Body body) {
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << help << kSiteHelp
        << kConsoleOptionsHelp;
    return 0;
  }
  std::ostringstream buffer;
  try {
    const int rc = body(buffer);
    out << buffer.str();
    return rc;
  } catch (const ArgumentError& e) {
    err << "lumtar-cli: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace

// Prints altitude, azimuth, declination and equation of time for one clock time; --kind chooses
// zone time (the default), local mean or local apparent time, and any other word is an
// ArgumentError.
int RunSunCommand(const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  static const char kHelp[] =
      "usage: lumtar-cli sun --lat DEG --lon DEG --zone DEG --date DATE\n"
      "                      --time hh:mm[:ss] [--kind zone|mean|apparent]\n"
      "Altitude and azimuth of the sun (azimuth 0 south, west positive),\n"
      "its declination and the equation of time (apparent minus mean).\n"
      "  --time T       clock time of the kind chosen by --kind\n"
      "  --kind K       zone time (default), local mean or apparent time\n";
  return Guarded(args, out, err, kHelp, [&](std::ostream& o) {
    const Options opt(args, With(kSiteOptions, {"time", "kind"}),
                      With(kConsoleFlags, {"json"}));
    SiteDate s = ReadSiteDate(opt);
    const double t = ParseClock("time", opt.Require("time"));
    const std::string kind = opt.Get("kind").value_or("zone");
    if (kind != "zone" && kind != "mean" && kind != "apparent")
      throw ArgumentError("--kind '" + kind +
                          "': expected zone, mean or apparent");
    ConsoleUi ui(err, s.console);
    CheckGregorianGap(s, ui);
    // The kind is mapped twice, to astro::TimeKind for the JSON values and to the calculator's own
    // choice for the text, so both outputs read the time in the same clock.
    const astro::TimeKind time_kind = kind == "zone" ? astro::TimeKind::kZone
                                      : kind == "mean"
                                          ? astro::TimeKind::kLocalMean
                                          : astro::TimeKind::kLocalApparent;
    const astro::SunPlace p = astro::SunPositionForClock(
        time_kind, s.date.year, DayCount(s.date), t, s.site.latitude,
        s.site.longitude, s.site.zone_meridian);
    if (s.json) {
      JsonObject j;
      j.Number("altitude_deg", p.altitude_deg, 6);
      j.Number("azimuth_deg", p.azimuth_deg, 6);
      j.Number("declination_deg", p.declination_deg, 6);
      // Degrees of the equation of time become minutes of time at 4 minutes per degree: 2.5
      // degrees gives 10 minutes.
      j.Number("eot_min", p.eot_deg * 4, 6);
      o << j.Text() << "\n";
      return 0;
    }
    // This command has no --twilight option, so the default twilight kind of a fresh model is
    // passed.
    CalculatorText(
        s, tables::kCalcPosition, model::Model{}.TwilightKind, ui, o,
        [&](tables::Calculator& c) {
          c.time = tables::TimeOfDayText(t);
          c.time_kind =
              kind == "zone" ? tables::Calculator::TimeKindChoice::kZone
              : kind == "mean"
                  ? tables::Calculator::TimeKindChoice::kLocalMean
                  : tables::Calculator::TimeKindChoice::kLocalApparent;
        });
    return 0;
  });
}

namespace {

// "--twilight civil|nautical|astronomical" (astronomical when not given).
astro::TwilightKind TwilightOf(const Options& opt) {
  // Any other word is an ArgumentError naming the three accepted ones.
  const std::string tw = opt.Get("twilight").value_or("astronomical");
  if (tw == "civil") return astro::TwilightKind::kCivil;
  if (tw == "nautical") return astro::TwilightKind::kNautical;
  if (tw == "astronomical") return astro::TwilightKind::kAstronomical;
  throw ArgumentError("--twilight '" + tw +
                      "': expected civil, nautical or astronomical");
}

// The day's events as one JSON object: a clock time or null with a note
// for each, the skyline's rise and set when a profile was given, and the
// sun's declination and equation of time at noon.
void PrintRiseSetJson(const astro::DayRiseSet& d, const astro::SolarState& noon,
                      const std::optional<terrain::SkylineDay>& skyline,
                      std::ostream& o) {
  // Event holds a reference to a text inside `d`, which outlives the array.
  struct Event {
    const char* key;
    bool found;
    double time;
    const std::string& text;
  };
  // The array's order is the order of the keys in the JSON object, after the skyline keys when a
  // profile was given.
  const Event events[] = {
      {"sunrise", d.sun.rise_found, d.sun.rising, d.sun.rising_text},
      {"sunset", d.sun.set_found, d.sun.setting, d.sun.setting_text},
      {"twilight_begin", d.twilight.rise_found, d.twilight.rising,
       d.twilight.rising_text},
      {"twilight_end", d.twilight.set_found, d.twilight.setting,
       d.twilight.setting_text},
      {"moonrise", d.moon.rise_found, d.moon.rising, d.moon.rising_text},
      {"moonset", d.moon.set_found, d.moon.setting, d.moon.setting_text},
  };
  JsonObject j;
  if (skyline) {
    for (const auto& [key, found, time] :
         {std::tuple{"skyline_rise", skyline->rise_found, skyline->rise},
          std::tuple{"skyline_set", skyline->set_found, skyline->set}}) {
      if (found) {
        j.String(key, ClockText(time));
      } else {
        j.Null(key);
      }
    }
  }
  for (const Event& e : events) {
    // A found event gives "hh:mm"; a missing one gives null and, under "<key>_note" such as
    // "sunrise_note", the text the rise and set calculation left for it.
    if (e.found) {
      j.String(e.key, ClockText(e.time));
    } else {
      j.Null(e.key);
      j.String(std::string(e.key) + "_note", e.text);
    }
  }
  j.Number("declination_deg", noon.declination_deg, 6);
  j.Number("eot_min", noon.eot_deg * 4, 6);
  o << j.Text() << "\n";
}

}  // namespace

// Prints the day's sun, twilight and moon events in zone time and, with --horizon, also rise and
// set over the skyline of a profile.
int RunRiseSetCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  static const char kHelp[] =
      "usage: lumtar-cli riseset --lat DEG --lon DEG --zone DEG --date DATE\n"
      "                          [--twilight civil|nautical|astronomical]\n"
      "Sunrise, sunset, twilight begin and end, moonrise and moonset in zone\n"
      "time (never daylight-saving time), and the declination and equation\n"
      "of time at 12 h zone time.\n"
      "  --twilight K   depression of the twilight: civil 6, nautical 12,\n"
      "                 astronomical 18 degrees (default astronomical)\n"
      "  --horizon FILE also rise and set over the skyline of a horizon\n"
      "                 profile file (.ele) computed for the site\n";
  // Built once as a static, so the pointer from c_str stays valid for Guarded.
  static const std::string kHelpAll = std::string(kHelp) + kSiteFromProfileHelp;
  return Guarded(args, out, err, kHelpAll.c_str(), [&](std::ostream& o) {
    const Options opt(args, With(kSiteOptions, {"twilight", "horizon"}),
                      With(kConsoleFlags, {"json", kSiteFromProfileFlag}));
    SiteDate s = ReadSiteDate(opt);
    const astro::TwilightKind kind = TwilightOf(opt);
    ConsoleUi ui(err, s.console);
    CheckGregorianGap(s, ui);
    // The profile first: it may move the site.
    std::optional<terrain::HorizonProfile> profile;
    if (const auto file = opt.Get("horizon")) {
      profile = ProfileForSite(*file, s.site.latitude, s.site.longitude,
                               opt.Has(kSiteFromProfileFlag), ui, s.language);
      // Exit code 1 when ProfileForSite gives nothing; no results are printed then.
      if (!profile) return 1;
    }
    const astro::DayRiseSet d = astro::RiseSetForDay(
        s.date.day, s.date.month, s.date.year, s.site.latitude,
        s.site.longitude, s.site.zone_meridian, kind, s.language);
    // zone_meridian / 360 is the UT offset of zone time in days, the same shift UniversalTime
    // applies in hours: a zone meridian of -15 moves the argument by -1/24 day.
    const astro::SolarState noon = astro::SolarEphemeris(
        s.date.year, DayCount(s.date) + s.site.zone_meridian / 360);

    std::optional<terrain::SkylineDay> skyline;
    // The skyline uses the site after any move by the profile and the same day count as the
    // ephemeris.
    if (profile)
      skyline = terrain::SkylineRiseSet(*profile, s.date.year, DayCount(s.date),
                                        s.site.latitude, s.site.longitude,
                                        s.site.zone_meridian);
    if (s.json) {
      PrintRiseSetJson(d, noon, skyline, o);
      return 0;
    }
    // The chosen twilight reaches the calculator as the model's byte-sized TwilightKind; the setup
    // lambda changes nothing.
    CalculatorText(s, tables::kCalcRiseSet, static_cast<std::uint8_t>(kind), ui,
                   o, [](tables::Calculator&) {});
    if (skyline) PrintSkyline(*skyline, s.language, o);
    return 0;
  });
}

// Finds the zone time at which the sun reaches --azimuth, and its altitude then.
int RunAzimuthTimeCommand(const std::vector<std::string>& args,
                          std::ostream& out, std::ostream& err) {
  static const char kHelp[] =
      "usage: lumtar-cli azimuth-time --lat DEG --lon DEG --zone DEG --date "
      "DATE\n"
      "                               --azimuth DEG\n"
      "The zone time at which the sun stands at the given azimuth (0 south,\n"
      "west positive, -90 east, +-180 north) and its altitude then.\n"
      "Exit code 1 when no time is found.\n"
      "  --azimuth DEG  in [-180, 180]\n";
  return Guarded(args, out, err, kHelp, [&](std::ostream& o) {
    const Options opt(args, With(kSiteOptions, {"azimuth"}),
                      With(kConsoleFlags, {"json"}));
    SiteDate s = ReadSiteDate(opt);
    // Both ends are allowed; +-180 is north.
    const double azimuth =
        ParseReal("azimuth", opt.Require("azimuth"), -180, 180);
    ConsoleUi ui(err, s.console);
    CheckGregorianGap(s, ui);
    if (s.json) {
      const astro::AzimuthTime t =
          astro::TimeForAzimuth(s.site, s.date.day, s.date.month, s.date.year,
                                azimuth, ui, s.language);
      std::string clock;
      if (t.found) {
        clock = astro::FormatClockSeconds(t.zone_time);
        while (!clock.empty() && clock[0] == ' ') clock.erase(clock.begin());
        // Padded as ClockText pads, with seconds: "7:05:09" becomes "07:05:09".
        if (clock.size() == 7) clock.insert(clock.begin(), '0');
      }
      JsonObject j;
      if (t.found) {
        j.String("time", clock);
        j.Number("altitude_deg", t.altitude_deg, 6);
      } else {
        j.Null("time");
        j.Null("altitude_deg");
      }
      o << j.Text() << "\n";
      // Exit code 1 when no time is found, after still printing null time and altitude.
      return t.found ? 0 : 1;
    }
    const tables::Calculator::Labels labels =
        CalculatorText(s, tables::kCalcAzimuthTime, model::Model{}.TwilightKind,
                       ui, o, [&](tables::Calculator& c) {
                         // Nine decimals, so the calculator gets the azimuth at full precision
                         // rather than as typed.
                         c.azimuth = astro::FormatFixed(13, 9, azimuth);
                       });
    // The text path has no found flag; an empty time label from the calculator means no time was
    // found and gives exit code 1.
    return labels.time.empty() ? 1 : 0;
  });
}

}  // namespace lumtar::cli
