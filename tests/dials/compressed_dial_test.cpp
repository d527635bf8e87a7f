// The compressed gnomonic dial: its lines against the 3-D shadow of the
// rod, the classical dials it contains (the horizontal dial for a polar
// rod, the analemmatic dial for a vertical one), its map projection, the
// refusal of a rod in the face, and every output format.
#include "dials/compressed/compressed_dial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "app/construction_view.h"
#include "app/coordinate_list_reader.h"
#include "app/model_fields.h"
#include "app/settings_file.h"
#include "app/verify.h"
#include "app/verify_drawn.h"
#include "astro/sun_position.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = M_PI / 180;

model::Model Compressed() {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'c';
  return m;
}

struct Case {
  const char* what;
  double latitude, longitude, zone;
  int plane;
  double declination, inclination, rod, radius;
  int time_kind;
  bool second_plane;
};

// Sites and option sets of the dial.
const Case kCases[] = {
    {"Feldkirch polar rod", 47.25, -9.59, -15, 0, 0, 0, 47.25, 35, 0, false},
    {"Feldkirch analemmatic zone", 47.25, -9.59, -15, 0, 0, 0, 90, 60, 1,
     false},
    {"Vienna rod 70", 48.2, -16.37, -15, 0, 0, 0, 70, 80, 1, true},
    {"Feldkirch second plane", 47.25, -9.59, -15, 0, 0, 0, 60, 30, 0, true},
    {"Madrid south wall", 40.4, 3.7, -15, 1, 0, 90, 30, 50, 1, false},
    {"Oslo inclined", 59.9, -10.75, -15, 2, -20, 60, 75, 40, 0, false},
    {"Sydney analemmatic", -33.87, -151.21, -150, 0, 0, 0, 90, 50, 1, false},
    {"Cape Town rod 120", -33.9, -18.4, -30, 0, 0, 0, 120, 40, 0, false},
    {"Quito rod 60", -0.18, 78.47, 75, 0, 0, 0, 60, 45, 1, false},
    {"Havana wall turned east", 23.1, 82.4, 75, 1, -40, 90, 20, 35, 1, false},
    {"Tromso analemmatic", 69.65, -18.96, -15, 0, 0, 0, 90, 70, 0, false},
    // Date scales reaching beyond the ellipse: the shadow crosses it
    // twice, the reading is the crossing opposite the sun.
    {"Havana analemmatic", 23.1, 82.4, 75, 0, 0, 0, 90, 35, 0, false},
    {"Buenos Aires rod leaning north", -34.6, 58.4, 45, 0, 0, 0, 47.25, 35, 0,
     false},
};

model::Model ModelOf(const Case& c) {
  model::Model m = Compressed();
  auto& p = m.parameters;
  p.Latitude = c.latitude;
  p.Longitude = c.longitude;
  p.ZoneMeridian = c.zone;
  p.WallDeclination = c.declination;
  p.Inclination = c.inclination;
  p.ConeAxisInclination = c.rod;
  p.GnomonHeight = c.radius;
  p.WallDeclination2 = 30;
  m.options.ConePlane = static_cast<std::uint8_t>(c.plane);
  m.options.HourTimeKind = static_cast<std::uint8_t>(c.time_kind);
  m.options.SecondPlaneEnabled = c.second_plane;
  m.options.MeanHourSubdivisions = '2';
  return m;
}

