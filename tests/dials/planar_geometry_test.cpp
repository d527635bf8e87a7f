#include "dials/planar/planar_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/planar/planar_lines.h"
#include "planar_test_support.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

using astro::kDegPerRad;
using astro::kRadPerDeg;

// A screen page 840 units wide: G = 840 x 35 / 420 = 70 for a 35 mm gnomon.
const Rect kPage{0, 0, 840, 600};

model::Model Horizontal(double latitude = 47.25) {
  model::Model m;
  m.DialKind = 'h';
  m.parameters.Latitude = latitude;
  m.parameters.WallDeclination = 0;
  m.parameters.Inclination = 0;
  m.options.ApparentAtSite = true;
  return m;
}

PlanarSetup ScreenSetup(const model::Model& m, Point origin = {420, 450}) {
  return MakePlanarSetup(m, kPage, 70, origin);
}

TEST(PlanarGeometry, GnomonFloorRaisesZoom) {
  double zoom = 1;
  EXPECT_EQ(DrawnGnomonMm(35, zoom), 35);
  EXPECT_EQ(zoom, 1);
  EXPECT_EQ(DrawnGnomonMm(4, zoom), 5);
  EXPECT_EQ(zoom, 1.25);
  zoom = 2;
  EXPECT_EQ(DrawnGnomonMm(12.344, zoom), 24.69);
}

TEST(PlanarGeometry, HorizontalHourLinesMeetTheTextbookAngles) {
  // tan(theta) = sin(phi) tan(H) at the foot of the polar style.
  model::Model m = Horizontal();
  const PlanarSetup s = ScreenSetup(m);
  const Point f = FootPoint(s);
  EXPECT_NEAR(f.y - s.origin.y, 70 / std::tan(47.25 * kRadPerDeg), 1e-9);
  RecordingPen pen;
  m.options.ApparentHourSubdivisions = '0';
  TraceHourLines(s, m, false, pen);
  const auto lines = pen.Of(LineRole::kApparentHour);
  ASSERT_EQ(lines.size(), 12u);  // 8 to 19 h
  for (const auto* l : lines) {
    const double h = 15 * (l->value - 12);
    const double expected =
        std::atan(std::sin(47.25 * kRadPerDeg) * std::tan(h * kRadPerDeg)) *
        kDegPerRad;
    const auto pts = l->DrawnPoints();
    // The early and late lines may fall beyond this small page.
    if (l->value >= 9 && l->value <= 15) {
      EXPECT_FALSE(pts.empty()) << l->label;
    }
    for (const Point& p : pts) {
      // Angle from the noon line (north, up) towards east (right).
      const double theta = std::atan2(p.x - f.x, f.y - p.y) * kDegPerRad;
      EXPECT_NEAR(theta, expected, 1e-6) << l->label;
    }
    if (l->value == 12) {
      for (const Point& p : pts) {
        EXPECT_NEAR(p.x, s.origin.x, 1e-6);
        EXPECT_LT(p.y, s.origin.y);  // north of the gnomon foot
      }
    }
  }
}

TEST(PlanarGeometry, SouthWallHourLinesAndFootPoint) {
  // tan(theta) = cos(phi) tan(H); the foot point G tan(phi) above O.
  model::Model m = Horizontal();
  m.DialKind = 'v';
  m.parameters.Inclination = 90;
  const PlanarSetup s = ScreenSetup(m, {420, 100});
  const Point f = FootPoint(s);
  EXPECT_NEAR(f.x, s.origin.x, 1e-9);
  EXPECT_NEAR(s.origin.y - f.y, 70 * std::tan(47.25 * kRadPerDeg), 1e-9);
  EXPECT_EQ(HorizonLineY(s).value_or(-1), s.origin.y);
  RecordingPen pen;
  TraceHourLines(s, m, false, pen);
  for (const auto* l : pen.Of(LineRole::kApparentHour)) {
    const double h = 15 * (l->value - 12);
    const double expected =
        std::atan(std::cos(47.25 * kRadPerDeg) * std::tan(h * kRadPerDeg)) *
        kDegPerRad;
    for (const Point& p : l->DrawnPoints()) {
      const double theta = std::atan2(p.x - f.x, p.y - f.y) * kDegPerRad;
      EXPECT_NEAR(theta, expected, 1e-6) << l->label;
      EXPECT_GE(p.y, s.origin.y);  // cut at the horizon line through O
    }
  }
}

