// The azimuthal dials: their scales, the construction against the 3-D
// instrument (shadow of the pointer, reflection in the dome), the outputs.
#include "dials/azimuthal/azimuthal_dial.h"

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
#include "dials/azimuthal/azimuthal_construction.h"
#include "dials/azimuthal/azimuthal_simulator.h"
#include "output/plot_file.h"
#include "output/plot_text.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

model::Model Azimuthal(int circles, int spacing = 0) {
  model::Model m;
  m.DialKind = 'a';
  m.selectors.AzimuthCircles = static_cast<std::uint8_t>(circles);
  m.selectors.AzimuthScale = static_cast<std::uint8_t>(spacing);
  m.values.BasePlateDiameter = 150;
  return m;
}

const AzimuthalLine* Find(const AzimuthalConstruction& c,
                          const std::string& name) {
  for (const AzimuthalLine& l : c.lines)
    if (l.name == name) return &l;
  return nullptr;
}

// The altitude scales at their ends: every spacing puts the horizon on the
// rim and the zenith at the centre; equal distances put 80 degrees at R/9.
TEST(AzimuthalScale, AltitudeCirclesRunFromTheRimToTheCentre) {
  for (int spacing = 0; spacing <= 3; ++spacing) {
    const AzimuthalScale s = AzimuthalScaleOf(Azimuthal(1, spacing));
    EXPECT_NEAR(s.AltitudeRadius(0), 75, 1e-9) << spacing;
    EXPECT_NEAR(s.AltitudeRadius(90), 0, 1e-9) << spacing;
    // Higher sun, smaller circle.
    for (int h = 0; h < 90; h += 10)
      EXPECT_GT(s.AltitudeRadius(h), s.AltitudeRadius(h + 10)) << spacing;
  }
  EXPECT_NEAR(AzimuthalScaleOf(Azimuthal(1, 0)).AltitudeRadius(80), 75.0 / 9,
              1e-9);
}

// The date scale: the day step is not rounded; with January outside
// 1 January is the outermost circle (in the zodiac mode too, where the
// winter solstice lies outermost) and 1 January of the next year closes
// the year one day step inside 31 December.
TEST(AzimuthalScale, DateCirclesOfTheYear) {
  model::Model m = Azimuthal(0);
  m.values.BasePlateDiameter = 151;
  AzimuthalScale s = AzimuthalScaleOf(m);
  EXPECT_DOUBLE_EQ(s.k, 75.5 * 0.75 / 410);
  EXPECT_NE(s.k, std::round(s.k * 40) / 40);
  EXPECT_DOUBLE_EQ(s.DateRadius(1), s.r_in);  // December outside
  m.options.JanuaryOutside = true;
  s = AzimuthalScaleOf(m);
  EXPECT_DOUBLE_EQ(s.DateRadius(1), s.r0);
  EXPECT_NEAR(s.DateRadius(s.days + 1), s.r0 - s.days * s.k, 1e-12);
  EXPECT_LT(s.DateRadius(s.days + 1), s.DateRadius(s.days));
  m.options.DateCircleMode = model::kZodiacDateCircles;
  s = AzimuthalScaleOf(m);
  EXPECT_NEAR(s.DeclinationRadius(-s.obliquity), s.r0, 1e-12);
  EXPECT_NEAR(s.DeclinationRadius(s.obliquity), s.r_in, 1e-12);
  m.options.JanuaryOutside = false;
  s = AzimuthalScaleOf(m);
  EXPECT_NEAR(s.DeclinationRadius(s.obliquity), s.r0, 1e-12);
}

// A sun in the west is marked left of the centre, a sun in the south below
// it.
TEST(AzimuthalScale, DirectionOfTheMarks) {
  EXPECT_NEAR(AzimuthalPoint(90, 10).x, -10, 1e-12);
  EXPECT_NEAR(AzimuthalPoint(90, 10).y, 0, 1e-12);
  EXPECT_NEAR(AzimuthalPoint(0, 10).y, -10, 1e-12);
}

