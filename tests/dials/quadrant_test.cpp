// The quadrant sundial and Gunter's quadrant: the drawn lines against the
// plumb line of the instrument in 3-D under the real sun, the scales and
// their edge cases, the rules of the hour ranges and quadrants, the plot's
// page, and every format of the command-line tool read by ezdxf and hp2xx.
#include "dials/altitude/quadrant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "astro/sun_position.h"
#include "dials/altitude/altitude_dials.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "platform/silent_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;
constexpr double kRad = 3.14159265358979323846 / 180;

model::Model Quadrant(int layout) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'q';
  m.options.DateCircleMode = static_cast<std::uint8_t>(layout);
  return m;
}

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            (std::string("lumtar_quadrant_") + info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ten sites and option sets: every layout, both clocks, mean time (two
// quadrants of half-years), the whole year mirrored, temporal hours, the
// south, the tropics and the equator itself. Each list is checked by
// `verify`'s own comparison with the simulated plumb line.
TEST(QuadrantVerify, EveryDrawnLineLiesOnThePlumbLineOfTheRealSun) {
  struct Case {
    const char* name;
    int layout;
    int time_kind;  // 0 local, 1 zone, 2 temporal
    bool mean, whole_year, mirrored;
    double latitude, longitude, zone;
    int from, to, parts;
  };
  const Case cases[] = {
      {"plain, local apparent", 0, 0, false, false, false, 47.25, -9.59, -15, 6,
       18, 1},
      {"plain, zone, quarter hours", 0, 1, false, false, false, 51.5, 0.1, 0, 7,
       17, 3},
      {"plain, whole year mirrored", 0, 0, false, true, true, 40.4, 3.7, -15, 7,
       17, 0},
      {"plain, mean time, half-years", 0, 1, true, false, false, 47.25, -9.59,
       -15, 8, 16, 1},
      {"plain, mean time, whole year", 0, 0, true, true, false, 60.2, -24.9,
       -30, 9, 15, 0},
      {"zodiac, local", 1, 0, false, false, false, 35.7, -139.7, -135, 6, 18,
       2},
      {"zodiac, zone, mean", 1, 1, true, false, false, -33.9, -18.4, -30, 7, 17,
       0},
      {"Gunter, local", 2, 0, false, false, false, 51.5, 0.1, 0, 5, 19, 1},
      {"Gunter, temporal", 2, 2, false, false, false, 47.25, -9.59, -15, 0, 12,
       1},
      {"Gunter, tropics, zone", 2, 1, false, false, false, 10.5, -76.9, -75, 6,
       18, 0},
      {"plain, equator, temporal", 0, 2, false, false, false, 1e-6, -36.8, -45,
       1, 11, 0},
      {"plain, south, whole year", 0, 1, false, true, false, -41.3, -174.8,
       -180, 7, 17, 0},
  };
  double largest = 0;
  for (const Case& c : cases) {
    model::Model m = Quadrant(c.layout);
    m.options.HourTimeKind = static_cast<std::uint8_t>(c.time_kind);
    m.options.ConstructWithEoT = c.mean;
    m.options.OneHourLineBand = c.whole_year;
    m.options.QuadrantMirrored = c.mirrored;
    m.parameters.Latitude = c.latitude;
    m.parameters.Longitude = c.longitude;
    m.parameters.ZoneMeridian = c.zone;
    m.times.HourLinesFrom = c.from;
    m.times.HourLinesTo = c.to;
    m.times.HourSubdivisions = static_cast<std::uint8_t>(c.parts);
    m.times.TemporalHoursFrom = c.from;
    m.times.TemporalHoursTo = c.to;
    m.times.TemporalSubdivisions = static_cast<std::uint8_t>(c.parts);
    TempDir dir;
    platform::ScriptedUi ui;
    const auto text = app::OwnCoordinateList(m, dir.path(), ui);
    ASSERT_TRUE(text.has_value()) << c.name;
    const app::ListReading list = app::ReadCoordinateList(*text);
    ASSERT_EQ(list.error_line, 0) << c.name << ": " << list.error;
    // A folded half-year scale states its month axis: the other half-year
    // reads at the marks of equal noon declination.
    const app::VerifyReport r = app::VerifyCoordinateList(
        m, list.blocks, app::SimulatorFor(m),
        app::ListDayRange(list.header, m.parameters.Year));
    ASSERT_FALSE(r.families.empty()) << c.name;
    EXPECT_TRUE(r.without_marks.empty())
        << c.name << ": " << r.without_marks.front();
    for (const app::FamilyFigures& f : r.families) {
      EXPECT_GT(f.measured, 100) << c.name << ": " << app::FamilyName(f.family);
      EXPECT_LE(f.largest_mm, 0.05)
          << c.name << ": " << f.worst_line << " day " << f.worst_day;
      largest = std::max(largest, f.largest_mm);
    }
  }
  RecordProperty("largest_mm", std::to_string(largest));
}

// A wrong hour line is found: the simulated plumb line for 10:00 does not
// lie on a list whose 10:00 line was drawn for 10:04.
TEST(QuadrantVerify, AShiftedLineIsFound) {
  model::Model m = Quadrant(0);
  m.options.HourTimeKind = model::kHourTimeZone;
  TempDir dir;
  platform::ScriptedUi ui;
  model::Model drawn = m;
  drawn.parameters.Longitude -= 1;  // four minutes of time
  const auto text = app::OwnCoordinateList(drawn, dir.path(), ui);
  ASSERT_TRUE(text.has_value());
  const app::VerifyReport r = app::VerifyCoordinateList(
      m, app::ReadCoordinateList(*text).blocks, app::SimulatorFor(m));
  EXPECT_GT(r.largest_mm, 0.5);
}

SunMoment Sun(double altitude, double azimuth, double declination, int day) {
  SunMoment s;
  s.altitude_deg = altitude;
  s.azimuth_deg = azimuth;
  s.declination_deg = declination;
  s.day = day;
  s.zone_time = 12;
  return s;
}

// The plumb line makes the sun's altitude with the y edge whatever the
// sun's azimuth; below the horizon the sights see no sun.
TEST(QuadrantSimulator, BeadStandsAtTheAltitudeFromTheYEdge) {
  model::Model m = Quadrant(2);
  for (double az : {-120.0, -30.0, 0.0, 45.0, 170.0})
    for (double alt : {5.0, 30.0, 62.0}) {
      const SimulatedMark k = QuadrantShadow(m, Sun(alt, az, 12, 120));
      ASSERT_TRUE(k.cast);
      EXPECT_NEAR(std::atan2(k.mm.x - (az > 0 ? 180 : 0), k.mm.y) / kRad, alt,
                  1e-9);
    }
  EXPECT_FALSE(QuadrantShadow(m, Sun(-0.5, 10, 12, 120)).cast);
  EXPECT_FALSE(QuadrantShadow(m, Sun(0, 10, 12, 120)).cast);
}

// Noon on a date lies at the angle 90 - |phi - delta| from the y edge, in
// the north and in the south.
TEST(QuadrantLines, NoonLineAtTheMeridianAltitude) {
  for (double phi : {47.25, -47.25, 5.0}) {
    model::Model m = Quadrant(2);
    m.parameters.Latitude = phi;
    m.options.HourTimeKind = model::kHourTimeLocal;
    m.times.HourLinesFrom = 12;
    m.times.HourLinesTo = 12;
    platform::SilentUi ui;
    const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
    ASSERT_EQ(plan.panels.size(), 1u);
    const QuadrantScale scale = ScaleOf(plan, plan.panels[0], m);
    const auto lines = QuadrantLines(m, plan, plan.panels[0]);
    ASSERT_EQ(lines.size(), 1u);
    EphemerisDays eph(m.parameters.Year);
    PointCollector sink;
    const auto pts =
        TraceQuadrantLine(m, plan, plan.panels[0], lines[0], eph, sink, false);
    ASSERT_GT(pts.size(), 10u);
    for (const Point& p : pts) {
      const double r = std::hypot(p.x, p.y);
      // The declination of this radius on Gunter's scale.
      const double dec = 2 * std::atan(r / scale.gunter_k) / kRad - 90;
      const double alt = std::atan2(p.x, p.y) / kRad;
      EXPECT_NEAR(alt, 90 - std::fabs(phi - dec), 1e-6) << phi;
    }
  }
}

// On a day's mark of the date scale each hour line stands at the altitude
// of the sun at that hour's own moment of that day (astro::SunPosition at
// the zone time its hour angle is reached), not at the sun of noon, which
// lies 0.1 to 0.25 mm away in the morning and afternoon. Local apparent,
// zone apparent and zone mean time at 60.2 N 24.9 E (zone 30 E).
TEST(QuadrantLines, HourOnTheDaysMarkAtItsOwnMoment) {
  for (int clock = 0; clock < 3; ++clock) {
    model::Model m = Quadrant(0);
    m.options.HourTimeKind = clock == 0 ? 0 : 1;
    m.options.ConstructWithEoT = clock == 2;
    m.parameters.Latitude = 60.2;
    m.parameters.Longitude = -24.9;
    m.parameters.ZoneMeridian = -30;
    m.parameters.QuadrantSize = 200;
    m.times.HourLinesFrom = 6;
    m.times.HourLinesTo = 18;
    platform::SilentUi ui;
    const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
    const QuadrantPanel& panel = plan.panels[0];
    const QuadrantScale scale = ScaleOf(plan, panel, m);
    EphemerisDays eph(m.parameters.Year);
    const double lon = m.parameters.Longitude, zm = m.parameters.ZoneMeridian;
    int checked = 0;
    for (const QuadrantLine& l : QuadrantLines(m, plan, panel)) {
      PointCollector sink;
      const auto pts = TraceQuadrantLine(m, plan, panel, l, eph, sink, false);
      for (int day = static_cast<int>(std::ceil(panel.d_first)) + 5;
           day < panel.d_last; day += 17) {
        // The zone time of the hour on that day.
        double t = l.value;
        for (int k = 0; k < 8; ++k) {
          const astro::SunPlace p =
              astro::SunPosition(2020, day, t, 60.2, lon, zm, true);
          double want = 15 * (l.value - 12);
          if (clock != 0) want -= lon - zm;
          if (clock == 2) want += p.eot_deg;
          t += std::remainder(want - p.hour_angle_deg, 360.0) / 15;
        }
        const double alt =
            astro::SunPosition(2020, day, t, 60.2, lon, zm, true).altitude_deg;
        if (alt < 1) continue;
        const double rho = scale.Radius(day, 0);
        // The drawn line where it crosses the day's radius.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          const double ra = std::hypot(pts[i].x, pts[i].y);
          const double rb = std::hypot(pts[i + 1].x, pts[i + 1].y);
          if ((ra - rho) * (rb - rho) > 0 || ra == rb) continue;
          const double f = (rho - ra) / (rb - ra);
          const double x = pts[i].x + f * (pts[i + 1].x - pts[i].x);
          const double y = pts[i].y + f * (pts[i + 1].y - pts[i].y);
          // Within the chord tolerance of the drawing.
          EXPECT_LE(std::hypot(x - rho * std::sin(alt * kRad),
                               y - rho * std::cos(alt * kRad)),
                    0.05)
              << l.label << " day " << day << " clock " << clock;
          ++checked;
          break;
        }
      }
    }
    EXPECT_GT(checked, 50) << clock;
  }
}

// Gunter's scale: the summer solstice on g = R - 13, the equator on k,
// the winter solstice on k tan((90 - eps) / 2); and both solstices are
// sampled.
TEST(QuadrantScales, GunterStereographicScale) {
  model::Model m = Quadrant(2);
  m.parameters.QuadrantSize = 120;
  platform::SilentUi ui;
  const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  const QuadrantScale s = ScaleOf(plan, plan.panels[0], m);
  const double eps = m.values.Obliquity;
  EXPECT_NEAR(s.RadiusOfDeclination(eps), 107, 1e-9);
  EXPECT_NEAR(s.RadiusOfDeclination(0), s.gunter_k, 1e-12);
  EXPECT_NEAR(s.RadiusOfDeclination(-eps),
              s.gunter_k * std::tan((90 - eps) / 2 * kRad), 1e-9);
  // Noon at 47 N stands high all year: its line runs from the winter to
  // the summer solstice radius.
  m.times.HourLinesFrom = m.times.HourLinesTo = 12;
  const QuadrantPlan p = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  EphemerisDays eph(m.parameters.Year);
  PointCollector sink;
  const auto pts = TraceQuadrantLine(
      m, p, p.panels[0], QuadrantLines(m, p, p.panels[0])[0], eph, sink, false);
  double lo = 1e9, hi = 0;
  for (const Point& q : pts) {
    lo = std::min(lo, std::hypot(q.x, q.y));
    hi = std::max(hi, std::hypot(q.x, q.y));
  }
  EXPECT_NEAR(lo, s.RadiusOfDeclination(-eps), 1e-9);
  EXPECT_NEAR(hi, 107, 1e-9);
}

// The whole-year scale: 1 January at R / 2, 31 December at R (reversed
// with January outside); the half-year from 21 June at R / 2.
TEST(QuadrantScales, DateScalesFromHalfToFullRadius) {
  model::Model m = Quadrant(0);
  m.options.OneHourLineBand = true;
  platform::SilentUi ui;
  QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  QuadrantScale s = ScaleOf(plan, plan.panels[0], m);
  EXPECT_DOUBLE_EQ(s.Radius(1, 0), 75);
  EXPECT_DOUBLE_EQ(s.Radius(DayCount(31, 12, 2020), 0), 150);
  m.options.JanuaryOutside = true;
  s = ScaleOf(plan, plan.panels[0], m);
  EXPECT_DOUBLE_EQ(s.Radius(1, 0), 150);
  m.options.OneHourLineBand = false;
  m.options.JanuaryOutside = false;
  plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  s = ScaleOf(plan, plan.panels[0], m);
  EXPECT_DOUBLE_EQ(s.Radius(DayCount(21, 6, 2020), 0), 75);
  EXPECT_DOUBLE_EQ(s.Radius(DayCount(21, 12, 2020), 0), 150);
}

// A line that passes below the horizon ends exactly on the y edge, where
// the sun's altitude is 0.
TEST(QuadrantLines, LinesEndExactlyOnTheHorizonEdge) {
  model::Model m = Quadrant(0);
  m.options.HourTimeKind = model::kHourTimeZone;
  m.times.HourLinesFrom = 5;
  m.times.HourLinesTo = 5;
  platform::SilentUi ui;
  const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  EphemerisDays eph(m.parameters.Year);
  PointCollector sink;
  const auto pts = TraceQuadrantLine(m, plan, plan.panels[0],
                                     QuadrantLines(m, plan, plan.panels[0])[0],
                                     eph, sink, false);
  ASSERT_GT(pts.size(), 2u);
  EXPECT_DOUBLE_EQ(pts.back().x, 0);
  for (const Point& p : pts) EXPECT_GE(p.x, 0);
}

// Chords stay within 0.05 mm of the curve: the midpoint of every chord of
// a traced line, traced again, lies that close to the chord.
TEST(QuadrantLines, ChordsFollowTheCurve) {
  model::Model m = Quadrant(0);
  m.options.OneHourLineBand = true;
  m.options.ConstructWithEoT = true;
  m.parameters.QuadrantSize = 200;
  platform::SilentUi ui;
  const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
  EphemerisDays eph(m.parameters.Year);
  for (const QuadrantLine& l : QuadrantLines(m, plan, plan.panels[0])) {
    PointCollector sink;
    const auto pts =
        TraceQuadrantLine(m, plan, plan.panels[0], l, eph, sink, false);
    // The simulated bead of every moment of the line lies within
    // 0.05 mm of some chord.
    const app::LineName name = *app::ParseLineName(l.label);
    for (const SunMoment& s : app::LineMoments(name, m)) {
      // The scale ends at noon of 1 January and 31 December.
      if (s.day <= 1 || s.day >= DayCount(31, 12, 2020)) continue;
      const SimulatedMark k = QuadrantShadow(m, s);
      if (!k.cast) continue;
      double best = 1e9;
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point a = pts[i], b = pts[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t =
            std::clamp(((k.mm.x - a.x) * dx + (k.mm.y - a.y) * dy) /
                           std::max(dx * dx + dy * dy, 1e-18),
                       0.0, 1.0);
        best = std::min(
            best, std::hypot(k.mm.x - a.x - t * dx, k.mm.y - a.y - t * dy));
      }
      EXPECT_LE(best, 0.05) << l.label << " day " << s.day;
    }
  }
}

// Hours across noon in local apparent time: the longer half on the
// screen, both halves as two quadrants in the plot; hours 7 to 17 give the
// afternoon. Mean time gives two quadrants of half-years.
TEST(QuadrantRules, HalvesOfTheDayAndOfTheYear) {
  struct Case {
    int from, to;
    int screen_from, screen_to;
  };
  const Case cases[] = {
      {7, 17, 12, 17}, {8, 17, 12, 17}, {7, 15, 7, 12}, {9, 15, 12, 15}};
  for (const Case& c : cases) {
    model::Model m = Quadrant(0);
    m.times.HourLinesFrom = c.from;
    m.times.HourLinesTo = c.to;
    platform::SilentUi ui;
    const QuadrantPlan s = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
    ASSERT_EQ(s.panels.size(), 1u);
    EXPECT_EQ(s.panels[0].clock_from, c.screen_from) << c.from << "-" << c.to;
    EXPECT_EQ(s.panels[0].clock_to, c.screen_to) << c.from << "-" << c.to;
    const QuadrantPlan p = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
    ASSERT_EQ(p.panels.size(), 2u);
    EXPECT_EQ(p.panels[0].clock_to, 12);
    EXPECT_EQ(p.panels[1].clock_from, 12);
    // Zone time does not repeat: one quadrant with every hour.
    m.options.HourTimeKind = model::kHourTimeZone;
    const QuadrantPlan z = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
    ASSERT_EQ(z.panels.size(), 1u);
    EXPECT_EQ(z.panels[0].clock_from, c.from);
  }
  model::Model m = Quadrant(1);
  m.options.ConstructWithEoT = true;
  platform::SilentUi ui;
  const QuadrantPlan e = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  ASSERT_EQ(e.panels.size(), 2u);
  EXPECT_EQ(e.panels[0].label, " 21.6.-21.12., ");
  EXPECT_EQ(e.panels[1].label, " 21.12.-21.6., ");
  EXPECT_DOUBLE_EQ(e.panels[1].d_last, DayCount(21, 6, 2020));
  EXPECT_LT(e.panels[1].d_first, 0);  // 21 December of the year before
}

// Temporal hours beyond 65 degrees are refused with the message; a range
// beyond 12 is cut to 12 without one.
TEST(QuadrantChecks, TemporalHoursBeyond65DegreesAndBeyondTwelve) {
  model::Model m = Quadrant(0);
  m.options.HourTimeKind = model::kHourTimeTemporal;
  m.parameters.Latitude = 66;
  {
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    EXPECT_FALSE(DrawQuadrant(canvas, m, {true, 1200, 800}, ui));
    EXPECT_TRUE(ui.shown.empty());
    bool shown = false;
    for (const auto& f : canvas.figures())
      shown |= f.text == "Therefore the sundial is not constructed.";
    EXPECT_TRUE(shown);
  }
  {
    TempDir dir;
    platform::ScriptedUi ui;
    app::SaveRequest r;
    r.target = dir.path() / "q.plt";
    r.output = app::SaveOutput::kHpgl;
    EXPECT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kRefused);
    EXPECT_FALSE(fs::exists(r.target));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown[0].text.find("Temporal hours are not possible"),
              std::string::npos);
  }
  m.parameters.Latitude = 47;
  m.times.TemporalHoursFrom = 3;
  m.times.TemporalHoursTo = 15;
  platform::ScriptedUi ui;
  const QuadrantPlan p = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(p.panels[0].temporal_to, 12);
  m.parameters.QuadrantSize = 0;
  const QuadrantPlan z = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
  EXPECT_FALSE(z.empty.empty());
  ASSERT_EQ(ui.shown.size(), 1u);
}