TEST(PlanarGeometry, EquinoxLineIsStraight) {
  // At the equinox the shadow of the nodus runs along y = O_y - G tan(phi).
  model::Model m = Horizontal();
  model::SetDateLines(m.options, model::DateLines::kZodiac);
  const PlanarSetup s = ScreenSetup(m);
  RecordingPen pen;
  platform::ScriptedUi ui;
  TraceDeclinationLines(s, m, pen, ui);
  const auto lines = pen.Of(LineRole::kDeclination);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3]->label, "date line 22.9.");
  const auto pts = lines[3]->DrawnPoints();
  ASSERT_GT(pts.size(), 10u);
  for (const Point& p : pts)
    EXPECT_NEAR(p.y, s.origin.y - 70 * std::tan(47.25 * kRadPerDeg), 1e-6);
}

TEST(PlanarGeometry, OwnDatesEmptyListGivesThreeLines) {
  model::Model m = Horizontal();
  model::SetDateLines(m.options, model::DateLines::kOwnDates);
  m.DateLineList.clear();
  RecordingPen pen;
  platform::ScriptedUi ui;
  TraceDeclinationLines(ScreenSetup(m), m, pen, ui);
  ASSERT_EQ(pen.Of(LineRole::kDeclination).size(), 3u);
  EXPECT_EQ(pen.lines[1].label, "date line 23.09.");
}

TEST(PlanarGeometry, TenMinuteSubdivisionsGiveSixLinesAnHour) {
  model::Model m = Horizontal();
  m.options.ApparentHourSubdivisions = '4';
  m.times.ApparentHoursFrom = 10;
  m.times.ApparentHoursTo = 11;
  RecordingPen pen;
  TraceHourLines(ScreenSetup(m), m, false, pen);
  EXPECT_EQ(pen.Of(LineRole::kApparentHour).size(), 2u);
  ASSERT_EQ(pen.Of(LineRole::kApparentSubdivision).size(), 5u);  // 10:10..10:50
  EXPECT_EQ(pen.Of(LineRole::kApparentSubdivision)[0]->label,
            "apparent time 10:10");
}

TEST(PlanarGeometry, TemporalSixthHourIsTheNoonLine) {
  model::Model m = Horizontal();
  m.times.PlanarTemporalFrom = 6;
  m.times.PlanarTemporalTo = 6;
  m.options.ExtendTemporalHours = false;
  const PlanarSetup s = ScreenSetup(m);
  RecordingPen pen;
  platform::ScriptedUi ui;
  TraceTemporalHours(s, m, pen, ui);
  const auto lines = pen.Of(LineRole::kTemporalHour);
  ASSERT_EQ(lines.size(), 1u);
  for (const Point& p : lines[0]->DrawnPoints())
    EXPECT_NEAR(p.x, s.origin.x, 1e-6);

  model::Model arctic = Horizontal(67);
  RecordingPen none;
  TraceTemporalHours(ScreenSetup(arctic), arctic, none, ui);
  EXPECT_TRUE(none.lines.empty());
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().caption, platform::Caption::kProblem);
}

TEST(PlanarGeometry, TemporalHoursAreNotExtendedSouthOfTheEquator) {
  model::Model m = Horizontal(-30);
  m.options.ExtendTemporalHours = true;
  m.times.PlanarTemporalFrom = 3;
  m.times.PlanarTemporalTo = 3;
  model::Model plain = m;
  plain.options.ExtendTemporalHours = false;
  RecordingPen a, b;
  platform::ScriptedUi ui;
  TraceTemporalHours(ScreenSetup(m), m, a, ui);
  TraceTemporalHours(ScreenSetup(plain), plain, b, ui);
  ASSERT_EQ(a.lines.size(), 1u);
  EXPECT_EQ(a.lines[0].pieces.size(), b.lines[0].pieces.size());
}

TEST(PlanarGeometry, AltitudeLinesAboveTheNoonSunAreSkipped) {
  model::Model m = Horizontal(47);
  m.times.AltitudeLinesFrom = 60;
  m.times.AltitudeLinesTo = 80;
  m.times.AltitudeLineStep = 0;
  RecordingPen pen;
  TraceAltitudeLines(ScreenSetup(m), m, pen);
  // 80 > 113.45 - 47 has no line; 70 > 66.45 neither; 60 is a summer arc
  // through the meridian (no winter azimuth: 60 >= 66.55 - 47).
  const auto lines = pen.Of(LineRole::kAltitude);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->value, 60);
  // Its points lie on the circle of shadow length G / tan(60) around O.
  const PlanarSetup s = ScreenSetup(m);
  for (const Point& p : lines[0]->DrawnPoints())
    EXPECT_NEAR(std::hypot(p.x - s.origin.x, p.y - s.origin.y),
                70 / std::tan(60 * kRadPerDeg), 1e-6);
}

