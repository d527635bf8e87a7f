// The shepherd's dial and the horizontal altitude dial: their shared
// rules, the checks and messages, the outputs, and the drawn lines against
// the 3-D shadow simulators under the real sun.
#include "dials/altitude/altitude_dials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "dials/altitude/shepherd_hidokei.h"
#include "output/hour_systems.h"
#include "output/recording_canvas.h"
#include "planar_test_support.h"
#include "platform/scripted_ui.h"
#include "texts/text_table.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;
using platform::Caption;

model::Model Shepherd() {
  model::Model m;
  m.DialKind = 'z';
  m.Language = texts::Language::kEnglish;
  return m;
}

model::Model Hidokei() {
  model::Model m;
  m.DialKind = 'k';
  m.Language = texts::Language::kEnglish;
  return m;
}

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double PolylineDistance(Point p, const RecordingPen::Line& line) {
  double best = 1e300;
  for (const auto& piece : line.pieces) {
    if (piece.size() == 1)
      best = std::min(best, std::hypot(p.x - piece[0].x, p.y - piece[0].y));
    for (std::size_t i = 1; i < piece.size(); ++i)
      best = std::min(best, SegmentDistance(p, piece[i - 1], piece[i]));
  }
  return best;
}

// The real sun of one moment of a line on whole day `day`, from astro/
// alone: clock hours through SunPosition with the clock's meridian and
// equation of time; temporal, Babylonian and Italian hours in local
// apparent time from the day arc of 12 h and the geometric rise and set.
struct Moment {
  bool exists;
  SunMoment sun;
};
Moment RealSun(const model::Model& m, const AltitudeLine& line, int day) {
  const auto& p = m.parameters;
  const double zm = p.ZoneMeridian, lat = p.Latitude;
  astro::SunPlace s{};
  bool exists = true;
  switch (line.system) {
    case HourSystem::kClock:
      s = astro::SunPosition(
          p.Year, day, line.value, lat,
          m.options.HourLinesLocalMeridian ? zm : p.Longitude, zm,
          m.options.HourLinesMeanTime);
      break;
    case HourSystem::kTemporal: {
      const double dec = astro::SunPosition(p.Year, day, 12, lat, zm, zm, false)
                             .declination_deg;
      const double h0 = output::SemiDiurnalArc(lat, dec);
      s = astro::SunPosition(p.Year, day, 12 + (line.value - 6) * h0 / 90, lat,
                             zm, zm, false);
      break;
    }
    case HourSystem::kBabylonian:
    case HourSystem::kItalian: {
      const astro::GeometricDay g =
          astro::GeometricRiseSet(p.Year, day, zm, lat);
      const double t = line.system == HourSystem::kBabylonian
                           ? g.rising_time + line.value
                           : g.setting_time - (24 - line.value);
      s = astro::SunPosition(p.Year, day, t, lat, zm, zm, false);
      exists = s.hour_angle_deg < 0;  // drawn only in the morning
      break;
    }
  }
  SunMoment sun;
  sun.year = p.Year;
  sun.day = day;
  sun.altitude_deg = s.altitude_deg;
  sun.azimuth_deg = s.azimuth_deg;
  sun.declination_deg = s.declination_deg;
  return {exists, sun};
}

struct SiteCase {
  const char* name;
  char kind;
  double latitude, longitude, zone;
  bool full_year, local, mean, temporal, babylonian_italian, vertical_face;
  int hour_subdivisions;
};

// Ten sites and option sets: north and south, local and zone time, mean
// time on and off, temporal hours, both axes, with and without the
// vertical face.
const SiteCase kSites[] = {
    {"shepherd Feldkirch zone apparent", 'z', 47.25, -9.59, -15, false, false,
     false, false, false, false, 1},
    {"shepherd Feldkirch local apparent, year", 'z', 47.25, -9.59, -15, true,
     true, false, false, false, false, 0},
    {"shepherd Madrid zone mean, year", 'z', 40.42, 3.70, -15, true, false,
     true, false, false, false, 3},
    {"shepherd Sydney local mean", 'z', -33.87, -151.21, -150, false, true,
     true, false, false, false, 2},
    {"shepherd Berlin temporal, Babylonian, Italian", 'z', 52.52, -13.40, -15,
     true, true, false, true, true, false, 1},
    {"shepherd tropics zone mean", 'z', 10.0, -20.0, -15, true, false, true,
     true, false, false, 0},
    {"hidokei Feldkirch zone apparent", 'k', 47.25, -9.59, -15, false, false,
     false, false, false, true, 1},
    {"hidokei Cape Town local mean, no vertical face", 'k', -33.92, -18.42, -30,
     true, true, true, false, false, false, 2},
    {"hidokei Oslo temporal", 'k', 59.91, -10.75, -15, true, true, false, true,
     false, true, 1},
    {"hidokei Tokyo zone mean, year", 'k', 35.68, -139.69, -135, true, false,
     true, false, false, true, 4},
};

model::Model ModelOf(const SiteCase& c) {
  model::Model m = c.kind == 'z' ? Shepherd() : Hidokei();
  m.parameters.Latitude = c.latitude;
  m.parameters.Longitude = c.longitude;
  m.parameters.ZoneMeridian = c.zone;
  m.options.FullYearScale = c.full_year;
  m.options.HourLinesLocalMeridian = c.local;
  m.options.HourLinesMeanTime = c.mean;
  m.options.HidokeiVerticalFace = c.vertical_face;
  m.times.HourLinesFrom = 5;
  m.times.HourLinesTo = 19;
  m.times.HourSubdivisions = static_cast<std::uint8_t>(c.hour_subdivisions);
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = 1;
  if (c.kind == 'z') {
    m.options.ShowTemporalHours = c.temporal;
    m.options.ShowBabylonianHours = c.babylonian_italian;
    m.options.ShowItalianHours = c.babylonian_italian;
    m.times.BabylonianFrom = 1;
    m.times.BabylonianTo = 12;
    m.times.ItalianFrom = 12;
    m.times.ItalianTo = 23;
  } else {
    m.options.HourTimeKind = c.temporal ? 2 : 0;
  }
  return m;
}

