// The hat dial: its lines against the shadow of a 3-D model of the
// instrument, its frame and its failure cases.
#include "dials/cylinder/hat_dial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "cylinder_test_support.h"
#include "dials/cylinder/cylinder_dial.h"
#include "dials/cylinder/radial_cylinder.h"
#include "dials/kit/curve_tracer.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "plot_reader.h"

namespace lumtar::dials {
namespace {

bool IsHourRole(LineRole r) {
  return r == LineRole::kClockHour || r == LineRole::kClockSubdivision ||
         r == LineRole::kMeanHour || r == LineRole::kMeanSubdivision ||
         r == LineRole::kTemporalHour || r == LineRole::kTemporalSubdivision ||
         r == LineRole::kBabylonianHour || r == LineRole::kItalianHour ||
         r == LineRole::kHourSystemSubdivision;
}

// Every drawn hour and date line of ten sites and option sets against the
// shadow of the gnomon tip on the mantle, from the real sun of the line's
// moments: the largest distance stays within 0.05 mm, the chord
// tolerance at true size.
TEST(HatDial, LinesLieOnTheSimulatedShadow) {
  for (const CylinderCase& c : kCylinderCases) {
    model::Model m = CylinderModel(c, 1);
    const double available = 400;
    const HatGeometry g = MakeHatGeometry(m, available);
    platform::ScriptedUi ui;
    RecordingPen pen;
    TraceHatDial(m, g, CylinderHourFamilies(m, ui, false), pen);
    const int d0 = c.mean ? 1 : DayCountOf(m, 21, 6);
    const int d1 = c.mean ? DayCountOf(m, 31, 12) : DayCountOf(m, 21, 12);
    double worst = 0;
    std::string worst_at;
    int checked = 0;
    for (const auto& line : pen.lines) {
      if (IsHourRole(line.role)) {
        for (int day = d0; day <= d1; day += 5) {
          const SunMoment s =
              LineMoment(m, line.role, line.label, line.value, day);
          if ((line.role == LineRole::kBabylonianHour ||
               line.role == LineRole::kItalianHour ||
               line.role == LineRole::kHourSystemSubdivision) &&
              s.azimuth_deg > -0.01)
            continue;  // morning lines only
          const SimulatedMark mark = HatShadow(m, s);
          // Points near the dial's edges are left out: the line ends there.
          if (!mark.cast || s.altitude_deg < 0.05 ||
              -mark.mm.y > g.shadow_max_mm - 0.1 ||
              std::fabs(std::fabs(mark.mm.x) - 180 * g.MmPerDegree()) < 0.5)
            continue;
          const double d = DistanceToLine(mark.mm, line);
          if (d > worst) worst_at = line.label + " day " + std::to_string(day);
          worst = std::max(worst, d);
          ++checked;
          EXPECT_LE(d, 0.05) << c.what << " " << line.label << " day " << day;
        }
      } else if (line.role == LineRole::kDeclination) {
        for (double h = -177; h <= 177; h += 7) {
          const astro::AltAz a =
              astro::AltAzFromHourAngle(m.parameters.Latitude, line.value, h);
          SunMoment s;
          s.altitude_deg = a.altitude_deg;
          s.azimuth_deg = a.azimuth_deg;
          const SimulatedMark mark = HatShadow(m, s);
          if (!mark.cast || a.altitude_deg < 0.05 ||
              -mark.mm.y > g.shadow_max_mm - 0.1 ||
              std::fabs(std::fabs(mark.mm.x) - 180 * g.MmPerDegree()) < 0.5)
            continue;
          const double d = DistanceToLine(mark.mm, line);
          if (d > worst) worst_at = line.label + " H " + std::to_string(h);
          worst = std::max(worst, d);
          ++checked;
          EXPECT_LE(d, 0.05) << c.what << " " << line.label << " H " << h;
        }
      }
    }
    EXPECT_GT(checked, 100) << c.what;
    std::printf(
        "[ hat dial ] %-34s %5d points, largest distance %.4f mm (%s)\n",
        c.what, checked, worst, worst_at.c_str());
  }
}

// The axis is centred on south in the north and on north in the south;
// the written azimuth maps back to the sun's azimuth.
TEST(HatDial, AxisCentredOnTheSunsSideOfTheSky) {
  struct Case {
    double azimuth;
    bool south;
    double a;
  } cases[] = {{0, false, 0},  {90, false, -90}, {-45, false, 45},
               {180, true, 0}, {170, true, 10},  {-170, true, -10},
               {0, true, 180}, {90, true, 90},   {-90, true, -90}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(HatAxisAngle(c.azimuth, c.south), c.a) << c.azimuth;
    const double back = HatAzimuthOfAxis(c.a, c.south);
    EXPECT_NEAR(std::remainder(back - c.azimuth, 360), 0, 1e-12) << c.azimuth;
  }
}

// One degree of azimuth is S / 360, so the mantle closes: the frame's
// a = -180 and a = +180 lie one circumference apart.
TEST(HatDial, TheAzimuthScaleClosesTheMantle) {
  model::Model m;
  m.values.CylinderScaleLength = 270;
  const HatGeometry g = MakeHatGeometry(m, 1000);
  EXPECT_DOUBLE_EQ(360 * g.MmPerDegree(), 270);
  EXPECT_FALSE(g.axis_cut);
  // Shadow axis: G tan(90 - 47.25 + 23.44) x 1.05.
  EXPECT_NEAR(
      g.shadow_max_mm,
      70 * std::tan((90 - 47.251315 + 23.44) * std::acos(-1.0) / 180) * 1.05,
      1e-9);
  m.values.CylinderScaleLength = 350;
  const HatGeometry cut = MakeHatGeometry(m, 1000);
  EXPECT_TRUE(cut.axis_cut);
  EXPECT_DOUBLE_EQ(cut.circumference_mm, 300);
}

TEST(HatDial, ThreeOrSevenDateLines) {
  model::Model m;
  EXPECT_EQ(ZodiacDateLines(m).size(), 7u);
  m.window.ThreeDateLines = true;
  const auto three = ZodiacDateLines(m);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0].declination_deg, 23.44, 0.01);  // summer solstice
  EXPECT_NEAR(three[1].declination_deg, 0, 1e-9);      // equinox
  EXPECT_NEAR(three[2].declination_deg, -23.44, 0.01);
  // The equinox line carries Libra and Aries, the solstices one sign each.
  EXPECT_EQ(three[1].glyphs, "d^");
  EXPECT_EQ(three[0].glyphs, "a");
  EXPECT_EQ(three[2].glyphs, "g");
}