std::string PlotText(model::Model m, app::SaveOutput output,
                     const fs::path& dir) {
  platform::ScriptedUi ui;
  app::SaveRequest r;
  r.target = dir / (output == app::SaveOutput::kHpgl ? "q.plt" : "q.txt");
  r.output = output;
  r.grid = PlotGrid::kNone;
  EXPECT_EQ(app::SaveConstruction(m, r, ui).status,
            app::ConstructionStatus::kDone);
  return ReadFile(r.target);
}

// The plot: unframed, the quadrant of QuadrantSize with its apex at
// x = 400 (mirrored at 400 + R, opening left), the second beside it.
TEST(QuadrantPlot, PageFollowsTheQuadrantSize) {
  TempDir dir;
  for (int size : {80, 200}) {
    model::Model m = Quadrant(0);
    m.parameters.QuadrantSize = size;
    m.times.HourLinesFrom = 8;
    m.times.HourLinesTo = 16;
    const int r = 40 * size;
    std::string t = PlotText(m, app::SaveOutput::kHpgl, dir.path());
    EXPECT_EQ(t.rfind("IN;VS 1;PA;", 0), 0u);
    EXPECT_EQ(t.substr(t.size() - 4), ";IN;");
    // The two edges, then the limb in the same run: one outline to cut.
    EXPECT_NE(t.find(";PU " + std::to_string(400 + r) +
                     ",9700;PD 400,9700,400," + std::to_string(9700 - r) + ","),
              std::string::npos)
        << size;
    // The second 50 mm beyond the first's arc, at 8400 for sizes up to
    // 150 mm.
    const int x2 = std::max(8400, 400 + 40 * (size + 50));
    const std::string second = std::to_string(x2);
    EXPECT_NE(t.find(";PU " + std::to_string(x2 + r) + ",9700;PD " + second +
                     ",9700," + second + "," + std::to_string(9700 - r) + ","),
              std::string::npos)
        << size;
    EXPECT_EQ(t.find('\n'), std::string::npos);
    m.options.QuadrantMirrored = true;
    t = PlotText(m, app::SaveOutput::kHpgl, dir.path());
    EXPECT_NE(
        t.find(";PU 400,9700;PD " + std::to_string(400 + r) + ",9700," +
               std::to_string(400 + r) + "," + std::to_string(9700 - r) + ","),
        std::string::npos)
        << size;
  }
  model::Model g = Quadrant(2);
  const std::string t = PlotText(g, app::SaveOutput::kHpgl, dir.path());
  EXPECT_NE(t.find("Gunter - Quadrant"), std::string::npos);
  EXPECT_NE(t.find("Q.D."), std::string::npos);
}