// The simulator from its vectors against textbook facts: the pointer's
// shadow points away from the sun (so, with the sheet's top to the south,
// a morning sun in the east sends it to the sheet's right, which is west);
// the dome's reflection lies on the sun's side; the stereographic distance
// is R tan(45 - h/2), the orthographic R cos h.
TEST(AzimuthalShadow, DirectionAndScaleFromTheGeometry) {
  SunMoment sun;
  sun.day = 100;
  sun.altitude_deg = 30;
  sun.azimuth_deg = -70;  // east-south-east
  const model::Model stereo = Azimuthal(1, 2);
  const SimulatedMark a = AzimuthalShadow(stereo, sun);
  ASSERT_TRUE(a.cast);
  const double r = 75 * std::tan((45 - 15) * kRad);
  EXPECT_NEAR(std::hypot(a.mm.x, a.mm.y), r, 1e-9);
  EXPECT_NEAR(a.mm.x, r * std::sin(70 * kRad), 1e-9);
  EXPECT_NEAR(a.mm.y, -r * std::cos(70 * kRad), 1e-9);
  const SimulatedMark o = AzimuthalShadow(Azimuthal(1, 3), sun);
  EXPECT_NEAR(std::hypot(o.mm.x, o.mm.y), 75 * std::cos(30 * kRad), 1e-9);
  // The dome marks the same sheet point: its sheet lies turned round.
  const SimulatedMark d = AzimuthalShadow(Azimuthal(1, 1), sun);
  EXPECT_GT(d.mm.x, 0);
  // No reading at night or next to the zenith.
  sun.altitude_deg = -1;
  EXPECT_FALSE(AzimuthalShadow(stereo, sun).cast);
  sun.altitude_deg = 89.5;
  EXPECT_FALSE(AzimuthalShadow(stereo, sun).cast);
  model::Model planar = stereo;
  planar.DialKind = 'h';
  sun.altitude_deg = 30;
  EXPECT_FALSE(AzimuthalShadow(planar, sun).cast);
}

struct Site {
  const char* what;
  double latitude, longitude, zone;
  int circles, spacing;
  int time_kind;  // 0 local, 1 zone
  bool eot, january_outside, zodiac;
};

// Ten sites and option sets: north and south, local and zone time, each
// spacing, both date scales. The construction's own coordinate list is
// read back and every hour line, date and declination circle and
// altitude circle is measured against the marks the 3-D instrument makes
// for the real sun of every day of the year.
TEST(AzimuthalVerify, EveryLineWithinATenthOfAMillimetre) {
  const Site sites[] = {
      {"Feldkirch date", 47.25, -9.59, -15, 0, 0, 0, false, false, false},
      {"Feldkirch date zone", 47.25, -9.59, -15, 0, 0, 1, true, true, false},
      {"Sydney zodiac", -33.87, -151.21, -150, 0, 0, 0, false, false, true},
      {"Quito date zone", -0.18, 78.47, 75, 0, 0, 1, true, true, false},
      {"Havana zodiac zone", 23.1, 82.4, 75, 0, 0, 1, false, true, true},
      {"Oslo equal", 59.9, -10.75, -15, 1, 0, 1, true, false, false},
      {"Cape Town dome", -33.9, -18.4, -30, 1, 1, 0, false, false, false},
      {"Madrid stereographic", 40.4, 3.7, -15, 1, 2, 1, true, false, false},
      {"Singapore orthographic", 1.35, -103.8, -120, 1, 3, 0, true, false,
       false},
      {"Tromso equal", 69.65, -18.96, -15, 1, 0, 0, false, false, false},
  };
  for (const Site& s : sites) {
    model::Model m = Azimuthal(s.circles, s.spacing);
    m.parameters.Latitude = s.latitude;
    m.parameters.Longitude = s.longitude;
    m.parameters.ZoneMeridian = s.zone;
    m.options.HourTimeKind = static_cast<std::uint8_t>(s.time_kind);
    m.options.ConstructWithEoT = s.eot;
    m.options.JanuaryOutside = s.january_outside;
    m.options.DateCircleMode = s.zodiac ? 1 : 0;
    m.options.ShowTemporalHours = true;
    m.options.ShowBabylonianHours = true;
    m.options.ShowItalianHours = true;
    m.times.HourSubdivisions = 1;
    // Thirds of an hour: their names must give back the hour exactly.
    m.times.TemporalSubdivisions = 2;
    m.times.BabylonianSubdivisions = 2;
    m.window.ShowSunshineLines = true;
    m.Language = texts::Language::kEnglish;
    platform::ScriptedUi ui;
    const auto list =
        app::OwnCoordinateList(m, std::filesystem::temp_directory_path(), ui);
    ASSERT_TRUE(list) << s.what;
    const app::ListReading read = app::ReadCoordinateList(*list);
    ASSERT_EQ(read.error_line, 0) << s.what << read.error;
    const app::VerifyReport r =
        app::VerifyCoordinateList(m, read.blocks, &AzimuthalShadow);
    ASSERT_FALSE(r.families.empty()) << s.what;
    long measured = 0;
    for (const auto& f : r.families) {
      measured += f.measured;
      EXPECT_LE(f.largest_mm, 0.1)
          << s.what << ": " << app::FamilyName(f.family) << " " << f.worst_line;
    }
    EXPECT_GT(measured, 1000) << s.what;
  }
}