// A line that leaves the dial over its far edge ends on the edge itself.
TEST(HatDial, LinesEndExactlyOnTheEdges) {
  model::Model m;
  m.times.HourLinesFrom = 12;
  m.times.HourLinesTo = 12;
  m.options.HourLinesMeanTime = true;  // the whole year
  m.options.ShowHourLines = true;
  const HatGeometry g = MakeHatGeometry(m, 100);  // noon in summer is cut
  ASSERT_TRUE(g.too_tall);
  platform::ScriptedUi ui;
  RecordingPen pen;
  TraceHatDial(m, g, {{CylinderHourSystem::kClock, 12, 12, 0}}, pen);
  const auto lines = pen.Of(LineRole::kClockHour);
  ASSERT_EQ(lines.size(), 1u);
  int on_edge = 0;
  for (const auto& piece : lines[0]->pieces) {
    for (const Point& p : {piece.front(), piece.back()}) {
      EXPECT_LE(-p.y, g.shadow_max_mm + 1e-6);
      if (std::fabs(-p.y - g.shadow_max_mm) < 1e-6) ++on_edge;
    }
  }
  EXPECT_GE(on_edge, 2);
}

// Temporal hours beyond 65 degrees: nothing is built; the screen says why.
TEST(HatDial, TemporalHoursRefusedBeyond65Degrees) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kHatVariant;
  m.parameters.Latitude = 66;
  m.options.ShowTemporalHours = true;
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  EXPECT_FALSE(DrawCylinderDial(canvas, m, {true, 1000, 700}, ui));
  bool said = false;
  for (const auto& f : canvas.figures())
    if (f.text == "Temporal hours are not possible in this latitude!")
      said = true;
  EXPECT_TRUE(said);
}

// Babylonian and Italian hours beyond 65 degrees: one message, those
// lines left out, the rest drawn.
TEST(HatDial, HourSystemsLeftOutBeyond65Degrees) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.parameters.Latitude = -66;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  platform::ScriptedUi ui;
  const auto f = CylinderHourFamilies(m, ui, true);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Italian and Babylonian hours\r\nnot possible. Latitude too high!");
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kProblem);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].system, CylinderHourSystem::kClock);
}

