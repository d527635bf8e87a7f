// The Habermel altitude dials: the drawn lines against the 3-D simulator,
// the instrument's obvious properties, the refusals, and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "astro/sun_position.h"
#include "dials/altitude/habermel_dials.h"
#include "model/model.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;
constexpr double kRad = std::numbers::pi / 180;

// The diameter the parameter page derives from the gnomon (variant 2:
// 2 h tan(90 - |phi| + eps) + 15; variant 1: h (tan(90 - |phi| - eps) +
// tan(90 - |phi| + eps)) + 15), or 200 mm where that is not a disc of at
// most 200 mm (the tropics, a long gnomon).
double PageDiameter(int variant, double latitude, double gnomon) {
  const double eps = 23.44, phi = std::fabs(latitude);
  const double hi = std::tan((90 - phi + eps) * kRad);
  const double lo = std::tan((90 - phi - eps) * kRad);
  const double d =
      variant == 2 ? 2 * gnomon * hi + 15 : gnomon * (lo + hi) + 15;
  return phi > eps + 2 && d > 30 && d <= 200 ? d : 200;
}

struct Site {
  const char* name;
  int variant;
  double latitude, longitude, zone;
  int time_kind;  // 0 local, 1 zone meridian, 2 temporal hours
  bool eot;
  double gnomon;
  int subdivisions;
};

const Site kSites[] = {
    {"I, Feldkirch, local time", 1, 47.25, -9.59, -15, 0, false, 40, 1},
    {"II, Feldkirch, local time", 2, 47.25, -9.59, -15, 0, false, 40, 1},
    {"I, Cape Town, zone time with EoT", 1, -33.9, -18.4, -30, 1, true, 25, 2},
    {"II, Cape Town, zone time", 2, -33.9, -18.4, -30, 1, false, 20, 0},
    {"I, Quito, local time", 1, -0.2, 78.5, 75, 0, false, 30, 0},
    {"II, near the equator, zone time", 2, 0.4, -10, -15, 1, false, 30, 3},
    {"I, Oslo, temporal hours", 1, 59.9, -10.75, -15, 2, false, 50, 1},
    {"II, Sydney, temporal hours", 2, -33.87, -151.2, -150, 2, false, 15, 1},
    {"I, Havana, tropic of Cancer, mean local time", 1, 23.1, 82.4, 75, 0, true,
     20, 0},
    {"II, Tromsø, zone time with EoT", 2, 69.6, -18.9, -15, 1, true, 90, 0},
};

model::Model ModelOf(const Site& s) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'q';
  m.selectors.AltitudeVariant = static_cast<std::uint8_t>(s.variant);
  m.parameters.Latitude = s.latitude;
  m.parameters.Longitude = s.longitude;
  m.parameters.ZoneMeridian = s.zone;
  m.parameters.HabermelGnomon = s.gnomon;
  m.parameters.HabermelDiameter = PageDiameter(s.variant, s.latitude, s.gnomon);
  m.options.HourTimeKind = static_cast<std::uint8_t>(s.time_kind);
  m.options.ConstructWithEoT = s.eot;
  m.times.HourLinesFrom = 5;
  m.times.HourLinesTo = 19;
  m.times.HourSubdivisions = static_cast<std::uint8_t>(s.subdivisions);
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = static_cast<std::uint8_t>(s.subdivisions);
  return m;
}

std::vector<app::ListBlock> OwnBlocks(const model::Model& m) {
  const fs::path dir = fs::temp_directory_path() / "habermel_list";
  fs::create_directories(dir);
  platform::ScriptedUi ui;
  const auto text = app::OwnCoordinateList(m, dir, ui);
  fs::remove_all(dir);
  EXPECT_TRUE(text.has_value());
  if (!text) return {};
  const app::ListReading r = app::ReadCoordinateList(*text);
  EXPECT_EQ(r.error_line, 0) << r.error;
  return r.blocks;
}