// Near the tropics the hour lines swing round the zenith. Between the
// days the drawing samples, the altitude dial's mark depends on the sun
// alone: the marks of the real sun every tenth of a day (through the 3-D
// instrument) stay within the chord tolerance of the drawn line.
TEST(AzimuthalConstruction, ChordsFollowTheCurveNearTheZenith) {
  model::Model m = Azimuthal(1, 2);
  m.parameters.Latitude = 20;
  m.parameters.Longitude = -105;
  m.parameters.ZoneMeridian = -105;
  m.options.HourTimeKind = model::kHourTimeZone;
  m.options.ConstructWithEoT = true;
  const AzimuthalConstruction c = BuildAzimuthal(m, {});
  const AzimuthalLine* noon = Find(c, "mean time 12:00");
  ASSERT_NE(noon, nullptr);
  double worst = 0;
  long checked = 0;
  for (int k = 10; k < 3650; ++k) {
    const int day = k / 10;
    const double f = (k % 10) / 10.0;
    // The declination and equation of time of the moment day + f, with
    // the hour angle of 12 h zone time.
    const astro::SunPlace e =
        astro::SunPosition(2020, day, 12 + 24 * f, 20, -105, -105, true);
    const astro::AltAz p =
        astro::AltAzFromHourAngle(20, e.declination_deg, e.eot_deg);
    SunMoment sun;
    sun.day = day;
    sun.altitude_deg = p.altitude_deg;
    sun.azimuth_deg = p.azimuth_deg;
    sun.declination_deg = e.declination_deg;
    const SimulatedMark mark = AzimuthalShadow(m, sun);
    if (!mark.cast) continue;
    double best = 1e9;
    for (const auto& piece : noon->pieces)
      for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
        const Point a = piece[i], b = piece[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        double t =
            l2 > 0 ? ((mark.mm.x - a.x) * dx + (mark.mm.y - a.y) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(mark.mm.x - a.x - t * dx,
                                         mark.mm.y - a.y - t * dy));
      }
    worst = std::max(worst, best);
    ++checked;
  }
  EXPECT_GT(checked, 3000);
  EXPECT_LT(worst, 0.05);
}

