// lumtar-cli horizon: arguments, the profile file, JSON, missing sides.
#include "cli/horizon_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

// A grid of 3" cells, 10.0..10.2 E, 47.0..47.1 N: a plain of 400 m with a
// wall of 900 m along its northernmost row.
std::string GridText(double west, int ncols, int wall_row) {
  std::ostringstream t;
  t << "ncols " << ncols << "\nnrows 120\nxllcorner " << west
    << "\nyllcorner 47\ncellsize 0,000833333333333\nNODATA_value -9999\n";
  for (int r = 0; r < 120; ++r) {
    for (int c = 0; c < ncols; ++c)
      t << (r == wall_row ? 900 : 400) << (c + 1 < ncols ? " " : "\n");
  }
  return t.str();
}

class HorizonCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_cli_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    west_ = Put("west.asc", GridText(10.0, 120, 0));
    east_ = Put("east.asc", GridText(10.1, 120, 0));
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    // Messages in English whatever the environment's language.
    if (args.empty() || args[0] != "--help")
      args.insert(args.end(), {"--lang", "en"});
    return RunHorizonCommand(args, out_, err_);
  }
  fs::path dir_;
  std::string west_, east_;
  std::ostringstream out_, err_;
};

TEST_F(HorizonCommand, WritesTheProfileFileAndNamesMissingSides) {
  const std::string ele = (dir_ / "p.ele").string();
  EXPECT_EQ(Run({west_, "--lat", "47.05", "--lon", "10.05E", "--max-distance",
                 "5", "-o", ele, "--verbose"}),
            0)
      << err_.str();
  // 5 km reach 0.045 degrees north and south, 0.066 east and west: the
  // grid's 0.05 degrees on each side are enough only north and south.
  EXPECT_EQ(err_.str().find("Missing altitude data in the north"),
            std::string::npos);
  EXPECT_NE(err_.str().find("Missing altitude data in the east\n"),
            std::string::npos);
  EXPECT_NE(err_.str().find("Missing altitude data in the west\n"),
            std::string::npos);
  EXPECT_NE(err_.str().find(ele + " saved!"), std::string::npos);
  EXPECT_EQ(err_.str().find("horizon: "), std::string::npos);  // no terminal
  std::ifstream f(ele, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(f)),
                         std::istreambuf_iterator<char>());
  EXPECT_TRUE(text.starts_with(" 47,0500000000\t  Latitude"));
  EXPECT_NE(text.find("\r\n 10,0500000000\t Longitude"), std::string::npos);
  EXPECT_NE(text.find("Altitude of Central Point=400 + 0;  Minimal Object "
                      "Distance=200;  earth curvature and refraction "
                      "k=0,13\r\n"),
            std::string::npos);
}

TEST_F(HorizonCommand, JsonHasTheSevenHundredTwentyEntries) {
  // The wall 0.05 degrees (5.56 km) north, 500 m above the site.
  ASSERT_EQ(Run({west_, "--lat", "47.05", "--lon", "10.05E", "--max-distance",
                 "8", "--json", "--earth", "flat"}),
            0)
      << err_.str();
  const std::string json = out_.str();
  std::size_t entries = 0;
  for (std::size_t p = json.find("{\"azimuth\""); p != std::string::npos;
       p = json.find("{\"azimuth\"", p + 1))
    ++entries;
  EXPECT_EQ(entries, 720u);
  EXPECT_TRUE(json.starts_with("{\"latitude\": 47.050000,"));
  // Due north: the wall's row centre lies 119.5 cells of 3" north of the
  // bottom, the site at 60 cells.
  const double d = (47 + 119.5 / 1200.0 - 47.05) * 6372800 * M_PI / 180;
  std::ostringstream north;
  north.setf(std::ios::fixed);
  north.precision(4);
  north << "{\"azimuth\": -180.0, \"elevation\": "
        << std::atan2(500, d) * 180 / M_PI;
  EXPECT_NE(json.find(north.str()), std::string::npos) << north.str();
}

