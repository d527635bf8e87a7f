// The radial-gnomon cylinder dial: its lines against the shadow of a 3-D
// model of cylinder and rod, and its projection's special cases.
#include "dials/cylinder/radial_cylinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "astro/sun_position.h"
#include "cylinder_test_support.h"
#include "dials/cylinder/cylinder_dial.h"
#include "dials/cylinder/hat_dial.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

bool IsHourRole(LineRole r) {
  return r != LineRole::kDeclination && r != LineRole::kScale &&
         r != LineRole::kAltitude && r != LineRole::kRod;
}

// Every drawn line of ten sites and option sets, each with a rod turned
// another way, against the simulated shadow of the rod's tip for the
// real sun of the line's moments: the largest distance stays within
// 0.05 mm, the chord tolerance at true size.
TEST(RadialCylinderDial, LinesLieOnTheSimulatedShadow) {
  const double rod_azimuths[] = {0, -11.7, 35, -60, -45, 170, -150, 5, 90, 180};
  int k = 0;
  for (const CylinderCase& c : kCylinderCases) {
    model::Model m = CylinderModel(c, 2);
    m.parameters.WallDeclination = rod_azimuths[k++];
    m.parameters.CylinderRadius = 120;
    m.parameters.CylinderGnomon = 40.004;  // taken as 40.00
    const RadialGeometry g = MakeRadialGeometry(m);
    ASSERT_DOUBLE_EQ(g.rod_mm, 40.0);
    platform::ScriptedUi ui;
    RecordingPen pen;
    TraceRadialDial(m, g, CylinderHourFamilies(m, ui, false), pen);
    const int d0 = c.mean ? 1 : DayCountOf(m, 21, 6);
    const int d1 = c.mean ? DayCountOf(m, 31, 12) : DayCountOf(m, 21, 12);
    double worst = 0;
    std::string worst_at;
    int checked = 0;
    const auto check = [&](const RecordingPen::Line& line, const SunMoment& s,
                           const char* when, double at) {
      const SimulatedMark mark = RadialCylinderShadow(m, s);
      // Points right at the edges (horizon, tangent) are left out.
      if (!mark.cast || s.altitude_deg < 0.05 || s.altitude_deg > 88.9) return;
      const double f = std::remainder(s.azimuth_deg - g.rod_azimuth_deg, 360.0);
      if (std::fabs(f) > 90 - g.tangent_deg - 0.05) return;
      const double d = DistanceToLine(mark.mm, line);
      if (d > worst) worst_at = line.label + " " + when + std::to_string(at);
      worst = std::max(worst, d);
      ++checked;
      EXPECT_LE(d, 0.05) << c.what << " " << line.label << " " << when << at;
    };
    for (const auto& line : pen.lines) {
      if (IsHourRole(line.role)) {
        for (int day = d0; day <= d1; day += 5) {
          const SunMoment s =
              LineMoment(m, line.role, line.label, line.value, day);
          if ((line.role == LineRole::kBabylonianHour ||
               line.role == LineRole::kItalianHour ||
               line.role == LineRole::kHourSystemSubdivision) &&
              s.azimuth_deg > -0.01)
            continue;
          check(line, s, "day ", day);
        }
      } else if (line.role == LineRole::kDeclination) {
        for (double h = -177; h <= 177; h += 4) {
          const astro::AltAz a =
              astro::AltAzFromHourAngle(m.parameters.Latitude, line.value, h);
          SunMoment s;
          s.altitude_deg = a.altitude_deg;
          s.azimuth_deg = a.azimuth_deg;
          check(line, s, "H ", h);
        }
      }
    }
    EXPECT_GT(checked, 50) << c.what;
    std::printf(
        "[ radial   ] %-34s %5d points, largest distance %.4f mm (%s)\n",
        c.what, checked, worst, worst_at.c_str());
  }
}