// Sites and option sets: every hour point and mean-time arc against the
// point where the rod's shadow (rod set on the date scale for the sun's
// declination) crosses the projected ring.
TEST(CompressedVerify, EveryLineWithinATenthOfAMillimetre) {
  for (const Case& c : kCases) {
    const model::Model m = ModelOf(c);
    platform::ScriptedUi ui;
    const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
    ASSERT_TRUE(list) << c.what;
    const app::ListReading read = app::ReadCoordinateList(*list);
    ASSERT_EQ(read.error_line, 0) << c.what << read.error;
    const app::VerifyReport r = app::VerifyCoordinateList(
        m, read.blocks, &CompressedShadow, std::nullopt, app::SecondFaceFor(m));
    long measured = 0, second_measured = 0;
    for (const auto& f : r.families) {
      measured += f.measured;
      if (!f.face.empty()) second_measured += f.measured;
      EXPECT_LE(f.largest_mm, 0.1)
          << c.what << ": " << f.face << app::FamilyName(f.family) << " "
          << f.worst_line;
    }
    EXPECT_GT(measured, 1000) << c.what;
    // The second plane's lines are checked against the rod's shadow on it.
    if (c.second_plane)
      EXPECT_GT(second_measured, 500) << c.what;
    else
      EXPECT_EQ(second_measured, 0) << c.what;
  }
}

// Drawn to true: a mean-time arc (and the analemma's) runs along the
// stretch of the ellipse its hour point covers on the days the sun lights
// the face at that time, not over the year's whole equation of time (it
// ran up to 5 mm past its last shadow for hours the sun reaches on part of
// the year only); the apparent-time ticks mark the one point all their
// shadows fall on.
TEST(CompressedVerify, MeanTimeArcsEndAtTheirLastShadows) {
  long ends = 0;
  for (const Case& c : kCases) {
    const model::Model m = ModelOf(c);
    platform::ScriptedUi ui;
    const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
    ASSERT_TRUE(list) << c.what;
    const app::ListReading read = app::ReadCoordinateList(*list);
    bool ticks = false;
    for (const app::DrawnFigures& f :
         app::MeasureDrawnAgainstTrue(m, read.blocks, &CompressedShadow,
                                      std::nullopt, app::SecondFaceFor(m))) {
      const std::string name = f.face + app::FamilyName(f.family);
      if (f.family == app::LineFamily::kApparentTime) {
        ticks = true;
        EXPECT_GT(f.point_lines, 0) << c.what << ": " << name;
        EXPECT_EQ(f.points, 0) << c.what << ": " << name;
        continue;
      }
      ends += f.ends;
      EXPECT_LE(f.largest_mm, 0.05) << c.what << ": " << f.worst_line;
      EXPECT_LE(f.overshoot_mm, 0.05) << c.what << ": " << f.overshoot_line;
    }
    EXPECT_TRUE(ticks) << c.what;
  }
  EXPECT_GT(ends, 0);
}

// A date scale shorter than half a millimetre is drawn all the same: the
// hour points assume the rod stands on it for the date (60.2 N, the plane
// turned 20 degrees and inclined 40, the rod at 60 degrees: 0.14 mm), and
// the lines of that dial lie on the shadow of the rod set on it.
TEST(CompressedDial, ShortDateScaleIsDrawn) {
  model::Model m = Compressed();
  auto& p = m.parameters;
  p.Latitude = 60.2;
  p.Longitude = -24.9;
  p.ZoneMeridian = -30;
  p.WallDeclination = 20;
  p.Inclination = 40;
  p.ConeAxisInclination = 60;
  m.options.ConePlane = 2;
  platform::ScriptedUi ui;
  const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
  ASSERT_TRUE(list);
  const app::ListReading read = app::ReadCoordinateList(*list);
  ASSERT_EQ(read.error_line, 0) << read.error;
  bool scale = false;
  for (const app::ListBlock& b : read.blocks) {
    if (b.name != "date scale") continue;
    scale = true;
    ASSERT_GE(b.points.size(), 2u);
    const double length = std::hypot(b.points[1].x - b.points[0].x,
                                     b.points[1].y - b.points[0].y);
    EXPECT_GT(length, 0.05);
    EXPECT_LT(length, 0.5);
  }
  EXPECT_TRUE(scale);
  const app::VerifyReport r =
      app::VerifyCoordinateList(m, read.blocks, &CompressedShadow);
  ASSERT_FALSE(r.families.empty());
  EXPECT_LE(r.largest_mm, 0.05);
}