TEST_F(HorizonCommand, SecondGridJoinsTheFirst) {
  ASSERT_EQ(Run({west_, east_, "--lat", "47.05", "--lon", "10.1E",
                 "--max-distance", "3", "--json"}),
            0)
      << err_.str();
  EXPECT_EQ(err_.str().find("east"), std::string::npos);
  EXPECT_EQ(err_.str().find("west"), std::string::npos);
  // The default site is the centre of the joined grid.
  ASSERT_EQ(Run({west_, east_, "--max-distance", "3", "--json"}), 0);
  EXPECT_NE(out_.str().find("\"longitude\": -10.100000"), std::string::npos);
  const std::string far = Put("far.asc", GridText(11.0, 120, 0));
  EXPECT_EQ(Run({west_, far, "--json"}), 1);
  EXPECT_NE(err_.str().find("does not adjoin"), std::string::npos);
}

TEST_F(HorizonCommand, ProgressLineOnlyOnATerminal) {
  out_.str("");
  err_.str("");
  ASSERT_EQ(RunHorizonCommand({west_, "--max-distance", "2", "--json"}, out_,
                              err_, true),
            0);
  EXPECT_NE(err_.str().find("\rhorizon: 100%\n"), std::string::npos);
  EXPECT_EQ(out_.str().find("horizon:"), std::string::npos);
}

// riseset --horizon: a level skyline at 10 degrees on 20 March 2020 at
// 47.25 N 9.59 E. The limb clears it when the centre stands at 10 degrees
// less 16' and Bennett's refraction; with the declination near 0, cos H =
// sin h / cos(latitude); equation of time -7.6 min (almanac), longitude
// 21.6 min east of the zone meridian.
TEST_F(HorizonCommand, RiseSetOverALevelSkyline) {
  std::string ele = "47,25\tLat\r\n9,59\tLon\r\n720\t \r\n";
  for (int k = 0; k < 720; ++k)
    ele += std::to_string(k * 0.5 - 180) + "\t10\t1000\t500\r\n";
  const std::string file = Put("level.ele", ele);
  out_.str("");
  err_.str("");
  ASSERT_EQ(
      RunCommand({"riseset", "--lat", "47.25", "--lon", "9.59E", "--zone",
                  "-15", "--date", "2020-03-20", "--horizon", file, "--json"},
                 out_, err_),
      0)
      << err_.str();
  const double deg = M_PI / 180;
  const double h = 10 - 16.0 / 60 - 1 / std::tan((10 + 7.31 / 14.4) * deg) / 60;
  const double hours =
      std::acos(std::sin(h * deg) / std::cos(47.25 * deg)) / deg / 15;
  const double shift = (7.6 + (15 - 9.59) * 4) / 60;
  const auto clock = [&](const std::string& key) {
    const std::size_t p = out_.str().find("\"" + key + "\": \"");
    if (p == std::string::npos) return -1.0;
    const std::string t = out_.str().substr(p + key.size() + 5, 5);
    return std::stoi(t.substr(0, 2)) + std::stoi(t.substr(3, 2)) / 60.0;
  };
  EXPECT_NEAR(clock("skyline_rise"), 12 - hours + shift, 1.5 / 60)
      << out_.str();
  EXPECT_NEAR(clock("skyline_set"), 12 + hours + shift, 1.5 / 60) << out_.str();
  // Without the option nothing about the skyline.
  out_.str("");
  ASSERT_EQ(RunCommand({"riseset", "--lat", "47.25", "--lon", "9.59E", "--zone",
                        "-15", "--date", "2020-03-20", "--json"},
                       out_, err_),
            0);
  EXPECT_EQ(out_.str().find("skyline"), std::string::npos);
  // Text: two lines after the result list.
  out_.str("");
  ASSERT_EQ(RunCommand({"riseset", "--lat", "47.25", "--lon", "9.59E", "--zone",
                        "-15", "--date", "2020-03-20", "--horizon", file},
                       out_, err_),
            0);
  EXPECT_NE(out_.str().find("\nrise over the skyline:    0"), std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("\nset behind the skyline:   1"),
            std::string::npos);
}

