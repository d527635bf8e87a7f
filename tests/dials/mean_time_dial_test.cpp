// The mean-time dial with a cone: its lines against the 3-D shadow of the
// cone's apex, the cone's footprint and development, the refusal of an
// impossible cone, and every output format (checked by ezdxf and hp2xx
// where installed).
#include "dials/mean_time/mean_time_dial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/kit/pen_filters.h"
#include "output/plot_file.h"
#include "output/recording_canvas.h"
#include "planar_test_support.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;

model::Model MeanTime() {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'm';
  return m;
}

struct Case {
  const char* what;
  double latitude, longitude, zone;
  int plane;  // 0 horizontal, 1 vertical, 2 inclined
  double declination, inclination, axis, half_angle, height;
  int time_kind;  // 1 zone time
  char dates;
};

// Sites and option sets: every drawn line against the apex shadow of the
// real sun on every day of the year (or across the day of a date).
TEST(MeanTimeVerify, EveryLineWithinATenthOfAMillimetre) {
  const Case cases[] = {
      {"Feldkirch horizontal", 47.25, -9.59, -15, 0, 0, 0, 47.25, 12, 35, 0,
       '0'},
      {"Feldkirch horizontal zone", 47.25, -9.59, -15, 0, 0, 0, 47.25, 12, 35,
       1, '1'},
      {"Vienna south wall", 48.2, -16.37, -15, 1, 0, 90, 42.8, 10, 60, 1, '0'},
      {"Madrid wall turned west", 40.4, 3.7, -15, 1, 35, 90, 50, 15, 40, 1,
       '1'},
      {"Oslo inclined", 59.9, -10.75, -15, 2, -20, 60, 70, 20, 50, 0, '0'},
      {"Sydney horizontal", -33.87, -151.21, -150, 0, 0, 0, 33.87, 12, 35, 1,
       '0'},
      {"Cape Town north wall", -33.9, -18.4, -30, 1, 180, 90, 56, 8, 45, 0,
       '1'},
      {"Quito horizontal", -0.18, 78.47, 75, 0, 0, 0, 30, 10, 30, 1, '0'},
      {"Havana steep axis", 23.1, 82.4, 75, 0, 0, 0, 66, 10, 25, 1, '1'},
      {"Tromso reclining", 69.65, -18.96, -15, 2, 10, 30, 40, 5, 70, 0, '0'},
      // A wide cone whose footprint covers part of the 13 h figure-eight:
      // the marks and lines under it are not drawn.
      {"Havana cone over the analemma", 23.1, 82.4, 75, 0, 0, 0, 80, 30, 25, 1,
       '1'},
      // A low axis: the footprint reaches into the title strip, beyond
      // where the lines are cut; the date list holds 21 March, the
      // equinoctial.
      {"Ushuaia low axis, date list", -53.27, 68.3, 45, 0, 0, 0, 36.9, 12, 35,
       0, '2'},
      // The footprint touches the horizon line: a date line comes up from
      // the horizon for a few millimetres before it goes under the cone,
      // between two samples hidden for different reasons.
      {"wall at 14.82 N, cone under the horizon", 14.82, -9.59, -15, 1, -55.7,
       90, 127.8, 12, 35, 0, '0'},
  };
  for (const Case& c : cases) {
    model::Model m = MeanTime();
    auto& p = m.parameters;
    p.Latitude = c.latitude;
    p.Longitude = c.longitude;
    p.ZoneMeridian = c.zone;
    p.WallDeclination = c.declination;
    p.Inclination = c.inclination;
    p.ConeAxisInclination = c.axis;
    p.ConeHalfAngle = c.half_angle;
    p.GnomonHeight = c.height;
    m.options.ConePlane = static_cast<std::uint8_t>(c.plane);
    m.options.HourTimeKind = static_cast<std::uint8_t>(c.time_kind);
    m.options.DateLineMode = c.dates;
    m.options.MeanHourSubdivisions = '1';
    platform::ScriptedUi ui;
    const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
    ASSERT_TRUE(list) << c.what;
    const app::ListReading read = app::ReadCoordinateList(*list);
    ASSERT_EQ(read.error_line, 0) << c.what << read.error;
    const app::VerifyReport r =
        app::VerifyCoordinateList(m, read.blocks, &MeanTimeShadow);
    long measured = 0;
    bool mean = false;
    for (const auto& f : r.families) {
      measured += f.measured;
      mean = mean || f.family == app::LineFamily::kMeanTime;
      EXPECT_LE(f.largest_mm, 0.1)
          << c.what << ": " << app::FamilyName(f.family) << " " << f.worst_line;
    }
    EXPECT_TRUE(mean) << c.what;
    EXPECT_GT(measured, 500) << c.what;
  }
}