TEST(PlanarGeometry, BabylonianAndItalianLinesAreStraight) {
  model::Model m = Horizontal();
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.times.BabylonianFrom = 2;
  m.times.BabylonianTo = 4;
  m.times.ItalianFrom = 20;
  m.times.ItalianTo = 22;
  RecordingPen pen;
  platform::ScriptedUi ui;
  const auto labels = TraceBabylonianItalianHours(ScreenSetup(m), m, pen, ui);
  EXPECT_TRUE(ui.shown.empty());
  int checked = 0;
  for (const auto& l : pen.lines) {
    // With the geometric sunrise every point of an hour lies on one line.
    const auto pts = l.DrawnPoints();
    if (pts.size() < 3) continue;
    const Point a = pts.front(), b = pts.back();
    for (const Point& p : pts) {
      const double cross =
          (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0, 1e-6) << l.label;
    }
    ++checked;
  }
  EXPECT_GE(checked, 4);
  // Even hours are labelled at their 21 September point.
  ASSERT_FALSE(labels.empty());
  for (const auto& lp : labels) EXPECT_EQ(lp.hour % 2, 0);

  model::Model north = Horizontal(66);
  north.options.ShowBabylonianHours = true;
  RecordingPen none;
  TraceBabylonianItalianHours(ScreenSetup(north), north, none, ui);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_FALSE(ui.shown.empty());
}

TEST(PlanarGeometry, AnalemmaMarksFirstOfTheMonthFilled) {
  model::Model m = Horizontal();
  m.values.AnalemmaHour = 12;
  m.options.AnalemmaMarkDays = 1;  // 1st and 15th
  RecordingPen pen;
  TraceAnalemma(ScreenSetup(m, {420, 560}), m, pen);
  ASSERT_EQ(pen.lines.size(), 1u);
  const auto& marks = pen.lines[0].marks;
  ASSERT_FALSE(marks.empty());
  int filled = 0;
  for (const auto& mk : marks) filled += mk.second;
  EXPECT_GT(filled, 0);
  EXPECT_LE(filled, 12);
  EXPECT_EQ(static_cast<int>(marks.size()) - filled <= 12, true);
}

// An hour-line call whose first and last hour are both the analemma hour
// marks the days on its own line for apparent time (without the equation
// of time). For mean time that line is the analemma itself, which
// TraceAnalemma draws with its marks: the hour-line call leaves it out, so
// that neither the figure-eight nor its marks are drawn twice; without the
// marks shown it draws the same figure-eight.
TEST(PlanarGeometry, HourLineCallOfTheAnalemmaHourAloneDrawsTheMarks) {
  model::Model m = Horizontal();
  m.values.AnalemmaHour = 12;
  m.options.AnalemmaMarkDays = 1;  // 1st and 15th
  const PlanarSetup s = ScreenSetup(m, {420, 560});

  m.times.MeanHoursFrom = m.times.MeanHoursTo = 12;
  ASSERT_TRUE(m.options.ShowAnalemmaMarks);
  RecordingPen mean;
  TraceHourLines(s, m, true, mean);
  RecordingPen own;
  TraceAnalemma(s, m, own);
  ASSERT_FALSE(own.lines.empty());
  EXPECT_GT(own.lines[0].marks.size(), 12u);
  EXPECT_TRUE(mean.lines.empty());
  {
    model::Model unmarked = m;
    unmarked.options.ShowAnalemmaMarks = false;
    RecordingPen line;
    TraceHourLines(s, unmarked, true, line);
    ASSERT_EQ(line.lines.size(), 1u);
    EXPECT_TRUE(line.lines[0].marks.empty());
    const std::vector<Point> a = line.lines[0].DrawnPoints();
    const std::vector<Point> b = own.lines[0].DrawnPoints();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100u);
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].x, b[i].x);
      EXPECT_EQ(a[i].y, b[i].y);
    }
  }

  // Apparent noon: every mark lies on the meridian line through the foot.
  m.times.ApparentHoursFrom = m.times.ApparentHoursTo = 12;
  RecordingPen apparent;
  TraceHourLines(s, m, false, apparent);
  int count = 0;
  for (const auto& l : apparent.lines) {
    for (const auto& mk : l.marks) {
      EXPECT_NEAR(mk.first.x, s.origin.x, 1e-6);
      ++count;
    }
  }
  EXPECT_GT(count, 12);

  // A call over several hours, or without the option, marks nothing.
  for (bool several : {true, false}) {
    model::Model other = m;
    if (several) {
      other.times.ApparentHoursTo = 13;
    } else {
      other.options.ShowAnalemmaMarks = false;
    }
    RecordingPen none;
    TraceHourLines(s, other, false, none);
    for (const auto& l : none.lines) EXPECT_TRUE(l.marks.empty());
  }
}

