// lumtar-cli verify: exit codes, messages, the text and JSON reports.
#include "cli/verify_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/draw_command.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

class VerifyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_verify_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Verify(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunVerifyCommand(args, out_, err_);
  }
  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
  std::ostringstream out_, err_;
};

const std::vector<std::string> kHorizontal = {"--set", "DialKind=h", "--set",
                                              "ShowTemporalHours=true"};

std::vector<std::string> With(std::vector<std::string> a,
                              const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The apparent-time lines of a list, as a maker may keep them: the list
// of those lines, the same list with the points of line `name` replaced by
// "@\r\n", and those points.
struct KeptLines {
  std::string kept, with_gap;
  std::vector<std::pair<double, double>> points;
};
KeptLines ApparentTimeLines(const std::string& list, const std::string& name) {
  KeptLines k;
  std::istringstream in(list);
  std::string line;
  bool keep = false, named = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      keep = named = false;
      continue;
    }
    if (line[0] != ' ' && line[0] != '-') {
      keep = line.rfind("apparent time ", 0) == 0;
      named = line == name;
      if (keep) {
        k.kept += "\r\n" + line + "\r\n";
        k.with_gap += "\r\n" + line + "\r\n" + (named ? "@\r\n" : "");
      }
      continue;
    }
    if (!keep) continue;
    k.kept += line + "\r\n";
    double x = 0, y = 0;
    std::istringstream(line) >> x >> y;
    if (named)
      k.points.push_back({x, y});
    else
      k.with_gap += line + "\r\n";
  }
  return k;
}

TEST_F(VerifyCommand, HelpAndBadArguments) {
  EXPECT_EQ(Verify({"--help"}), 0);
  EXPECT_NE(out_.str().find("--tolerance MM"), std::string::npos);
  EXPECT_EQ(Verify({"--tolerance", "x"}), 2);
  EXPECT_NE(err_.str().find("--tolerance"), std::string::npos);
  EXPECT_EQ(err_.str().find("---"), std::string::npos) << err_.str();
  EXPECT_EQ(Verify({"--frobnicate"}), 2);
  EXPECT_EQ(Verify({"--set", "DialKind=o"}), 2);
  EXPECT_NE(err_.str().find("no shadow simulator"), std::string::npos);
  EXPECT_EQ(Verify({"--coords", Path("missing.txt")}), 2);
  EXPECT_NE(err_.str().find("cannot be read"), std::string::npos);
}

// The construction's own list, within a generous tolerance and beyond a
// tiny one; the report names every family checked.
TEST_F(VerifyCommand, OwnListExitCodesFollowTheTolerance) {
  EXPECT_EQ(Verify(With(kHorizontal, {"--tolerance", "50"})), 0) << err_.str();
  EXPECT_NE(out_.str().find("apparent time"), std::string::npos);
  EXPECT_NE(out_.str().find("temporal hour"), std::string::npos);
  EXPECT_NE(out_.str().find("result: every distance within 50.00 mm"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(Verify(With(kHorizontal, {"--tolerance", "0.00001"})), 1);
  EXPECT_NE(out_.str().find("result: beyond 0.00 mm"), std::string::npos);
}

// A maker's list with one hour line moved by 1 mm across itself fails and
// names that line; the same list unchanged passes.
TEST_F(VerifyCommand, PlantedErrorInAGivenListFails) {
  ASSERT_EQ(RunDrawCommand(
                With({"--format", "coords", "-o", Path("c.txt")}, kHorizontal),
                out_, err_),
            0)
      << err_.str();
  // Keep only the apparent-time lines, as a maker may.
  const KeptLines lines =
      ApparentTimeLines(Read("c.txt"), "apparent time 10:00");
  const std::string& kept = lines.kept;
  std::string shifted = lines.with_gap;
  const auto& points = lines.points;
  ASSERT_GE(points.size(), 2u);
  // The 10:00 line moved 1 mm along its normal.
  const double dx = points.back().first - points.front().first,
               dy = points.back().second - points.front().second;
  const double len = std::hypot(dx, dy);
  std::string moved;
  for (const auto& [x, y] : points) {
    std::ostringstream p;
    p.setf(std::ios::fixed);
    p.precision(2);
    p << "  " << x - dy / len << "  " << y + dx / len << "\r\n";
    moved += p.str();
  }
  shifted.replace(shifted.find("@\r\n"), 3, moved);
  Write("kept.txt", kept);
  Write("shifted.txt", shifted);

  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("kept.txt")})), 0)
      << out_.str() << err_.str();
  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("shifted.txt")})), 1)
      << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("apparent time 10:00"), std::string::npos);
  EXPECT_EQ(
      Verify(With(kHorizontal, {"--coords", Path("shifted.txt"), "--json"})),
      1);
  EXPECT_NE(out_.str().find("\"worst_line\": \"apparent time 10:00\""),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("\"result\": \"beyond\""), std::string::npos);
}