// The analemma hour of the zone meridian five hours east of it, 13:00
// zone time: the evening of the site, after sunset from autumn to spring.
// Only the days with sun get a mark, and each is where the shadow falls.
TEST(CompressedVerify, AnalemmaMarksOnlyWhereTheSunShines) {
  model::Model m = Compressed();
  m.parameters.Latitude = 49.51;
  m.parameters.Longitude = -77.47;
  m.parameters.ZoneMeridian = 0;
  m.options.HourTimeKind = model::kHourTimeZone;
  m.options.ShowAnalemmaMarks = true;
  platform::ScriptedUi ui;
  const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
  ASSERT_TRUE(list);
  const app::ListReading read = app::ReadCoordinateList(*list);
  ASSERT_EQ(read.error_line, 0) << read.error;
  const app::VerifyReport r =
      app::VerifyCoordinateList(m, read.blocks, &CompressedShadow);
  const app::FamilyFigures* marks = nullptr;
  for (const app::FamilyFigures& f : r.families)
    if (f.family == app::LineFamily::kAnalemmaMarks) marks = &f;
  ASSERT_NE(marks, nullptr);
  EXPECT_GT(marks->measured, 6);
  EXPECT_LT(marks->measured, 24);  // two marks a month, not all in sun
  EXPECT_LE(marks->largest_mm, 0.1) << marks->worst_line;
}

// The second plane's lines against the rod's shadow on that plane.
TEST(CompressedVerify, SecondPlane) {
  model::Model m = Compressed();
  m.parameters.ConeAxisInclination = 70;
  m.parameters.WallDeclination2 = 20;
  m.options.SecondPlaneEnabled = true;
  CoordinateRecorder recorder;
  output::PlotFile plot;
  plot.OpenInMemory();
  platform::ScriptedUi ui;
  PlotRequest request;
  request.mode = output::HpglMode::kForDxf;
  request.grid = PlotGrid::kNone;
  ASSERT_TRUE(PlotCompressedDial(plot, m, ui, request));
  // Traced alone in mm, the second face's marks meet the rod's shadow on
  // that plane.
  const CompressedGeometry g = CompressedGeometryOf(m, true);
  ASSERT_TRUE(g.valid);
  for (double h = -60; h <= 60; h += 15) {
    for (double d : {-20.0, 0.0, 15.0}) {
      // The sun of hour angle h and declination d, as altitude/azimuth.
      const double phi = m.parameters.Latitude * kDeg, hr = h * kDeg,
                   dr = d * kDeg;
      const double sin_alt = std::sin(phi) * std::sin(dr) +
                             std::cos(phi) * std::cos(dr) * std::cos(hr);
      SunMoment sun;
      sun.altitude_deg = std::asin(sin_alt) / kDeg;
      sun.azimuth_deg = std::atan2(std::cos(dr) * std::sin(hr),
                                   std::sin(phi) * std::cos(dr) * std::cos(hr) -
                                       std::cos(phi) * std::sin(dr)) /
                        kDeg;
      sun.declination_deg = d;
      const SimulatedMark mark = CompressedShadowSecondPlane(m, sun);
      if (!mark.cast) continue;
      // In the list's frame: the second face stands at its own foot.
      const Point p = CompressedHourPoint(g, h);
      const Point foot = CompressedSecondPlaneOrigin(m);
      EXPECT_NEAR(mark.mm.x, p.x + foot.x, 1e-6) << h << " " << d;
      EXPECT_NEAR(mark.mm.y, p.y + foot.y, 1e-6) << h << " " << d;
    }
  }
}

// Every point of a face's lines, in its own frame (mm, y up).
class PointsPen : public PenSink {
 public:
  void BeginLine(LineRole, double, const char*) override {}
  void MoveTo(double x, double y) override { points.push_back({x, y}); }
  void LineTo(double x, double y) override { points.push_back({x, y}); }
  void Mark(double x, double y, bool) override { points.push_back({x, y}); }
  std::vector<Point> points;
};

