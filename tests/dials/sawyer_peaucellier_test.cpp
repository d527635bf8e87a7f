// The Sawyer decliner and the Peaucellier dial: every drawn line against
// the 3-D simulators for ten sites and option sets, physical checks of the
// simulators, the latitude limit, the plot file and every format of the
// command-line tool read by the outside tools.
#include "dials/sawyer/sawyer_peaucellier.h"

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
#include "app/verify_drawn.h"
#include "astro/sun_position.h"
#include "dials/sawyer/peaucellier_dial.h"
#include "dials/sawyer/sawyer_decliner.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;

model::Model Page(char kind) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = kind;
  return m;
}

// One site and option set of either dial.
struct Case {
  const char* why;
  char kind;
  double latitude, longitude, zone;
  int mode;       // SawyerTimeMode
  int dates;      // SawyerDateLines
  int interval;   // HourSubdivisions
  double beta;    // SawyerHourAngle
  double gnomon;  // GnomonHeight
  double centre;  // SawyerCentre
  int unit;       // PeaucellierUnit
  double k;       // PeaucellierConstant
};

const Case kCases[] = {
    {"defaults: curved mean time, zodiac", 'w', 47.25, -9.59, -15, 2, 0, 0, 5,
     35, 90, 32, -0.8749},
    {"apparent time, 6th and 21st, half hours", 'w', 51.5, 0.1, 0, 0, 1, 1, 4,
     40, 60, 32, -0.8749},
    {"zone meridian, 1st/11th/21st, 20 min", 'w', 40.4, 3.7, -15, 1, 2, 2, 6.5,
     30, 120, 32, -0.8749},
    {"turnable hour disc, quarter hours", 'w', 60.2, -24.9, -30, 3, 0, 3, 3, 50,
     80, 32, -0.8749},
    {"southern hemisphere, curved mean time", 'w', -33.9, -18.4, -30, 2, 1, 0,
     5, 35, 90, 32, -0.8749},
    {"southern limit exactly, apparent time", 'w', -29, -31, -30, 0, 0, 1, 8,
     25, 40, 32, -0.8749},
    {"defaults of the Peaucellier dial", 'p', 47.25, -9.59, -15, 2, 0, 0, 5, 35,
     90, 32, -0.8749},
    {"constant 0 counts as -0.8749, half hours", 'p', 52, 13.4, -15, 0, 0, 1, 5,
     35, 90, 0, 0},
    {"southern, positive constant, 20 min", 'p', -38, -145, -150, 0, 0, 2, 5,
     35, 90, 45, 1.2},
    {"northern limit exactly, quarter hours", 'p', 29, 90, 75, 0, 0, 3, 5, 35,
     90, 25, -1.5},
    {"far north, midnight sun", 'p', 68, -20, -15, 0, 0, 0, 5, 35, 90, 30,
     -0.5},
    // The plate's far edge lies at infinity; the lines from it are cut at
    // the sheet's edges like the others (5.8 mm "off" before).
    {"far north, large unit", 'p', 67.82, -9.59, -15, 0, 0, 0, 5, 35, 90, 70,
     -0.8749},
};

model::Model ModelOf(const Case& c) {
  model::Model m = Page(c.kind);
  auto& p = m.parameters;
  p.Latitude = c.latitude;
  p.Longitude = c.longitude;
  p.ZoneMeridian = c.zone;
  p.SawyerTimeMode = static_cast<std::uint8_t>(c.mode);
  p.SawyerHourAngle = c.beta;
  p.GnomonHeight = c.gnomon;
  p.SawyerCentre = c.centre;
  p.PeaucellierUnit = c.unit;
  p.PeaucellierConstant = c.k;
  m.window.SawyerDateLines = static_cast<std::uint8_t>(c.dates);
  m.times.HourSubdivisions = static_cast<std::uint8_t>(c.interval);
  return m;
}