// Every drawn hour line, read back from the coordinate list, against the
// shadows of the 3-D instrument for the real sun of every day: within
// 0.1 mm at ten sites and option sets, both hemispheres, the equator and
// the tropics.
TEST(HabermelVerify, TenSitesWithinATenthOfAMillimetre) {
  double largest = 0;
  std::string where;
  for (const Site& s : kSites) {
    const model::Model m = ModelOf(s);
    ASSERT_EQ(app::SimulatorFor(m), &HabermelShadow) << s.name;
    const auto blocks = OwnBlocks(m);
    const app::VerifyReport r =
        app::VerifyCoordinateList(m, blocks, &HabermelShadow);
    ASSERT_FALSE(r.families.empty()) << s.name;
    for (const app::FamilyFigures& f : r.families) {
      EXPECT_GT(f.measured, 100L * f.lines) << s.name;
      EXPECT_LE(f.largest_mm, 0.1) << s.name << ": " << f.worst_line;
      if (f.largest_mm > largest) {
        largest = f.largest_mm;
        where = std::string(s.name) + ", " + f.worst_line;
      }
    }
    EXPECT_TRUE(r.without_marks.empty()) << s.name;
  }
  std::cout << "largest distance " << largest << " mm (" << where << ")\n";
}

SunMoment Sun(int day, double altitude, double azimuth) {
  SunMoment s;
  s.day = day;
  s.altitude_deg = altitude;
  s.azimuth_deg = azimuth;
  return s;
}

// The pin square to the upright disc, turned to the sun: its tip's shadow
// falls h tan(altitude) straight below its foot, whatever the azimuth; on
// dial II that is along the radius of the day's date (1 January at the
// top, 1 April a quarter turn on, to the right).
TEST(HabermelShadow, DialTwoReadsAlongTheDatesRadius) {
  model::Model m = ModelOf(kSites[1]);
  m.parameters.HabermelDiameter = 200;
  const double h = m.parameters.HabermelGnomon;
  for (double azimuth : {-100.0, -30.0, 0.0, 60.0, 170.0}) {
    const SimulatedMark jan = HabermelShadow(m, Sun(1, 20, azimuth));
    ASSERT_TRUE(jan.cast);
    EXPECT_NEAR(jan.mm.x, 0, 1e-9);
    EXPECT_NEAR(jan.mm.y, h * std::tan(20 * kRad), 1e-9);
    const int april = DayCount(1, 4, 2020);
    const SimulatedMark apr = HabermelShadow(m, Sun(april, 35, azimuth));
    ASSERT_TRUE(apr.cast);
    const double a = 360.0 * (april - 1) / 366 * kRad;
    const double r = h * std::tan(35 * kRad);
    EXPECT_NEAR(apr.mm.x, r * std::sin(a), 1e-9);
    EXPECT_NEAR(apr.mm.y, r * std::cos(a), 1e-9);
  }
  // No shadow with the sun below the horizon, none beyond the scale.
  EXPECT_FALSE(HabermelShadow(m, Sun(100, -0.5, 80)).cast);
  EXPECT_FALSE(HabermelShadow(m, Sun(172, 75, 0)).cast);  // 149 mm > 92.5
}

