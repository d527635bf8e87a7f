/*
 * Runs the commands in this process through RunCommand and compares their results with the astro
 * core called directly for the same site, date and time. It also checks hemisphere letters,
 * argument errors (exit 2, one error line, empty stdout), version and usage texts and --set
 * parsing, and runs the built program through popen. Cli captures the exit code and both streams.
 * With puts the fixed site and date of kSite after the command name, and JsonNumber pulls single
 * numbers out of the flat JSON output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/rise_set.h"
#include "astro/sun_position.h"
#include "cli/commands.h"

namespace lumtar::cli {
namespace {

struct CliRun {
  int rc;
  std::string out, err;
};

CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = RunCommand(args, out, err);
  return {rc, out.str(), err.str()};
}

// West longitudes and zones are positive here and east ones negative, as the hemisphere test shows
// ("74W" equals "74", "18.4E" equals "-18.4").
const std::vector<std::string> kSite = {"--lat",  "47.25",     "--lon",
                                        "-9.59",  "--zone",    "-15",
                                        "--date", "2020-06-21"};

// extra is taken by value; the site options come first and the extra arguments after them.
std::vector<std::string> With(const std::string& command,
                              std::vector<std::string> extra) {
  std::vector<std::string> a = {command};
  a.insert(a.end(), kSite.begin(), kSite.end());
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

// The number after "key": in a flat JSON object.
double JsonNumber(const std::string& json, const std::string& key) {
  // Looks for "key": with its blank, e.g. "altitude_deg": ; key.size() + 4 skips the two quotes,
  // the colon and the blank. stod then reads the leading number and stops at the comma or brace
  // that follows.
  const auto at = json.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key << " in " << json;
  // The failure is already recorded above; NAN makes any EXPECT_NEAR on it fail too.
  if (at == std::string::npos) return NAN;
  return std::stod(json.substr(at + key.size() + 4));
}

TEST(CliSun, JsonMatchesTheCoreForEachClockKind) {
  // Day of year as the core takes it: the 21 June 2020 date minus day 0 of January, i.e.
  // 31+29+31+30+31+21 = 173 in the leap year 2020.
  const int d = static_cast<int>(astro::ModifiedJulianDate(21, 6, 2020, 0) -
                                 astro::ModifiedJulianDate(0, 1, 2020, 0));
  struct {
    const char* kind;
    double longitude;
    // How each --kind maps to the core's arguments: zone time uses the site's own longitude with
    // the equation of time, mean time uses the zone meridian -15 with it, and apparent time uses
    // -15 without it.
    bool eot;
  } const kinds[] = {
      {"zone", -9.59, true}, {"mean", -15, true}, {"apparent", -15, false}};
  for (const auto& k : kinds) {
    const CliRun r =
        Cli(With("sun", {"--time", "14:30", "--kind", k.kind, "--json"}));
    ASSERT_EQ(r.rc, 0) << r.err;
    // 14:30 on the command line is 14.5 hours for the core.
    const astro::SunPlace p =
        astro::SunPosition(2020, d, 14.5, 47.25, k.longitude, -15, k.eot);
    EXPECT_NEAR(JsonNumber(r.out, "altitude_deg"), p.altitude_deg, 1e-6)
        << k.kind;
    EXPECT_NEAR(JsonNumber(r.out, "azimuth_deg"), p.azimuth_deg, 1e-6)
        << k.kind;
    EXPECT_NEAR(JsonNumber(r.out, "declination_deg"), p.declination_deg, 1e-6);
    // The earth turns one degree in four minutes, so the core's equation of time in degrees times
    // 4 gives the JSON minutes.
    EXPECT_NEAR(JsonNumber(r.out, "eot_min"), p.eot_deg * 4, 1e-6);
  }
}

TEST(CliSun, HemisphereLettersStateTheSign) {
  const CliRun letters =
      Cli({"sun", "--lat", "33.9S", "--lon", "18.4E", "--zone", "30E", "--date",
           "2021-12-21", "--time", "9:15", "--json"});
  const CliRun signs =
      Cli({"sun", "--lat", "-33.9", "--lon", "-18.4", "--zone", "-30", "--date",
           "2021-12-21", "--time", "9:15", "--json"});
  ASSERT_EQ(letters.rc, 0) << letters.err;
  EXPECT_EQ(letters.out, signs.out);
  const CliRun west =
      Cli({"sun", "--lat", "40N", "--lon", "74W", "--zone", "75W", "--date",
           "2021-12-21", "--time", "9:15", "--json"});
  const CliRun plus = Cli({"sun", "--lat", "40", "--lon", "74", "--zone", "75",
                           "--date", "2021-12-21", "--time", "9:15", "--json"});
  EXPECT_EQ(west.out, plus.out);
}

// Rejected inputs include a latitude of 95, 29 February in the non-leap 2021, hours 25 and minute
// 61, a sign together with a letter in "-9.5E", a missing --time and unknown option values. Each
// error line must name the option or command concerned.
TEST(CliArguments, BadInputIsOneLineExitTwoAndNoOutput) {
  struct {
    std::vector<std::string> args;
    const char* names;  // the error line must name this
  } const cases[] = {
      {{"sun", "--lat", "95", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--time", "1"},
       "--lat"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "1299-12-31", "--time", "1"},
       "--date"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2021-02-29", "--time", "1"},
       "--date"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--time", "25:00"},
       "--time"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--time", "12:61"},
       "--time"},
      {{"sun", "--lat", "10", "--lon", "-9.5E", "--zone", "0", "--date",
        "2020-01-01", "--time", "1"},
       "--lon"},
      {{"sun", "--lat", "10", "--lon", "abc", "--zone", "0", "--date",
        "2020-01-01", "--time", "1"},
       "--lon"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01"},
       "--time"},
      {{"sun", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--time", "1", "--kind", "solar"},
       "--kind"},
      {{"sun", "--lat", "10", "--bogus", "1"}, "--bogus"},
      {{"riseset", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--twilight", "dusk"},
       "--twilight"},
      {{"azimuth-time", "--lat", "10", "--lon", "0", "--zone", "0", "--date",
        "2020-01-01", "--azimuth", "181"},
       "--azimuth"},
      {{"frobnicate"}, "frobnicate"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.rc, 2) << c.names;
    EXPECT_TRUE(r.out.empty()) << c.names << ": " << r.out;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    // Only the unknown command is exempt from the one-line rule.
    if (std::string(c.names) != "frobnicate") {
      // The first newline must be the last character, so the message is exactly one line ending in
      // a newline.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
  }
}

TEST(CliRiseSet, JsonTimesAndNotes) {
  CliRun r = Cli(With("riseset", {"--twilight", "civil", "--json"}));
  ASSERT_EQ(r.rc, 0) << r.err;
  const astro::DayRiseSet d = astro::RiseSetForDay(
      21, 6, 2020, 47.25, -9.59, -15, astro::TwilightKind::kCivil,
      texts::Language::kEnglish);
  // Rounds the core's hours to whole minutes: a rising at 5.125 h is 307.5 + 0.5 = 308 minutes,
  // printed as "05:08".
  const int minutes = static_cast<int>(d.sun.rising * 60 + 0.5);
  char expected[32];
  std::snprintf(expected, sizeof expected, "\"sunrise\": \"%02d:%02d\"",
                minutes / 60, minutes % 60);
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;

  // At latitude 55 on this date twilight has no begin time, so the JSON gives null plus a note,
  // matched here with its trailing blank.
  r = Cli({"riseset", "--lat", "55", "--lon", "-9.59", "--zone", "-15",
           "--date", "2020-06-21", "--json"});
  EXPECT_NE(r.out.find("\"twilight_begin\": null"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"twilight_begin_note\": \"always bright \""),
            std::string::npos);
}

TEST(CliAzimuthTime, SouthGivesTheTransit) {
  const CliRun r = Cli(With("azimuth-time", {"--azimuth", "0", "--json"}));
  ASSERT_EQ(r.rc, 0) << r.err;
  // Azimuth 0 is south here, so the time is the transit; only hour and minute are checked, not
  // seconds.
  EXPECT_NE(r.out.find("\"time\": \"12:23:"), std::string::npos) << r.out;
  // At transit the altitude is 90 - latitude + declination, with a solstice declination of about
  // 23.44: 90 - 47.25 + 23.44 = 66.19.
  EXPECT_NEAR(JsonNumber(r.out, "altitude_deg"), 90 - 47.25 + 23.44, 0.01);
  const CliRun text = Cli(With("azimuth-time", {"--azimuth", "0"}));
  EXPECT_NE(text.out.find("Sunposition reached at:  12:23:"), std::string::npos)
      << text.out;
}

TEST(CliVersion, OneLineWithTheVersionNumber) {
  const CliRun r = Cli({"--version"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.err.empty()) << r.err;
  // The whole stdout must be exactly one line, the name and a major.minor number.
  EXPECT_TRUE(
      std::regex_match(r.out, std::regex("lumtar-cli [0-9]+\\.[0-9]+\n")))
      << r.out;
}

// The usage names what draw does: every kind with a construction, in every
// format it writes.
TEST(CliUsage, DrawIsNotLimitedToPlanarOrAzimuthalDials) {
  const CliRun r = Cli({"--help"});
  EXPECT_EQ(r.out.find("planar or azimuthal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("draw          the current dial, of any kind, as SVG, "
                       "PDF, PNG, HPGL,"),
            std::string::npos)
      << r.out;
}

// A switch given on the command line takes true/false as well as 1/0, and
// a number takes "," as its decimal mark, as the dialogs do.
TEST(CliSet, SwitchesTakeTrueOrFalseAndNumbersADecimalComma) {
  // "false" must become 0, and "-33,9" must be read with its comma as the decimal mark, giving
  // -33.9.
  const CliRun r = Cli({"settings", "show", "--json", "--set",
                        "ExpertMode=false", "--set", "Latitude=-33,9"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("\"ExpertMode\": 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Latitude\": -33.9"), std::string::npos) << r.out;
}

TEST(CliBinary, RunsAsAProgram) {
  // LUMTAR_CLI_PATH is a macro naming the built program; the text is run through the shell by
  // popen.
  const std::string cmd = std::string(LUMTAR_CLI_PATH) +
                          " sun --lat 47.25 --lon -9.59 --zone -15 --date "
                          "2020-06-21 --time 12:00 --json";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  // Zero-filled, and fread reads at most size - 1 bytes, so buf stays NUL-terminated for the
  // failure message.
  char buf[512] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  // pclose returns the child's wait status; 0 means a normal exit with code 0.
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(std::string(buf, n).rfind("{\"altitude_deg\": 65.72", 0), 0u)
      << buf;
  const std::string bad =
      std::string(LUMTAR_CLI_PATH) + " sun --lat x 2>/dev/null";
  FILE* q = popen(bad.c_str(), "r");
  ASSERT_NE(q, nullptr);
  const int status = pclose(q);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace lumtar::cli