// The month-axis message comes once per run, however often it is drawn.
TEST(HatDial, AxisCutSaidOncePerRun) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kHatVariant;
  m.values.CylinderScaleLength = 360;
  platform::ScriptedUi ui;
  for (int i = 0; i < 3; ++i) {
    output::RecordingCanvas canvas;
    EXPECT_TRUE(DrawCylinderDial(canvas, m, {false, 4100, 2870}, ui));
  }
  int said = 0;
  for (const auto& s : ui.shown)
    if (s.text == "Horizontal month axis too long, therefore reduced") ++said;
  EXPECT_EQ(said, 1);
}

// A hat dial taller than its page is said once per run, however often it
// is drawn, printed or plotted, with the longest gnomon that fits the
// 232.5 mm below the top line: floor(232.5 / (1.05 tan hmax)), hmax =
// 90 - |latitude| + 23.44 (33.9 S: 79.54, 40.88 mm; 47.25 N: 66.19,
// 97.71; 60.2 N: 53.24, 165.41). That gnomon draws without a word, one
// millimetre more does not. In the tropics the noon sun reaches the
// zenith and no gnomon fits: the message says so instead.
TEST(HatDial, TooTallSaidOncePerRunWithTheLongestGnomonThatFits) {
  const std::string too_long = "Horizontal Gnomon too long! Please change it.";
  struct Case {
    double latitude, gnomon;
    const char* said;  // nullptr: nothing
  } const cases[] = {
      {-33.9, 70, "\r\nThe gnomon may be at most 40 mm long here."},
      {-33.9, 40, nullptr},
      {-33.9, 41, "\r\nThe gnomon may be at most 40 mm long here."},
      {47.25, 70, nullptr},
      {47.25, 110, "\r\nThe gnomon may be at most 97 mm long here."},
      {47.25, 97, nullptr},
      {60.2, 200, "\r\nThe gnomon may be at most 165 mm long here."},
      {60.2, 165, nullptr},
      {10, 20, ""},
  };
  for (const Case& c : cases) {
    model::Model m;
    m.Language = texts::Language::kEnglish;
    m.DialKind = 'z';
    m.selectors.CylinderVariant = 1;
    m.parameters.Latitude = c.latitude;
    m.parameters.ShepherdGnomon = c.gnomon;
    platform::ScriptedUi ui;
    // Two screens, the printed sheet and the plot, twice over.
    for (int run = 0; run < 2; ++run) {
      for (const DrawTarget& t :
           {DrawTarget{true, 1200, 800}, DrawTarget{true, 1600, 600},
            DrawTarget{false, 4100, 2870}}) {
        output::RecordingCanvas canvas;
        EXPECT_TRUE(DrawCylinderDial(canvas, m, t, ui));
      }
      output::PlotFile plot;
      plot.OpenInMemory();
      PlotRequest request;
      request.grid = PlotGrid::kNone;
      EXPECT_TRUE(PlotCylinderDial(plot, m, ui, request));
    }
    std::vector<std::string> texts;
    for (const auto& s : ui.shown) texts.push_back(s.text);
    const std::string where =
        std::to_string(c.latitude) + " " + std::to_string(c.gnomon);
    if (c.said == nullptr) {
      EXPECT_TRUE(texts.empty()) << where << ": " << texts.front();
    } else if (*c.said == '\0') {
      ASSERT_EQ(texts.size(), 1u) << where;
      EXPECT_EQ(texts[0],
                "At this latitude the noon sun stands at or next to the "
                "zenith, where the shadow has no end: the hat dial is cut at "
                "the foot of the page whatever the gnomon's length.");
    } else {
      ASSERT_EQ(texts.size(), 1u) << where;
      EXPECT_EQ(texts[0], too_long + c.said) << where;
      EXPECT_EQ(ui.shown[0].caption, platform::Caption::kProblem);
    }
  }
}