// The construction's own coordinate list against the simulator (the 3-D
// instrument, written apart from the construction): every mark within 0.1
// mm of its drawn line, and every named line met by marks.
TEST(SawyerPeaucellier, EveryLineWithinATenthOfAMillimetre) {
  const fs::path dir = fs::temp_directory_path() / "lumtar_sawyer_verify";
  fs::create_directories(dir);
  double largest = 0;
  for (const Case& c : kCases) {
    const model::Model m = ModelOf(c);
    platform::ScriptedUi ui;
    const auto text = app::OwnCoordinateList(m, dir, ui);
    ASSERT_TRUE(text.has_value()) << c.why;
    const app::ListReading list = app::ReadCoordinateList(*text);
    ASSERT_EQ(list.error_line, 0) << c.why << ": " << list.error;
    const app::VerifyReport r = app::VerifyCoordinateList(
        m, list.blocks, c.kind == 'w' ? &SawyerShadow : &PeaucellierShadow);
    EXPECT_LE(r.largest_mm, 0.1) << c.why;
    EXPECT_TRUE(r.without_marks.empty())
        << c.why << ": " << r.without_marks.front();
    bool hours = false, dates = false;
    long measured = 0;
    for (const auto& f : r.families) {
      measured += f.measured;
      hours |= f.family != app::LineFamily::kDeclination && f.lines > 0;
      dates |= f.family == app::LineFamily::kDeclination && f.lines > 0;
      EXPECT_LE(f.largest_mm, 0.1) << c.why << ": " << f.worst_line;
    }
    EXPECT_TRUE(hours && dates) << c.why;
    largest = std::max(largest, r.largest_mm);
    EXPECT_GT(measured, 1000) << c.why;
  }
  RecordProperty("largest_mm", std::to_string(largest));
  fs::remove_all(dir);
}

// On the turnable hour disc (time mode 3, the frame of the drawing) the
// shadow of a day stands turned back by the moment's equation of time: a
// date circle runs from the first to the last shadow of the days that
// hold its declination, where it ran on for the year's largest equation
// of time on both sides (1.6 to 5 mm past sunrise and sunset).
TEST(SawyerDecliner, DiscDateCirclesEndAtTheirLastShadows) {
  const fs::path dir = fs::temp_directory_path() / "lumtar_sawyer_ends";
  fs::create_directories(dir);
  long ends = 0;
  for (const Case& base : kCases) {
    if (base.kind != 'w') continue;
    for (const int dates : {0, 2}) {
      Case c = base;
      c.mode = 3;
      c.dates = dates;
      const model::Model m = ModelOf(c);
      platform::ScriptedUi ui;
      const auto text = app::OwnCoordinateList(m, dir, ui);
      ASSERT_TRUE(text.has_value()) << c.why;
      const app::ListReading list = app::ReadCoordinateList(*text);
      int circles = 0;
      for (const app::DrawnFigures& f :
           app::MeasureDrawnAgainstTrue(m, list.blocks, &SawyerShadow)) {
        if (f.family != app::LineFamily::kDeclination) continue;
        ++circles;
        ends += f.ends;
        EXPECT_LE(f.overshoot_mm, 0.05) << c.why << ": " << f.overshoot_line;
        EXPECT_LE(f.largest_mm, 0.05) << c.why << ": " << f.worst_line;
      }
      EXPECT_EQ(circles, 1) << c.why;
    }
  }
  EXPECT_GT(ends, 0);
  fs::remove_all(dir);
}

// The Peaucellier dial's hour segments end at the sun's farthest
// declinations of the year, where their last shadow falls, not at the
// rounded obliquity of the page (up to 0.07 mm farther on the far side).
TEST(PeaucellierDial, HourSegmentsEndAtTheirLastShadows) {
  const fs::path dir = fs::temp_directory_path() / "lumtar_peaucellier_ends";
  fs::create_directories(dir);
  int dials = 0;
  for (const Case& c : kCases) {
    if (c.kind != 'p') continue;
    ++dials;
    const model::Model m = ModelOf(c);
    platform::ScriptedUi ui;
    const auto text = app::OwnCoordinateList(m, dir, ui);
    ASSERT_TRUE(text.has_value())
        << c.why << ": " << (ui.shown.empty() ? "" : ui.shown.back().text);
    const app::ListReading list = app::ReadCoordinateList(*text);
    for (const app::DrawnFigures& f :
         app::MeasureDrawnAgainstTrue(m, list.blocks, &PeaucellierShadow))
      EXPECT_LE(f.largest_mm, 0.05) << c.why << ": " << f.worst_line;
  }
  EXPECT_GT(dials, 3);
  fs::remove_all(dir);
}

astro::AltAz Sun(double latitude, double declination, double hour_angle) {
  return astro::AltAzFromHourAngle(latitude, declination, hour_angle);
}

SunMoment Moment(double latitude, double declination, double hour_angle) {
  const astro::AltAz a = Sun(latitude, declination, hour_angle);
  SunMoment s;
  s.altitude_deg = a.altitude_deg;
  s.azimuth_deg = a.azimuth_deg;
  s.declination_deg = declination;
  return s;
}