// Every line of the dial (as the plot and the coordinate list draw it)
// against the simulator of the instrument in 3-D, for every whole day of
// the month axis: the simulated shadow lies on the drawn line.
TEST(AltitudeDialSimulators, DrawnLinesMatchTheInstrumentUnderTheRealSun) {
  for (const SiteCase& c : kSites) {
    const model::Model m = ModelOf(c);
    const bool shepherd = c.kind == 'z';
    const AltitudeDialKind kind =
        shepherd ? AltitudeDialKind::kShepherd : AltitudeDialKind::kHidokei;
    platform::ScriptedUi ui;
    const AltitudeDialPlan plan =
        PlanAltitudeDial(m, kind, AltitudeOutput::kPlot, ui);
    ASSERT_FALSE(plan.refused) << c.name;
    const AltitudeDialGeometry g =
        shepherd ? ShepherdPlotGeometry(m) : HidokeiGeometry(m);
    const ShadowSimulator simulate =
        shepherd ? &ShepherdShadow : &HidokeiShadow;
    EphemerisDays eph(m.parameters.Year);
    double worst = 0;
    int checked = 0, lines = 0;
    for (const AltitudeLine& line : PlannedLines(m, plan)) {
      RecordingPen pen;
      TraceAltitudeLine(g, ClockSite(m), line, eph, pen);
      ASSERT_EQ(pen.lines.size(), 1u);
      ++lines;
      for (int day = g.axis.d0; day <= g.axis.d1; ++day) {
        const Moment moment = RealSun(m, line, day);
        if (!moment.exists) continue;
        const SimulatedMark mark = simulate(m, moment.sun);
        if (!mark.cast) continue;
        // Within 0.05 mm of the top, far or bend edge a mark may fall on
        // either side of the cut; those are measured all the same.
        // Sunrise and sunset lines are the dial's top edge (the frame).
        const double top = shepherd ? 0 : g.shadow_limit_mm;
        const double d = pen.lines[0].DrawnPoints().empty()
                             ? std::fabs(mark.mm.y - top)
                             : PolylineDistance(mark.mm, pen.lines[0]);
        worst = std::max(worst, d);
        ++checked;
        EXPECT_LE(d, 0.1) << c.name << ", " << line.label << ", day " << day
                          << " at " << mark.mm.x << ", " << mark.mm.y;
      }
    }
    EXPECT_GT(checked, 100) << c.name;
    std::printf("[ figures  ] %-48s %3d lines %6d moments, largest %.4f mm\n",
                c.name, lines, checked, worst);
  }
}

// Between the samples the chords stay within 0.05 mm of the true curve:
// the curve's point at the middle date of every chord is measured.
TEST(AltitudeDialLines, ChordsStayWithinTheToleranceOfTheCurve) {
  for (const SiteCase& c : kSites) {
    const model::Model m = ModelOf(c);
    const bool shepherd = c.kind == 'z';
    platform::ScriptedUi ui;
    const AltitudeDialPlan plan = PlanAltitudeDial(
        m, shepherd ? AltitudeDialKind::kShepherd : AltitudeDialKind::kHidokei,
        AltitudeOutput::kPlot, ui);
    const AltitudeDialGeometry g =
        shepherd ? ShepherdPlotGeometry(m) : HidokeiGeometry(m);
    EphemerisDays eph(m.parameters.Year);
    const HourSystemSite site = ClockSite(m);
    for (const AltitudeLine& line : PlannedLines(m, plan)) {
      RecordingPen pen;
      TraceAltitudeLine(g, site, line, eph, pen);
      HourSystemSite s = site;
      if (line.system != HourSystem::kClock) {
        s.local_time = true;
        s.mean_time = false;
      }
      for (const auto& piece : pen.lines[0].pieces)
        for (std::size_t i = 1; i < piece.size(); ++i) {
          const double xm = 0.5 * (piece[i - 1].x + piece[i].x);
          const double day =
              g.axis.d0 + xm * (g.axis.d1 - g.axis.d0) / g.axis.length_mm;
          const HourSun sun = SunAtHour(s, line.system, line.value, day, eph);
          const Point true_point{xm, ShadowCoordinate(g, sun.altitude_deg)};
          // Only where the curve runs inside the dial (a cut chord ends
          // on the edge).
          if (!(sun.altitude_deg > 0) || true_point.y >= g.shadow_limit_mm)
            continue;
          EXPECT_LE(SegmentDistance(true_point, piece[i - 1], piece[i]), 0.05)
              << c.name << ", " << line.label << " at x " << xm;
        }
    }
  }
}