TEST(SolsticeAzimuthAtAltitude, AgreesWithSphericalTrigonometry) {
  // cos A = (sin a sin phi - sin dec) / (cos a cos phi), morning: A < 0.
  for (double a : {10.0, 30.0, 50.0}) {
    const double dec = 23.44;
    const double c = (std::sin(a * kRadPerDeg) * std::sin(47.25 * kRadPerDeg) -
                      std::sin(dec * kRadPerDeg)) /
                     (std::cos(a * kRadPerDeg) * std::cos(47.25 * kRadPerDeg));
    const double expected = -std::acos(c) * kDegPerRad;
    EXPECT_NEAR(SolsticeAzimuthAtAltitude(a, 47.25, true, 2020), expected, 0.3)
        << a;
  }
  // Never reached in winter at 47.25: the noon sun stands at 19.3 degrees.
  EXPECT_EQ(SolsticeAzimuthAtAltitude(25, 47.25, false, 2020), -180);
}

TEST(StyleFootOffset, WallsNearEastAndWest) {
  // D = 89.99 is computed as 89.93, D = 90.05 as 90.07.
  const Point a = StyleFootOffset(70, 90, 47.25, 89.99);
  const Point b = StyleFootOffset(70, 90, 47.25, 89.93);
  EXPECT_DOUBLE_EQ(a.x, b.x);
  EXPECT_DOUBLE_EQ(a.y, b.y);
  const Point c = StyleFootOffset(70, 90, 47.25, 90.05);
  const Point d = StyleFootOffset(70, 90, 47.25, 90.07);
  EXPECT_DOUBLE_EQ(c.x, d.x);
  EXPECT_TRUE(std::isfinite(StyleFootOffset(70, 90, 90, 0).y));
}

TEST(ClipToRectangle, ClosedRectangleAndCorners) {
  const Rect r{0, 0, 100, 100};
  // Leaves through the right edge.
  Point p = ClipToRectangle({150, 50}, {50, 50}, r);
  EXPECT_DOUBLE_EQ(p.x, 100);
  EXPECT_DOUBLE_EQ(p.y, 50);
  // Beyond a corner: x is clipped first, then y, and the result is on the
  // border.
  p = ClipToRectangle({200, -300}, {50, 50}, r);
  EXPECT_GE(p.x, 0);
  EXPECT_LE(p.x, 100);
  EXPECT_DOUBLE_EQ(p.y, 0);
  // An inside point on the border itself counts as inside.
  p = ClipToRectangle({100, 150}, {100, 50}, r);
  EXPECT_DOUBLE_EQ(p.y, 100);
  // An "inside" point that is outside: the outside point comes back.
  p = ClipToRectangle({150, 50}, {120, 50}, r);
  EXPECT_DOUBLE_EQ(p.x, 150);
}

TEST(SunshineDeclinations, WholeHourDays) {
  const auto d = SunshineDeclinations(47.25, 23.44);
  EXPECT_EQ(d[0], 0);
  // 15 h day at 47.25: tan(dec) = sin(22.5) / tan(47.25).
  EXPECT_NEAR(
      d[3],
      std::atan(std::sin(22.5 * kRadPerDeg) / std::tan(47.25 * kRadPerDeg)) *
          kDegPerRad,
      1e-12);
  EXPECT_EQ(d[4], 999);  // a 16-hour day is longer than the longest day there
  for (double v : SunshineDeclinations(0.001, 23.44)) EXPECT_EQ(v, 0);
}