// The hour points a face draws are those the sun reaches there: at the
// built-in west wall (declining 78.3 degrees) the morning hours are left
// out. Checked against the sun's altitude and azimuth (AltAzFromHourAngle)
// and the wall's incidence (PlaneIncidence) over the declinations of the
// year.
TEST(CompressedDial, AFaceDrawsOnlyTheHoursTheSunReaches) {
  class NamesPen : public PenSink {
   public:
    void BeginLine(LineRole role, double value, const char*) override {
      if (role == LineRole::kApparentHour) hours.push_back(value);
    }
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void Mark(double, double, bool) override {}
    std::vector<double> hours;
  };
  model::Model m = Compressed();
  m.options.SecondPlaneEnabled = true;
  m.times.MeanHoursFrom = 6;
  m.times.MeanHoursTo = 18;
  const double lat = m.parameters.Latitude;
  const double wall = m.parameters.WallDeclination2;
  NamesPen pen;
  TraceCompressedFace(CompressedGeometryOf(m, true), m, pen, "");
  std::vector<double> expected;
  for (int t = 6; t <= 18; ++t) {
    bool lit = false;
    for (double d = -23.4; d <= 23.41 && !lit; d += 0.5) {
      const astro::AltAz a = astro::AltAzFromHourAngle(lat, d, 15.0 * (t - 12));
      lit = a.altitude_deg > 0 &&
            astro::PlaneIncidence(a.altitude_deg, a.azimuth_deg, 0, wall) > 0;
    }
    if (lit) expected.push_back(t);
  }
  EXPECT_EQ(pen.hours, expected);
  EXPECT_TRUE(std::find(expected.begin(), expected.end(), 10) ==
              expected.end());  // the morning is really left out
}

// With the second plane at the built-in settings, both faces lie on the
// page: on the screen with the foot where the window opens it (the middle
// of the width, two thirds down; a page of 280 or 420 mm across), and on
// the printed sheet. Every point of both faces, and a label's margin
// around it, has its place on the drawing; the second face keeps clear of
// the first.
TEST(CompressedDial, BothFacesFitThePage) {
  struct Page {
    const char* what;
    DrawTarget target;
    bool a4;
  };
  const Page pages[] = {{"screen, A4 scale", {true, 1600, 1000}, true},
                        {"screen, A3 scale", {true, 1600, 1000}, false},
                        {"screen, A4 scale, small", {true, 1000, 700}, true},
                        {"printed sheet", {false, 4100, 2870}, true}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.what);
    model::Model m = Compressed();
    m.options.SecondPlaneEnabled = true;
    m.window.PrintLikeScreen = page.a4;
    if (page.target.screen)
      app::PlaceOnOpening(m, page.target.width, page.target.height);
    const Point foot = CompressedSecondPlaneOrigin(m);
    PointsPen first, second;
    TraceCompressedFace(CompressedGeometryOf(m), m, first, "");
    TraceCompressedFace(CompressedGeometryOf(m, true), m, second, "second ");
    ASSERT_GT(second.points.size(), 20u);
    double first_right = -1e9, second_left = 1e9;
    const auto on_page = [&](Point p) {
      for (const double dx : {-5.0, 0.0, 5.0})
        for (const double dy : {-5.0, 0.0, 5.0})
          ASSERT_TRUE(PlaceCompressedMark(m, page.target, {p.x + dx, p.y + dy}))
              << p.x + dx << " " << p.y + dy;
    };
    for (const Point& p : first.points) {
      on_page(p);
      first_right = std::max(first_right, p.x);
    }
    for (const Point& p : second.points) {
      const Point q{p.x + foot.x, p.y + foot.y};
      on_page(q);
      second_left = std::min(second_left, q.x);
    }
    EXPECT_GT(second_left, first_right + 5);
  }
}

