// The frame of the planar dials: where the gnomon foot lies on the screen,
// the printer page and the plot, the scale, the clip rectangle and the
// zoom with its gnomon floor.
#include "dials/planar/planar_frame.h"

#include <gtest/gtest.h>

#include "dials/planar/shadow_point.h"

namespace lumtar::dials {
namespace {

model::Model Vertical() {
  model::Model m;
  m.DialKind = 'v';
  return m;
}

TEST(PlanarFrame, FootPerTargetAndPick) {
  struct Case {
    const char* why;
    FrameTarget target;
    bool picked;
    Point origin;
  };
  // The image of the picks is 800 x 600; the pick is (200, 120).
  const Case cases[] = {
      {"screen, own place: ((w + 1) / 2, (w + 1) / 32)",
       {FrameSurface::kScreen, 1000, 700},
       false,
       {500, 31}},
      {"screen, picked", {FrameSurface::kScreen, 1000, 700}, true, {200, 120}},
      {"printer, picked: scaled by page / image",
       {FrameSurface::kPrinter, 4000, 3000},
       true,
       {1000, 600}},
      {"printer, --origin 120,40 mm in 0.1 mm",
       {FrameSurface::kPrinter, 4000, 3000, 1, Point{120, 40}},
       true,
       {1200, 400}},
      {"plot, own place: x 8200, y 7.8 mm below the frame top",
       PlotFrameTarget(1, std::nullopt),
       false,
       {8200, 7.8 * 40}},
      {"plot at 25, --origin 120,40 mm",
       PlotFrameTarget(25, Point{120, 40}),
       true,
       {120000, 40000}},
      {"plot, picked: 16157 / 800 x 200, 11040 - 11038 / 600 x 120 up",
       PlotFrameTarget(1, std::nullopt),
       true,
       {4039, 11038 - 8832}},
  };
  for (const Case& c : cases) {
    model::Model m = Vertical();
    m.window.ImageWidth = 800;
    m.window.ImageHeight = 600;
    m.window.OriginPicked = c.picked;
    m.window.OriginPoint = {200, 120};
    const PlanarFrame f = PlanarFrameFor(m, c.target);
    ASSERT_TRUE(f.valid) << c.why;
    EXPECT_NEAR(f.origin.x, c.origin.x, 1e-9) << c.why;
    EXPECT_NEAR(f.origin.y, c.origin.y, 1e-9) << c.why;
    if (c.target.surface == FrameSurface::kPlot) {
      // The same foot in the plot's upward axis.
      EXPECT_NEAR(f.plot_origin.y, f.clip.bottom - f.origin.y, 1e-9) << c.why;
    }
  }
}

TEST(PlanarFrame, ScaleAndClipPerTarget) {
  model::Model m = Vertical();
  PlanarFrame f = PlanarFrameFor(m, {FrameSurface::kScreen, 840, 600});
  EXPECT_EQ(f.units_per_mm, 2.0);  // 840 pixels for the 420 mm sheet
  EXPECT_EQ(f.clip.right, 840);
  m.window.PrintLikeScreen = true;
  EXPECT_EQ(PlanarFrameFor(m, {FrameSurface::kScreen, 840, 600}).units_per_mm,
            3.0);  // 280 mm across
  f = PlanarFrameFor(m, {FrameSurface::kPrinter, 4000, 3000});
  EXPECT_EQ(f.units_per_mm, 10);
  EXPECT_EQ(f.clip.left, 50);  // the 5 mm margin
  EXPECT_EQ(f.clip.bottom, 2950);
  f = PlanarFrameFor(m, PlotFrameTarget(25, std::nullopt));
  EXPECT_EQ(f.units_per_mm, 1000);
  EXPECT_EQ(f.clip.right, 16157 * 25);
  EXPECT_EQ(f.clip.bottom, 11038 * 25);
  // A printer page within its margins, a kind the unit does not draw.
  EXPECT_FALSE(PlanarFrameFor(m, {FrameSurface::kPrinter, 100, 3000}).valid);
  m.DialKind = 'a';
  EXPECT_FALSE(PlanarFrameFor(m, {FrameSurface::kScreen, 840, 600}).valid);
}

TEST(PlanarFrame, ZoomIsClampedAndTheGnomonHasItsFloor) {
  struct Case {
    double zoom, gnomon_height, frame_zoom, gnomon_mm;
  };
  const Case cases[] = {
      {1, 35, 1, 35},
      {2, 35, 2, 70},
      {100, 3, 64, 192},
      {1, 2, 2.5, 5},  // 2 mm drawn: raised to 5 mm by zooming
      {0, 35, 1, 35},  // an unusable zoom starts at 1
      {1.0 / 128, 35, 5.0 / 35, 5},
  };
  for (const Case& c : cases) {
    model::Model m = Vertical();
    m.window.Zoom = c.zoom;
    m.parameters.GnomonHeight = c.gnomon_height;
    const PlanarFrame f = PlanarFrameFor(m, {FrameSurface::kScreen, 840, 600});
    EXPECT_NEAR(f.zoom, c.frame_zoom, 1e-12)
        << c.zoom << " " << c.gnomon_height;
    EXPECT_NEAR(f.gnomon_mm, c.gnomon_mm, 1e-12) << c.zoom;
  }
}

// The sun's-shadow preview and the construction window's hint find the
// foot where the drawer puts it: all ask the frame.
TEST(PlanarFrame, PreviewAndWindowUseTheFramesFoot) {
  for (char kind : {'h', 'v', 'i'}) {
    for (bool picked : {false, true}) {
      model::Model m = Vertical();
      m.DialKind = kind;
      m.parameters.Latitude = -35;  // the mirrored own place
      m.window.ImageWidth = 900;
      m.window.ImageHeight = 600;
      m.window.OriginPicked = picked;
      m.window.OriginPoint = {300, 200};
      for (const DrawTarget& target :
           {DrawTarget{true, 900, 600}, DrawTarget{false, 4000, 2800}}) {
        const Point frame = PlanarFrameFor(m, FrameTargetOf(target)).origin;
        const ShadowPoint s =
            ComputeShadowPoint(m, target, {21, 6, 2020, 12.0});
        ASSERT_TRUE(s.valid);
        EXPECT_EQ(s.foot.x, frame.x) << kind << picked;
        EXPECT_EQ(s.foot.y, frame.y) << kind << picked;
        const Point foot = PlanarGnomonFoot(m, target);
        EXPECT_EQ(foot.x, frame.x);
        EXPECT_EQ(foot.y, frame.y);
      }
    }
  }
}

}  // namespace
}  // namespace lumtar::dials