// Independent of the simulators: the shadow of a gnomon of 70 mm at the
// sun of 21 June noon (local apparent time) at 47.25 N is 70 tan(h) with
// h = 90 - 47.25 + 23.44 (the declination of the solstice, within 0.01).
TEST(AltitudeDialLines, SolsticeNoonShadowOfTheShepherdsGnomon) {
  model::Model m = Shepherd();
  m.options.HourLinesLocalMeridian = true;
  const AltitudeDialGeometry g = ShepherdPlotGeometry(m);
  EphemerisDays eph(m.parameters.Year);
  AltitudeLine noon = ClockLines(m, 12, 12).front();
  RecordingPen pen;
  TraceAltitudeLine(g, ClockSite(m), noon, eph, pen);
  const Point start = pen.lines[0].pieces.front().front();
  const double h = 90 - 47.251315 + 23.44;
  EXPECT_NEAR(start.x, 0, 1e-9);
  EXPECT_NEAR(start.y, 70 * std::tan(h * std::numbers::pi / 180), 0.1);
}

TEST(AltitudeDialRules, HalfDayRuleKeepsTheLongerHalf) {
  struct Case {
    int from, to, want_from, want_to;
  } cases[] = {{8, 17, 12, 17},
               {7, 15, 7, 12},
               {9, 15, 12, 15},
               {6, 11, 6, 11},
               {13, 18, 13, 18}};
  for (const auto& c : cases) {
    model::Model m = Shepherd();
    m.options.HourLinesLocalMeridian = true;
    m.times.HourLinesFrom = c.from;
    m.times.HourLinesTo = c.to;
    platform::ScriptedUi ui;
    const AltitudeDialPlan p = PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                                                AltitudeOutput::kScreen, ui);
    EXPECT_EQ(p.clock_from, c.want_from) << c.from << ".." << c.to;
    EXPECT_EQ(p.clock_to, c.want_to) << c.from << ".." << c.to;
  }
  // Not with mean time, not with zone time, not on the half-year plot,
  // not on the horizontal altitude dial's screen.
  model::Model m = Shepherd();
  m.times.HourLinesFrom = 8;
  m.times.HourLinesTo = 17;
  platform::ScriptedUi ui;
  EXPECT_EQ(PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                             AltitudeOutput::kScreen, ui)
                .clock_from,
            8);
  m.options.HourLinesLocalMeridian = true;
  m.options.HourLinesMeanTime = true;
  EXPECT_EQ(PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                             AltitudeOutput::kScreen, ui)
                .clock_from,
            8);
  m.options.HourLinesMeanTime = false;
  EXPECT_EQ(PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                             AltitudeOutput::kPlot, ui)
                .clock_from,
            8);
  m.options.FullYearScale = true;
  EXPECT_EQ(PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                             AltitudeOutput::kPlot, ui)
                .clock_from,
            12);
  model::Model k = Hidokei();
  k.options.HourLinesLocalMeridian = true;
  k.times.HourLinesFrom = 8;
  k.times.HourLinesTo = 17;
  EXPECT_EQ(PlanAltitudeDial(k, AltitudeDialKind::kHidokei,
                             AltitudeOutput::kScreen, ui)
                .clock_from,
            8);
}

TEST(AltitudeDialRules, TheLastHourLimitsSubdivisions) {
  const std::vector<double> v = HourValues(6, 18, 2);
  ASSERT_FALSE(v.empty());
  EXPECT_DOUBLE_EQ(v.front(), 6);
  EXPECT_DOUBLE_EQ(v.back(), 18);  // no 18:30
  EXPECT_EQ(v.size(), 25u);
  EXPECT_EQ(HourParts(4), 6);  // 10 minutes
  EXPECT_EQ(HourParts(5), 6);  // legacy digits
  EXPECT_EQ(HourValues(9, 10, HourParts(3)).size(), 5u);
}

TEST(AltitudeDialRules, ColoursAndPensOfNoonAndAfternoon) {
  // Hour 12 colour 1, hour 13 colour 2; the subdivisions of hour 12 colour 4
  // on the screen and pen 6 in the plot.
  EXPECT_EQ(AltitudeScreenColor(LineRole::kApparentHour, 12, 12), 1);
  EXPECT_EQ(AltitudeScreenColor(LineRole::kApparentHour, 13, 13), 2);
  EXPECT_EQ(AltitudeScreenColor(LineRole::kMeanSubdivision, 12.5, 12), 4);
  EXPECT_EQ(AltitudeScreenColor(LineRole::kMeanSubdivision, 13.5, 13), 5);
  EXPECT_EQ(AltitudePlotPen(LineRole::kApparentHour, 12), 2);
  EXPECT_EQ(AltitudePlotPen(LineRole::kApparentHour, 13), 3);
  EXPECT_EQ(AltitudePlotPen(LineRole::kApparentSubdivision, 11.5), 5);
  EXPECT_EQ(AltitudePlotPen(LineRole::kApparentSubdivision, 12.25), 6);
  EXPECT_EQ(AltitudePlotPen(LineRole::kTemporalHour, 3), 10);
  EXPECT_EQ(AltitudePlotPen(LineRole::kTemporalSubdivision, 3.5), 9);
  EXPECT_EQ(AltitudePlotPen(LineRole::kBabylonianHour, 3), 6);
  EXPECT_EQ(AltitudePlotPen(LineRole::kItalianHour, 15), 5);
  EXPECT_EQ(AltitudePlotPen(LineRole::kHourSystemSubdivision, 15.5), 7);
  EXPECT_EQ(AltitudePlotPen(LineRole::kAltitude, 5), 8);
}