// Dial I: the arm stands at the top on the day of the highest noon, at
// the bottom on the day of the lowest (the hemispheres swap them), and
// the shadow of apparent noon reaches the rim of the scale on every day.
TEST(HabermelShadow, DialOneNoonOnTheRim) {
  for (const Site* s : {&kSites[0], &kSites[2]}) {
    model::Model m = ModelOf(*s);
    m.options.HourTimeKind = model::kHourTimeLocal;
    m.options.ConstructWithEoT = false;
    EphemerisDays eph(m.parameters.Year);
    const HabermelGeometry g = MakeHabermelGeometry(m, eph);
    ASSERT_TRUE(g.noon_on_rim) << s->name;
    const double june = HabermelDateAngle(g, DayCount(21, 6, 2020), eph);
    const double december = HabermelDateAngle(g, DayCount(21, 12, 2020), eph);
    const bool north = s->latitude > 0;
    EXPECT_LT(std::fabs(north ? june : december), 2) << s->name;
    EXPECT_GT(std::fabs(north ? december : june), 178) << s->name;
    // Spring on the right in the north, on the left in the south.
    const double april = HabermelDateAngle(g, DayCount(15, 4, 2020), eph);
    EXPECT_EQ(april > 0, north) << s->name;
    const auto blocks = app::LineMoments(
        *app::ParseLineName("apparent time of local meridian 12:00"), m);
    ASSERT_GT(blocks.size(), 360u);
    for (const SunMoment& sun : blocks) {
      const SimulatedMark mark = HabermelShadow(m, sun);
      ASSERT_TRUE(mark.cast) << s->name << " day " << sun.day;
      EXPECT_NEAR(std::hypot(mark.mm.x, mark.mm.y), g.scale_radius_mm, 0.05)
          << s->name << " day " << sun.day;
    }
  }
}

// A disc of 15 mm or less leaves no scale, a gnomon of 0 casts nothing:
// the drawing says why, the plot and the files are refused with the same
// words, and no file is left behind.
TEST(HabermelRefusals, ZeroScaleOrGnomonDrawsNothingAndSaysWhy) {
  const std::string why =
      "The diameter of the scale or the gnomon has length 0: nothing is "
      "drawn.";
  for (int variant : {1, 2}) {
    for (int which = 0; which < 2; ++which) {
      model::Model m = ModelOf(kSites[variant - 1]);
      if (which == 0)
        m.parameters.HabermelDiameter = 15;
      else
        m.parameters.HabermelGnomon = 0;
      platform::ScriptedUi ui;
      output::RecordingCanvas canvas;
      EXPECT_EQ(app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui),
                app::ConstructionStatus::kRefused);
      bool said = false;
      for (const auto& f : canvas.figures()) said = said || f.text == why;
      EXPECT_TRUE(said) << variant << which;
      const fs::path dir = fs::temp_directory_path() / "habermel_refused";
      fs::create_directories(dir);
      for (app::SaveOutput out : {app::SaveOutput::kHpgl, app::SaveOutput::kDxf,
                                  app::SaveOutput::kCoordinates}) {
        app::SaveRequest r;
        r.target = dir / "dial.out";
        r.output = out;
        platform::ScriptedUi save_ui;
        EXPECT_NE(app::SaveConstruction(m, r, save_ui).status,
                  app::ConstructionStatus::kDone);
        EXPECT_FALSE(fs::exists(r.target));
        ASSERT_FALSE(save_ui.shown.empty());
        EXPECT_EQ(save_ui.shown.front().text, why);
      }
      fs::remove_all(dir);
    }
  }
}

// Temporal hours beyond 65 degrees of latitude: refused on the screen and
// in the plot alike.
TEST(HabermelRefusals, TemporalHoursBeyondSixtyFiveDegrees) {
  model::Model m = ModelOf(kSites[6]);
  m.parameters.Latitude = 66;
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  EXPECT_EQ(app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui),
            app::ConstructionStatus::kRefused);
  const fs::path dir = fs::temp_directory_path() / "habermel_temporal";
  fs::create_directories(dir);
  app::SaveRequest r;
  r.target = dir / "dial.plt";
  EXPECT_NE(app::SaveConstruction(m, r, ui).status,
            app::ConstructionStatus::kDone);
  EXPECT_FALSE(fs::exists(r.target));
  fs::remove_all(dir);
  m.parameters.Latitude = 64;
  EXPECT_EQ(app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui),
            app::ConstructionStatus::kDone);
}