// The coordinate list states its frame and names every line by its clock,
// Gunter's parallels by their declination.
TEST(QuadrantCoordinates, ListStatesItsFrame) {
  TempDir dir;
  model::Model m = Quadrant(2);
  const std::string t = PlotText(m, app::SaveOutput::kCoordinates, dir.path());
  EXPECT_NE(t.find("from the apex of the quadrant"), std::string::npos);
  EXPECT_NE(t.find("\r\napparent time of the local meridian 14:00\r\n"),
            std::string::npos);
  EXPECT_NE(t.find("\r\ndeclination 0.0000\r\n"), std::string::npos);
  EXPECT_NE(t.find("shifted by x =  180.0 mm: afternoon"), std::string::npos);
}

// The sun's mark on the screen drawing: at the apex plus the list's
// millimetres at the drawing's scale, on the one quadrant the screen shows.
TEST(QuadrantPlacer, MarksLandOnTheDrawnQuadrant) {
  model::Model m = Quadrant(0);
  const DrawTarget t{true, 1600, 1000};
  const auto apex = PlaceQuadrantMark(m, t, {0, 0});
  const auto edge = PlaceQuadrantMark(m, t, {0, 150});
  const auto afternoon = PlaceQuadrantMark(m, t, {180, 150});
  ASSERT_TRUE(apex && edge && afternoon);
  EXPECT_NEAR(edge->x, apex->x, 1e-9);
  EXPECT_GT(edge->y, apex->y + 100);
  EXPECT_NEAR(afternoon->x, edge->x, 1e-9);
  EXPECT_FALSE(PlaceQuadrantMark(m, t, {120, 120}).has_value());
}