// A figure-eight whose tip meets the cone's footprint at a grazing angle
// ends where the curve enters it: cut along its last chord, as before, the
// 12:10 line at 48.3 S stopped 0.335 mm short of the real sun's shadow.
TEST(MeanTimeVerify, LineGrazingTheFootprintEndsOnTheCurve) {
  model::Model m = MeanTime();
  auto& p = m.parameters;
  p.Latitude = -48.3;
  p.Longitude = 158.52;
  p.ZoneMeridian = 165;
  p.Year = 2031;
  p.WallDeclination = -21.5;
  p.Inclination = 55.3;
  p.ConeAxisInclination = 153;
  m.options.ConePlane = model::kHorizontalConePlane;
  m.options.HourTimeKind = model::kHourTimeZone;
  m.options.ApparentAtSite = false;
  m.options.MeanHourSubdivisions = '4';
  platform::ScriptedUi ui;
  const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
  ASSERT_TRUE(list);
  const app::VerifyReport r = app::VerifyCoordinateList(
      m, app::ReadCoordinateList(*list).blocks, &MeanTimeShadow);
  for (const auto& f : r.families)
    EXPECT_LT(f.largest_mm, 0.05)
        << app::FamilyName(f.family) << " " << f.worst_line;
}

// A line across a covered disk is cut at its border on both sides; a
// line that starts under it begins at the border; marks under it go.
TEST(HidePen, CutsTheLineWorkAtTheBorderOfTheCoveredArea) {
  RecordingPen out;
  HidePen pen(out, [](Point p) { return std::hypot(p.x, p.y) < 1; });
  pen.BeginLine(LineRole::kMeanHour, 9, "across");
  pen.MoveTo(-3, 0);
  for (double x = -2.5; x <= 3; x += 0.5) pen.LineTo(x, 0.1);
  pen.Mark(0, 0.5, true);
  pen.Mark(0, 2, false);
  pen.BeginLine(LineRole::kMeanHour, 10, "from under");
  pen.MoveTo(0, 0);
  pen.LineTo(0, 3);
  ASSERT_EQ(out.lines.size(), 2u);
  const auto& across = out.lines[0];
  ASSERT_EQ(across.pieces.size(), 2u);
  const double edge = std::sqrt(1 - 0.01);
  EXPECT_NEAR(across.pieces[0].back().x, -edge, 1e-6);
  EXPECT_NEAR(across.pieces[1].front().x, edge, 1e-6);
  EXPECT_NEAR(across.pieces[1].back().x, 3, 1e-12);
  for (const auto& piece : across.pieces)
    for (const Point& p : piece) EXPECT_GE(std::hypot(p.x, p.y), 1 - 1e-9);
  ASSERT_EQ(across.marks.size(), 1u);
  EXPECT_EQ(across.marks[0].first.y, 2);
  const auto& from_under = out.lines[1];
  ASSERT_EQ(from_under.pieces.size(), 1u);
  EXPECT_NEAR(from_under.pieces[0].front().y, 1, 1e-6);
  EXPECT_EQ(from_under.pieces[0].back().y, 3);
}