TEST(AltitudeDialRules, TropicsUseTheZenithAndTheHeightCut) {
  model::Model m = Shepherd();
  m.parameters.Latitude = 10;
  EXPECT_DOUBLE_EQ(ShepherdMaxAltitude(m, false), 90);
  EXPECT_DOUBLE_EQ(ShepherdMaxAltitude(m, true), 89.99);
  EXPECT_DOUBLE_EQ(ShepherdHeightMm(m, 70, false), 100000);
  EXPECT_DOUBLE_EQ(ShepherdPlotGeometry(m).shadow_limit_mm, 240);
  // Southern latitudes: only |phi| enters.
  m.parameters.Latitude = -47.25;
  model::Model n = Shepherd();
  n.parameters.Latitude = 47.25;
  EXPECT_DOUBLE_EQ(ShepherdHeightMm(m, 70, true),
                   ShepherdHeightMm(n, 70, true));
}

// A line whose samples pass from visible to below the horizon ends exactly
// on the top edge (shadow 0), and one that leaves past the far edge ends on
// it.
TEST(AltitudeDialLines, LinesEndExactlyOnTheEdges) {
  model::Model m = Shepherd();
  const AltitudeDialGeometry g = ShepherdPlotGeometry(m);
  EphemerisDays eph(m.parameters.Year);
  // 19 h zone time: above the horizon in June, below it in autumn.
  RecordingPen pen;
  TraceAltitudeLine(g, ClockSite(m), ClockLines(m, 19, 19).front(), eph, pen);
  ASSERT_FALSE(pen.lines[0].pieces.empty());
  EXPECT_DOUBLE_EQ(pen.lines[0].pieces.front().back().y, 0);
  // A short dial: noon leaves past the far edge in summer.
  AltitudeDialGeometry short_dial = g;
  short_dial.shadow_limit_mm = 100;
  RecordingPen noon;
  TraceAltitudeLine(short_dial, ClockSite(m), ClockLines(m, 12, 12).front(),
                    eph, noon);
  ASSERT_FALSE(noon.lines[0].pieces.empty());
  EXPECT_NEAR(noon.lines[0].pieces.front().front().y, 100, 1e-9);
  for (const auto& piece : noon.lines[0].pieces)
    for (const Point& p : piece) EXPECT_LE(p.y, 100 + 1e-9);
}

// Temporal hours 0 and 12 are sunrise and sunset by the day arc of noon;
// at their moments the real sun stands within a few tenths of a degree of
// the horizon, so their lines run along the top edge.
TEST(AltitudeDialLines, TemporalHoursZeroAndTwelveRunAlongTheTopEdge) {
  for (char kind : {'z', 'k'}) {
    model::Model m = kind == 'z' ? Shepherd() : Hidokei();
    m.options.FullYearScale = true;
    const AltitudeDialGeometry g =
        kind == 'z' ? ShepherdPlotGeometry(m) : HidokeiGeometry(m);
    const double top = kind == 'z' ? 0 : g.shadow_limit_mm;
    EphemerisDays eph(m.parameters.Year);
    for (const AltitudeLine& l : TemporalLines(m, 0, 12)) {
      if (l.value != 0 && l.value != 12) continue;
      RecordingPen pen;
      TraceAltitudeLine(g, ClockSite(m), l, eph, pen);
      for (const Point& p : pen.lines[0].DrawnPoints())
        EXPECT_LT(std::fabs(p.y - top), 0.5) << kind << l.label;
    }
  }
}

TEST(AltitudeDialLines, WithoutTheVerticalFaceLinesStopAtTheBend) {
  model::Model m = Hidokei();
  m.options.HidokeiVerticalFace = false;
  m.times.HourLinesFrom = 6;
  m.times.HourLinesTo = 19;
  const AltitudeDialGeometry g = HidokeiGeometry(m);
  EphemerisDays eph(m.parameters.Year);
  bool reached = false;
  for (const AltitudeLine& l : ClockLines(m, 6, 19)) {
    RecordingPen pen;
    TraceAltitudeLine(g, ClockSite(m), l, eph, pen);
    for (const auto& piece : pen.lines[0].pieces)
      for (const Point& p : piece) {
        EXPECT_LE(p.y, g.width_mm + 1e-9) << l.label;
        reached = reached || std::fabs(p.y - g.width_mm) < 1e-9;
      }
  }
  EXPECT_TRUE(reached);
  // With the face, the lines pass the bend with a vertex on it.
  m.options.HidokeiVerticalFace = true;
  const AltitudeDialGeometry f = HidokeiGeometry(m);
  RecordingPen pen;
  TraceAltitudeLine(f, ClockSite(m), ClockLines(m, 17, 17).front(), eph, pen);
  bool beyond = false, on_bend = false;
  for (const auto& piece : pen.lines[0].pieces)
    for (const Point& p : piece) {
      beyond = beyond || p.y > f.width_mm + 1;
      on_bend = on_bend || std::fabs(p.y - f.width_mm) < 1e-9;
    }
  EXPECT_TRUE(beyond);
  EXPECT_TRUE(on_bend);
}

TEST(AltitudeDialChecks, TemporalHoursBeyond65DegreesAreRefused) {
  for (char kind : {'z', 'k'}) {
    model::Model m = kind == 'z' ? Shepherd() : Hidokei();
    m.parameters.Latitude = 66;
    if (kind == 'z')
      m.options.ShowTemporalHours = true;
    else
      m.options.HourTimeKind = model::kHourTimeTemporal;
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    EXPECT_EQ(app::DrawConstruction(canvas, m, {true, 1200, 800}, ui),
              app::ConstructionStatus::kRefused);
    bool said = false;
    for (const auto& f : canvas.figures())
      said =
          said || f.text == "Temporal hours are not possible in this latitude!";
    EXPECT_TRUE(said) << kind;
    EXPECT_TRUE(ui.shown.empty());
    const fs::path dir = fs::temp_directory_path() / "altitude_refused";
    fs::create_directories(dir);
    app::SaveRequest r;
    r.target = dir / "dial.plt";
    EXPECT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kRefused);
    EXPECT_FALSE(fs::exists(r.target));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, Caption::kError);
    EXPECT_EQ(ui.shown[0].text,
              "Temporal hours are not possible in this latitude!\r\n"
              "Therefore the sundial is not constructed.");
    fs::remove_all(dir);
  }
}