// The month table over the same skyline gives riseset's times.
TEST_F(HorizonCommand, MonthTableOverTheSkyline) {
  std::string ele = "47,25\tLat\r\n9,59\tLon\r\n720\t \r\n";
  for (int k = 0; k < 720; ++k)
    ele += std::to_string(k * 0.5 - 180) + "\t10\t1000\t500\r\n";
  const std::string file = Put("level.ele", ele);
  out_.str("");
  ASSERT_EQ(
      RunCommand({"riseset", "--lat", "47.25", "--lon", "9.59E", "--zone",
                  "-15", "--date", "2020-03-20", "--horizon", file, "--json"},
                 out_, err_),
      0);
  const std::string json = out_.str();
  const std::string rise = json.substr(json.find("skyline_rise") + 16, 5);
  const std::string set = json.substr(json.find("skyline_set") + 15, 5);
  out_.str("");
  ASSERT_EQ(RunCommand({"table", "month", "--month", "3", "--horizon", file,
                        "--set", "Latitude=47.25", "--set", "Longitude=-9.59",
                        "--set", "ZoneMeridian=-15", "--set", "Year=2020",
                        "--set", "Language=en"},
                       out_, err_),
            0)
      << err_.str();
  const std::string table = out_.str();
  const std::size_t row = table.find("\n 20. ");
  ASSERT_NE(row, std::string::npos);
  const std::string line =
      table.substr(row + 1, table.find('\n', row + 1) - row);
  // "07:26" in JSON is " 7:26" in the table.
  const auto table_clock = [](std::string t) {
    if (t[0] == '0') t[0] = ' ';
    return t;
  };
  EXPECT_NE(line.find(table_clock(rise) + " " + table_clock(set)),
            std::string::npos)
      << line << rise << set;
  EXPECT_NE(table.find("(include Skyline)"), std::string::npos);
  // The half-year table holding March gives the same times on the 20th.
  out_.str("");
  ASSERT_EQ(RunCommand({"table", "halfyear", "--month", "3", "--horizon", file,
                        "--set", "Latitude=47.25", "--set", "Longitude=-9.59",
                        "--set", "ZoneMeridian=-15", "--set", "Year=2020",
                        "--set", "Language=en"},
                       out_, err_),
            0)
      << err_.str();
  const std::string half = out_.str();
  const std::size_t half_row = half.find("\n 20. ");
  ASSERT_NE(half_row, std::string::npos);
  // March is the third of the six columns of 21 characters.
  EXPECT_EQ(half.substr(half_row + 1 + 4 + 2 * 21, 13),
            "  " + table_clock(rise) + " " + table_clock(set))
      << half.substr(half_row, 140);
  EXPECT_NE(half.find("(include Skyline)"), std::string::npos);
  EXPECT_EQ(RunCommand({"table", "noon", "--horizon", file}, out_, err_), 2);
}

// A damaged grid is refused, with the line and what is wrong, and no
// profile is written: never a skyline from shifted or missing rows.
TEST_F(HorizonCommand, DamagedGridIsRefusedWithItsLine) {
  const std::string whole = GridText(10.0, 120, 0);
  // Truncated in the middle of the 60th row (line 66).
  std::size_t cut = 0;
  for (int line = 0; line < 65; ++line) cut = whole.find('\n', cut) + 1;
  const std::string truncated = Put("truncated.asc", whole.substr(0, cut + 11));
  // One row of "N/A" north of the centre (row 40, line 47).
  std::string na = whole;
  std::size_t start = 0;
  for (int line = 0; line < 46; ++line) start = na.find('\n', start) + 1;
  std::string na_row;
  for (int c = 0; c < 120; ++c) na_row += c + 1 < 120 ? "N/A " : "N/A";
  na.replace(start, na.find('\n', start) - start, na_row);
  const std::string na_file = Put("na.asc", na);
  const std::string ele = (dir_ / "x.ele").string();
  const std::pair<std::string, std::string> cases[] = {
      {truncated, truncated + ", line 66: only 3 heights instead of 120 "
                              "(ncols)\n"},
      {na_file, na_file + ", line 47: not a number: 'N/A'\n"},
  };
  for (const auto& [file, said] : cases) {
    EXPECT_EQ(Run({file, "-o", ele}), 1);
    EXPECT_EQ(err_.str(), "lumtar-cli: Cannot find solution!0: " + said);
    EXPECT_FALSE(fs::exists(ele));
  }
}