// With a cone that covers part of the figure-eight no drawn point of any
// line lies under the cone (a hair inside its footprint), and fewer
// analemma marks are drawn than with a slender cone.
TEST(MeanTimeCone, NothingIsDrawnUnderTheCone) {
  const auto list_of = [](double half_angle) {
    model::Model m = MeanTime();
    m.parameters.Latitude = 23.1;
    m.parameters.Longitude = 82.4;
    m.parameters.ZoneMeridian = 75;
    m.parameters.ConeAxisInclination = 80;
    m.parameters.ConeHalfAngle = half_angle;
    m.parameters.GnomonHeight = 25;
    m.options.HourTimeKind = model::kHourTimeZone;
    platform::ScriptedUi ui;
    const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
    EXPECT_TRUE(list);
    return std::make_pair(m, app::ReadCoordinateList(list.value_or("")));
  };
  const auto [wide, read] = list_of(30);
  ASSERT_EQ(read.error_line, 0) << read.error;
  model::Model inner = wide;
  inner.parameters.ConeHalfAngle = 29.9;
  const ConeShape hair_inside = ConeShapeOf(inner);
  long points = 0, under = 0;
  std::size_t wide_marks = 0;
  for (const app::ListBlock& b : read.blocks) {
    if (b.name == "cone footprint") continue;
    for (const Point& p : b.points) {
      ++points;
      if (UnderCone(hair_inside, p)) ++under;
    }
    if (b.name.find(", marks") != std::string::npos)
      wide_marks += b.points.size();
  }
  EXPECT_GT(points, 1000);
  EXPECT_EQ(under, 0);
  const auto [slender, slender_read] = list_of(5);
  std::size_t slender_marks = 0;
  for (const app::ListBlock& b : slender_read.blocks)
    if (b.name.find(", marks") != std::string::npos)
      slender_marks += b.points.size();
  EXPECT_EQ(slender_marks, 24u);  // the 1st and 15th of every month
  EXPECT_LT(wide_marks, slender_marks);
  EXPECT_GT(wide_marks, 0u);
}

// The data block bears the dial's own title, by its plane, on screen and
// in the plot; every full hour of the mean-time range is numbered (not
// only 9, 12 and 15), each number just beyond the June end of its
// figure-eight, where the cone's shadow falls at that hour on 21 June.
TEST(MeanTimeDial, OwnTitleAndANumberForEveryFullHour) {
  const char* titles[] = {"horizontal Mean Time SUNDIAL",
                          "vertical Mean Time SUNDIAL",
                          "inclining Mean Time SUNDIAL"};
  for (int plane = 0; plane < 3; ++plane) {
    model::Model m = MeanTime();
    m.options.ConePlane = static_cast<std::uint8_t>(plane);
    m.parameters.Inclination = 60;
    m.parameters.WallDeclination = 10;
    m.parameters.ConeAxisInclination = 40;
    m.parameters.ConeHalfAngle = 5;
    m.window.OriginPicked = true;
    m.window.OriginPoint = {600, plane == 0 ? 500 : 150};
    m.window.ImageWidth = 1200;
    m.window.ImageHeight = 800;
    const DrawTarget target{true, 1200, 800};
    output::RecordingCanvas canvas;
    platform::ScriptedUi ui;
    ASSERT_TRUE(DrawMeanTimeDial(canvas, m, target, ui));
    std::map<int, Point> numbers;
    bool titled = false;
    const output::RecordingCanvas::Figure* title = nullptr;
    const output::RecordingCanvas::Figure* cone = nullptr;
    for (const auto& f : canvas.figures()) {
      if (f.kind != output::RecordingCanvas::Kind::kText) continue;
      titled = titled || f.text == titles[plane];
      if (f.text == titles[plane]) title = &f;
      if (f.text.rfind("Cone: height = ", 0) == 0) cone = &f;
      EXPECT_NE(f.text, "horizontal SUNDIAL");
      if (f.font.color == m.Colors[2] && !f.text.empty() &&
          f.text.find_first_not_of("0123456789") == std::string::npos)
        numbers[std::stoi(f.text)] = {static_cast<double>(f.points[0].x),
                                      static_cast<double>(f.points[0].y)};
    }
    EXPECT_TRUE(titled) << plane;
    // The cone's data is a line of the data block, below the title.
    ASSERT_TRUE(title != nullptr && cone != nullptr) << plane;
    EXPECT_EQ(cone->points[0].x, title->points[0].x);
    EXPECT_GT(cone->points[0].y, title->points[0].y);
    int placed = 0;
    for (int hour = m.times.MeanHoursFrom; hour <= m.times.MeanHoursTo;
         ++hour) {
      // The sun at local mean time `hour` on 21 June (day 173 of 2020).
      const astro::SunPlace sun = astro::SunPosition(
          2020, 173, hour, m.parameters.Latitude, m.parameters.ZoneMeridian,
          m.parameters.ZoneMeridian, true);
      SunMoment moment;
      moment.altitude_deg = sun.altitude_deg;
      moment.azimuth_deg = sun.azimuth_deg;
      const SimulatedMark mark = MeanTimeShadow(m, moment);
      if (!mark.cast) continue;
      const auto at = PlaceMeanTimeMark(m, target, mark.mm);
      if (!at) continue;
      ++placed;
      ASSERT_TRUE(numbers.count(hour)) << plane << " " << hour;
      // The number's corner lies within 45 units of the June point.
      EXPECT_LT(std::hypot(numbers[hour].x - at->x, numbers[hour].y - at->y),
                45)
          << plane << " " << hour;
    }
    EXPECT_GE(placed, 5) << plane;

    output::PlotFile plot;
    plot.OpenInMemory();
    ASSERT_TRUE(PlotMeanTimeDial(plot, m, ui, {}));
    EXPECT_NE(plot.text().find(std::string("LB") + titles[plane]),
              std::string::npos)
        << plane;
    EXPECT_EQ(plot.text().find("LBhorizontal SUNDIAL"), std::string::npos);
  }
}