// The hat dial's geometry is its page's, not the window's: in every window
// that holds the page, on the printed sheet and in the plot the frame's
// lowest line lies 277 mm below the top of the page (44.5 mm to the top
// line, 232.5 for the shadow axis); at 33.9 S the 70 mm gnomon fills it.
TEST(HatDial, SameDrawingInEveryWindowOnTheSheetAndInThePlot) {
  model::Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = 1;
  m.parameters.Latitude = -33.9;
  m.parameters.Longitude = -18.4;
  for (const DrawTarget& t :
       {DrawTarget{true, 1200, 800}, DrawTarget{true, 840, 800},
        DrawTarget{true, 600, 900}, DrawTarget{false, 4100, 2870}}) {
    output::RecordingCanvas canvas;
    platform::ScriptedUi ui;
    ASSERT_TRUE(DrawCylinderDial(canvas, m, t, ui));
    // Screen: width / 420 pixels per mm; printer: 10 per mm after 5 mm.
    const double k = t.screen ? t.width / 420.0 : 10;
    const double margin = t.screen ? 0 : 50;
    int lowest = 0;
    for (const auto& f : canvas.figures())
      if (f.kind == output::RecordingCanvas::Kind::kLine)
        for (const auto& p : f.points) lowest = std::max(lowest, p.y);
    EXPECT_NEAR((lowest - margin) / k, 277, 1 / k + 0.01)
        << t.width << " x " << t.height;
  }
  // The plot: 40 units per mm, y up from the foot of its 287 mm page.
  output::PlotFile plot;
  plot.OpenInMemory();
  platform::ScriptedUi ui;
  PlotRequest request;
  request.grid = PlotGrid::kNone;
  ASSERT_TRUE(PlotCylinderDial(plot, m, ui, request));
  double lowest_plot = 1e9;
  for (const PlotCommand& c : ReadPlot(plot.text()))
    if (c.name == "PD")
      for (std::size_t i = 1; i < c.values.size(); i += 2)
        lowest_plot = std::min(lowest_plot, c.values[i]);
  EXPECT_NEAR(287 - lowest_plot / 40, 277, 0.05);
}

// The hat dial in the south: the sun's noon shadow lies on the centre
// line, which stands for north.
TEST(HatDial, SouthernNoonOnTheNorthCentre) {
  model::Model m;
  m.parameters.Latitude = -35;
  const HatGeometry g = MakeHatGeometry(m, 1000);
  ASSERT_TRUE(g.south);
  const astro::AltAz noon = astro::AltAzFromHourAngle(-35, 0, 0);
  const HatPoint p = HatShadowPoint(g, noon.altitude_deg, noon.azimuth_deg);
  EXPECT_NEAR(p.mm.x, 0, 1e-9);
  EXPECT_NEAR(-p.mm.y, 70 * std::tan(55 * std::acos(-1.0) / 180), 1e-9);
}

// The tracer: chords within the tolerance of a circle, edges found on
// the curve.
TEST(CurveTracer, ChordsStayWithinTheTolerance) {
  const double r = 150;
  RecordingPen pen;
  pen.BeginLine(LineRole::kScale, 0, "circle");
  TraceCurve(
      [&](double t) {
        const double a = t * std::acos(-1.0) / 180;
        return CurveSample{true,
                           {r * std::cos(a), r * std::sin(a)},
                           r * std::sin(a) + 40};  // cut at y = -40
      },
      Steps(0, 360, 30), {}, pen);
  double worst = 0;
  for (const auto& piece : pen.lines[0].pieces) {
    for (std::size_t i = 1; i < piece.size(); ++i) {
      const Point a = piece[i - 1], b = piece[i];
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      worst = std::max(worst, r - std::sqrt(r * r - chord * chord / 4));
    }
    // Each end of a piece on the circle; the cut ends at y = -40.
    for (const Point& p : {piece.front(), piece.back()}) {
      EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-9);
      EXPECT_GE(p.y, -40 - 1e-9);
    }
  }
  EXPECT_LE(worst, 0.05);
  EXPECT_EQ(pen.lines[0].pieces.size(), 2u);  // broken by the cut
}

// An arc whose point runs unevenly over its parameter (here as the cube):
// the middle of a step lies near one end of its chord, where the curve
// strays little, while it strays most at the chord's middle. A step of
// 0.1 mm sagitta whose middle sample lies 0.044 mm off the chord passed
// as one chord before.
TEST(CurveTracer, UnevenlyRunningArcStaysWithinTheTolerance) {
  const double r = 100, span = 0.0894;  // radians: a sagitta of 0.1 mm
  RecordingPen pen;
  pen.BeginLine(LineRole::kScale, 0, "arc");
  TraceCurve(
      [&](double t) {
        const double a = span * t * t * t;
        return CurveSample{true, {r * std::sin(a), r * std::cos(a)}, 1};
      },
      {0.0, 1.0}, {}, pen);
  ASSERT_EQ(pen.lines[0].pieces.size(), 1u);
  const auto& piece = pen.lines[0].pieces[0];
  double worst = 0;
  for (std::size_t i = 1; i < piece.size(); ++i) {
    const double chord =
        std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
    worst = std::max(worst, r - std::sqrt(r * r - chord * chord / 4));
  }
  EXPECT_LE(worst, 0.03);
  EXPECT_GT(piece.size(), 2u);
}