// The vertical face of declination -11.7 degrees, rod at 70 degrees, the
// second plane and the zodiac's dates: with the foot where the sheet puts
// it by itself (nothing picked, no --origin), every rod position of both
// faces lies on the sheet and in the coordinate list, 13 each (the foot
// of a vertical planar dial, near the top, kept 8 and 1). A ring too large
// for the sheet says so on the sheet and in the list's header.
TEST(CompressedDial, OwnFootKeepsEveryRodPositionOnTheSheet) {
  const auto model_of = [](const char* gnomon) {
    model::Model m = Compressed();
    for (const auto& [name, value] :
         {std::pair{"ConePlane", "1"}, std::pair{"WallDeclination", "-11.7"},
          std::pair{"ConeAxisInclination", "70"},
          std::pair{"SecondPlaneEnabled", "true"},
          std::pair{"DateLineMode", "1"}, std::pair{"GnomonHeight", gnomon}})
      EXPECT_FALSE(app::SetModelField(m, name, value)) << name;
    app::UpdateDerivedValues(m);
    return m;
  };
  const auto list_of = [](const model::Model& m) {
    platform::ScriptedUi ui;
    const auto list = app::OwnCoordinateList(m, fs::temp_directory_path(), ui);
    EXPECT_TRUE(list.has_value());
    return list.value_or("");
  };
  const auto count = [](const std::string& list, const std::string& prefix) {
    int n = 0;
    for (const app::ListBlock& b : app::ReadCoordinateList(list).blocks)
      if (b.name.rfind(prefix, 0) == 0) ++n;
    return n;
  };
  const std::string fits = list_of(model_of("35"));
  EXPECT_EQ(count(fits, "rod position"), 13);
  EXPECT_EQ(count(fits, "second plane, rod position"), 13);
  EXPECT_EQ(fits.find("Fragmentary construction!"), std::string::npos);
  // The printed drawing: every rod position's tick inside the sheet.
  model::Model m = model_of("35");
  bool whole = false;
  CompressedFrameOf(m, FrameTargetOf({false, 4100, 2870}), &whole);
  EXPECT_TRUE(whole);
  // The window opens with the foot picked where the sheet puts it.
  app::PlaceOnOpening(m, 1600, 1000);
  EXPECT_TRUE(m.window.OriginPicked);
  whole = false;
  CompressedFrameOf(m, FrameTargetOf({true, 1600, 1000}), &whole);
  EXPECT_TRUE(whole);

  const std::string cut = list_of(model_of("300"));
  EXPECT_LT(count(cut, "rod position"), 13);
  const auto header = app::ReadCoordinateList(cut).header;
  EXPECT_NE(std::find(header.begin(), header.end(),
                      "Please change input values. Fragmentary construction!"),
            header.end());
  model::Model big = model_of("300");
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  ASSERT_TRUE(DrawCompressedDial(canvas, big, {false, 4100, 2870}, ui));
  std::string drawn;
  for (const auto& f : canvas.figures()) drawn += f.text + "\n";
  EXPECT_NE(drawn.find("Fragmentary construction!"), std::string::npos);
}

// Each face's foot is marked by a cross, the second one where the mark
// placer puts the second plane's origin (the list's own frame), so that
// the maker knows where its rod stands.
TEST(CompressedDial, EachFootHasItsCross) {
  for (const bool second_plane : {false, true}) {
    SCOPED_TRACE(second_plane);
    model::Model m = Compressed();
    m.options.SecondPlaneEnabled = second_plane;
    m.Colors[3] = 0x0a0b0c;
    const DrawTarget target{true, 1600, 1000};
    app::PlaceOnOpening(m, target.width, target.height);
    output::RecordingCanvas canvas;
    platform::ScriptedUi ui;
    ASSERT_TRUE(DrawCompressedDial(canvas, m, target, ui));
    // Crosses: a horizontal and a vertical line of the foot's pen, 10
    // pixels long, that share their middle.
    std::vector<Point> horizontal, crosses;
    for (const auto& f : canvas.figures()) {
      if (f.kind != output::RecordingCanvas::Kind::kLine ||
          f.pen.color != m.Colors[3] ||
          std::hypot(f.points[1].x - f.points[0].x,
                     f.points[1].y - f.points[0].y) != 10)
        continue;
      const Point mid{(f.points[0].x + f.points[1].x) / 2.0,
                      (f.points[0].y + f.points[1].y) / 2.0};
      if (f.points[0].y == f.points[1].y) {
        horizontal.push_back(mid);
      } else if (f.points[0].x == f.points[1].x) {
        for (const Point& h : horizontal)
          if (std::hypot(h.x - mid.x, h.y - mid.y) < 1) crosses.push_back(mid);
      }
    }
    std::vector<Point> feet = {*PlaceCompressedMark(m, target, {0, 0})};
    if (second_plane)
      feet.push_back(
          *PlaceCompressedMark(m, target, CompressedSecondPlaneOrigin(m)));
    ASSERT_EQ(crosses.size(), feet.size());
    for (std::size_t i = 0; i < feet.size(); ++i) {
      EXPECT_NEAR(crosses[i].x, feet[i].x, 1.5) << i;
      EXPECT_NEAR(crosses[i].y, feet[i].y, 1.5) << i;
    }
  }
}