TEST(AltitudeDialChecks, TemporalRangeBeyondTwelve) {
  model::Model k = Hidokei();
  k.options.HourTimeKind = model::kHourTimeTemporal;
  k.times.TemporalHoursFrom = 2;
  k.times.TemporalHoursTo = 14;
  platform::ScriptedUi ui;
  AltitudeDialPlan p = PlanAltitudeDial(k, AltitudeDialKind::kHidokei,
                                        AltitudeOutput::kScreen, ui);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Temporal Hours must be in between 0 and 12 !\r\n"
            "To correct the times press key <F7> .");
  EXPECT_EQ(p.temporal_from, 0);
  EXPECT_EQ(p.temporal_to, 6);
  // The plot cuts to 12 without a word.
  platform::ScriptedUi quiet;
  p = PlanAltitudeDial(k, AltitudeDialKind::kHidokei, AltitudeOutput::kPlot,
                       quiet);
  EXPECT_TRUE(quiet.shown.empty());
  EXPECT_EQ(p.temporal_from, 2);
  EXPECT_EQ(p.temporal_to, 12);
  // The shepherd's dial keeps the range after the message.
  model::Model z = Shepherd();
  z.options.ShowTemporalHours = true;
  z.times.TemporalHoursFrom = 2;
  z.times.TemporalHoursTo = 14;
  platform::ScriptedUi zui;
  p = PlanAltitudeDial(z, AltitudeDialKind::kShepherd, AltitudeOutput::kScreen,
                       zui);
  EXPECT_EQ(zui.shown.size(), 1u);
  EXPECT_EQ(p.temporal_to, 14);
}

TEST(AltitudeDialChecks, BabylonianAndItalianHoursNeedExpertsAndLatitude) {
  model::Model m = Shepherd();
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  platform::ScriptedUi ui;
  AltitudeDialPlan p = PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                                        AltitudeOutput::kPlot, ui);
  EXPECT_TRUE(p.babylonian && p.italian);
  m.ExpertMode = 0;
  p = PlanAltitudeDial(m, AltitudeDialKind::kShepherd, AltitudeOutput::kPlot,
                       ui);
  EXPECT_FALSE(p.babylonian || p.italian);
  EXPECT_TRUE(ui.shown.empty());
  m.ExpertMode = 1;
  m.parameters.Latitude = -66;
  p = PlanAltitudeDial(m, AltitudeDialKind::kShepherd, AltitudeOutput::kScreen,
                       ui);
  EXPECT_FALSE(p.babylonian || p.italian);
  EXPECT_GE(p.clock_to, p.clock_from);  // the rest is drawn
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, Caption::kProblem);
  EXPECT_EQ(ui.shown[0].text,
            "Italian and Babylonian hours\r\nnot possible. Latitude too high!");
}

TEST(AltitudeDialChecks, ZeroAxisOrWidthDrawsNothingAndSaysWhy) {
  model::Model z = Shepherd();
  z.values.CylinderScaleLength = 0;
  model::Model k = Hidokei();
  k.values.HidokeiScaleWidth = 0;
  for (model::Model* m : {&z, &k}) {
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    EXPECT_EQ(app::DrawConstruction(canvas, *m, {true, 1200, 800}, ui),
              app::ConstructionStatus::kRefused);
    const fs::path dir = fs::temp_directory_path() / "altitude_zero";
    fs::create_directories(dir);
    app::SaveRequest r;
    r.target = dir / "dial.plt";
    EXPECT_EQ(app::SaveConstruction(*m, r, ui).status,
              app::ConstructionStatus::kRefused);
    EXPECT_FALSE(fs::exists(r.target));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("nothing is drawn"), std::string::npos);
    fs::remove_all(dir);
  }
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AltitudeDialPlot, StripsOfTheHalfYearAndTheirMessage) {
  const fs::path dir = fs::temp_directory_path() / "altitude_strips";
  fs::create_directories(dir);
  const auto plot = [&](model::Model m, platform::ScriptedUi& ui) {
    output::PlotFile f;
    EXPECT_TRUE(f.Open(dir / "p.plt"));
    PlotRequest r;
    EXPECT_TRUE(PlotShepherdDial(f, m, ui, r));
    f.Close();
    return ReadFile(dir / "p.plt");
  };
  model::Model m = Shepherd();
  m.values.CylinderScaleLength = 150;
  platform::ScriptedUi ui;
  std::string hpgl = plot(m, ui);
  EXPECT_EQ(hpgl.rfind("IN;VS 1;PA;", 0), 0u);
  EXPECT_NE(hpgl.find(";PU 400,10250;PD 6400,10250"), std::string::npos);
  EXPECT_NE(hpgl.find(";PU 8350,10250;PD 14350,10250"), std::string::npos);
  EXPECT_EQ(hpgl.substr(hpgl.size() - 8), ";LT;;IN;");
  // Mean time: morning strip at 100 units, afternoon at 8350.
  m.options.HourLinesMeanTime = true;
  hpgl = plot(m, ui);
  EXPECT_NE(hpgl.find(";PU 100,10250;PD 6100,10250"), std::string::npos);
  EXPECT_TRUE(ui.shown.empty());
  // A long axis: one strip, and the advice to print in two parts.
  m.values.CylinderScaleLength = 200;
  hpgl = plot(m, ui);
  EXPECT_EQ(hpgl.find("8350,10250"), std::string::npos);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, Caption::kInformation);
  EXPECT_EQ(ui.shown[0].text, texts::RawText(texts::kPrintScaleInTwoParts,
                                             texts::Language::kEnglish));
  fs::remove_all(dir);
}