TEST(AzimuthalConstruction, BeyondSixtySixDegreesNoZoneTimeDateDial) {
  model::Model m = Azimuthal(0);
  m.parameters.Latitude = -67;
  m.options.HourTimeKind = model::kHourTimeZone;
  AzimuthalConstruction c = BuildAzimuthal(m, {});
  EXPECT_TRUE(c.polar_refused);
  EXPECT_TRUE(c.lines.empty());
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  ASSERT_TRUE(DrawAzimuthalDial(canvas, m, {true, 800, 600}, ui));
  bool said = false;
  for (const auto& f : canvas.figures())
    if (f.text.find("Therefore only 1 scale") != std::string::npos ||
        f.text.find("Daher wird nur 1 Skala") != std::string::npos)
      said = true;
  EXPECT_TRUE(said);
  m.options.HourTimeKind = model::kHourTimeLocal;
  c = BuildAzimuthal(m, {});
  EXPECT_FALSE(c.polar_refused);
  EXPECT_FALSE(c.lines.empty());
  // The altitude variant is drawn there in zone time.
  m = Azimuthal(1, 0);
  m.parameters.Latitude = 70;
  m.options.HourTimeKind = model::kHourTimeZone;
  EXPECT_FALSE(BuildAzimuthal(m, {}).polar_refused);
}

// The horizon profile: nothing without points; with points a closed curve
// at the altitude radius of each point.
TEST(AzimuthalConstruction, HorizonProfileIsAClosedCurve) {
  const model::Model m = Azimuthal(1, 2);
  EXPECT_EQ(Find(BuildAzimuthal(m, {}), "horizon profile"), nullptr);
  AzimuthalInputs in;
  for (int a = -180; a < 180; a += 30)
    in.horizon_profile.push_back({static_cast<double>(a), a == 0 ? 10.0 : 2.0});
  const AzimuthalConstruction c = BuildAzimuthal(m, in);
  const AzimuthalLine* p = Find(c, "horizon profile");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->pieces.size(), 1u);
  const auto& curve = p->pieces[0];
  ASSERT_EQ(curve.size(), 13u);
  EXPECT_DOUBLE_EQ(curve.front().x, curve.back().x);
  EXPECT_DOUBLE_EQ(curve.front().y, curve.back().y);
  // Azimuth 0 (south, below the centre) at the 10-degree radius.
  const double r10 = c.scale.AltitudeRadius(10);
  bool found = false;
  for (const Point& q : curve)
    if (std::fabs(q.x) < 1e-9 && std::fabs(q.y + r10) < 1e-9) found = true;
  EXPECT_TRUE(found);
}

