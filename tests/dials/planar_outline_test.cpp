// The world outline over the planar dials, checked against the dials' 3-D
// shadow simulator: a place must lie where the shadow of the nodus falls
// when the sun stands in that place's zenith.
#include "dials/planar/planar_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "astro/sun_position.h"
#include "dials/planar/planar_construction.h"
#include "dials/planar/planar_dial.h"
#include "dials/planar/planar_frame.h"
#include "dials/planar/planar_simulator.h"
#include "outlines/world_outline.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "plot_reader.h"

namespace lumtar::dials {
namespace {

struct City {
  const char* name;
  double lat, lon_east;  // degrees, from an atlas
};

const City kCities[] = {
    {"Zurich", 47.37, 8.54},      {"Rome", 41.90, 12.50},
    {"Cairo", 30.04, 31.24},      {"Lisbon", 38.72, -9.14},
    {"Dakar", 14.69, -17.45},     {"Reykjavik", 64.15, -21.94},
    {"Moscow", 55.76, 37.62},     {"Nairobi", -1.29, 36.82},
    {"Cape Town", -33.92, 18.42}, {"New York", 40.71, -74.01},
};

struct DialCase {
  const char* name;
  char kind;
  double declination, inclination;
  int umbrella;
};

const DialCase kDials[] = {
    {"horizontal", 'h', 0, 0, 0},
    {"vertical, declining 11.7 east", 'v', -11.7, 90, 0},
    {"vertical, declining 35 west", 'v', 35, 90, 0},
    {"inclined 60, declining 20 west", 'i', 20, 60, 0},
    {"reclining 25, declining 40 east", 'i', -40, 25, 0},
    // An umbrella dial with a disk of radius 0 reads the rod's tip.
    {"horizontal umbrella", 'h', 0, 0, 1},
    {"inclined umbrella, plumb rod", 'i', 15, 40, 1},
};

model::Model Dial(const DialCase& d) {
  model::Model m;
  m.DialKind = d.kind;
  m.selectors.UmbrellaFlag = d.umbrella;
  m.parameters.WallDeclination = d.declination;
  m.parameters.Inclination = d.inclination;
  m.parameters.UmbrellaDiskRatio = 0;
  m.parameters.GnomonHeight = 35;
  return m;
}

// The places of every city on every dial: the outline projection of the
// printed drawing against the simulated shadow (mm from O, y up), within a
// micrometre; a city whose sun casts no shadow on the face is not drawn.
TEST(PlanarOutline, CityFallsWhereTheNodusShadowFalls) {
  int drawn = 0, hidden = 0;
  for (const DialCase& d : kDials) {
    model::Model m = Dial(d);
    const DrawTarget target{false, 4100, 2870};
    const PlanarFrame frame = PlanarFrameFor(m, FrameTargetOf(target));
    ASSERT_TRUE(frame.valid);
    const PlanarSetup s = PreparePlanarConstruction(m, frame).setup;
    const outlines::GnomonicProjection projection(PlanarOutlinePlane(s));
    const double site_east = -m.parameters.Longitude;
    for (const City& c : kCities) {
      SCOPED_TRACE(std::string(d.name) + ", " + c.name);
      // The sun in the city's zenith: declination = the city's latitude,
      // hour angle at the site = the difference of longitude.
      const astro::AltAz sun = astro::AltAzFromHourAngle(
          m.parameters.Latitude, c.lat, site_east - c.lon_east);
      SunMoment moment;
      moment.altitude_deg = sun.altitude_deg;
      moment.azimuth_deg = sun.azimuth_deg;
      moment.declination_deg = c.lat;
      const SimulatedMark mark = PlanarShadow(m, moment);
      const auto page = projection.Project({c.lon_east, c.lat});
      ASSERT_EQ(mark.cast, page.has_value());
      if (!mark.cast) {
        ++hidden;
        continue;
      }
      ++drawn;
      const double mm_x = (page->x - s.origin.x) / frame.units_per_mm;
      const double mm_y = (s.origin.y - page->y) / frame.units_per_mm;
      EXPECT_NEAR(mm_x, mark.mm.x, 1e-3);
      EXPECT_NEAR(mm_y, mark.mm.y, 1e-3);
    }
  }
  // Both kinds of case occur.
  EXPECT_GT(drawn, 40);
  EXPECT_GT(hidden, 5);
}

// On the plot the overlay is part of the dial's own plot: the coastlines in
// pen 11 and the borders in pen 12 before the dial's lines, within the
// frame, and pen 4 again for the dial.
TEST(PlanarOutline, PlotCarriesBothPartsInTheirPens) {
  for (char kind : {'h', 'v'}) {
    model::Model m = Dial({"", kind, -11.7, 90, 0});
    const outlines::WorldOutline& w = outlines::LoadWorldOutline();
    platform::ScriptedUi ui;
    output::PlotFile plot;
    plot.OpenInMemory();
    PlotRequest request;
    request.grid = PlotGrid::kNone;
    request.outlines = {&w.coast, &w.borders};
    ASSERT_TRUE(PlotPlanarDial(plot, m, ui, request));
    const auto cmds = ReadPlot(plot.text());
    std::vector<int> pen_order;
    for (const auto& c : cmds) {
      if (c.name == "SP" && (pen_order.empty() || pen_order.back() != c.pen))
        pen_order.push_back(c.pen);
      if (c.name == "PD" && (c.pen == 11 || c.pen == 12))
        for (std::size_t k = 0; k + 1 < c.values.size(); k += 2) {
          ASSERT_GE(c.values[k], 0);
          ASSERT_LE(c.values[k], 16157);
          ASSERT_GE(c.values[k + 1], 0);
          ASSERT_LE(c.values[k + 1], 11038);
        }
    }
    ASSERT_GE(pen_order.size(), 4u);
    EXPECT_EQ(pen_order[0], 4) << "the frame's pen";
    EXPECT_EQ(pen_order[1], 11);
    EXPECT_EQ(pen_order[2], 12);
    EXPECT_EQ(pen_order[3], 4);
  }
}

// Without an overlay the plot is what it was: no pen 11 or 12.
TEST(PlanarOutline, NoOverlayNoOutlinePens) {
  model::Model m = Dial({"", 'h', 0, 0, 0});
  platform::ScriptedUi ui;
  output::PlotFile plot;
  plot.OpenInMemory();
  PlotRequest request;
  request.grid = PlotGrid::kNone;
  ASSERT_TRUE(PlotPlanarDial(plot, m, ui, request));
  for (const auto& c : ReadPlot(plot.text()))
    EXPECT_TRUE(c.pen != 11 && c.pen != 12);
}

// On the screen: borders first in ColorTable[11], then coastlines in
// ColorTable[10], none of it outside the drawing rectangle, and on a wall
// nothing above the horizon line through O.
TEST(PlanarOutline, ScreenDrawingOrderColoursAndWindow) {
  model::Model m = Dial({"", 'v', -11.7, 90, 0});
  m.Colors[10] = 0x010203;
  m.Colors[11] = 0x040506;
  const outlines::WorldOutline& w = outlines::LoadWorldOutline();
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  DrawTarget target{true, 1200, 800};
  target.outlines = {&w.coast, &w.borders};
  ASSERT_TRUE(DrawPlanarDial(canvas, m, target, ui));
  const PlanarFrame frame = PlanarFrameFor(m, FrameTargetOf(target));
  std::vector<platform::Color> order;
  for (const auto& f : canvas.figures()) {
    if (f.kind != output::RecordingCanvas::Kind::kLine) continue;
    if (f.pen.color != m.Colors[10] && f.pen.color != m.Colors[11]) continue;
    if (order.empty() || order.back() != f.pen.color)
      order.push_back(f.pen.color);
    for (const platform::Point& p : f.points) {
      ASSERT_GE(p.y, std::lround(frame.origin.y)) << "above the horizon";
      ASSERT_LE(p.y, 800);
      ASSERT_GE(p.x, 0);
      ASSERT_LE(p.x, 1200);
    }
  }
  EXPECT_EQ(order, (std::vector<platform::Color>{m.Colors[11], m.Colors[10]}));
}

}  // namespace
}  // namespace lumtar::dials