// A maker's list whose noon line runs on 3 mm past its summer end, toward
// the gnomon's foot, where no shadow ever falls: every shadow still lies
// on a drawn line, but the line end does not lie on its last shadow, and
// that fails as well.
TEST_F(VerifyCommand, LineRunningPastItsLastShadowFails) {
  ASSERT_EQ(RunDrawCommand(
                With({"--format", "coords", "-o", Path("c.txt")}, kHorizontal),
                out_, err_),
            0)
      << err_.str();
  const KeptLines lines =
      ApparentTimeLines(Read("c.txt"), "apparent time 12:00");
  const std::string& kept = lines.kept;
  std::string longer = lines.with_gap;
  auto points = lines.points;
  ASSERT_GE(points.size(), 2u);
  // The end nearer the foot O, moved on 3 mm along the line.
  const bool first_near =
      std::hypot(points.front().first, points.front().second) <
      std::hypot(points.back().first, points.back().second);
  if (!first_near) std::reverse(points.begin(), points.end());
  const double dx = points[0].first - points[1].first,
               dy = points[0].second - points[1].second;
  const double len = std::hypot(dx, dy);
  std::ostringstream noon_line;
  noon_line.setf(std::ios::fixed);
  noon_line.precision(2);
  noon_line << "  " << points[0].first + 3 * dx / len << "  "
            << points[0].second + 3 * dy / len << "\r\n";
  for (const auto& [x, y] : points)
    noon_line << "  " << x << "  " << y << "\r\n";
  longer.replace(longer.find("@\r\n"), 3, noon_line.str());
  Write("kept.txt", kept);
  Write("longer.txt", longer);

  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("kept.txt")})), 0)
      << out_.str() << err_.str();
  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("longer.txt")})), 1)
      << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("line end apparent time"), std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("past its last shadow (apparent time 12:00)"),
            std::string::npos)
      << out_.str();
}

// The compressed dial's second plane: its lines are checked with the
// rod's shadow on that plane and reported as families of their own; its
// mean-time arcs moved 1 mm to the right fail.
TEST_F(VerifyCommand, CompressedDialsSecondPlane) {
  const std::vector<std::string> dial = {"--set", "DialKind=c",
                                         "--set", "SecondPlaneEnabled=1",
                                         "--set", "ConeAxisInclination=70",
                                         "--set", "WallDeclination2=20"};
  EXPECT_EQ(Verify(dial), 0) << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("\nsecond plane, mean time "), std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("\nsecond plane, apparent time "),
            std::string::npos);
  ASSERT_EQ(
      RunDrawCommand(With({"--format", "coords", "-o", Path("c.txt")}, dial),
                     out_, err_),
      0)
      << err_.str();
  std::istringstream in(Read("c.txt"));
  std::string line, shifted;
  bool shift = false;
  int moved = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != ' ' && line[0] != '-')
      shift = line.rfind("second plane, mean time ", 0) == 0;
    double x = 0, y = 0;
    if (shift && (std::istringstream(line) >> x >> y)) {
      std::ostringstream p;
      p.setf(std::ios::fixed);
      p.precision(2);
      p << "  " << x + 1 << "  " << y;
      line = p.str();
      ++moved;
    }
    shifted += line + "\r\n";
  }
  ASSERT_GT(moved, 100);
  Write("shifted.txt", shifted);
  EXPECT_EQ(Verify(With(dial, {"--coords", Path("shifted.txt")})), 1)
      << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("beyond 0.05 mm: second plane, mean time"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(out_.str().find("beyond 0.05 mm: mean time"), std::string::npos);
}