std::string PlotText(model::Model m, output::HpglMode mode) {
  const auto path = std::filesystem::temp_directory_path() / "azimuthal.plt";
  {
    output::PlotFile plot;
    EXPECT_TRUE(plot.Open(path));
    platform::ScriptedUi ui;
    PlotRequest r;
    r.mode = mode;
    EXPECT_TRUE(PlotAzimuthalDial(plot, m, ui, r));
    EXPECT_TRUE(plot.Close());
  }
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The date plot is unframed, the altitude plot framed at base resolution
// in both modes; hour families end with ";LT;"; the labels close the plot.
TEST(AzimuthalPlot, FramesAndOrder) {
  model::Model m = Azimuthal(0);
  m.Language = texts::Language::kEnglish;
  std::string p = PlotText(m, output::HpglMode::kHpgl);
  EXPECT_EQ(p.rfind("IN;PA;", 0), 0u) << p.substr(0, 40);
  EXPECT_NE(p.find(";LT;"), std::string::npos);
  EXPECT_NE(p.find(";SP 1;SI 0.3,0.4;PU 200 10500;LBAZIMUTHAL SUNDIAL\x03"),
            std::string::npos);
  EXPECT_EQ(p.substr(p.size() - 8), ";SP0;IN;");
  EXPECT_EQ(p.find('\n'), std::string::npos);
  m = Azimuthal(1, 3);
  m.Language = texts::Language::kEnglish;
  for (const auto mode : {output::HpglMode::kHpgl, output::HpglMode::kForDxf}) {
    p = PlotText(m, mode);
    EXPECT_EQ(
        p.rfind("IN;VS 1;PA;IW 0 0 16157 11038;PU 0 0;EA 16157 11038;", 0), 0u)
        << p.substr(0, 60);
    EXPECT_NE(p.find("LBOrthographic Sundial\x03"), std::string::npos);
  }
}

// The disc's edge is the one outline to cut in every variant: a closed
// circle of radius R (the date dial's own edge, the horizon's altitude
// circle of the others), and the plot marks it for the DXF's layer CUT.
TEST(AzimuthalConstruction, TheDiscEdgeIsTheOneOutlineToCut) {
  const struct {
    int circles, spacing;
    bool zodiac;
  } cases[] = {{0, 0, false}, {0, 0, true},  {1, 0, false},
               {1, 1, false}, {1, 2, false}, {1, 3, false}};
  for (const auto& v : cases) {
    model::Model m = Azimuthal(v.circles, v.spacing);
    m.options.DateCircleMode = v.zodiac ? 1 : 0;
    const std::string what = std::to_string(v.circles) + "/" +
                             std::to_string(v.spacing) +
                             (v.zodiac ? " zodiac" : "");
    const AzimuthalConstruction c = BuildAzimuthal(m, {});
    int cut = 0;
    for (const AzimuthalLine& l : c.lines) {
      if (!l.cut) continue;
      ++cut;
      ASSERT_EQ(l.pieces.size(), 1u) << what;
      const auto& ring = l.pieces[0];
      ASSERT_GT(ring.size(), 64u) << what;
      EXPECT_NEAR(ring.front().x, ring.back().x, 1e-9) << what;
      EXPECT_NEAR(ring.front().y, ring.back().y, 1e-9) << what;
      for (const Point& q : ring)
        EXPECT_NEAR(std::hypot(q.x, q.y), 75, 1e-9) << what;
    }
    EXPECT_EQ(cut, 1) << what;
    const std::string plot = PlotText(m, output::HpglMode::kForDxf);
    const std::size_t start = plot.find(output::kCutStart);
    ASSERT_NE(start, std::string::npos) << what;
    EXPECT_NE(plot.find(output::kCutEnd, start), std::string::npos) << what;
  }
}

// Every stretch is drawn once. On a scale of altitudes (or of the
// zodiac's declinations) an apparent-time line depends on the declination
// alone: traced over the whole year it would run out to one solstice and
// back over itself. At 47 degrees the sun's altitude at a given hour
// grows with its declination, so each hour line's distance from the
// centre only grows or only falls along it. The side view's ticks of
// longitudes l and 180 - l, which coincide, are drawn once, and no two
// ticks start closer than 0.1 mm.
TEST(AzimuthalConstruction, NoLineRunsBackOverItself) {
  for (const auto& [circles, zodiac] :
       {std::pair{1, false}, std::pair{0, true}}) {
    model::Model m = Azimuthal(circles, 2);
    m.options.DateCircleMode = zodiac ? 1 : 0;
    const AzimuthalConstruction c = BuildAzimuthal(m, {});
    int checked = 0;
    for (const AzimuthalLine& l : c.lines) {
      if (l.family != AzimuthalFamily::kClockHour) continue;
      for (const auto& piece : l.pieces) {
        if (piece.size() < 3) continue;
        int up = 0, down = 0;
        for (std::size_t i = 1; i < piece.size(); ++i) {
          const double d = std::hypot(piece[i].x, piece[i].y) -
                           std::hypot(piece[i - 1].x, piece[i - 1].y);
          if (d > 1e-6) ++up;
          if (d < -1e-6) ++down;
        }
        EXPECT_TRUE(up == 0 || down == 0)
            << l.name << (zodiac ? " zodiac" : "") << ": " << up << " out, "
            << down << " back";
        ++checked;
      }
    }
    EXPECT_GE(checked, 8);
  }
  const AzimuthalConstruction c = BuildAzimuthal(Azimuthal(1, 2), {});
  const AzimuthalLine* ticks = Find(c, "side view declination ticks");
  ASSERT_NE(ticks, nullptr);
  EXPECT_GT(ticks->pieces.size(), 60u);
  for (std::size_t i = 0; i < ticks->pieces.size(); ++i)
    for (std::size_t j = i + 1; j < ticks->pieces.size(); ++j) {
      const Point a = ticks->pieces[i][0], b = ticks->pieces[j][0];
      EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 0.1) << i << " " << j;
    }
}