// A rod along the earth's axis on a horizontal face: the rod stands at O
// on every date and the hour points lie on the horizontal dial's hour
// lines, tan(angle from the noon line) = sin(latitude) tan(hour angle).
// A vertical rod: the analemmatic dial, x (east) = R sin H, y = R sin(latitude)
// cos H, the rod at y = R tan(declination) cos(latitude) (the published
// formulas of the analemmatic dial).
TEST(CompressedGeometry, ContainsTheHorizontalAndTheAnalemmaticDial) {
  model::Model m = Compressed();
  const double phi = m.parameters.Latitude;
  m.parameters.ConeAxisInclination = phi;
  const CompressedGeometry polar = CompressedGeometryOf(m);
  for (double d : {-23.44, 0.0, 11.0, 23.44}) {
    const Point f = CompressedRodFoot(polar, d);
    EXPECT_NEAR(f.x, 0, 1e-9);
    EXPECT_NEAR(f.y, 0, 1e-9);
  }
  for (double h = -75; h <= 75; h += 15) {
    const Point p = CompressedHourPoint(polar, h);
    // Angle from the noon line (north) towards the east: the afternoon
    // shadow falls east.
    EXPECT_NEAR(std::atan2(p.x, p.y),
                std::atan(std::sin(phi * kDeg) * std::tan(h * kDeg)), 1e-9)
        << h;
  }
  m.parameters.ConeAxisInclination = 90;
  m.parameters.GnomonHeight = 50;
  const CompressedGeometry vertical = CompressedGeometryOf(m);
  for (double h = -90; h <= 90; h += 15) {
    const Point p = CompressedHourPoint(vertical, h);
    EXPECT_NEAR(p.x, 50 * std::sin(h * kDeg), 1e-9) << h;
    EXPECT_NEAR(p.y, 50 * std::sin(phi * kDeg) * std::cos(h * kDeg), 1e-9);
  }
  for (double d : {-23.44, 10.0, 23.44}) {
    const Point f = CompressedRodFoot(vertical, d);
    EXPECT_NEAR(f.x, 0, 1e-9);
    EXPECT_NEAR(f.y, 50 * std::tan(d * kDeg) * std::cos(phi * kDeg), 1e-9);
  }
}

// The map: each place lies on the line from O through the hour point of
// its longitude difference (the meridian through the hour point); a place
// whose zenith the face does not see has no point.
TEST(CompressedMap, MeridiansThroughTheHourPoints) {
  model::Model m = Compressed();
  m.parameters.ConeAxisInclination = 70;
  m.values.MapScale = 60000000;
  const CompressedGeometry g = CompressedGeometryOf(m);
  for (double dl : {-40.0, -10.0, 20.0, 45.0}) {
    const Point h = CompressedHourPoint(g, dl);
    for (double lat : {0.0, 20.0, 45.0}) {
      const auto p = CompressedMapPoint(m, m.parameters.Longitude + dl, lat);
      ASSERT_TRUE(p) << dl << " " << lat;
      EXPECT_NEAR(p->x * h.y - p->y * h.x, 0, 1e-6 * std::hypot(p->x, p->y));
    }
  }
  EXPECT_FALSE(CompressedMapPoint(m, m.parameters.Longitude + 180,
                                  -m.parameters.Latitude));
}

