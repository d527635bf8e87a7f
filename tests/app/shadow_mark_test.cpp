// The sun's shadow over the drawing of every family with a simulator and a
// placer: a point of a line read from the family's own coordinate list is
// placed where the drawer drew that line, and the simulated sun at a
// moment of an hour line is marked on the drawn hour line.
#include "app/shadow_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/dial_families.h"
#include "app/verify.h"
#include "dials/azimuthal/azimuthal_dial.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

using dials::Point;

struct Segment {
  Point a, b;
};

// The straight pieces the drawer drew in `color`, device units.
std::vector<Segment> DrawnIn(const output::RecordingCanvas& canvas,
                             platform::Color color) {
  std::vector<Segment> out;
  for (const auto& f : canvas.figures())
    if (f.kind == output::RecordingCanvas::Kind::kLine &&
        f.pen.color == color && f.points.size() == 2)
      out.push_back({{static_cast<double>(f.points[0].x),
                      static_cast<double>(f.points[0].y)},
                     {static_cast<double>(f.points[1].x),
                      static_cast<double>(f.points[1].y)}});
  return out;
}

double Distance(Point p, const std::vector<Segment>& drawn) {
  double best = std::numeric_limits<double>::infinity();
  for (const Segment& s : drawn) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double l2 = dx * dx + dy * dy;
    const double u =
        l2 > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2, 0.0,
                            1.0)
               : 0;
    best =
        std::min(best, std::hypot(p.x - s.a.x - u * dx, p.y - s.a.y - u * dy));
  }
  return best;
}

struct DialCase {
  const char* name;
  char kind;
  int variant;  // CylinderVariant for 'z', AzimuthCircles for 'a'
  int scale;    // AzimuthScale for 'a'
  double latitude;
  bool full_year;
  double scale_length;  // CylinderScaleLength, 0: the default
  bool picked;          // the radial dial's origin picked, Zoom 1.4
};

const DialCase kDials[] = {
    {"shepherd's dial", 'z', 0, 0, 47.25, false, 0, false},
    {"shepherd's dial, whole year on 400 mm", 'z', 0, 0, 47.25, true, 400,
     false},
    {"horizontal altitude dial", 'k', 0, 0, 47.25, false, 0, false},
    {"horizontal altitude dial, whole year, 34 S", 'k', 0, 0, -33.9, true, 0,
     false},
    {"hat dial", 'z', 1, 0, 47.25, false, 0, false},
    {"hat dial, 34 S", 'z', 1, 0, -33.9, false, 0, false},
    {"radial-gnomon dial", 'z', 2, 0, 47.25, false, 0, false},
    {"radial-gnomon dial, picked, zoomed", 'z', 2, 0, 47.25, false, 0, true},
    {"azimuthal, date circles", 'a', 0, 0, 47.25, false, 0, false},
    {"azimuthal, equal altitude circles", 'a', 1, 0, 47.25, false, 0, false},
    {"azimuthal, horizontoscope", 'a', 1, 1, 47.25, false, 0, false},
    {"azimuthal, stereographic", 'a', 1, 2, 47.25, false, 0, false},
    {"azimuthal, orthographic, 34 S", 'a', 1, 3, -33.9, false, 0, false},
};

model::Model ModelOf(const DialCase& c) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = c.kind;
  if (c.kind == 'z') m.selectors.CylinderVariant = c.variant;
  if (c.kind == 'a') {
    m.selectors.AzimuthCircles = c.variant;
    m.selectors.AzimuthScale = c.scale;
  }
  m.parameters.Latitude = c.latitude;
  if (c.latitude < 0) {
    m.parameters.Longitude = -18.4;
    m.parameters.ZoneMeridian = -30;
  }
  m.options.FullYearScale = c.full_year;
  if (c.scale_length > 0) m.values.CylinderScaleLength = c.scale_length;
  if (c.picked) {
    m.window.Zoom = 1.4;
    m.window.OriginPicked = true;
    m.window.OriginPoint = {430, 260};
    m.window.ImageWidth = 1200;
    m.window.ImageHeight = 800;
  }
  return m;
}

// The screen image of the window and a landscape printer page.
const dials::DrawTarget kTargets[] = {{true, 1200, 800, {}},
                                      {false, 2870, 1900, {}}};

struct Drawn {
  output::RecordingCanvas canvas;
  ListReading list;
};

// The drawing on `target` and the family's own coordinate list.
void DrawAndList(const model::Model& model, const dials::DrawTarget& target,
                 Drawn& out) {
  const DialFamily* f = FindFamily(model);
  ASSERT_NE(f, nullptr);
  model::Model m = model;
  platform::ScriptedUi ui;
  ASSERT_TRUE(f->draw(out.canvas, m, target, ui));
  testing::TempFolder folder;
  const auto text = OwnCoordinateList(model, folder.path(), ui);
  ASSERT_TRUE(text.has_value());
  out.list = ReadCoordinateList(*text);
  ASSERT_EQ(out.list.error_line, 0) << out.list.error;
}

// The block of the clock-hour line of 10 o'clock (apparent time).
const ListBlock* TenOClock(const ListReading& list) {
  for (const ListBlock& b : list.blocks) {
    const auto name = ParseLineName(b.name);
    if (name && name->family == LineFamily::kApparentTime && name->value == 10)
      return &b;
  }
  return nullptr;
}