// A step across an S-bend whose middle sample lies on the chord: one
// sample cannot show it. Steps of 130 mm on the polar-style cylinder near
// the tropics strayed 0.128 mm so; long chords are halved whatever their
// middle says.
TEST(CurveTracer, LongChordAcrossAnSBendIsHalved) {
  const double length = 130, wave = 0.1;
  RecordingPen pen;
  pen.BeginLine(LineRole::kScale, 0, "wave");
  TraceCurve(
      [&](double t) {
        return CurveSample{
            true, {length * t, wave * std::sin(2 * std::acos(-1.0) * t)}, 1};
      },
      {0.0, 1.0}, {}, pen);
  ASSERT_EQ(pen.lines[0].pieces.size(), 1u);
  const auto& piece = pen.lines[0].pieces[0];
  // Every point of the wave within the tolerance of the drawn polyline.
  double worst = 0;
  for (int k = 0; k <= 1000; ++k) {
    const double t = k / 1000.0;
    const Point p{length * t, wave * std::sin(2 * std::acos(-1.0) * t)};
    double nearest = 1e9;
    for (std::size_t i = 1; i < piece.size(); ++i) {
      const Point a = piece[i - 1], b = piece[i];
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double u = std::clamp(
          ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0,
          1.0);
      nearest =
          std::min(nearest, std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy));
    }
    worst = std::max(worst, nearest);
  }
  EXPECT_LE(worst, 0.03);
}

// A line ends on its edge to a billionth of the step around it, whatever
// the shape of the margin there: straight, curved, with a corner inside
// the visible part, rising like a square root (where the curve's point
// runs fastest), or not usable at all (the point stops being defined
// while the margin stays positive: halving alone).
TEST(CurveTracer, LinesEndOnTheEdgeOfEveryKindOfMargin) {
  struct Case {
    const char* name;
    double from, to, step;
    double first, last;  // the visible stretch
    CurveSample (*at)(double);
  };
  const auto on_x = [](double t, double margin, bool defined = true) {
    return CurveSample{defined, {t, 0}, margin};
  };
  static decltype(on_x) make = on_x;
  const Case cases[] = {
      {"straight", 0, 20, 5, 0, 7.3, [](double t) { return make(t, 7.3 - t); }},
      {"curved", 0, 180, 25, 0, 90,
       [](double t) { return make(t, std::cos(t * std::acos(-1.0) / 180)); }},
      {"corners", 0, 20, 5, 3.1, 9.7,
       [](double t) {
         return make(t, std::min({t - 3.1, 9.7 - t, 0.5 + 0.1 * t}));
       }},
      {"square root", 0, 20, 5, 0, 12.34,
       [](double t) {
         return make(t, t < 12.34 ? std::sqrt(12.34 - t) : 12.34 - t);
       }},
      {"not usable", 0, 20, 5, 0, 4.56,
       [](double t) { return make(t, 1, t < 4.56); }},
  };
  for (const Case& c : cases) {
    RecordingPen pen;
    pen.BeginLine(LineRole::kScale, 0, c.name);
    TraceCurve(c.at, Steps(c.from, c.to, c.step), {}, pen);
    ASSERT_EQ(pen.lines[0].pieces.size(), 1u) << c.name;
    const auto& piece = pen.lines[0].pieces[0];
    const double precision = 1e-9 * c.step;
    EXPECT_NEAR(piece.front().x, c.first, precision) << c.name;
    EXPECT_NEAR(piece.back().x, c.last, precision) << c.name;
    // Both ends on the visible side.
    EXPECT_GE(piece.front().x, c.first) << c.name;
    EXPECT_LE(piece.back().x, c.last) << c.name;
  }
}