TEST(PlanarGeometry, InclinedPlaneIsItsEquivalentHorizontalDial) {
  // A south-facing plane inclined by 30 degrees at 47.25 N is a horizontal
  // dial of latitude 17.25: same hour-line angles.
  model::Model m = Horizontal();
  m.DialKind = 'i';
  m.parameters.Inclination = 30;
  const PlanarSetup s = ScreenSetup(m);
  EXPECT_NEAR(s.phi_e, 17.25, 1e-9);
  EXPECT_NEAR(s.e_hours, 0, 1e-12);
  RecordingPen pen;
  TraceHourLines(s, m, false, pen);
  const Point f = FootPoint(s);
  for (const auto* l : pen.Of(LineRole::kApparentHour)) {
    const double h = 15 * (l->value - 12);
    const double expected =
        std::atan(std::sin(17.25 * kRadPerDeg) * std::tan(h * kRadPerDeg)) *
        kDegPerRad;
    for (const Point& p : l->DrawnPoints()) {
      const double theta = std::atan2(p.x - f.x, f.y - p.y) * kDegPerRad;
      EXPECT_NEAR(theta, expected, 1e-5) << l->label;
    }
  }
}

// A circle of radius 350 around the middle of an 840 x 600 page, given
// every 0.5 radians (chords 11 units off the arc): the tracer inserts
// points until every chord is within its tolerance, keeps the given
// points, and cuts the circle where it crosses the border, on the circle.
TEST(CurveTracer, ChordsAndBorderCutsStayOnTheCurve) {
  PlanarSetup s;
  s.clip = kPage;
  s.chord_tolerance = 0.05;
  const Point c{420, 300};
  const double radius = 350;
  const auto at = [&](double t) {
    SunPoint p;
    p.x = c.x + radius * std::cos(t);
    p.y = c.y + radius * std::sin(t);
    p.on_face = true;
    p.above = true;
    p.visible = p.x >= s.clip.left && p.x < s.clip.right && p.y > s.clip.top &&
                p.y < s.clip.bottom;
    return p;
  };
  RecordingPen pen;
  pen.BeginLine(LineRole::kDeclination, 0, "circle");
  CurveTracer line(s, pen, at);
  std::vector<Point> given;
  // From the bottom edge once round, ending beyond the top edge.
  for (int k = 0; k <= 13; ++k) {
    const double t = 1.5 + 0.5 * k;
    const SunPoint p = at(t);
    line.Add(t, p);
    if (p.visible) given.push_back({p.x, p.y});
  }
  const auto off_circle = [&](Point p) {
    return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - radius);
  };
  const auto on_border = [&](Point p) {
    return std::min({std::fabs(p.x - kPage.left), std::fabs(p.x - kPage.right),
                     std::fabs(p.y - kPage.top),
                     std::fabs(p.y - kPage.bottom)});
  };
  const auto& pieces = pen.lines[0].pieces;
  int drawn = 0;
  for (const auto& piece : pieces) {
    if (piece.size() < 2) continue;
    ++drawn;
    // Both ends of a piece lie where the circle crosses the border.
    for (const Point& end : {piece.front(), piece.back()}) {
      EXPECT_LT(on_border(end), 1e-9);
      EXPECT_LT(off_circle(end), s.chord_tolerance);
    }
    for (std::size_t k = 1; k < piece.size(); ++k) {
      const Point a = piece[k - 1], b = piece[k];
      EXPECT_LT(off_circle({(a.x + b.x) / 2, (a.y + b.y) / 2}),
                s.chord_tolerance);
    }
  }
  // Crossing the top and bottom edges four times: two arcs on the page.
  EXPECT_EQ(drawn, 2);
  // Every given point inside the page is drawn, in the given order.
  std::vector<Point> all;
  for (const auto& piece : pieces)
    all.insert(all.end(), piece.begin(), piece.end());
  std::size_t next = 0;
  for (const Point& p : all)
    if (next < given.size() && p.x == given[next].x && p.y == given[next].y)
      ++next;
  EXPECT_EQ(next, given.size());
}