// Local apparent noon falls on the noon line below C, at the radius of the
// day's date circle; the morning lies to the left in the north and to the
// right in the south; a sun below the horizon casts nothing.
TEST(SawyerShadow, NoonOnTheNoonLineMorningOnItsSide) {
  for (double phi : {47.25, -35.0}) {
    model::Model m = Page('w');
    m.parameters.Latitude = phi;
    m.parameters.SawyerTimeMode = 0;
    const SawyerGeometry g = MakeSawyerGeometry(m);
    for (double d : {-23.0, 0.0, 12.0, 23.0}) {
      const SimulatedMark noon = SawyerShadow(m, Moment(phi, d, 0));
      ASSERT_TRUE(noon.cast) << phi << " " << d;
      EXPECT_NEAR(noon.mm.x, 0, 1e-9);
      EXPECT_NEAR(g.centre_mm - noon.mm.y, g.Radius(d), 1e-9);
      const SimulatedMark morning = SawyerShadow(m, Moment(phi, d, -30));
      ASSERT_TRUE(morning.cast);
      EXPECT_LT(morning.mm.x * (phi > 0 ? 1 : -1), 0);
      // Two hours from noon: beta * 2 degrees of the sheet about C.
      const double theta =
          std::atan2(morning.mm.x, g.centre_mm - morning.mm.y) * 180 / M_PI;
      EXPECT_NEAR(std::fabs(theta), 2 * g.beta, 1e-9);
    }
    EXPECT_FALSE(SawyerShadow(m, Moment(phi, phi > 0 ? -20 : 20, 120)).cast);
  }
}

// The pointer's shadow is parallel to the noon line at noon: it meets no
// date line; in the morning it falls on the west side of a northern
// plate (up) and on the side of the date line of the day.
TEST(PeaucellierShadow, NoonCastsNothingMorningOnTheWestSide) {
  model::Model m = Page('p');
  const PeaucellierGeometry g = MakePeaucellierGeometry(m);
  EXPECT_FALSE(PeaucellierShadow(m, Moment(47.25, 10, 0)).cast);
  const SimulatedMark morning = PeaucellierShadow(m, Moment(47.25, 10, -60));
  ASSERT_TRUE(morning.cast);
  EXPECT_NEAR(morning.mm.y, g.Radius(10), 1e-9);
  // The same point as the hour line's: r cot A along the noon line.
  const Point p = g.At(60, 10, -1);
  // (within the guards of the altitude and azimuth routine)
  EXPECT_NEAR(morning.mm.x, p.x, 1e-3);
  EXPECT_NEAR(morning.mm.y, p.y, 1e-9);
  EXPECT_FALSE(PeaucellierShadow(m, Moment(47.25, -20, 150)).cast);
}

// r(d) = U / (k tan d + 1); a constant of 0 counts as -0.8749 and a unit
// of 0 as 35 mm.
TEST(PeaucellierGeometry, RadiusAndDefaults) {
  model::Model m = Page('p');
  m.parameters.PeaucellierConstant = 0;
  m.parameters.PeaucellierUnit = 0;
  const PeaucellierGeometry g = MakePeaucellierGeometry(m);
  EXPECT_DOUBLE_EQ(g.constant, -0.8749);
  EXPECT_DOUBLE_EQ(g.unit_mm, 35);
  EXPECT_NEAR(g.Radius(20), 35 / (-0.8749 * std::tan(20 * M_PI / 180) + 1),
              1e-12);
  const std::vector<double> d = PeaucellierDeclinations(23.44);
  ASSERT_EQ(d.size(), 19u);
  EXPECT_DOUBLE_EQ(d.front(), 23.44);
  EXPECT_DOUBLE_EQ(d[9], 0);
  EXPECT_DOUBLE_EQ(d[3], std::round(23.44 * std::sin(M_PI / 3) * 1000) / 1000);
}