// The outline over the dial: a coastline and a border of two places each,
// drawn where the dial's map puts them, and a place 30 degrees east of the
// site (its zenith sun at hour angle -30, two hours before noon) on the
// line from O through the 10 o'clock hour point. Borders first in
// ColorTable[11], then coastlines in ColorTable[10]; in the plot pens 11
// and 12 before the text block, and none of them without an overlay.
TEST(CompressedMap, OutlineOverTheDialOnScreenAndInThePlot) {
  model::Model m = Compressed();
  m.parameters.ConeAxisInclination = 70;
  m.values.MapScale = 60000000;
  m.Colors[10] = 0x010203;
  m.Colors[11] = 0x040506;
  const double east = -m.parameters.Longitude;  // the site, east positive
  const double lat = m.parameters.Latitude;
  outlines::OutlinePart coast, borders;
  coast.lines = {{{east + 30, lat}, {east + 30, lat - 15}}};
  borders.lines = {{{east - 20, lat}, {east - 20, lat + 5}}};
  const DrawTarget plain{true, 1600, 1000};
  DrawTarget target = plain;
  target.outlines = {&coast, &borders};
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  ASSERT_TRUE(DrawCompressedDial(canvas, m, target, ui));
  std::vector<platform::Color> order;
  std::vector<platform::Point> coast_points;
  for (const auto& f : canvas.figures()) {
    if (f.kind != output::RecordingCanvas::Kind::kLine) continue;
    if (f.pen.color != m.Colors[10] && f.pen.color != m.Colors[11]) continue;
    if (order.empty() || order.back() != f.pen.color)
      order.push_back(f.pen.color);
    if (f.pen.color == m.Colors[10])
      coast_points.insert(coast_points.end(), f.points.begin(), f.points.end());
  }
  EXPECT_EQ(order, (std::vector<platform::Color>{m.Colors[11], m.Colors[10]}));
  ASSERT_EQ(coast_points.size(), 2u);
  const Point o = CompressedGnomonFoot(m, target);
  const Point hour = CompressedHourPoint(CompressedGeometryOf(m), -30);
  for (int i = 0; i < 2; ++i) {
    const double place_lat = i == 0 ? lat : lat - 15;
    const auto mm =
        CompressedMapPoint(m, m.parameters.Longitude - 30, place_lat);
    ASSERT_TRUE(mm);
    const auto expected = PlaceCompressedMark(m, target, *mm);
    ASSERT_TRUE(expected);
    EXPECT_NEAR(coast_points[i].x, expected->x, 0.51);
    EXPECT_NEAR(coast_points[i].y, expected->y, 0.51);
    // On the 10 o'clock meridian: along (hour.x, -hour.y) from O.
    const double dx = coast_points[i].x - o.x, dy = coast_points[i].y - o.y;
    const double len = std::hypot(dx, dy);
    ASSERT_GT(len, 10);
    EXPECT_NEAR((dx * -hour.y - dy * hour.x) / len / std::hypot(hour.x, hour.y),
                0, 0.02);
  }

  output::PlotFile plot;
  plot.OpenInMemory();
  PlotRequest request;
  request.outlines = {&coast, &borders};
  ASSERT_TRUE(PlotCompressedDial(plot, m, ui, request));
  const std::string text = plot.text();
  const auto pen11 = text.find("SP 11;"), pen12 = text.find("SP 12;");
  ASSERT_NE(pen11, std::string::npos);
  ASSERT_NE(pen12, std::string::npos);
  EXPECT_LT(pen11, pen12);
  EXPECT_LT(pen12, text.find("LB"));

  output::PlotFile without;
  without.OpenInMemory();
  ASSERT_TRUE(PlotCompressedDial(without, m, ui, PlotRequest{}));
  EXPECT_EQ(without.text().find("SP 11;"), std::string::npos);
  output::RecordingCanvas bare;
  ASSERT_TRUE(DrawCompressedDial(bare, m, plain, ui));
  for (const auto& f : bare.figures())
    EXPECT_TRUE(f.pen.color != m.Colors[10] && f.pen.color != m.Colors[11]);
}