// The screen and the plot draw the same sampling: the plot's points of the
// first hour line are the construction's, in 1/40 mm about (7300, 5300).
TEST(AzimuthalPlot, SamePointsAsTheConstruction) {
  model::Model m = Azimuthal(1, 0);
  const std::string p = PlotText(m, output::HpglMode::kHpgl);
  const AzimuthalConstruction c = BuildAzimuthal(m, {});
  const AzimuthalLine* l = Find(c, "apparent time 10:00");
  ASSERT_NE(l, nullptr);
  ASSERT_FALSE(l->pieces.empty());
  const Point q = l->pieces[0][0];
  const std::string at = ";PU " + std::to_string(std::lround(7300 + 40 * q.x)) +
                         " " + std::to_string(std::lround(5300 + 40 * q.y)) +
                         ";PD";
  EXPECT_NE(p.find(at), std::string::npos) << at;
}

// Every variant and spacing in every file format: the DXF passes ezdxf's
// audit, the HPGL renders in hp2xx, the coordinate list reads back.
TEST(AzimuthalFiles, EveryVariantInEveryFormat) {
  const bool ezdxf = HaveEzdxf(), hp2xx = HaveHp2xx();
  const auto dir = std::filesystem::temp_directory_path();
  const struct {
    int circles, spacing;
    bool zodiac;
  } cases[] = {{0, 0, false}, {0, 0, true},  {1, 0, false},
               {1, 1, false}, {1, 2, false}, {1, 3, false}};
  for (const auto& c : cases) {
    model::Model m = Azimuthal(c.circles, c.spacing);
    m.options.DateCircleMode = c.zodiac ? 1 : 0;
    m.options.ShowTemporalHours = true;
    m.options.ShowItalianHours = true;
    const std::string what = std::to_string(c.circles) + "/" +
                             std::to_string(c.spacing) +
                             (c.zodiac ? " zodiac" : "");
    platform::ScriptedUi ui;
    app::SaveRequest r;
    r.target = dir / "azimuthal.txt";
    r.output = app::SaveOutput::kCoordinates;
    ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kDone)
        << what;
    std::ifstream list(r.target, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(list), {}};
    EXPECT_EQ(app::ReadCoordinateList(text).error_line, 0) << what;
    if (ezdxf) {
      r.target = dir / "azimuthal.dxf";
      r.output = app::SaveOutput::kDxf;
      r.line_width = 2;
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << what;
      std::string out;
      EXPECT_EQ(
          RunTool("/usr/bin/python3 -m ezdxf audit " + r.target.string(), out),
          0)
          << what << out;
      EXPECT_NE(out.find("No errors found"), std::string::npos) << what << out;
    }
    if (hp2xx) {
      r.target = dir / "azimuthal.plt";
      r.output = app::SaveOutput::kHpgl;
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << what;
      std::string out;
      const auto png = dir / "azimuthal.png";
      EXPECT_EQ(RunTool(Hp2xxCommand(png, r.target), out), 0) << what << out;
      EXPECT_EQ(out.find("rror"), std::string::npos) << what << out;
      EXPECT_TRUE(std::filesystem::exists(png)) << what;
    }
  }
}

}  // namespace
}  // namespace lumtar::dials