// Local apparent time: the afternoon repeats the morning, so the longer
// half is drawn and each number names both hours.
// The printer page: a disc that does not fit the printable height between
// the margins is reduced with the whole sheet, and the scale is printed;
// one that fits is printed at true size without it.
TEST(HabermelPrinter, ReducedToThePrintablePageWithItsScale) {
  struct Case {
    double diameter;
    int width, height;  // printable area, 0.1 mm
    bool reduced;
  } cases[] = {
      {200, 2870, 2000, true},   // A4 landscape: 190 mm between margins
      {200, 4100, 2870, false},  // A3 landscape
      {150, 2870, 2000, false},
  };
  for (const Case& c : cases) {
    for (std::uint8_t variant : {1, 2}) {
      model::Model m;
      m.DialKind = 'q';
      m.selectors.AltitudeVariant = variant;
      m.Language = texts::Language::kEnglish;
      m.parameters.HabermelDiameter = c.diameter;
      m.parameters.HabermelGnomon = 30;
      output::RecordingCanvas canvas;
      platform::ScriptedUi ui;
      ASSERT_TRUE(DrawHabermelDial(canvas, m, {false, c.width, c.height}, ui));
      double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
      bool scale_line = false;
      for (const auto& f : canvas.figures()) {
        if (f.kind == output::RecordingCanvas::Kind::kText) {
          scale_line = scale_line ||
                       f.text.find("Reduced to the printed page, scale 1 : ") !=
                           std::string::npos;
          continue;
        }
        for (const auto& p : f.points) {
          top = std::min<double>(top, p.y);
          bottom = std::max<double>(bottom, p.y);
          left = std::min<double>(left, p.x);
          right = std::max<double>(right, p.x);
        }
      }
      EXPECT_EQ(scale_line, c.reduced) << c.diameter << " " << c.height;
      // The disc (its edge is the drawing's extreme) within the margins.
      EXPECT_GE(top, 50);
      EXPECT_LE(bottom, c.height - 50);
      EXPECT_GE(left, 50);
      // At true size its edge spans the diameter in 0.1 mm; reduced, the
      // disc and its borders fill the height between the margins.
      const double span = bottom - top;
      if (c.reduced) {
        EXPECT_NEAR(span, (c.height - 100.0) * c.diameter / (c.diameter + 8),
                    3);
      } else {
        EXPECT_NEAR(span, 10 * c.diameter, 3);
      }
    }
  }
}

TEST(HabermelPlan, OneHalfOfTheDayWithBothNumbers) {
  model::Model m = ModelOf(kSites[0]);
  m.times.HourLinesFrom = 8;
  m.times.HourLinesTo = 14;
  m.times.HourSubdivisions = 0;
  const HabermelPlan p = PlanHabermelDial(m);
  ASSERT_EQ(p.lines.size(), 5u);  // 8 .. 12
  EXPECT_EQ(HabermelHourNumber(p, p.lines.front()), "8/16");
  EXPECT_EQ(HabermelHourNumber(p, p.lines.back()), "12");
  m.options.HourTimeKind =
      model::kHourTimeZone;  // zone meridian: both halves differ
  EXPECT_EQ(PlanHabermelDial(m).lines.size(), 7u);
}