// Between two invisible samples the tracer searches for a short visible
// arc unless the bound shows none can lie there: a bump of the margin
// that the bound's rate allows is still found, and where the bound stays
// below zero no sample is asked for between the steps.
TEST(CurveTracer, SearchesBetweenInvisibleSamplesOnlyWhereTheBoundAllows) {
  TraceLimits limits;
  limits.bound_rate = 1;  // the margin below changes by 1 per unit
  for (const double peak : {2.0, -0.5}) {
    int asked = 0;
    RecordingPen pen;
    pen.BeginLine(LineRole::kScale, 0, "bump");
    TraceCurve(
        [&](double t) {
          ++asked;
          const double margin = peak - std::fabs(t - 15);
          CurveSample c{true, {t, margin}, margin};
          c.bound = margin;
          return c;
        },
        Steps(0, 30, 10), limits, pen);
    if (peak > 0) {
      // Visible from 13 to 17 only, between the samples at 10 and 20.
      ASSERT_EQ(pen.lines[0].pieces.size(), 1u);
      EXPECT_NEAR(pen.lines[0].pieces[0].front().x, 13, 1e-6);
      EXPECT_NEAR(pen.lines[0].pieces[0].back().x, 17, 1e-6);
    } else {
      EXPECT_TRUE(pen.lines[0].pieces.empty());
      EXPECT_EQ(asked, 4);  // the four steps' own samples
    }
  }
}