// The dates of the date scale stand on alternate sides of it, so that the
// dates near a solstice, a fraction of a millimetre apart, stay readable.
TEST(CompressedDial, DatesAlternateBetweenTheSidesOfTheScale) {
  model::Model m = Compressed();
  m.parameters.ConeAxisInclination = 70;
  m.window.OriginPicked = true;
  m.window.OriginPoint = {600, 500};
  m.window.ImageWidth = 1200;
  m.window.ImageHeight = 800;
  const DrawTarget target{true, 1200, 800};
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  ASSERT_TRUE(DrawCompressedDial(canvas, m, target, ui));
  // On a horizontal face the scale runs along the meridian through O.
  const double ox = CompressedGnomonFoot(m, target).x;
  std::vector<double> sides;
  for (const char* date :
       {"21.6.", "22.7.", "23.8.", "22.9.", "23.10.", "22.11.", "22.12."})
    for (const auto& f : canvas.figures())
      if (f.kind == output::RecordingCanvas::Kind::kText && f.text == date)
        // The text's middle: it is drawn centred on its place.
        sides.push_back(f.points[0].x + 0.3 * f.font.height * f.text.size() -
                        ox);
  ASSERT_EQ(sides.size(), 7u);
  for (std::size_t k = 1; k < sides.size(); ++k)
    EXPECT_LT(sides[k - 1] * sides[k], 0) << k;
}

TEST(CompressedGeometry, ARodInTheFaceIsRefused) {
  model::Model m = Compressed();
  m.options.ConePlane = model::kVerticalConePlane;  // vertical face
  m.parameters.ConeAxisInclination = 90;
  platform::ScriptedUi ui;
  output::PlotFile plot;
  plot.OpenInMemory();
  EXPECT_FALSE(PlotCompressedDial(plot, m, ui, {}));
  EXPECT_EQ(plot.text(),
            "IN;VS 1;PA;IW 0 0 16157 11038;SI 0.20,0.30;SP 1;PU 0 0;EA 16157 "
            "11038;;SP 0;IN;");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "The rod must not lie in the dial plane !");
}

class CompressedOutput : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumtar_compressed_" + std::to_string(GetParam()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Every format of the command-line tool, without and with the second
// plane; the DXF passes ezdxf's audit and the HPGL renders in hp2xx.
TEST_P(CompressedOutput, EveryFormatOfTheCommandLineTool) {
  for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
    const fs::path out = dir_ / (std::string("dial.") + format);
    std::string log;
    ASSERT_EQ(RunTool(std::string(LUMTAR_CLI_PATH) +
                          " draw --set DialKind=c --set SecondPlaneEnabled=" +
                          std::to_string(GetParam()) +
                          " --set ConeAxisInclination=70 --grid 15 --width 2 "
                          "--format " +
                          format + " -o " + out.string(),
                      log),
              0)
        << format << log;
    ASSERT_GT(fs::file_size(out), 1000u) << format;
  }
  std::string log;
  if (HaveEzdxf()) {
    EXPECT_EQ(RunTool("/usr/bin/python3 -m ezdxf audit " +
                          (dir_ / "dial.dxf").string(),
                      log),
              0)
        << log;
    EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
  }
  if (HaveHp2xx()) {
    fs::copy_file(dir_ / "dial.hpgl", dir_ / "dial.plt");
    const fs::path png = dir_ / "dial.png";
    EXPECT_EQ(RunTool(Hp2xxCommand(png, dir_ / "dial.plt"), log), 0) << log;
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, CompressedOutput, ::testing::Values(0, 1));

}  // namespace
}  // namespace lumtar::dials