// South of the equator a day of 12 + k hours has a negative declination:
// the line named "sunshine 14 h" runs through the noon shadow of the sun
// at the declination whose day arc is 2 x 105 degrees (cos H0 = -tan phi
// tan dec).
TEST(PlanarGeometry, SunshineLinesSouthOfTheEquatorKeepTheirHours) {
  for (double latitude : {-33.9, 47.25}) {
    const model::Model m = Horizontal(latitude);
    const PlanarSetup s = ScreenSetup(m, {420, latitude < 0 ? 150.0 : 450.0});
    RecordingPen pen;
    TraceSunshineLines(s, pen);
    for (int hours : {10, 14}) {
      const double h0 = 7.5 * hours;
      const double dec = std::atan(-std::cos(h0 * kRadPerDeg) /
                                   std::tan(latitude * kRadPerDeg)) *
                         kDegPerRad;
      const astro::AltAz noon = astro::AltAzFromHourAngle(latitude, dec, 0);
      const SunPoint p = ProjectSun(s, noon.altitude_deg, noon.azimuth_deg);
      ASSERT_TRUE(p.visible) << latitude << " " << hours;
      const RecordingPen::Line* line = nullptr;
      for (const auto* l : pen.Of(LineRole::kSunshine))
        if (l->label == "sunshine " + std::to_string(hours) + " h") line = l;
      ASSERT_NE(line, nullptr);
      double nearest = 1e9;
      for (const Point& q : line->DrawnPoints())
        nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y));
      // Noon is one of the line's given points.
      EXPECT_LT(nearest, 1e-6) << latitude << " " << hours;
    }
  }
}

// The shadow projected from the sun's direction against the one of the
// altitude-azimuth route (astro::AltAzFromHourAngle, then ProjectSun) over
// the year and the whole day: every point visible by either is visible by
// both and lies within 0.005 mm at true size, unless it stands on an edge
// (the border, the horizon, the face) to within that distance.
TEST(PlanarGeometry, HourAngleProjectionMatchesTheAltitudeAzimuthRoute) {
  struct Plane {
    char kind;
    double latitude, declination, inclination;
  };
  const Plane planes[] = {
      {'h', 47.25, 0, 0},   {'h', -33.9, 0, 0}, {'h', 0.5, 0, 0},
      {'v', 47.25, 30, 0},  {'v', 52, -75, 0},  {'v', -33.9, 160, 0},
      {'i', 47.25, 20, 60}, {'i', 40, -50, 40}, {'i', -20, 120, 75},
  };
  for (const Plane& plane : planes) {
    model::Model m = Horizontal(plane.latitude);
    m.DialKind = plane.kind;
    m.parameters.WallDeclination = plane.declination;
    m.parameters.Inclination = plane.inclination;
    const PlanarSetup s = ScreenSetup(m, {420, 300});
    // 70 device units stand for GnomonHeight mm of the real dial.
    const double units_per_mm = 70 / m.parameters.GnomonHeight;
    const double tolerance = 0.005 * units_per_mm;
    const auto near_border = [&](const SunPoint& p) {
      return std::fabs(p.x - s.clip.left) < tolerance ||
             std::fabs(p.x - s.clip.right) < tolerance ||
             std::fabs(p.y - s.clip.top) < tolerance ||
             std::fabs(p.y - s.clip.bottom) < tolerance;
    };
    double largest = 0;
    bool compared = false;
    for (double dec = -23.44; dec <= 23.45; dec += 23.44 / 7) {
      const astro::DegTrig d(dec);
      for (double h = -180; h <= 180; h += 0.7) {
        const SunPoint a = ProjectHourAngle(s, d, h);
        const astro::AltAz sun = astro::AltAzFromHourAngle(s.phi_e_trig, d, h);
        const SunPoint b = ProjectSun(s, sun.altitude_deg, sun.azimuth_deg);
        const double incidence = astro::PlaneIncidence(
            astro::DegTrig(sun.altitude_deg), astro::DegTrig(sun.azimuth_deg),
            s.normal_altitude, s.normal_azimuth);
        const bool edge = near_border(b) ||
                          std::fabs(sun.altitude_deg) < 1e-6 ||
                          std::fabs(incidence) < 1e-9;
        if (a.visible != b.visible) {
          EXPECT_TRUE(edge)
              << plane.kind << " " << plane.latitude << " " << plane.declination
              << " dec " << dec << " H " << h;
          continue;
        }
        if (!a.visible) continue;
        compared = true;
        const double dist = std::hypot(a.x - b.x, a.y - b.y);
        largest = std::max(largest, dist);
        EXPECT_LT(dist, tolerance)
            << plane.kind << " dec " << dec << " H " << h;
      }
    }
    EXPECT_TRUE(compared) << plane.kind << " " << plane.declination;
    RecordProperty(std::string("largest_mm_") + plane.kind,
                   std::to_string(largest / units_per_mm));
  }
}

}  // namespace
}  // namespace lumtar::dials