// The placer puts a list point where the drawer drew it: the gnomon's
// foot on the centre mark, a point of an hour line on that line.
TEST(HabermelPlaceMark, OnTheDrawnLines) {
  for (int variant : {1, 2}) {
    model::Model m = ModelOf(kSites[variant - 1]);
    for (bool screen : {true, false}) {
      const DrawTarget t{screen, screen ? 1600 : 2870, screen ? 1000 : 2000};
      platform::ScriptedUi ui;
      output::RecordingCanvas canvas;
      ASSERT_EQ(app::DrawConstruction(canvas, m, t, ui),
                app::ConstructionStatus::kDone);
      const auto centre = HabermelPlaceMark(m, t, {0, 0});
      ASSERT_TRUE(centre.has_value());
      bool mark = false;
      std::vector<std::pair<Point, Point>> segments;
      for (const auto& f : canvas.figures()) {
        if (f.kind == output::RecordingCanvas::Kind::kEllipse) {
          const double x = 0.5 * (f.points[0].x + f.points[1].x);
          const double y = 0.5 * (f.points[0].y + f.points[1].y);
          mark = mark || std::hypot(x - centre->x, y - centre->y) <= 1;
        }
        if (f.kind == output::RecordingCanvas::Kind::kLine)
          segments.push_back({{1.0 * f.points[0].x, 1.0 * f.points[0].y},
                              {1.0 * f.points[1].x, 1.0 * f.points[1].y}});
      }
      EXPECT_TRUE(mark) << variant << screen;
      // The simulated shadow of 10 h apparent time on 1 May.
      const int day = DayCount(1, 5, 2020);
      const auto moments = app::LineMoments(
          *app::ParseLineName("apparent time of local meridian 10:00"), m);
      const SimulatedMark sim = HabermelShadow(m, moments[day - 1]);
      ASSERT_TRUE(sim.cast);
      const auto p = HabermelPlaceMark(m, t, sim.mm);
      ASSERT_TRUE(p.has_value());
      double best = 1e9;
      for (const auto& [a, b] : segments) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double u =
            len2 > 0
                ? std::clamp(((p->x - a.x) * dx + (p->y - a.y) * dy) / len2,
                             0.0, 1.0)
                : 0;
        best = std::min(best,
                        std::hypot(p->x - a.x - u * dx, p->y - a.y - u * dy));
      }
      EXPECT_LE(best, 1.5) << variant << screen;
    }
  }
}

TEST(HabermelOutputs, EveryDxfPassesTheAuditAndEveryPlotRenders) {
  const bool ezdxf = HaveEzdxf(), hp2xx = HaveHp2xx();
  if (!ezdxf && !hp2xx) GTEST_SKIP() << "neither python3-ezdxf nor hp2xx";
  const fs::path dir = fs::temp_directory_path() / "habermel_tools";
  fs::create_directories(dir);
  for (const Site* site : {&kSites[0], &kSites[1], &kSites[4], &kSites[7]}) {
    const Site& s = *site;
    const model::Model base = ModelOf(s);
    platform::ScriptedUi ui;
    if (ezdxf) {
      model::Model m = base;
      app::SaveRequest r;
      r.target = dir / "dial.dxf";
      r.output = app::SaveOutput::kDxf;
      r.line_width = 2;
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << s.name;
      std::string out;
      EXPECT_EQ(
          RunTool("/usr/bin/python3 -m ezdxf audit " + r.target.string(), out),
          0)
          << s.name << out;
      EXPECT_NE(out.find("No errors found"), std::string::npos)
          << s.name << out;
    }
    if (hp2xx) {
      model::Model m = base;
      app::SaveRequest r;
      r.target = dir / "dial.plt";
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << s.name;
      std::string out;
      const fs::path png = dir / "dial.png";
      EXPECT_EQ(RunTool(Hp2xxCommand(png, r.target), out), 0) << s.name << out;
      EXPECT_EQ(out.find("rror"), std::string::npos) << s.name << out;
      EXPECT_TRUE(fs::exists(png)) << s.name;
      fs::remove(png);
    }
  }
  fs::remove_all(dir);
}

// The command-line tool draws both dials in every format.
TEST(HabermelOutputs, CommandLineDrawsEveryFormat) {
  const fs::path dir = fs::temp_directory_path() / "habermel_cli";
  fs::create_directories(dir);
  for (int variant : {1, 2})
    for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
      const fs::path file =
          dir / ("dial" + std::to_string(variant) + "." + format);
      std::string out;
      const std::string command =
          std::string(LUMTAR_CLI_PATH) +
          " draw --set DialKind=q --set AltitudeVariant=" +
          std::to_string(variant) +
          " --set HabermelGnomon=30 --set HabermelDiameter=150 --format " +
          format + " -o '" + file.string() + "'";
      EXPECT_EQ(RunTool(command, out), 0) << command << out;
      EXPECT_GT(fs::exists(file) ? fs::file_size(file) : 0, 1000u) << command;
    }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::dials