// Hour lines whose angle from the noon line would pass 89.9 degrees are
// left out: with 12 degrees per hour only hours up to 7 from noon remain.
TEST(SawyerFigure, HourLinesBeyondAQuarterTurnLeftOut) {
  model::Model m = Page('w');
  m.parameters.Latitude = 60;
  m.parameters.SawyerHourAngle = 12;
  m.parameters.SawyerTimeMode = 0;
  const Figure f = BuildSawyerFigure(m);
  int hours = 0;
  for (const FigureLine& l : f.lines) {
    if (l.role != LineRole::kApparentHour) continue;
    ++hours;
    EXPECT_LE(std::fabs(l.value - 12), 7.0) << l.name;
  }
  EXPECT_EQ(hours, 15);
  // 12 degrees per hour is beyond 15 cos(60): no vertical wall.
  EXPECT_TRUE(f.fragmentary);
}

// The site line of both lists: "Latitude =  47.251 deg , Longitude = ...",
// one comma between the two (the longitude's text brings its own).
TEST(SawyerPeaucellier, ListHeaderSiteLine) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  for (const std::string& header :
       {SawyerListHeader(m, BuildSawyerFigure(m)),
        PeaucellierListHeader(m, BuildPeaucellierFigure(m))}) {
    EXPECT_EQ(header.find(", ,"), std::string::npos) << header;
    EXPECT_NE(header.find("deg , Longitude =  -9.591 deg"), std::string::npos)
        << header;
  }
}

// Every value the Peaucellier legend prints reads back to the value used:
// at 33.9 S the latitude keeps its minus sign.
TEST(PeaucellierFigure, LegendLatitudeKeepsItsSign) {
  for (const double latitude : {-33.9, 47.25}) {
    model::Model m;
    m.Language = texts::Language::kEnglish;
    m.DialKind = 'p';
    m.parameters.Latitude = latitude;
    const Figure f = BuildPeaucellierFigure(m);
    ASSERT_GE(f.text.size(), 2u);
    EXPECT_EQ(f.text[1], std::string("Latitude = ") +
                             (latitude < 0 ? "-33.90" : "47.25") + "\xC2\xB0")
        << latitude;
  }
}

// Between -29 and +29 degrees neither dial is built: the screen shows the
// two lines, the plot is refused with one message and leaves no file;
// exactly 29 degrees is built.
TEST(SawyerPeaucellier, LatitudeLimit) {
  const fs::path dir = fs::temp_directory_path() / "lumtar_sawyer_limit";
  fs::create_directories(dir);
  for (char kind : {'w', 'p'}) {
    model::Model m = Page(kind);
    m.parameters.Latitude = 28.99;
    output::RecordingCanvas canvas;
    platform::ScriptedUi ui;
    EXPECT_FALSE((kind == 'w' ? DrawSawyerDial : DrawPeaucellierDial)(
        canvas, m, {true, 800, 600, {}}, ui));
    bool limit_text = false;
    for (const auto& op : canvas.figures())
      limit_text |=
          op.text.find("No constructions for latitudes") != std::string::npos;
    EXPECT_TRUE(limit_text) << kind;
    app::SaveRequest r;
    r.target = dir / "dial.plt";
    r.grid = PlotGrid::kNone;
    EXPECT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kRefused);
    EXPECT_FALSE(fs::exists(r.target));
    ASSERT_EQ(ui.shown.size(), 1u);
    m.parameters.Latitude = -29;
    EXPECT_TRUE((kind == 'w' ? DrawSawyerDial : DrawPeaucellierDial)(
        canvas, m, {true, 800, 600, {}}, ui));
  }
  fs::remove_all(dir);
}

// A Sawyer decliner whose lines all lie off the sheet (the smallest hour
// angle puts them about a metre from the centre) leaves only its texts: the
// window writes the red warning, the printer and the plot say it. A sheet
// that holds the dial says nothing.
TEST(SawyerPeaucellier, LinesAllOffTheSheetAreFragmentary) {
  const std::string warning = "Fragmentary construction!";
  for (double beta : {5.0, 0.5}) {
    SCOPED_TRACE(beta);
    const bool off = beta < 1;
    model::Model m = Page('w');
    m.parameters.SawyerHourAngle = beta;
    output::RecordingCanvas screen;
    platform::ScriptedUi screen_ui;
    ASSERT_TRUE(DrawSawyerDial(screen, m, {true, 1220, 860, {}}, screen_ui));
    bool red_text = false;
    for (const auto& op : screen.figures())
      red_text |= op.text.find(warning) != std::string::npos;
    EXPECT_EQ(red_text, off);
    EXPECT_TRUE(screen_ui.shown.empty());

    output::RecordingCanvas printer;
    platform::ScriptedUi printer_ui;
    ASSERT_TRUE(
        DrawSawyerDial(printer, m, {false, 4100, 2870, {}}, printer_ui));
    output::PlotFile plot;
    plot.OpenInMemory();
    platform::ScriptedUi plot_ui;
    ASSERT_TRUE(PlotSawyerDial(plot, m, plot_ui, PlotRequest{}));
    for (const platform::ScriptedUi* ui : {&printer_ui, &plot_ui}) {
      ASSERT_EQ(ui->shown.size(), off ? 1u : 0u);
      if (off) {
        EXPECT_NE(ui->shown[0].text.find(warning), std::string::npos);
      }
    }
  }
}