// The earth model: refracted unless --earth says otherwise; the profile
// file's description line and the JSON name it. The wall 900 m high at
// the grid's north edge is about 5.5 km from the centre: the curvature
// lowers it by 2.4 m (k = 0.13: 2.1 m).
TEST_F(HorizonCommand, EarthModelIsAChoiceAndIsNamed) {
  const auto north = [&](const std::string& json) {
    const std::size_t p = json.find("{\"azimuth\": -180.0");
    const std::size_t e = json.find("\"elevation\": ", p);
    return std::stod(json.substr(e + 13));
  };
  double elevation[3] = {};
  const char* models[] = {"flat", "curved", "refracted"};
  for (int m = 0; m < 3; ++m) {
    ASSERT_EQ(Run({west_, "--json", "--earth", models[m]}), 0) << err_.str();
    EXPECT_NE(out_.str().find(std::string("\"earth\": \"") + models[m] + "\""),
              std::string::npos);
    elevation[m] = north(out_.str());
  }
  ASSERT_EQ(Run({west_, "--json"}), 0);
  EXPECT_EQ(north(out_.str()), elevation[2]);
  EXPECT_GT(elevation[0], elevation[2]);
  EXPECT_GT(elevation[2], elevation[1]);
  // 2.4 m at 5.5 km is 0.025 degrees.
  EXPECT_NEAR(elevation[0] - elevation[1], 0.025, 0.004);
  EXPECT_NEAR((elevation[0] - elevation[2]) / (elevation[0] - elevation[1]),
              0.87, 0.01);
  const std::string ele = (dir_ / "p.ele").string();
  ASSERT_EQ(Run({west_, "-o", ele, "--earth", "flat"}), 0);
  std::ifstream in(ele, std::ios::binary);
  std::string head[3];
  for (std::string& line : head) std::getline(in, line);
  EXPECT_TRUE(head[2].ends_with(";  no earth curvature, no refraction\r"))
      << head[2];
  EXPECT_EQ(Run({west_, "--json", "--earth", "round"}), 2);
  EXPECT_NE(err_.str().find("--earth 'round'"), std::string::npos);
}