// Every variant in every format of `lumtar-cli draw`: the DXF passes
// ezdxf's audit, the HPGL renders in hp2xx.
TEST(QuadrantOutput, EveryFormatOfTheCommandLineTool) {
  TempDir dir;
  const char* variants[] = {
      "--set DateCircleMode=0",
      "--set DateCircleMode=0 --set OneHourLineBand=true --set "
      "QuadrantMirrored=true",
      "--set DateCircleMode=1 --set ConstructWithEoT=true --set "
      "HourTimeKind=1",
      "--set DateCircleMode=2 --set HourTimeKind=2",
  };
  for (const char* v : variants)
    for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
      const std::string ext = std::string(format) == "hpgl" ? "plt" : format;
      const fs::path out = dir.path() / ("q." + ext);
      fs::remove(out);
      std::string log;
      ASSERT_EQ(
          RunTool(std::string(LUMTAR_CLI_PATH) +
                      " draw --set DialKind=q --set Language=en " + v +
                      " --format " + format + " -o '" + out.string() + "'",
                  log),
          0)
          << v << " " << format << ": " << log;
      ASSERT_GT(fs::file_size(out), 1000u) << v << " " << format;
      if (ext == "dxf" && HaveEzdxf()) {
        EXPECT_EQ(
            RunTool("/usr/bin/python3 -m ezdxf audit '" + out.string() + "'",
                    log),
            0)
            << v << ": " << log;
        EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
      }
      if (ext == "plt" && HaveHp2xx()) {
        EXPECT_EQ(RunTool(Hp2xxCommand(dir.path() / "q.png", out), log), 0)
            << v << ": " << log;
      }
    }
}

}  // namespace
}  // namespace lumtar::dials