TEST(AltitudeDialCoordinates, ListStatesItsFrameAndNamesEveryLine) {
  const fs::path dir = fs::temp_directory_path() / "altitude_coords";
  fs::create_directories(dir);
  for (char kind : {'z', 'k'}) {
    model::Model m = kind == 'z' ? Shepherd() : Hidokei();
    platform::ScriptedUi ui;
    app::SaveRequest r;
    r.target = dir / "dial.txt";
    r.output = app::SaveOutput::kCoordinates;
    ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kDone);
    const std::string text = ReadFile(r.target);
    EXPECT_NE(text.find(kind == 'z' ? "on the unrolled mantle"
                                    : "on the unfolded faces"),
              std::string::npos);
    EXPECT_NE(text.find("Month axis: 21.6. - 21.12."), std::string::npos);
    for (int h = 10; h <= 18; ++h)
      EXPECT_NE(text.find("\r\napparent time of zone meridian " +
                          std::to_string(h) + ":00\r\n"),
                std::string::npos)
          << kind << h;
    // The planar list's frame is not claimed.
    EXPECT_EQ(text.find("gnomon foot O"), std::string::npos);
  }
  fs::remove_all(dir);
}

// The first point of the 14 h line in the list is the simulator's mark of
// 21 June, 14 h.
TEST(AltitudeDialCoordinates, ListPointsAreInTheSimulatorsFrame) {
  const fs::path dir = fs::temp_directory_path() / "altitude_frame";
  fs::create_directories(dir);
  for (char kind : {'z', 'k'}) {
    model::Model m = kind == 'z' ? Shepherd() : Hidokei();
    CoordinateRecorder rec;
    output::PlotFile f;
    ASSERT_TRUE(f.Open(dir / "p.plt"));
    platform::ScriptedUi ui;
    PlotRequest r;
    r.mode = output::HpglMode::kForDxf;
    r.coordinates = &rec;
    ASSERT_TRUE(kind == 'z' ? PlotShepherdDial(f, m, ui, r)
                            : PlotHidokeiDial(f, m, ui, r));
    f.Close();
    bool found = false;
    for (const auto& b : rec.Blocks(texts::Language::kEnglish)) {
      if (b.name != "apparent time of zone meridian 14:00") continue;
      found = true;
      const int day = DayCount(21, 6, m.parameters.Year);
      const astro::SunPlace s = astro::SunPosition(
          m.parameters.Year, day, 14, m.parameters.Latitude,
          m.parameters.Longitude, m.parameters.ZoneMeridian, false);
      SunMoment sun;
      sun.day = day;
      sun.altitude_deg = s.altitude_deg;
      sun.azimuth_deg = s.azimuth_deg;
      const SimulatedMark mark =
          kind == 'z' ? ShepherdShadow(m, sun) : HidokeiShadow(m, sun);
      ASSERT_TRUE(mark.cast);
      // The list's y runs down the dial, as the simulator's.
      EXPECT_NEAR(b.points.front().x, mark.mm.x, 1e-6) << kind;
      EXPECT_NEAR(b.points.front().y, mark.mm.y, 1e-3) << kind;
    }
    EXPECT_TRUE(found) << kind;
  }
  fs::remove_all(dir);
}

// Sun at the back: a shepherd's dial has no shadow with the sun below the
// horizon, and the horizontal altitude dial's edge casts onto the vertical
// face only while the sun is below atan(H / W).
TEST(AltitudeDialSimulators, FacesAndHorizon) {
  model::Model k = Hidokei();
  const double a = std::atan(25.0 / 170) * 180 / std::numbers::pi;
  SunMoment sun;
  sun.day = 200;
  sun.azimuth_deg = 40;
  sun.altitude_deg = a + 1;
  SimulatedMark mark = HidokeiShadow(k, sun);
  ASSERT_TRUE(mark.cast);
  EXPECT_LT(mark.mm.y, 170);
  sun.altitude_deg = a - 1;
  mark = HidokeiShadow(k, sun);
  ASSERT_TRUE(mark.cast);
  EXPECT_GT(mark.mm.y, 170);
  EXPECT_LT(mark.mm.y, 195);
  k.options.HidokeiVerticalFace = false;
  EXPECT_FALSE(HidokeiShadow(k, sun).cast);
  sun.altitude_deg = -1;
  EXPECT_FALSE(ShepherdShadow(Shepherd(), sun).cast);
  // The shepherd's shadow falls straight below the gnomon, whatever the
  // azimuth: the dial is turned to the sun.
  sun.altitude_deg = 30;
  const SimulatedMark east =
      ShepherdShadow(Shepherd(), {2020, 200, 9, 30, -80, 20});
  const SimulatedMark west =
      ShepherdShadow(Shepherd(), {2020, 200, 15, 30, 80, 20});
  ASSERT_TRUE(east.cast && west.cast);
  EXPECT_NEAR(east.mm.x, west.mm.x, 1e-9);
  EXPECT_NEAR(east.mm.y, 70 * std::tan(30 * std::numbers::pi / 180), 1e-9);
}