// The sun of a direction given in the face's frame of a horizontal dial
// (x east, y north, z up) as altitude and azimuth (0 south, west +).
SunMoment SunFromFace(double x, double y, double z) {
  SunMoment s;
  const double n = std::sqrt(x * x + y * y + z * z);
  s.altitude_deg = std::asin(z / n) * 180 / M_PI;
  s.azimuth_deg = std::atan2(-x, -y) * 180 / M_PI;
  return s;
}

TEST(MeanTimeShadow, PhysicallyObvious) {
  const model::Model m = MeanTime();  // horizontal, cone height 35 mm
  // The sun due south at 50 degrees: the apex shadow lies north of O on
  // the meridian at 35 / tan 50.
  SunMoment noon;
  noon.altitude_deg = 50;
  noon.azimuth_deg = 0;
  const SimulatedMark a = MeanTimeShadow(m, noon);
  ASSERT_TRUE(a.cast);
  EXPECT_NEAR(a.mm.x, 0, 1e-9);
  EXPECT_NEAR(a.mm.y, 35 / std::tan(50 * M_PI / 180), 1e-9);
  // Below the horizon nothing is cast.
  noon.altitude_deg = -1;
  EXPECT_FALSE(MeanTimeShadow(m, noon).cast);
  // A sun that shines along the cone's axis from its base side throws the
  // apex shadow inside the cone: hidden. Just outside the cone it shows.
  const ConeShape cone = ConeShapeOf(m);
  EXPECT_FALSE(MeanTimeShadow(
                   m, SunFromFace(-cone.axis[0], -cone.axis[1], -cone.axis[2]))
                   .cast);
}

// Every point of the footprint lies on the cone: its direction from the
// apex makes the half angle with the axis (a check apart from the
// generator formula), and the development keeps each generator's length
// and spans 360 x sin(half angle) degrees.
TEST(MeanTimeCone, FootprintAndDevelopment) {
  model::Model m = MeanTime();
  m.options.ConePlane = model::kVerticalConePlane;
  m.parameters.WallDeclination = 20;
  m.parameters.ConeAxisInclination = 50;
  m.parameters.ConeHalfAngle = 15;
  const ConeShape cone = ConeShapeOf(m);
  ASSERT_TRUE(cone.valid);
  for (int k = 0; k < 360; k += 7) {
    const ConeGenerator g = GeneratorOf(cone, k);
    const double v[3] = {g.foot.x - cone.apex[0], g.foot.y - cone.apex[1],
                         -cone.apex[2]};
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    EXPECT_NEAR(len, g.length_mm, 1e-9);
    const double cosine =
        (v[0] * cone.axis[0] + v[1] * cone.axis[1] + v[2] * cone.axis[2]) / len;
    EXPECT_NEAR(std::acos(cosine) * 180 / M_PI, 15, 1e-9) << k;
  }
  const std::vector<Point> rim = ConeDevelopmentOutline(cone, 1);
  ASSERT_EQ(rim.size(), 361u);
  for (int k = 0; k <= 360; k += 30)
    EXPECT_NEAR(std::hypot(rim[k].x, rim[k].y), GeneratorOf(cone, k).length_mm,
                1e-9);
  EXPECT_NEAR(std::atan2(rim.back().y, rim.back().x) * 180 / M_PI,
              360 * std::sin(15 * M_PI / 180), 1e-9);
}