// The plot's frame and end; the coordinate list's frame line.
TEST(SawyerPeaucellier, PlotFrameAndEnd) {
  for (auto [kind, head] :
       {std::pair{'w', "IN;VS 1;PA;IW 0 0 16400 10480;PU 0 0;EA 16400 10480;"},
        std::pair{'p',
                  "IN;VS 1;PA;IW 0 0 16157 11038;PU 0 0;EA 16157 11038;"}}) {
    model::Model m = Page(kind);
    platform::ScriptedUi ui;
    output::PlotFile plot;
    plot.OpenInMemory();
    PlotRequest request;
    ASSERT_TRUE((kind == 'w' ? PlotSawyerDial : PlotPeaucellierDial)(
        plot, m, ui, request));
    const std::string& text = plot.text();
    EXPECT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(text.substr(text.size() - 7), ";IW;IN;");
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

// The placer puts a list point where the drawing has it: O at the asked
// origin, 1 mm = width / 305 (Sawyer) or width / 200 (Peaucellier).
TEST(SawyerPeaucellier, MarkPlacer) {
  const DrawTarget t{true, 1220, 800, Point{100, 50}};
  model::Model w = Page('w');
  const auto a = PlaceSawyerMark(w, t, {10, 20});
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->x, (100 + 10) * 4.0, 1e-9);
  EXPECT_NEAR(a->y, (50 - 20) * 4.0, 1e-9);
  model::Model p = Page('p');
  const auto b = PlacePeaucellierMark(p, t, {-10, 5});
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->x, (100 - 10) * 6.1, 1e-9);
  EXPECT_NEAR(b->y, (50 - 5) * 6.1, 1e-9);
  p.parameters.Latitude = 10;
  EXPECT_FALSE(PlacePeaucellierMark(p, t, {0, 0}));
}

// Every format of the command-line tool for every Sawyer time mode and
// the Peaucellier dial; the DXF passes ezdxf's audit and the HPGL renders
// in hp2xx.
TEST(SawyerPeaucellier, EveryFormatOfTheCommandLineTool) {
  const fs::path dir = fs::temp_directory_path() / "lumtar_sawyer_formats";
  fs::create_directories(dir);
  const std::string variants[] = {
      "--set DialKind=w --set SawyerTimeMode=0",
      "--set DialKind=w --set SawyerTimeMode=1 --set SawyerDateLines=1",
      "--set DialKind=w --set SawyerTimeMode=2 --set SawyerDateLines=2",
      "--set DialKind=w --set SawyerTimeMode=3 --set Latitude=-40",
      "--set DialKind=p --set HourSubdivisions=1",
  };
  int n = 0;
  for (const std::string& v : variants) {
    const std::string stem = "dial" + std::to_string(n++);
    for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
      const fs::path out = dir / (stem + "." + format);
      std::string log;
      ASSERT_EQ(
          RunTool(std::string(LUMTAR_CLI_PATH) + " draw " + v +
                      " --width 2 --format " + format + " -o " + out.string(),
                  log),
          0)
          << v << " " << format << log;
      ASSERT_GT(fs::file_size(out), 1000u) << v << " " << format;
    }
    std::string log;
    if (HaveEzdxf()) {
      EXPECT_EQ(RunTool("/usr/bin/python3 -m ezdxf audit " +
                            (dir / (stem + ".dxf")).string(),
                        log),
                0)
          << log;
      EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
    }
    if (HaveHp2xx()) {
      fs::copy_file(dir / (stem + ".hpgl"), dir / (stem + ".plt"),
                    fs::copy_options::overwrite_existing);
      const fs::path png = dir / (stem + ".png");
      EXPECT_EQ(RunTool(Hp2xxCommand(png, dir / (stem + ".plt")), log), 0)
          << log;
      EXPECT_EQ(log.find("rror"), std::string::npos) << log;
      EXPECT_TRUE(fs::exists(png));
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::dials