TEST(AltitudeDialOutputs, EveryDxfPassesTheAuditAndEveryPlotRenders) {
  const bool ezdxf = HaveEzdxf(), hp2xx = HaveHp2xx();
  if (!ezdxf && !hp2xx) GTEST_SKIP() << "neither python3-ezdxf nor hp2xx";
  const fs::path dir = fs::temp_directory_path() / "altitude_tools";
  fs::create_directories(dir);
  for (const SiteCase& c : kSites) {
    model::Model m = ModelOf(c);
    m.options.ShowAltitudeLines = true;
    platform::ScriptedUi ui;
    if (ezdxf) {
      app::SaveRequest r;
      r.target = dir / "dial.dxf";
      r.output = app::SaveOutput::kDxf;
      r.line_width = 2;
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << c.name;
      std::string out;
      EXPECT_EQ(
          RunTool("/usr/bin/python3 -m ezdxf audit " + r.target.string(), out),
          0)
          << c.name << out;
      EXPECT_NE(out.find("No errors found"), std::string::npos)
          << c.name << out;
    }
    if (hp2xx) {
      app::SaveRequest r;
      r.target = dir / "dial.plt";
      ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
                app::ConstructionStatus::kDone)
          << c.name;
      std::string out;
      const fs::path png = dir / "dial.png";
      EXPECT_EQ(RunTool(Hp2xxCommand(png, r.target), out), 0) << c.name << out;
      EXPECT_EQ(out.find("rror"), std::string::npos) << c.name << out;
      EXPECT_TRUE(fs::exists(png)) << c.name;
      fs::remove(png);
    }
  }
  fs::remove_all(dir);
}

TEST(AltitudeDialOutputs, ScreenAndPrinterDrawEveryFamily) {
  model::Model m = ModelOf(kSites[4]);
  m.options.ShowAltitudeLines = true;
  platform::ScriptedUi ui;
  for (bool screen : {true, false}) {
    output::RecordingCanvas canvas;
    const int w = screen ? 1600 : 4000, h = screen ? 1000 : 2800;
    ASSERT_EQ(app::DrawConstruction(canvas, m, {screen, w, h}, ui),
              app::ConstructionStatus::kDone);
    bool title = false, gauge = false, degrees = false;
    for (const auto& f : canvas.figures()) {
      title = title || f.text == " Cylinder Sundial";
      gauge = gauge || f.text.rfind("Gnomon height =", 0) == 0;
      degrees = degrees || f.text == "45 \xC2\xB0";
    }
    EXPECT_TRUE(title && gauge && degrees) << screen;
  }
  // A month axis over 250 mm is cut on the screen, with the red note.
  m.values.CylinderScaleLength = 300;
  output::RecordingCanvas canvas;
  ASSERT_EQ(app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui),
            app::ConstructionStatus::kDone);
  bool note = false;
  for (const auto& f : canvas.figures())
    note =
        note || f.text == "Horizontal month axis too long, therefore reduced";
  EXPECT_TRUE(note);
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// The interpolated sun of the altitude dials against the ephemeris itself,
// every 0.1 day over a year and its borders.
TEST(EphemerisDays, AgreesWithTheEphemeris) {
  for (int year : {1350, 2020, 2499}) {
    EphemerisDays days(year);
    double worst_dec = 0, worst_eot = 0, worst_sin = 0;
    for (double x = -5; x <= 372; x += 0.1) {
      const astro::SolarState s = astro::SolarEphemeris(year, x);
      const EphemerisDays::Sun i = days.At(x);
      worst_dec =
          std::max(worst_dec, std::fabs(i.declination_deg - s.declination_deg));
      worst_eot = std::max(worst_eot, std::fabs(i.eot_deg - s.eot_deg));
      worst_sin = std::max(
          worst_sin,
          std::fabs(i.sin_declination -
                    std::sin(s.declination_deg * std::numbers::pi / 180)));
    }
    EXPECT_LT(worst_dec, 3e-6) << year;
    EXPECT_LT(worst_eot, 3e-6) << year;
    EXPECT_LT(worst_sin, 5e-8) << year;
    std::printf("[ figures  ] %d: declination %.2e, EoT %.2e deg\n", year,
                worst_dec, worst_eot);
  }
}

// A Babylonian or Italian hour said never to fall in the morning has, on
// no day of the year, the sun up and east of the meridian at that hour
// (every day of the year tried; hours 0 and 24 lie on the horizon and are
// left out); hours well inside the morning are kept.
// Every clock takes the sun of the moment it shows: local or zone,
// apparent or mean time, the declination and altitude are those of
// astro::SunPosition at the zone time the hour angle is reached. Read as
// zone time, 10:00 local mean time at 18.4 E (zone 30 E) would take the
// sun 46 minutes early.
TEST(HourSystemSun, ClockHoursTakeTheSunOfTheirOwnMoment) {
  struct Site {
    double latitude, longitude, zone;
  };
  for (const Site& site : {Site{-33.9, -18.4, -30}, Site{60.2, -24.9, -30},
                           Site{47.25, -9.59, -15}})
    for (int clock = 0; clock < 4; ++clock) {
      HourSystemSite s;
      s.latitude = site.latitude;
      s.longitude = site.longitude;
      s.zone_meridian = site.zone;
      s.local_time = clock < 2;
      s.mean_time = clock % 2 == 1;
      EphemerisDays eph(2020);
      for (int day = 20; day <= 360; day += 34)
        for (double hour : {7.5, 10.0, 15.25}) {
          const HourMoment m =
              MomentOfHour(s, std::tan(site.latitude * std::numbers::pi / 180),
                           HourSystem::kClock, hour, day, eph);
          // The zone time of that hour angle, by SunPosition's own.
          double t = hour;
          for (int k = 0; k < 8; ++k) {
            const astro::SunPlace p = astro::SunPosition(
                2020, day, t, site.latitude, site.longitude, site.zone, true);
            t +=
                std::remainder(m.hour_angle_deg - p.hour_angle_deg, 360.0) / 15;
          }
          const astro::SunPlace p = astro::SunPosition(
              2020, day, t, site.latitude, site.longitude, site.zone, true);
          EXPECT_NEAR(m.sun.declination_deg, p.declination_deg, 1e-5)
              << clock << " day " << day << " " << hour;
          EXPECT_NEAR(m.sun.eot_deg, p.eot_deg, 1e-5)
              << clock << " day " << day << " " << hour;
        }
    }
}