// A profile belongs to the site it was computed for: another site is
// refused with both places unless --site-from-profile moves the site.
TEST_F(HorizonCommand, ProfileOfAnotherSiteIsRefusedUnlessAsked) {
  std::string ele = "47,0\tLat\r\n9,5\tLon\r\n720\t \r\n";
  for (int k = 0; k < 720; ++k)
    ele += std::to_string(k * 0.5 - 180) + "\t3\t1000\t500\r\n";
  const std::string ridge = Put("ridge.ele", ele);
  const std::vector<std::string> site50 = {
      "--set", "Latitude=50", "--set", "Longitude=-8", "--set", "Language=en"};
  const auto with = [](std::vector<std::string> a,
                       const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string sheet = (dir_ / "sky.svg").string();
  const std::vector<std::string> commands[] = {
      {"riseset", "--lat", "50", "--lon", "8E", "--zone", "-15", "--date",
       "2020-03-20", "--horizon", ridge},
      with({"table", "month", "--month", "3", "--horizon", ridge}, site50),
      with({"table", "halfyear", "--horizon", ridge}, site50),
      with({"graph", "sunpath-rect", "--format", "svg", "-o", sheet,
            "--horizon", ridge},
           site50),
      with({"draw", "--format", "svg", "-o", sheet, "--horizon", ridge, "--set",
            "DialKind=a", "--set", "AzimuthCircles=1"},
           site50),
  };
  for (const auto& command : commands) {
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunCommand(command, out_, err_), 1) << command[0];
    EXPECT_NE(err_.str().find("lumtar-cli: the horizon profile " + ridge +
                              " was computed for 47.000000 N 9.500000 E, "
                              "not for the site 50.000000 N 8.000000 E"),
              std::string::npos)
        << command[0] << ": " << err_.str();
    EXPECT_FALSE(fs::exists(sheet));
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunCommand(with(command, {"--site-from-profile"}), out_, err_), 0)
        << command[0] << ": " << err_.str();
    fs::remove(sheet);
  }
  // Moved to the profile's site, riseset says what it says there.
  out_.str("");
  ASSERT_EQ(RunCommand(with(commands[0], {"--site-from-profile", "--json"}),
                       out_, err_),
            0);
  const std::string moved = out_.str();
  out_.str("");
  ASSERT_EQ(
      RunCommand({"riseset", "--lat", "47", "--lon", "9.5E", "--zone", "-15",
                  "--date", "2020-03-20", "--horizon", ridge, "--json"},
                 out_, err_),
      0);
  EXPECT_EQ(moved, out_.str());
  // Within 0.01 degrees the profile fits.
  out_.str("");
  EXPECT_EQ(
      RunCommand({"riseset", "--lat", "47.009", "--lon", "9.491E", "--zone",
                  "-15", "--date", "2020-03-20", "--horizon", ridge},
                 out_, err_),
      0)
      << err_.str();
}

// A profile that cannot be used says why, on one line, without a question.
TEST_F(HorizonCommand, UnusableProfileSaysWhyWithoutAQuestion) {
  std::string half = "47,25\tLat\r\n9,59\tLon\r\n720\t \r\n";
  for (int k = 0; k < 360; ++k)
    half += std::to_string(k * 0.5 - 180) + "\t10\t1000\t500\r\n";
  const std::string half_file = Put("half.ele", half);
  const std::string missing = (dir_ / "missing.ele").string();
  const std::pair<std::string, std::string> cases[] = {
      {half_file,
       "lumtar-cli: Cannot find solution!1: " + half_file +
           ", line 364: only 360 of the 720 directions (-180 to 179.5°)\n"},
      {missing, "lumtar-cli: Cannot find solution!1: " + missing +
                    ": No such file or directory\n"},
  };
  for (const auto& [file, said] : cases) {
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunCommand({"riseset", "--lat", "47.25", "--lon", "9.59E",
                          "--zone", "-15", "--date", "2020-03-20", "--horizon",
                          file, "--lang", "en"},
                         out_, err_),
              1);
    EXPECT_EQ(err_.str(), said);
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(HorizonCommand, BadArgumentsAndFailures) {
  const std::string ele = (dir_ / "x.ele").string();
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said;
  };
  const Case cases[] = {
      {{}, 2, "one or two grid files"},
      {{west_, "--json", "--pedestal", "301"}, 2, "--pedestal"},
      {{west_, "--json", "--pedestal", "2.5"}, 2, "whole number"},
      {{west_, "--json", "--min-distance", "99"}, 2, "--min-distance"},
      {{west_, "--json", "--max-distance", "301"}, 2, "--max-distance"},
      {{west_, "--json", "--lat", "47"}, 2, "go together"},
      {{west_}, 2, "-o FILE or --json"},
      {{west_, "--json", "--frobnicate"}, 2, "frobnicate"},
      {{(dir_ / "none.asc").string(), "-o", ele},
       1,
       "Cannot find solution!0: " + (dir_ / "none.asc").string() +
           ": No such file or directory"},
      {{west_, "--lat", "48", "--lon", "10E", "-o", ele},
       1,
       "Central point is not within"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.said;
    EXPECT_NE(err_.str().find(c.said), std::string::npos) << c.said << "\n"
                                                          << err_.str();
  }
  EXPECT_FALSE(fs::exists(ele));
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("usage: lumtar-cli horizon"), std::string::npos);
}

}  // namespace
}  // namespace lumtar::cli