TEST(MeanTimeCone, AHalfAngleAsLargeAsTheAxisInclinationIsRefused) {
  model::Model m = MeanTime();
  m.parameters.ConeAxisInclination = 20;
  m.parameters.ConeHalfAngle = 20;
  platform::ScriptedUi ui;
  output::PlotFile plot;
  plot.OpenInMemory();
  EXPECT_FALSE(PlotMeanTimeDial(plot, m, ui, {}));
  EXPECT_EQ(plot.text(),
            "IN;VS 1;PA;IW 0 0 16157 11038;PU 0 0;EA 16157 11038;;SP 4;PU "
            "0 0;;SP 0;IN;");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "The half opening angle of the cone must be smaller than the "
            "inclination of its axis !");
}

class MeanTimeOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_mean_time_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cone development goes beside the plot under the derived name, in a
// braced frame, after the message naming it; an existing file of that
// name is replaced only after the question.
TEST_F(MeanTimeOutput, ConeDevelopmentBesideThePlot) {
  model::Model m = MeanTime();
  platform::ScriptedUi ui;
  app::SaveRequest r;
  r.target = dir_ / "dial.plt";
  r.grid = PlotGrid::kNone;
  ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
            app::ConstructionStatus::kDone);
  const std::string cone = ReadFile(dir_ / "dialCone.plt");
  EXPECT_EQ(cone.rfind("IN;VS 1;PA;{IW 0 0 16157 11038;}PU 0 0;EA 16157 "
                       "11038;",
                       0),
            0u)
      << cone.substr(0, 80);
  bool named = false;
  for (const auto& s : ui.shown)
    named =
        named || (s.text.find("unfolded cone in file ") != std::string::npos &&
                  s.text.find("\"dialCone.plt\" !!!") != std::string::npos);
  EXPECT_TRUE(named);
  // Saved again, answering No to the question: the old cone file stays.
  { std::ofstream(dir_ / "dialCone.plt") << "old"; }
  platform::ScriptedUi no;
  no.answers.push_back(platform::Answer::kOk);  // the dial saved
  no.answers.push_back(platform::Answer::kOk);  // the message naming it
  no.answers.push_back(platform::Answer::kNo);  // replace it?
  ASSERT_EQ(app::SaveConstruction(m, r, no).status,
            app::ConstructionStatus::kDone);
  EXPECT_EQ(ReadFile(dir_ / "dialCone.plt"), "old");
}

// Every format and plane of the command-line tool; the DXFs pass ezdxf's
// audit and the HPGLs (dial and cone) render in hp2xx.
TEST_F(MeanTimeOutput, EveryFormatOfTheCommandLineTool) {
  for (const char* plane : {"0", "1", "2"}) {
    for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
      const fs::path out = dir_ / (std::string("dial") + plane + "." + format);
      std::string log;
      ASSERT_EQ(RunTool(std::string(LUMTAR_CLI_PATH) +
                            " draw --set DialKind=m --set ConePlane=" + plane +
                            " --set WallDeclination=15 --grid 15 --width 2 "
                            "--format " +
                            format + " -o " + out.string(),
                        log),
                0)
          << format << log;
      ASSERT_GT(fs::file_size(out), 1000u) << format;
    }
    std::string log;
    const std::string stem = std::string("dial") + plane;
    if (HaveEzdxf()) {
      for (const std::string& name : {stem + ".dxf", stem + "Cone.dxf"}) {
        EXPECT_EQ(
            RunTool("/usr/bin/python3 -m ezdxf audit " + (dir_ / name).string(),
                    log),
            0)
            << log;
        EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
      }
    }
    if (HaveHp2xx()) {
      for (const std::string& name : {stem + ".hpgl", stem + "Cone.hpgl"}) {
        fs::copy_file(dir_ / name, dir_ / "dial.plt",
                      fs::copy_options::overwrite_existing);
        const fs::path png = dir_ / "dial.png";
        EXPECT_EQ(RunTool(Hp2xxCommand(png, dir_ / "dial.plt"), log), 0) << log;
        EXPECT_EQ(log.find("rror"), std::string::npos) << name << log;
      }
    }
  }
}

}  // namespace
}  // namespace lumtar::dials