TEST(HourSystemSun, NeverInTheMorningHoldsOnEveryDay) {
  for (double lat : {0.0, 23.0, 47.4, -52.0, 65.0}) {
    HourSystemSite site;
    site.latitude = lat;
    EphemerisDays eph(site.year);
    for (const HourSystem system :
         {HourSystem::kBabylonian, HourSystem::kItalian}) {
      int left_out = 0;
      for (double v = 0.125; v < 24; v += 0.125) {
        if (!NeverInTheMorning(system, v, lat)) continue;
        ++left_out;
        for (int day = 1; day <= 366; ++day) {
          const HourSun s = SunAtHour(site, system, v, day, eph);
          // East of the meridian: the hour angle in -180..0.
          const double h = std::remainder(s.hour_angle_deg, 360.0);
          EXPECT_FALSE(s.altitude_deg > 0 && h < 0)
              << lat << " " << static_cast<int>(system) << " " << v << " day "
              << day;
        }
      }
      EXPECT_GT(left_out, 0) << lat;
    }
    // Two hours after sunrise and sixteen hours after sunset are in the
    // morning somewhere in the year at every latitude tried.
    EXPECT_FALSE(NeverInTheMorning(HourSystem::kBabylonian, 2, lat)) << lat;
    EXPECT_FALSE(NeverInTheMorning(HourSystem::kItalian, 16, lat)) << lat;
    EXPECT_FALSE(NeverInTheMorning(HourSystem::kTemporal, 30, lat)) << lat;
  }
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// lumtar-cli draws both dials in every format.
TEST(AltitudeDialCli, DrawsEveryFormat) {
  const fs::path dir = fs::temp_directory_path() / "altitude_cli";
  fs::create_directories(dir);
  for (const char* kind : {"z", "k"})
    for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
      const fs::path out = dir / (std::string(kind) + "." + format);
      const std::string command =
          std::string(LUMTAR_CLI_PATH) + " draw --format " + format + " -o '" +
          out.string() + "' --set DialKind=" + kind + " --set Language=en";
      std::string output;
      EXPECT_EQ(RunTool(command, output), 0) << command << output;
      EXPECT_GT(fs::file_size(out), 1000u) << command;
    }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// The poles, the equator and the extremes of every dimension: every output
// is drawn with finite coordinates (no "nan" or "inf" in the plot or the
// list) and nothing runs away.
TEST(AltitudeDialOutputs, ExtremeSitesAndDimensions) {
  const fs::path dir = fs::temp_directory_path() / "altitude_extremes";
  fs::create_directories(dir);
  struct Case {
    double latitude;
    int gnomon, scale, width;
    bool full_year, local, mean;
  } cases[] = {{90, 70, 270, 170, true, true, false},
               {-90, 4, 3, 1, false, false, true},
               {0, 110, 400, 260, true, false, true},
               {1e-6, 4, 400, 1, false, true, false},
               {-65, 110, 3, 260, true, true, true},
               {66.6, 70, 150, 170, false, false, false}};
  for (const Case& c : cases)
    for (char kind : {'z', 'k'}) {
      model::Model m = kind == 'z' ? Shepherd() : Hidokei();
      m.parameters.Latitude = c.latitude;
      m.parameters.ShepherdGnomon = c.gnomon;
      m.parameters.HidokeiGnomon = c.gnomon;
      m.values.CylinderScaleLength = c.scale;
      m.values.HidokeiScaleLength = std::min(c.scale, 180);
      m.values.HidokeiScaleWidth = c.width;
      m.options.FullYearScale = c.full_year;
      m.options.HourLinesLocalMeridian = c.local;
      m.options.HourLinesMeanTime = c.mean;
      m.options.ShowBabylonianHours = m.options.ShowItalianHours = true;
      m.options.ShowAltitudeLines = true;
      m.times.HourLinesFrom = 0;
      m.times.HourLinesTo = 24;
      m.times.HourSubdivisions = 4;
      platform::ScriptedUi ui;
      output::RecordingCanvas canvas;
      app::DrawConstruction(canvas, m, {true, 1200, 800}, ui);
      for (const auto& f : canvas.figures())
        for (const auto& p : f.points) {
          EXPECT_LT(std::abs(p.x), 10000000) << kind << c.latitude;
          EXPECT_LT(std::abs(p.y), 10000000) << kind << c.latitude;
        }
      for (auto output :
           {app::SaveOutput::kHpgl, app::SaveOutput::kCoordinates}) {
        app::SaveRequest r;
        r.target = dir / "dial.txt";
        r.output = output;
        app::SaveConstruction(m, r, ui);
        if (!fs::exists(r.target)) continue;
        const std::string text = ReadFile(r.target);
        EXPECT_EQ(text.find("nan"), std::string::npos) << kind << c.latitude;
        EXPECT_EQ(text.find("inf"), std::string::npos) << kind << c.latitude;
        fs::remove(r.target);
      }
    }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::dials