// Sun exactly at the rod's azimuth: the shadow lies straight below the
// tip at G2 tan h, in the projection and in the 3-D model.
TEST(RadialCylinderDial, SunAtTheRodsAzimuth) {
  model::Model m;
  m.parameters.WallDeclination = 20;
  m.parameters.CylinderRadius = 250;
  m.parameters.CylinderGnomon = 51;
  const RadialGeometry g = MakeRadialGeometry(m);
  const CurveSample p = RadialShadowPoint(g, 40, 20);
  ASSERT_TRUE(p.defined);
  EXPECT_GT(p.margin, 0);
  EXPECT_NEAR(p.p.x, 0, 1e-12);
  EXPECT_NEAR(p.p.y, -51 * std::tan(40 * std::acos(-1.0) / 180), 1e-9);
  SunMoment s;
  s.altitude_deg = 40;
  s.azimuth_deg = 20;
  const SimulatedMark mark = RadialCylinderShadow(m, s);
  ASSERT_TRUE(mark.cast);
  EXPECT_NEAR(mark.mm.x, 0, 1e-9);
  EXPECT_NEAR(mark.mm.y, p.p.y, 1e-9);
}

// Sun behind the cylinder (|f| beyond 90 - tau): no point, and the 3-D
// model finds no shadow either; just inside, both agree.
TEST(RadialCylinderDial, SunBehindTheCylinderCastsNothing) {
  model::Model m;
  m.parameters.WallDeclination = 0;
  m.parameters.CylinderRadius = 250;
  m.parameters.CylinderGnomon = 51;
  const RadialGeometry g = MakeRadialGeometry(m);
  const double edge = 90 - g.tangent_deg;
  for (double f : {edge + 0.01, 95.0, 150.0, -edge - 0.01, -120.0, 180.0}) {
    const CurveSample p = RadialShadowPoint(g, 30, f);
    EXPECT_FALSE(p.defined && p.margin > 0) << f;
    SunMoment s;
    s.altitude_deg = 30;
    s.azimuth_deg = f;
    EXPECT_FALSE(RadialCylinderShadow(m, s).cast) << f;
  }
  for (double f : {edge - 0.01, -edge + 0.01}) {
    const CurveSample p = RadialShadowPoint(g, 30, f);
    ASSERT_TRUE(p.defined && p.margin > 0) << f;
    SunMoment s;
    s.altitude_deg = 30;
    s.azimuth_deg = f;
    const SimulatedMark mark = RadialCylinderShadow(m, s);
    ASSERT_TRUE(mark.cast) << f;
    EXPECT_NEAR(mark.mm.x, p.p.x, 1e-6) << f;
    EXPECT_NEAR(mark.mm.y, p.p.y, 1e-6) << f;
    // Near the tangent the shadow reaches the edge of the reachable
    // mantle, R tau from the foot.
    const double reach = 250 * g.tangent_deg * std::acos(-1.0) / 180;
    EXPECT_LT(std::fabs(p.p.x), reach) << f;
    EXPECT_GT(std::fabs(p.p.x), 0.95 * reach) << f;
  }
}