TEST_F(VerifyCommand, MalformedListNamesItsLine) {
  Write("bad.txt",
        "apparent time 9:00\r\n     1.00      2.00\r\n     3.00\r\n");
  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("bad.txt")})), 2);
  EXPECT_NE(err_.str().find("bad.txt, line 3: "), std::string::npos)
      << err_.str();
  EXPECT_EQ(err_.str().find('\n'), err_.str().size() - 1) << "one line";
  EXPECT_TRUE(out_.str().empty());
  // Well-formed, but nothing to check.
  Write("none.txt", "horizon line\r\n 1 2\r\n 3 4\r\n");
  EXPECT_EQ(Verify(With(kHorizontal, {"--coords", Path("none.txt")})), 2);
  EXPECT_NE(err_.str().find("no block names a time or a date"),
            std::string::npos);
}

// A face that the sun lights only where nothing is drawn: its own list is a
// header without lines, which is said as such (not as a fault of a line).
TEST_F(VerifyCommand, ConstructionWithoutLinesSaysSo) {
  EXPECT_EQ(Verify({"--set", "DialKind=i", "--set", "Latitude=-50", "--set",
                    "Longitude=-151.54", "--set", "ZoneMeridian=-150", "--set",
                    "WallDeclination=69.5", "--set", "Inclination=172.7",
                    "--set", "GnomonHeight=80"}),
            2);
  EXPECT_NE(err_.str().find("draws no line on the sheet: nothing to check"),
            std::string::npos)
      << err_.str();
  EXPECT_TRUE(out_.str().empty());
  // The polar-style cylinder with its rod turned away from the sun draws
  // its frame, but no line of the sun.
  err_.str("");
  EXPECT_EQ(Verify({"--set", "DialKind=z", "--set", "CylinderVariant=2",
                    "--set", "Latitude=-33.9", "--set", "WallDeclination=0"}),
            2);
  EXPECT_NE(err_.str().find("draws no line of a time or a date on the sheet"),
            std::string::npos)
      << err_.str();
}

// The azimuthal dial: its own list passes for both variants; a list drawn
// on a disc of 150 mm checked as one of 160 mm (a wrong date or altitude
// scale) does not.
TEST_F(VerifyCommand, AzimuthalDialOwnListAndWrongScale) {
  for (const char* circles : {"AzimuthCircles=0", "AzimuthCircles=1"}) {
    const std::vector<std::string> dial = {"--set", "DialKind=a", "--set",
                                           circles};
    EXPECT_EQ(Verify(dial), 0) << circles << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("every distance within 0.05 mm"),
              std::string::npos)
        << out_.str();
    ASSERT_EQ(
        RunDrawCommand(With({"--format", "coords", "-o", Path("a.txt")}, dial),
                       out_, err_),
        0)
        << err_.str();
    EXPECT_EQ(Verify(With(dial, {"--coords", Path("a.txt")})), 0) << out_.str();
    EXPECT_EQ(Verify(With(dial, {"--coords", Path("a.txt"), "--set",
                                 "BasePlateDiameter=160"})),
              1)
        << circles << out_.str();
  }
}

// The half-year dials: checked on the dates of their month axis, which the
// report states, their own lists pass.
TEST_F(VerifyCommand, HalfYearDialsUseTheirMonthAxis) {
  for (const char* kind : {"DialKind=z", "DialKind=k"}) {
    EXPECT_EQ(Verify({"--set", kind}), 0) << kind << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("dates: 21.6. - 21.12."), std::string::npos)
        << out_.str();
    EXPECT_EQ(Verify({"--set", kind, "--json"}), 0) << kind << out_.str();
    EXPECT_NE(out_.str().find("\"dates\": \"21.6. - 21.12.\""),
              std::string::npos)
        << out_.str();
  }
  // A dial without an axis states no dates.
  EXPECT_EQ(Verify(kHorizontal), 0) << out_.str();
  EXPECT_EQ(out_.str().find("dates:"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace lumtar::cli