// The sun along an hour line against the sun's position at the moment the
// clock it reads shows (clock and mean hours, local and zone meridian,
// north and south: the real sun at the zone time its hour angle falls on),
// and the temporal, Babylonian and Italian hours against their own rule
// from the ephemeris.
TEST(CylinderHours, LineSunFollowsTheSunPosition) {
  for (double lat : {47.4, -33.9}) {
    model::Model m;
    m.parameters.Latitude = lat;
    m.parameters.Longitude = -8.5;
    m.parameters.ZoneMeridian = -15;
    EphemerisDays ephemeris(m.parameters.Year);
    for (bool local : {false, true}) {
      // The mean-time lines take their own meridian: here the other one.
      m.options.HourLinesLocalMeridian = local;
      m.options.MeanTimeLocalMeridian = !local;
      for (auto system :
           {CylinderHourSystem::kClock, CylinderHourSystem::kMean})
        for (double t : {7.5, 12.0, 16.25}) {
          const HourLineSun line(m, ephemeris, system, t);
          for (int day : {20, 100, 172, 300}) {
            const HourLineSample s = line.At(day);
            // The real sun at the zone time the clock's hour angle is
            // reached (the clock's own meridian and equation of time).
            const double lon = m.parameters.Longitude;
            const double zm = m.parameters.ZoneMeridian;
            double zone_time = t;
            astro::SunPlace p{};
            for (int k = 0; k < 8; ++k) {
              p = astro::SunPosition(m.parameters.Year, day, zone_time, lat,
                                     lon, zm, true);
              const bool mean = system == CylinderHourSystem::kMean;
              const bool on_site = mean ? !local : local;
              double want = 15 * (t - 12) - (on_site ? 0 : lon - zm);
              if (mean) want += p.eot_deg;
              zone_time += std::remainder(want - p.hour_angle_deg, 360.0) / 15;
            }
            p = astro::SunPosition(m.parameters.Year, day, zone_time, lat, lon,
                                   zm, true);
            EXPECT_NEAR(s.altitude_deg, p.altitude_deg, 1e-4) << lat << t;
            // North is +-180.
            EXPECT_NEAR(std::remainder(s.Azimuth() - p.azimuth_deg, 360.0), 0,
                        1e-4)
                << lat << t;
          }
        }
    }
    // Temporal hour 3 and Babylonian hour 2 of one day: local apparent
    // time from the semi-diurnal arc of the declination of 12 h.
    const int day = 100;
    const double dec_noon =
        astro::SolarEphemeris(
            m.parameters.Year,
            day + (12 + m.parameters.ZoneMeridian / 15 - 12) / 24)
            .declination_deg;
    const double h0 = astro::SemiDiurnalArcOfProduct(-astro::TanDeg(lat) *
                                                     astro::TanDeg(dec_noon));
    const struct {
      CylinderHourSystem system;
      double t;
      double clock;
    } cases[] = {{CylinderHourSystem::kTemporal, 3, 12 - 3 * h0 / 90},
                 {CylinderHourSystem::kBabylonian, 2, 12 - h0 / 15 + 2},
                 {CylinderHourSystem::kItalian, 20, 12 + h0 / 15 - 4}};
    for (const auto& c : cases) {
      const HourLineSample s = HourLineSun(m, ephemeris, c.system, c.t).At(day);
      // The real sun at the zone time whose local apparent time is
      // c.clock, found by the sun's own hour angle (the sun moves on in
      // declination between noon and that moment).
      const double target = (c.clock - 12) * 15;
      double zone_time = c.clock;
      astro::SunPlace p{};
      for (int k = 0; k < 8; ++k) {
        p = astro::SunPosition(m.parameters.Year, day, zone_time, lat,
                               m.parameters.Longitude,
                               m.parameters.ZoneMeridian, true);
        zone_time += (target - p.hour_angle_deg) / 15;
      }
      EXPECT_NEAR(p.hour_angle_deg, target, 1e-6);
      EXPECT_NEAR(s.altitude_deg, p.altitude_deg, 1e-4) << lat << c.t;
      EXPECT_NEAR(s.Azimuth(), p.azimuth_deg, 1e-4) << lat << c.t;
    }
  }
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// The sun's direction along hour lines of every system moves by no more
// than SunDirectionRatePerDay from one moment to the next, tried every
// quarter day over a year at latitudes from the equator to 65 degrees.
TEST(CylinderHours, SunDirectionMovesNoFasterThanItsRate) {
  constexpr double kDeg = 3.14159265358979323846 / 180;
  for (const double lat : {0.0, 23.0, 47.4, -52.0, 65.0})
    for (const bool local : {false, true}) {
      model::Model m;
      m.parameters.Latitude = lat;
      m.parameters.Longitude = -8.5;
      m.parameters.ZoneMeridian = -15;
      m.options.HourLinesLocalMeridian = local;
      EphemerisDays ephemeris(m.parameters.Year);
      const struct {
        CylinderHourSystem system;
        double t;
      } lines[] = {{CylinderHourSystem::kClock, 9.5},
                   {CylinderHourSystem::kMean, 15},
                   {CylinderHourSystem::kTemporal, 0.5},
                   {CylinderHourSystem::kTemporal, 11},
                   {CylinderHourSystem::kBabylonian, 3},
                   {CylinderHourSystem::kItalian, 17}};
      for (const auto& l : lines) {
        const double rate = SunDirectionRatePerDay(l.system, lat);
        const HourLineSun sun(m, ephemeris, l.system, l.t);
        double worst = 0;
        HourLineSample a = sun.At(1);
        for (double day = 1.25; day <= 366; day += 0.25) {
          const HourLineSample b = sun.At(day);
          const double na = std::hypot(a.up, a.horizontal);
          const double nb = std::hypot(b.up, b.horizontal);
          const double dot =
              (a.up * b.up + a.west * b.west + a.south * b.south) / (na * nb);
          worst = std::max(worst,
                           std::acos(std::clamp(dot, -1.0, 1.0)) / kDeg / 0.25);
          a = b;
        }
        EXPECT_LE(worst, rate)
            << lat << " " << static_cast<int>(l.system) << " " << l.t;
      }
    }
}

TEST(CylinderHours, FamiliesAndLabels) {
  // Hours 6 to 18 in 30 minutes: no 18:30.
  const auto f = HourFamily(6, 18, 1);
  ASSERT_EQ(f.size(), 25u);
  EXPECT_DOUBLE_EQ(f.back().t, 18);
  EXPECT_EQ(SubdivisionsOfIndex(4), 5);  // 10 minutes
  EXPECT_EQ(SubdivisionsOfIndex(6), 5);  // stored 6: 10 minutes
  model::Model m;
  m.options.HourLinesLocalMeridian = true;
  EXPECT_EQ(HourLineLabel(m, CylinderHourSystem::kClock, 14.5),
            "apparent time 14:30");
  EXPECT_EQ(HourLineLabel(m, CylinderHourSystem::kTemporal, 3.5),
            "temporal hour 3.5");
  EXPECT_EQ(HourLineLabel(m, CylinderHourSystem::kItalian, 18),
            "Italian hour 18");
  m.options.HourLinesLocalMeridian = false;
  EXPECT_EQ(HourLineLabel(m, CylinderHourSystem::kMean, 9), "zone time 9:00");
  // The mean-time lines name their own meridian, whatever the clock's.
  m.options.MeanTimeLocalMeridian = true;
  EXPECT_EQ(HourLineLabel(m, CylinderHourSystem::kMean, 9),
            "local mean time 9:00");
}

// The mean-time lines of the hat and radial-gnomon dials follow
// MeanTimeLocalMeridian, not the clock hours' HourLinesLocalMeridian: at
// 47.25 N, 9.59 E (zone meridian 15 E) each mean-time line lies on the
// shadow of the sun at that mean time of the meridian chosen, and some
// 21 minutes of time (5.41 degrees of hour angle) away from the other
// meridian's, so millimetres from where the other switch would put it.
TEST(CylinderHours, MeanTimeLinesTakeTheirOwnMeridian) {
  for (const int variant : {1, 2})
    for (const bool clock_local : {false, true})
      for (const bool mean_local : {false, true}) {
        model::Model m;
        m.DialKind = 'z';
        m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
        m.parameters.Latitude = 47.25;
        m.parameters.Longitude = -9.59;
        m.parameters.ZoneMeridian = -15;
        m.options.HourLinesMeanTime = true;
        m.options.HourLinesLocalMeridian = clock_local;
        m.options.MeanTimeLocalMeridian = mean_local;
        m.times.MeanHoursFrom = 9;
        m.times.MeanHoursTo = 15;
        platform::ScriptedUi ui;
        RecordingPen pen;
        const auto families = CylinderHourFamilies(m, ui, false);
        const HatGeometry g = MakeHatGeometry(m, 1000);
        const RadialGeometry r = MakeRadialGeometry(m);
        if (variant == 1)
          TraceHatDial(m, g, families, pen);
        else
          TraceRadialDial(m, r, families, pen);
        // A mark away from the drawing's edges (horizon, zenith, the hat's
        // seam, the rod's tangent), where a line ends.
        const auto inside = [&](const SunMoment& s, const SimulatedMark& k) {
          if (!k.cast || s.altitude_deg < 1 || s.altitude_deg > 88)
            return false;
          if (variant == 1)
            return std::fabs(std::fabs(k.mm.x) - 180 * g.MmPerDegree()) > 1;
          const double f =
              std::remainder(s.azimuth_deg - r.rod_azimuth_deg, 360.0);
          return std::fabs(f) < 90 - r.tangent_deg - 1;
        };
        model::Model other = m;
        other.options.MeanTimeLocalMeridian = !mean_local;
        const std::string what =
            std::to_string(variant) +
            (clock_local ? " clock local" : " clock zone") +
            (mean_local ? " mean local" : " mean zone");
        int lines = 0;
        for (const auto& line : pen.lines) {
          if (line.role != LineRole::kMeanHour) continue;
          ++lines;
          EXPECT_EQ(line.label.rfind(
                        mean_local ? "local mean time " : "zone time ", 0),
                    0u)
              << what << " " << line.label;
          double on = 0, off = 0;
          for (int day = 20; day <= 340; day += 40) {
            const SunMoment s =
                LineMoment(m, line.role, line.label, line.value, day);
            const SunMoment o =
                LineMoment(other, line.role, line.label, line.value, day);
            const SimulatedMark a =
                variant == 1 ? HatShadow(m, s) : RadialCylinderShadow(m, s);
            const SimulatedMark b =
                variant == 1 ? HatShadow(m, o) : RadialCylinderShadow(m, o);
            if (inside(s, a)) on = std::max(on, DistanceToLine(a.mm, line));
            if (inside(o, b)) off = std::max(off, DistanceToLine(b.mm, line));
          }
          EXPECT_LE(on, 0.05) << what << " " << line.label;
          EXPECT_GT(off, 1.0) << what << " " << line.label;
        }
        EXPECT_GE(lines, 3) << what;
      }
}

}  // namespace
}  // namespace lumtar::dials

namespace lumtar::dials {
namespace {

// A scale or gnomon of 0 mm draws nothing and says why, without a
// division by zero.
TEST(HatDial, ZeroLengthsDrawNothingAndSayWhy) {
  for (int which : {0, 1, 2}) {
    model::Model m;
    m.Language = texts::Language::kEnglish;
    m.DialKind = 'z';
    m.selectors.CylinderVariant = which == 2 ? 2 : 1;
    if (which == 0) m.values.CylinderScaleLength = 0;
    if (which == 1) m.parameters.ShepherdGnomon = 0;
    if (which == 2) m.parameters.CylinderGnomon = 0;
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    EXPECT_FALSE(DrawCylinderDial(canvas, m, {true, 900, 600}, ui)) << which;
    ASSERT_EQ(ui.shown.size(), 1u) << which;
    EXPECT_EQ(ui.shown[0].text,
              "The scale or gnomon length is 0 mm: nothing is drawn.");
  }
}

}  // namespace
}  // namespace lumtar::dials