// The bound that lets the tracer skip stretches behind the cylinder or
// below the horizon: positive at every visible direction, and moving by
// no more than the angle between two directions (degrees), for rods short
// and long and turned either way.
TEST(RadialCylinderDial, BoundIsPositiveWhereVisibleAndMovesSlowly) {
  constexpr double kDeg = 3.14159265358979323846 / 180;
  const auto unit = [&](double h, double a) {
    return std::array<double, 3>{std::sin(h * kDeg),
                                 std::cos(h * kDeg) * std::sin(a * kDeg),
                                 std::cos(h * kDeg) * std::cos(a * kDeg)};
  };
  for (const double rod : {5.0, 51.0, 400.0})
    for (const double turn : {-35.0, 0.0, 120.0}) {
      model::Model m;
      m.parameters.WallDeclination = turn;
      m.parameters.CylinderRadius = 250;
      m.parameters.CylinderGnomon = rod;
      const RadialGeometry g = MakeRadialGeometry(m);
      int visible = 0;
      for (double h = -30; h <= 89.5; h += 1.7)
        for (double a = -180; a <= 180; a += 2.3) {
          const CurveSample p = RadialShadowPoint(g, h, a);
          if (p.margin > 0) {
            ++visible;
            EXPECT_GT(p.bound, 0) << rod << " " << turn << " " << h << " " << a;
          }
          // A neighbour a little off in both angles.
          const double h2 = h + 0.9, a2 = a - 1.3;
          const CurveSample q = RadialShadowPoint(g, h2, a2);
          const auto u = unit(h, a), v = unit(h2, a2);
          const double angle =
              std::acos(std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2],
                                   -1.0, 1.0)) /
              kDeg;
          EXPECT_LE(std::fabs(q.bound - p.bound), angle + 1e-9)
              << rod << " " << turn << " " << h << " " << a;
        }
      EXPECT_GT(visible, 0) << rod << " " << turn;
    }
}

TEST(RadialCylinderDial, TemporalHoursRefusedBeyond65Degrees) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kRadialGnomonVariant;
  m.parameters.Latitude = -70;
  m.options.ShowTemporalHours = true;
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  EXPECT_FALSE(DrawCylinderDial(canvas, m, {false, 4100, 2870}, ui));
  bool said = false;
  for (const auto& f : canvas.figures())
    if (f.text == "CYLINDER - SUNDIAL") said = true;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// Both simulators have the shape every family's simulator has.
static_assert(
    std::is_convertible_v<decltype(&RadialCylinderShadow), ShadowSimulator>);
static_assert(std::is_convertible_v<decltype(&HatShadow), ShadowSimulator>);

// The rod's foot stands where the user clicked on the image.
TEST(RadialCylinderDial, RodFootAtThePickedOrigin) {
  model::Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kRadialGnomonVariant;
  m.window.OriginPicked = true;
  m.window.OriginPoint = {300, 200};
  m.window.ImageWidth = 840;
  m.window.ImageHeight = 600;
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  ASSERT_TRUE(DrawCylinderDial(canvas, m, {true, 840, 600}, ui));
  int circles = 0;
  for (const auto& f : canvas.figures()) {
    if (f.kind != output::RecordingCanvas::Kind::kEllipse) continue;
    const int cx = (f.points[0].x + f.points[1].x) / 2;
    const int cy = (f.points[0].y + f.points[1].y) / 2;
    if (std::abs(cx - 300) <= 1 && std::abs(cy - 200) <= 1) ++circles;
  }
  EXPECT_EQ(circles, 1);
}

// A temporal range beyond 12 is announced on the screen and cut to 0..12;
// the plot cuts it without a word.
TEST(RadialCylinderDial, TemporalRangeBeyondTwelve) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.options.ShowTemporalHours = true;
  m.times.TemporalHoursFrom = 2;
  m.times.TemporalHoursTo = 14;
  platform::ScriptedUi screen;
  const auto f = CylinderHourFamilies(m, screen, true);
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_EQ(screen.shown[0].text,
            "Temporal Hours must be in between 0 and 12 !\r\nTo correct the "
            "times press key <F7> .");
  EXPECT_EQ(screen.shown[0].caption, platform::Caption::kError);
  bool temporal = false;
  for (const auto& s : f) {
    if (s.system != CylinderHourSystem::kTemporal) continue;
    temporal = true;
    EXPECT_EQ(s.first, 2);
    EXPECT_EQ(s.last, 12);
  }
  EXPECT_TRUE(temporal);
  platform::ScriptedUi plot;
  CylinderHourFamilies(m, plot, false);
  EXPECT_TRUE(plot.shown.empty());
}

}  // namespace
}  // namespace lumtar::dials