TEST(ShadowMark, EveryBuiltFamilyHasItsPlacer) {
  for (const DialCase& c : kDials) {
    const model::Model m = ModelOf(c);
    EXPECT_TRUE(HasPlacedShadow(m)) << c.name;
  }
  // The planar dials keep their own preview; a kind without a
  // construction has no mark.
  model::Model m;
  m.DialKind = 'v';
  EXPECT_FALSE(HasPlacedShadow(m));
  m.DialKind = 'o';
  EXPECT_FALSE(HasPlacedShadow(m));
  const ShadowMark none = ComputeShadowMark(m, kTargets[0], {21, 6, 2020, 10});
  EXPECT_FALSE(none.cast);
  EXPECT_GT(none.altitude_deg, 30);  // the sun still is reported
}

// Each point of the 10 o'clock line of the list, placed, lies on the
// line the drawer drew in the colour of the morning hours (within the
// rounding to whole device units and the drawer's thinning of straight
// runs); moved 2 mm along the list's y it does not.
TEST(ShadowMark, ListPointsLandOnTheDrawnLine) {
  for (const DialCase& c : kDials) {
    for (const dials::DrawTarget& target : kTargets) {
      SCOPED_TRACE(std::string(c.name) +
                   (target.screen ? ", screen" : ", printer"));
      const model::Model m = ModelOf(c);
      Drawn d;
      DrawAndList(m, target, d);
      const ListBlock* line = TenOClock(d.list);
      ASSERT_NE(line, nullptr);
      const std::vector<Segment> drawn = DrawnIn(d.canvas, m.Colors[1]);
      ASSERT_FALSE(drawn.empty());
      const dials::MarkPlacer place = FindFamily(m)->place_mark;
      int placed = 0, moved_off = 0;
      double worst = 0;
      for (const Point& p : line->points) {
        const auto at = place(m, target, p);
        if (!at) continue;
        ++placed;
        worst = std::max(worst, Distance(*at, drawn));
        const auto moved = place(m, target, {p.x, p.y + 2});
        if (moved && Distance(*moved, drawn) > 3) ++moved_off;
      }
      EXPECT_GE(placed, 10);
      EXPECT_LT(worst, 1.5);
      EXPECT_GT(moved_off, 0);
    }
  }
}

// The real sun at 10 o'clock apparent time on days across the list's
// dates: the simulator's mark, placed, lies on the drawn 10 o'clock line
// within two device units.
TEST(ShadowMark, SimulatedSunOnAnHourLineIsMarkedOnIt) {
  for (const DialCase& c : kDials) {
    for (const dials::DrawTarget& target : kTargets) {
      SCOPED_TRACE(std::string(c.name) +
                   (target.screen ? ", screen" : ", printer"));
      const model::Model m = ModelOf(c);
      Drawn d;
      DrawAndList(m, target, d);
      const ListBlock* line = TenOClock(d.list);
      ASSERT_NE(line, nullptr);
      const std::vector<Segment> drawn = DrawnIn(d.canvas, m.Colors[1]);
      const DialFamily& f = *FindFamily(m);
      const auto moments =
          LineMoments(*ParseLineName(line->name), m,
                      ListDayRange(d.list.header, m.parameters.Year));
      int marked = 0;
      double worst = 0;
      for (std::size_t k = 0; k < moments.size(); k += 9) {
        const dials::SimulatedMark mark = f.simulate(m, moments[k]);
        if (!mark.cast) continue;
        const auto at = f.place_mark(m, target, mark.mm);
        if (!at) continue;
        ++marked;
        worst = std::max(worst, Distance(*at, drawn));
      }
      EXPECT_GE(marked, 10);
      EXPECT_LT(worst, 2);
    }
  }
}

// The window's path: a moment of the date and time control, the real sun
// from astro/, the simulator and the placer. The disc marks a sun at
// azimuth A at (-r sin A, -r cos A) from its centre (the sheet laid with
// its top to the south): a morning sun in the south-east right of the
// centre and below it.
TEST(ShadowMark, MomentOfTheWindowOnTheAzimuthalDial) {
  model::Model m = ModelOf(kDials[8]);
  const dials::DrawTarget screen = kTargets[0];
  const ShadowMark mark = ComputeShadowMark(m, screen, {21, 6, 2020, 10});
  ASSERT_TRUE(mark.cast);
  ASSERT_TRUE(mark.placed);
  EXPECT_GT(mark.altitude_deg, 40);
  EXPECT_LT(mark.azimuth_deg, -40);
  const dials::AzimuthalCanvas disc = dials::AzimuthalCanvasOf(screen);
  EXPECT_GT(mark.device.x, disc.cx);
  EXPECT_GT(mark.device.y, disc.cy);
  // Before sunrise nothing is cast, and the status says so.
  const ShadowMark night = ComputeShadowMark(m, screen, {21, 12, 2020, 5});
  EXPECT_FALSE(night.cast);
  EXPECT_FALSE(night.placed);
  const std::string status = ShadowStatusText(night, texts::Language::kEnglish);
  EXPECT_EQ(status.rfind("Sun's altitude -", 0), 0u) << status;
  EXPECT_NE(status.find("No shadow on the dial"), std::string::npos);
  m.Language = texts::Language::kGerman;
  EXPECT_EQ(ShadowStatusText(mark, m.Language).rfind("Sonnenh\xC3\xB6he ", 0),
            0u);
}

}  // namespace
}  // namespace lumtar::app
