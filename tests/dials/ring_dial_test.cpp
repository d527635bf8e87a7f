// The ring dial: the light-offset shift against a ray traced through the
// pin hole, the bands and samples, the checks and questions, the southern
// scale, and every drawn line against the simulated light spot.
#include "dials/ring/ring_dial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>

#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "app/verify_drawn.h"
#include "dials/ring/ring_lines.h"
#include "output/recording_canvas.h"
#include "planar_test_support.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;

model::Model Ring() {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'r';
  m.parameters.RingDiameter = 110;
  m.parameters.RingWidth = 50;
  m.parameters.RingHolePosition = 50;
  m.options.NoonLineHorizontal = false;
  m.times.HourLinesFrom = 6;
  m.times.HourLinesTo = 18;
  return m;
}

// A ray through the pin hole, traced on its own: the ring's centre at the
// origin, the ring's plane x (towards the sun's side) and z (up), its axis
// y. The sun at altitude g and turned by x out of the ring's plane; the
// ray meets the inner cylinder where the quadratic's other root lies.
struct Traced {
  double arc_deg;  // of the spot from the top point, beyond the far side
  double lateral;  // across the band, mm
};
Traced TraceRay(double x_deg, double g_deg, double alpha_deg, double d_mm) {
  const double r = d_mm / 2;
  const double px = r * std::sin(alpha_deg * kRad);
  const double pz = r * std::cos(alpha_deg * kRad);
  const double ux = -std::cos(g_deg * kRad) * std::cos(x_deg * kRad);
  const double uy = -std::cos(g_deg * kRad) * std::sin(x_deg * kRad);
  const double uz = -std::sin(g_deg * kRad);
  // (px + t ux)^2 + (pz + t uz)^2 = r^2
  const double a = ux * ux + uz * uz, b = 2 * (px * ux + pz * uz),
               c = px * px + pz * pz - r * r;
  const double disc = std::sqrt(std::max(b * b - 4 * a * c, 0.0));
  const double t = std::max((-b + disc) / (2 * a), (-b - disc) / (2 * a));
  const double sx = px + t * ux, sz = pz + t * uz;
  double arc = std::atan2(-sx, sz) / kRad;
  if (arc < 0) arc += 360;
  return {arc, std::fabs(t * uy)};
}

// For random altitudes, pin-hole positions, diameters and lateral
// offsets, the ring is turned (found by bisection on the traced ray) until
// the spot lies the offset beside the pin hole's track; the spot's place
// along the ring must be the in-plane spot alpha + 2 g shifted by the
// search's beta, and RingOffsetGeometry's yd the traced lateral distance.
TEST(RingOffset, ShiftAgreesWithRayTracedThroughThePinHole) {
  std::mt19937 rng(20200621);
  std::uniform_real_distribution<double> alt(1, 80), hole(10, 90), dia(10, 300),
      frac(0.001, 1.2), turn(0, 89);
  double worst_arc_mm = 0, worst_yd = 0;
  int compared = 0, uncorrectable = 0;
  for (int i = 0; i < 4000; ++i) {
    const double g = alt(rng), a = hole(rng), d = dia(rng);
    // The geometry itself at a random turn.
    const double x = turn(rng);
    const Traced tr = TraceRay(x, g, a, d);
    const RingOffset o = RingOffsetGeometry(x, g, a, d);
    worst_yd = std::max(worst_yd, std::fabs(o.yd - tr.lateral));
    EXPECT_NEAR(a + 2 * g + o.beta_deg, tr.arc_deg, 1e-6)
        << "g " << g << " alpha " << a << " x " << x;
    // The search for a lateral offset.
    const double want = frac(rng) * d / 2;
    const RingOffsetSearch s = FindRingOffset(want, g, a, d);
    // The traced reach: the largest lateral distance over all turns.
    double reach = 0;
    for (int k = 1; k < 4500; ++k)
      reach = std::max(reach, TraceRay(0.02 * k, g, a, d).lateral);
    if (!s.correctable) {
      ++uncorrectable;
      EXPECT_GT(want, reach - 1e-3 * d) << g << " " << a << " " << d;
      continue;
    }
    EXPECT_LE(want, reach + 1e-6);
    // The first turn at which the traced spot reaches the offset.
    double lo = 0, hi = -1;
    for (int k = 1; k <= 4500; ++k)
      if (TraceRay(0.02 * k, g, a, d).lateral >= want) {
        hi = 0.02 * k;
        lo = hi - 0.02;
        break;
      }
    ASSERT_GT(hi, 0);
    for (int k = 0; k < 60; ++k) {
      const double mid = 0.5 * (lo + hi);
      (TraceRay(mid, g, a, d).lateral >= want ? hi : lo) = mid;
    }
    // The search's shift is RingOffsetGeometry's at the angle found.
    if (s.x_deg >= 0.02) {
      const RingOffset at = RingOffsetGeometry(s.x_deg, g, a, d);
      EXPECT_NEAR(at.beta_deg, s.beta_deg, 1e-7);
      EXPECT_NEAR(at.yd, want, 1e-7 * d);
    }
    const Traced spot = TraceRay(hi, g, a, d);
    const double shift = s.x_deg < 0.02 ? 0 : spot.arc_deg - (a + 2 * g);
    const double arc_mm = d / 2 * std::fabs(shift - s.beta_deg) * kRad;
    worst_arc_mm = std::max(worst_arc_mm, arc_mm);
    ++compared;
  }
  std::printf(
      "ring offset: %d searches compared, %d not correctable; "
      "largest difference along the ring %.2e mm, of yd %.2e mm\n",
      compared, uncorrectable, worst_arc_mm, worst_yd);
  EXPECT_GT(compared, 1000);
  EXPECT_GT(uncorrectable, 100);
  EXPECT_LT(worst_arc_mm, 1e-3);
  EXPECT_LT(worst_yd, 1e-6);
}

// The search's shift to the precision it promises (the spot's half arc psi
// to 1e-12 radians, so beta to about 1.2e-10 degrees), against the first
// psi beyond g where the lateral distance
//   d(psi) = 2 R / sin g * sin(psi + alpha) * sqrt(sin^2 psi - sin^2 g)
// reaches d, found by scanning and halving in extended precision.
TEST(RingOffset, ShiftToThePrecisionOfItsSearch) {
  std::mt19937 rng(1721);
  std::uniform_real_distribution<double> alt(0.5, 85), hole(5, 130),
      dia(10, 300), frac(0.0005, 0.9);
  const long double pi = std::numbers::pi_v<long double>;
  double worst = 0;
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const double g = alt(rng), a = hole(rng), d = dia(rng);
    const double want = frac(rng) * d / 2;
    const RingOffsetSearch s = FindRingOffset(want, g, a, d);
    if (!s.correctable || s.x_deg < 0.02) continue;
    const long double gr = g * pi / 180, ar = a * pi / 180;
    const long double top = std::min(pi / 2, pi - ar);
    const auto lateral = [&](long double psi) {
      const long double s2 =
          std::sin(psi) * std::sin(psi) - std::sin(gr) * std::sin(gr);
      return d / std::sin(gr) * std::sin(psi + ar) *
             std::sqrt(std::max(s2, 0.0L));
    };
    long double lo = gr, hi = -1;
    for (int k = 1; k <= 20000; ++k) {
      const long double psi = gr + (top - gr) * k / 20000;
      if (lateral(psi) >= want) {
        hi = psi;
        break;
      }
      lo = psi;
    }
    ASSERT_GT(hi, 0) << g << " " << a << " " << d << " " << want;
    for (int k = 0; k < 200; ++k) {
      const long double mid = (lo + hi) / 2;
      (lateral(mid) >= want ? hi : lo) = mid;
    }
    const double beta = static_cast<double>(2 * (hi - gr) * 180 / pi);
    worst = std::max(worst, std::fabs(beta - s.beta_deg));
    EXPECT_NEAR(s.beta_deg, beta, 2e-10)
        << "g " << g << " alpha " << a << " D " << d << " d " << want;
    ++compared;
  }
  std::printf("ring offset search: %d shifts, largest difference %.2e deg\n",
              compared, worst);
  EXPECT_GT(compared, 1000);
}

TEST(RingOffset, SmallTurnsAndOffsetsShiftNothing) {
  const RingOffsetSearch none = FindRingOffset(0, 30, 50, 110);
  EXPECT_TRUE(none.correctable);
  EXPECT_EQ(none.beta_deg, 0);
  const RingOffsetSearch tiny = FindRingOffset(1e-4, 30, 50, 110);
  EXPECT_TRUE(tiny.correctable);
  EXPECT_LT(tiny.x_deg, 0.02);
  EXPECT_EQ(tiny.beta_deg, 0);
  // Beyond the reach: 2 R cos(alpha) cot(g) at a turn of 90 degrees is
  // below the maximum; far beyond it nothing is correctable.
  const RingOffsetSearch far = FindRingOffset(1000, 60, 50, 110);
  EXPECT_FALSE(far.correctable);
  EXPECT_EQ(far.beta_deg, 0);
  EXPECT_LT(far.margin_mm, 0);
}

// The samples of each band begin and end at its edges: +-obliquity and
// 0 are always sampled, and the pin hole's declination is one of them.
TEST(RingBands, EdgesAndPinHoleAreSampled) {
  for (bool movable : {false, true}) {
    model::Model m = Ring();
    m.options.OneHourLineBand = movable;
    m.values.RingHoleOffset = 3.3;
    const RingGeometry g = MakeRingGeometry(m);
    for (const RingBand& b : g.bands) {
      for (const auto& s : {b.HourSamples(), b.HourSystemSamples()}) {
        EXPECT_EQ(s.front(), b.TopDeclination());
        EXPECT_EQ(s.back(), b.BottomDeclination());
        EXPECT_NE(std::find(s.begin(), s.end(), b.hole_declination), s.end());
        EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend()));
      }
      EXPECT_DOUBLE_EQ(b.Y(b.TopDeclination()), b.top_mm);
      EXPECT_DOUBLE_EQ(b.Y(b.BottomDeclination()), b.top_mm + b.width_mm);
    }
    EXPECT_EQ(g.bands.size(), movable ? 1u : 2u);
  }
  // Without expert mode the summer hole sits at half the obliquity.
  model::Model m = Ring();
  m.ExpertMode = 0;
  m.values.RingHoleOffset2 = 3;
  const RingGeometry g = MakeRingGeometry(m);
  EXPECT_DOUBLE_EQ(g.bands[0].hole_declination, g.epsilon / 2);
}

// Within the tropics the summer band's highest noon sun stands at the
// zenith; the noon altitude never exceeds 90 degrees.
TEST(RingBands, TropicalSummerBandReachesTheZenith) {
  model::Model m = Ring();
  m.parameters.Latitude = 10;
  const RingGeometry g = MakeRingGeometry(m);
  EXPECT_EQ(g.bands[0].max_noon_altitude, 90);
  EXPECT_DOUBLE_EQ(g.bands[1].max_noon_altitude, 80);
  EXPECT_DOUBLE_EQ(RingNoonAltitude(10, 20), 80);
  EXPECT_DOUBLE_EQ(RingNoonAltitude(10, 10), 90);
  m.parameters.Latitude = 47;
  EXPECT_NEAR(MakeRingGeometry(m).bands[0].max_noon_altitude,
              90 - 47 + MakeRingGeometry(m).epsilon, 1e-12);
}

struct HalfDayCase {
  int from, to;
  bool movable;
  int drawn_from, drawn_to;
};
// Either ring draws the half of the day with more hours: the spot follows
// the sun's altitude alone, so the movable ring's morning lines lay on its
// afternoon lines (10 on 14, 11 on 13), each drawn twice.
TEST(RingPlan, RingDrawsOneHalfOfTheDay) {
  const HalfDayCase cases[] = {
      {8, 17, false, 12, 17}, {7, 16, false, 7, 12}, {9, 15, false, 12, 15},
      {8, 17, true, 12, 17},  {7, 16, true, 7, 12},  {13, 18, false, 13, 18},
  };
  for (const HalfDayCase& c : cases) {
    model::Model m = Ring();
    m.times.HourLinesFrom = c.from;
    m.times.HourLinesTo = c.to;
    m.options.OneHourLineBand = c.movable;
    platform::ScriptedUi ui;
    const RingPlan p = PlanRingDial(m, RingOutput::kScreen, ui);
    EXPECT_EQ(p.clock_from, c.drawn_from) << c.from << "-" << c.to;
    EXPECT_EQ(p.clock_to, c.drawn_to) << c.from << "-" << c.to;
  }
}

TEST(RingPlan, MessagesOfTheChecks) {
  {
    // Temporal hours beyond 65 degrees: refused, the plot says why.
    model::Model m = Ring();
    m.options.HourTimeKind = model::kHourTimeTemporal;
    m.parameters.Latitude = -66;
    platform::ScriptedUi ui;
    EXPECT_TRUE(PlanRingDial(m, RingOutput::kPlot, ui).refused);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Temporal hours are not possible in this latitude!\r\nTherefore "
              "the sundial is not constructed.");
  }
  {
    // A temporal range beyond 12: the message, then hours 6 to 12 (on
    // the movable ring, which keeps the whole range).
    model::Model m = Ring();
    m.options.HourTimeKind = model::kHourTimeTemporal;
    m.options.OneHourLineBand = true;
    m.times.TemporalHoursFrom = 2;
    m.times.TemporalHoursTo = 14;
    platform::ScriptedUi ui;
    const RingPlan p = PlanRingDial(m, RingOutput::kScreen, ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
    EXPECT_EQ(ui.shown[0].text,
              "Temporal Hours must be in between 0 and 12 !\r\nTo correct the "
              "times press key <F7> .");
    EXPECT_EQ(p.temporal_from, 6);
    EXPECT_EQ(p.temporal_to, 12);
  }
  {
    model::Model m = Ring();
    m.options.ShowBabylonianHours = true;
    m.parameters.Latitude = 70;
    platform::ScriptedUi ui;
    const RingPlan p = PlanRingDial(m, RingOutput::kScreen, ui);
    EXPECT_FALSE(p.babylonian);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kProblem);
    EXPECT_EQ(
        ui.shown[0].text,
        "Italian and Babylonian hours\r\nnot possible. Latitude too high!");
  }
  {
    // A zero width draws nothing and says why (no division by it).
    model::Model m = Ring();
    m.parameters.RingWidth = 0;
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    EXPECT_FALSE(DrawRingDial(canvas, m, {true, 1400, 900, {}}, ui));
    bool said = false;
    for (const auto& f : canvas.figures())
      said = said || f.text.find("nothing is drawn") != std::string::npos;
    EXPECT_TRUE(said);
  }
}

int TextCount(const output::RecordingCanvas& c, const std::string& part) {
  int n = 0;
  for (const auto& f : c.figures())
    if (f.kind == output::RecordingCanvas::Kind::kText &&
        f.text.find(part) != std::string::npos)
      ++n;
  return n;
}

// The hour lines traced on two threads reach the canvas as the same calls
// in the same order as traced on one: both rings, every correction mode,
// every hour family, on the screen and on the printer.
TEST(RingScreen, TwoThreadsDrawWhatOneThreadDraws) {
  for (bool movable : {false, true}) {
    for (int correction : {0, 1, 2}) {
      for (bool screen : {true, false}) {
        model::Model base = Ring();
        base.options.OneHourLineBand = movable;
        base.options.LightOffsetCorrection =
            static_cast<std::uint8_t>(correction);
        base.options.ShowBabylonianHours = base.options.ShowItalianHours = true;
        base.times.HourSubdivisions = 2;
        const DrawTarget target{
            screen, screen ? 1475 : 4000, screen ? 1100 : 2870, {}};
        output::RecordingCanvas one, two;
        platform::ScriptedUi ui_one, ui_two;
        ui_one.answers.assign(4, platform::Answer::kYes);
        ui_two.answers.assign(4, platform::Answer::kYes);
        model::Model m_one = base, m_two = base;
        const std::string which = std::string(movable ? "movable" : "fixed") +
                                  " correction " + std::to_string(correction) +
                                  (screen ? " screen" : " printer");
        ASSERT_TRUE(DrawRingDial(one, m_one, target, ui_one, false)) << which;
        ASSERT_TRUE(DrawRingDial(two, m_two, target, ui_two, true)) << which;
        ASSERT_GT(one.figures().size(), 500u) << which;
        ASSERT_EQ(one.figures().size(), two.figures().size()) << which;
        for (std::size_t n = 0; n < one.figures().size(); ++n) {
          const auto &a = one.figures()[n], &b = two.figures()[n];
          ASSERT_EQ(a.kind, b.kind) << which << " figure " << n;
          ASSERT_EQ(a.text, b.text) << which << " figure " << n;
          ASSERT_EQ(a.pen, b.pen) << which << " figure " << n;
          ASSERT_EQ(a.points, b.points) << which << " figure " << n;
        }
      }
    }
  }
}

// A ring too long for the page asks; No draws nothing more, Yes draws it
// reduced to 95 % of the page with the reduced diameter in the labels.
TEST(RingPageFit, QuestionAndReduction) {
  model::Model m = Ring();
  m.parameters.RingDiameter = 250;  // 392.7 mm > 98 % of 295 mm
  for (bool yes : {false, true}) {
    platform::ScriptedUi ui;
    ui.answers.push_back(yes ? platform::Answer::kYes : platform::Answer::kNo);
    output::RecordingCanvas canvas;
    const DrawTarget target{true, 1475, 1100, {}};
    EXPECT_EQ(DrawRingDial(canvas, m, target, ui), yes);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Ring diameter is to big. Reducing all?");
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kQuestion);
    if (!yes) {
      EXPECT_TRUE(canvas.figures().empty());
      continue;
    }
    const RingSheet s = MakeRingSheet(m, target, MakeRingGeometry(m));
    EXPECT_FALSE(s.fits);
    EXPECT_NEAR(s.U() * MakeRingGeometry(m).Length(), 0.95 * 1475, 1e-6);
    // 250 mm * 0.95 * 295 / (pi * 125) = 178.4 mm
    EXPECT_EQ(TextCount(canvas, "Diameter = 178.4 mm"), 1);
  }
  // A ring that fits asks nothing.
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  m.parameters.RingDiameter = 110;
  EXPECT_TRUE(DrawRingDial(canvas, m, {true, 1475, 1100, {}}, ui));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(TextCount(canvas, "Diameter = 110.0 mm"), 1);
}

TEST(RingPageFit, PlotAsksBeforeDrawingBeyondThePage) {
  model::Model m = Ring();
  m.parameters.RingDiameter = 260;  // 408 mm > (16157 - 400) / 40
  for (bool abort : {true, false}) {
    platform::ScriptedUi ui;
    ui.answers.push_back(abort ? platform::Answer::kYes
                               : platform::Answer::kNo);
    output::PlotFile plot;
    plot.OpenInMemory();
    EXPECT_EQ(PlotRingDial(plot, m, ui, {}), !abort);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Ring diameter too big.\r\nDo you wish to abort printing?");
    EXPECT_EQ(plot.text().empty(), abort);
  }
  platform::ScriptedUi ui;
  output::PlotFile plot;
  plot.OpenInMemory();
  m.parameters.RingDiameter = 110;
  ASSERT_TRUE(PlotRingDial(plot, m, ui, {}));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(plot.text().rfind("IN;SS;PA;", 0), 0u);
  EXPECT_NE(plot.text().find("PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"),
            std::string::npos);
  EXPECT_EQ(plot.text().substr(plot.text().size() - 9), ";SP 0;IN;");
  EXPECT_NE(plot.text().find(";IW 400 "), std::string::npos);
}

// The coordinate list of a model, read back.
app::ListReading List(const model::Model& m) {
  platform::ScriptedUi ui;
  ui.answers.assign(4, platform::Answer::kNo);  // draw beyond the page
  const auto text = app::OwnCoordinateList(m, testing::TempDir(), ui);
  EXPECT_TRUE(text.has_value());
  if (!text) return {};
  const app::ListReading r = app::ReadCoordinateList(*text);
  EXPECT_TRUE(r.error.empty()) << r.error;
  return r;
}
std::vector<app::ListBlock> Blocks(const model::Model& m) {
  return List(m).blocks;
}

// A list checked against the ring as its maker builds it from that list
// (the movable hole set in the list's own slot).
app::VerifyReport VerifyAsBuilt(const model::Model& m,
                                const app::ListReading& list) {
  const SheetInstrument ring = app::InstrumentFromList(m, list);
  EXPECT_TRUE(ring.note.empty()) << ring.note;
  return app::VerifyCoordinateList(m, list.blocks, ring.cast);
}

std::map<std::string, std::vector<Point>> ByName(
    const std::vector<app::ListBlock>& blocks) {
  std::map<std::string, std::vector<Point>> out;
  for (const auto& b : blocks) {
    auto& v = out[b.name];
    v.insert(v.end(), b.points.begin(), b.points.end());
  }
  return out;
}

// A southern site draws the northern scale of the same |latitude|: every
// hour line lies where it lies in the north; the date lines name the
// turned declination; the pin-hole marks stand at the turned declination
// of their own date, within 1.5 degrees of the northern marks six months
// on (half a year is not a whole number of days, and 1 April to 1 October
// is a day longer than 1 January to 1 July).
TEST(RingSouth, SameScaleWithMonthsShifted) {
  for (bool movable : {false, true}) {
    model::Model north = Ring();
    north.options.OneHourLineBand = movable;
    north.options.ShowItalianHours = true;
    north.values.RingHoleOffset = 0;
    model::Model south = north;
    south.parameters.Latitude = -north.parameters.Latitude;
    const auto n = ByName(Blocks(north));
    const auto s = ByName(Blocks(south));
    int hour_lines = 0;
    for (const auto& [name, points] : n) {
      if (name.rfind("declination ", 0) == 0) {
        const double d = std::stod(name.substr(12));
        char turned[32];
        std::snprintf(turned, sizeof turned, "declination %.3f",
                      d == 0 ? 0.0 : -d);
        ASSERT_TRUE(s.count(turned)) << turned;
        EXPECT_EQ(s.at(turned).front().y, points.front().y);
        continue;
      }
      if (name.rfind("pin hole ", 0) == 0 &&
          name.find("band") == std::string::npos && name != "pin hole slot")
        continue;
      ASSERT_TRUE(s.count(name)) << name;
      ASSERT_EQ(s.at(name).size(), points.size()) << name;
      for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(s.at(name)[i].x, points[i].x) << name;
        EXPECT_EQ(s.at(name)[i].y, points[i].y) << name;
      }
      hour_lines += name.find("time") != std::string::npos;
    }
    EXPECT_GT(hour_lines, 5);
    if (!movable) continue;
    const RingGeometry gn = MakeRingGeometry(north);
    const RingGeometry gs = MakeRingGeometry(south);
    const auto marks_n = RingHoleScale(gn, 2020);
    const auto marks_s = RingHoleScale(gs, 2020);
    for (std::size_t i = 0; i < marks_n.size(); ++i) {
      EXPECT_DOUBLE_EQ(marks_s[i].declination, -marks_n[i].declination);
      const auto& six_on = marks_n[(i + 18) % marks_n.size()];
      EXPECT_NEAR(marks_s[i].declination, six_on.declination, 1.5)
          << marks_s[i].day << "." << marks_s[i].month;
    }
  }
}

// With correction 2 every corrected line has its uncorrected twin, and
// the twins differ (the pin hole lies beside most of the dates).
TEST(RingCorrection, ModeTwoDrawsTwins) {
  model::Model m = Ring();
  m.options.LightOffsetCorrection = model::kBothLines;
  m.options.ShowBabylonianHours = true;
  // Names without the ", part N" of a line cut into pieces.
  std::map<std::string, std::vector<Point>> lines;
  for (const auto& [name, points] : ByName(Blocks(m))) {
    const auto part = name.find(", part ");
    lines[name.substr(0, part)] = points;
  }
  int twins = 0;
  for (const auto& [name, points] : lines) {
    const auto at = name.find(", corrected");
    if (at == std::string::npos) continue;
    const std::string plain = name.substr(0, at) + name.substr(at + 11);
    ASSERT_TRUE(lines.count(plain)) << name;
    ++twins;
  }
  // Every hour line has its twin, but for the sunrise and sunset lines,
  // which lie on the horizon.
  const std::set<std::string> horizon = {
      "Babylonian hour 0", "Babylonian hour 24", "Italian hour 0",
      "Italian hour 24",   "temporal hour 0",    "temporal hour 12"};
  int hour_lines = 0;
  for (const auto& [name, points] : lines)
    if ((name.find("time") != std::string::npos ||
         name.find("hour") != std::string::npos) &&
        name.find(", corrected") == std::string::npos && !horizon.count(name))
      ++hour_lines;
  EXPECT_GE(twins, hour_lines);
  EXPECT_GT(twins, 10);
  // Mode 0 and 1 draw one of each.
  for (int mode : {0, 1}) {
    m.options.LightOffsetCorrection = static_cast<std::uint8_t>(mode);
    for (const auto& [name, points] : ByName(Blocks(m)))
      EXPECT_EQ(name.find(", corrected"), std::string::npos) << name;
  }
}

// The sunrise and sunset lines (Babylonian and Italian hours 0 and 24,
// temporal hours 0 and 12) lie on the horizon, where no turn of the ring
// corrects the spot: they are drawn uncorrected only, never as the
// fragments rounding would let through. An hour line above the horizon
// keeps its corrected twin.
TEST(RingCorrection, NoCorrectedTwinOnTheHorizon) {
  struct Case {
    RingHours system;
    double value;
    bool on_horizon;
  };
  const Case cases[] = {
      {RingHours::kBabylonian, 0, true},  {RingHours::kBabylonian, 24, true},
      {RingHours::kItalian, 24, true},    {RingHours::kItalian, 0, true},
      {RingHours::kTemporal, 0, true},    {RingHours::kTemporal, 12, true},
      {RingHours::kBabylonian, 2, false}, {RingHours::kItalian, 21, false},
  };
  for (double latitude : {47.0, 10.0, -35.0})
    for (bool movable : {false, true}) {
      model::Model m = Ring();
      m.parameters.Latitude = latitude;
      m.options.OneHourLineBand = movable;
      const RingGeometry g = MakeRingGeometry(m);
      for (const Case& c : cases)
        for (const RingBand& band : g.bands) {
          RingLine line;
          line.system = c.system;
          line.value = c.value;
          RecordingPen plain, corrected;
          const bool plain_drawn =
              TraceRingLine(g, band, line, false, 0, plain).drawn;
          const RingTrace twin =
              TraceRingLine(g, band, line, true, 0, corrected);
          std::size_t points = 0;
          for (const auto& l : corrected.lines)
            for (const auto& piece : l.pieces) points += piece.size();
          if (c.on_horizon) {
            EXPECT_TRUE(plain_drawn) << latitude << " " << c.value;
            EXPECT_FALSE(twin.drawn) << latitude << " " << c.value;
            EXPECT_EQ(points, 0u) << latitude << " " << c.value;
          } else if (band.kind != RingBandKind::kWinter) {
            EXPECT_TRUE(twin.drawn) << latitude << " " << c.value;
          }
        }
    }
}

// The screen draws the corrected twins grey.
TEST(RingCorrection, GreyTwinsOnTheScreen) {
  model::Model m = Ring();
  m.options.LightOffsetCorrection = model::kBothLines;
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  ASSERT_TRUE(DrawRingDial(canvas, m, {true, 1475, 1100, {}}, ui));
  int grey = 0;
  for (const auto& f : canvas.figures())
    grey += f.kind == output::RecordingCanvas::Kind::kLine &&
            f.pen.color == 0x808080;
  EXPECT_GT(grey, 20);
}

// Every event a pen receives, with its numbers exactly.
class EventPen : public PenSink {
 public:
  struct Event {
    char op;
    double x, y;
    friend bool operator==(const Event&, const Event&) = default;
  };
  void BeginLine(LineRole, double value, const char*) override {
    events.push_back({'B', value, 0});
  }
  void MoveTo(double x, double y) override { events.push_back({'M', x, y}); }
  void LineTo(double x, double y) override { events.push_back({'L', x, y}); }
  void Mark(double x, double y, bool) override {
    events.push_back({'K', x, y});
  }
  std::vector<Event> events;
};

// The lines of a band share what they computed per declination (a line
// keeps its altitudes for its twin): traced one after the other in drawing
// order, and with a line traced again after others, each line draws
// exactly what it draws traced on its own.
TEST(RingLines, SharedSamplesDrawWhatEachLineDrawsAlone) {
  struct Case {
    double latitude;
    bool movable, noon_straight;
    int hour_kind;
  };
  const Case cases[] = {{47.25, true, true, 0},
                        {47.25, false, false, 0},
                        {-33.9, true, false, 2},
                        {12, false, true, 0}};
  for (const Case& c : cases) {
    model::Model m = Ring();
    m.parameters.Latitude = c.latitude;
    m.options.OneHourLineBand = c.movable;
    m.options.NoonLineHorizontal = c.noon_straight;
    m.options.HourTimeKind = static_cast<std::uint8_t>(c.hour_kind);
    m.options.ShowBabylonianHours = m.options.ShowItalianHours = true;
    m.values.RingHoleOffset = 6.5;
    m.times.HourSubdivisions = 3;
    m.times.TemporalHoursFrom = 0;
    m.times.TemporalHoursTo = 12;
    m.times.TemporalSubdivisions = 2;
    platform::ScriptedUi ui;
    const RingGeometry g = MakeRingGeometry(m);
    const RingPlan plan = PlanRingDial(m, RingOutput::kScreen, ui);
    std::vector<RingLine> lines = PlannedRingLines(m, plan);
    ASSERT_GT(lines.size(), 20u);
    // The first line once more after all the others.
    lines.push_back(lines.front());
    for (const RingBand& band : g.bands) {
      RingBandSamples shared(g, band);
      for (const RingLine& l : lines)
        for (bool corrected : {false, true}) {
          EventPen together, alone;
          const RingTrace a = TraceRingLine(shared, l, corrected, 11, together);
          const RingTrace b = TraceRingLine(g, band, l, corrected, 11, alone);
          ASSERT_EQ(together.events, alone.events)
              << l.label << (corrected ? ", corrected" : "") << " at "
              << c.latitude;
          EXPECT_EQ(a.drawn, b.drawn);
          EXPECT_EQ(a.label_at, b.label_at);
          EXPECT_EQ(a.label.x, b.label.x);
          EXPECT_EQ(a.label.y, b.label.y);
        }
    }
  }
}

// The farthest lateral offset a turn of the ring reaches puts the spot at
// or beyond the ring's lowest point, the end of the half-circumference
// band: a line stops being correctable only off the band (for pin holes
// above the centre). Checked by bisection on the search's own verdict.
TEST(RingCorrection, EdgeOfCorrectabilityLiesBeyondTheBand) {
  for (double g = 2; g < 88; g += 4)
    for (double a = 10; a <= 90; a += 10) {
      double lo = 0, hi = 1e6;
      ASSERT_FALSE(FindRingOffset(hi, g, a, 110).correctable);
      for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (FindRingOffset(mid, g, a, 110).correctable ? lo : hi) = mid;
      }
      const RingOffsetSearch edge = FindRingOffset(lo, g, a, 110);
      ASSERT_TRUE(edge.correctable);
      EXPECT_GE(a + 2 * g + edge.beta_deg, 180 - 0.05) << g << " " << a;
      EXPECT_FALSE(FindRingOffset(hi * 1.001, g, a, 110).correctable);
    }
}

// Physically obvious: no spot at night; the in-plane spot lies 2 R h
// beyond the horizontal ray's point; with the straight noon line the noon
// spot of every date lies on one line.
TEST(RingShadowModel, ObviousCases) {
  model::Model m = Ring();
  SunMoment s;
  s.altitude_deg = -1;
  s.declination_deg = 10;
  EXPECT_FALSE(RingShadow(m, s).cast);
  const RingGeometry g = MakeRingGeometry(m);
  for (double h : {5.0, 20.0, 40.0, 60.0}) {
    s.altitude_deg = h;
    const SimulatedMark mark = RingShadow(m, s);
    ASSERT_TRUE(mark.cast);
    EXPECT_NEAR(mark.mm.x, g.Radius() * (50 + 2 * h) * kRad, 1e-9);
    EXPECT_NEAR(mark.mm.y, g.bands[0].Y(10), 1e-9);
  }
  m.options.NoonLineHorizontal = true;
  m.options.OneHourLineBand = true;    // the hole that can move
  m.parameters.RingHolePosition = 30;  // the noon line on the band
  std::set<long> noon_x;
  for (double dec = -23; dec <= 23; dec += 1) {
    s.declination_deg = dec;
    s.altitude_deg = 90 - std::fabs(m.parameters.Latitude - dec);
    const SimulatedMark mark = RingShadow(m, s);
    ASSERT_TRUE(mark.cast);
    noon_x.insert(std::lround(mark.mm.x * 1e6));
  }
  // One line on the band.
  EXPECT_EQ(noon_x.size(), 1u);
}

// Every drawn line against the light spot of the ring as built from its
// list (the movable hole in the drawn slot) for ten sites and option
// sets: within 0.05 mm.
struct VerifyCase {
  double latitude;
  bool movable, noon_straight, temporal, babylonian, italian;
  int correction;
  double diameter, width, hole, offset;
};
TEST(RingVerify, EveryLineOnTheSimulatedSpot) {
  const VerifyCase cases[] = {
      {47.25, false, false, false, false, false, 0, 110, 50, 50, 0},
      {47.25, false, true, false, true, true, 1, 110, 50, 50, 0},
      {-33.9, false, false, true, false, false, 1, 150, 80, 30, 0},
      {10, false, true, false, true, false, 0, 200, 40, 60, 0},
      {60, true, false, false, false, true, 1, 90, 30, 40, 5},
      {-47.25, true, true, false, true, true, 1, 110, 50, 50, -8},
      {52, true, false, true, false, false, 1, 300, 120, 20, 12},
      {0.5, true, false, false, true, true, 1, 60, 20, 70, 0},
      {23, false, false, false, false, true, 1, 120, 60, 45, 0},
      {65, false, true, true, false, false, 1, 140, 70, 80, 0},
  };
  double largest = 0;
  for (const VerifyCase& c : cases) {
    model::Model m = Ring();
    m.parameters.Latitude = c.latitude;
    m.options.OneHourLineBand = c.movable;
    m.options.NoonLineHorizontal = c.noon_straight;
    m.options.HourTimeKind = c.temporal ? 2 : 0;
    m.options.ShowBabylonianHours = c.babylonian;
    m.options.ShowItalianHours = c.italian;
    m.options.LightOffsetCorrection = static_cast<std::uint8_t>(c.correction);
    m.times.HourSubdivisions = 1;
    m.times.TemporalHoursFrom = 0;
    m.times.TemporalHoursTo = 12;
    m.parameters.RingDiameter = c.diameter;
    m.parameters.RingWidth = c.width;
    m.parameters.RingHolePosition = c.hole;
    m.values.RingHoleOffset = c.offset;
    const app::VerifyReport r = VerifyAsBuilt(m, List(m));
    long measured = 0;
    for (const auto& f : r.families) {
      measured += f.measured;
      EXPECT_LE(f.largest_mm, 0.05)
          << c.latitude << " " << app::FamilyName(f.family) << " "
          << f.worst_line;
    }
    EXPECT_GT(measured, 1000) << c.latitude;
    largest = std::max(largest, r.largest_mm);
  }
  std::printf("ring verify: largest distance %.4f mm\n", largest);
}

// The movable hole with the straight noon line: the drawn slot runs
// through the hole's places R (alpha + 2 (hmax - hnoon)) at the tracks of
// the declinations (hnoon = 90 - |phi - delta|, hmax = 90 - phi + eps),
// below the band by the header's shift, and each date mark starts at the
// slot on its date's track.
TEST(RingSlot, CurveOfTheHolePlacesWithItsDateMarks) {
  for (double latitude : {47.25, -33.9, 60.2}) {
    model::Model m = Ring();
    m.parameters.Latitude = latitude;
    m.options.OneHourLineBand = true;
    m.options.NoonLineHorizontal = true;
    const RingGeometry g = MakeRingGeometry(m);
    const double e = g.epsilon, w = g.width_mm, r = g.Radius();
    const double phi = std::fabs(latitude);
    const double shift = g.Bottom() + 15;
    const auto slot_x = [&](double y) {
      const double dec = e - (y - shift) * 2 * e / w;
      const double hmax = 90 - phi + e, hnoon = 90 - std::fabs(phi - dec);
      return r * (50 + 2 * (hmax - hnoon)) * kRad;
    };
    const auto by_name = ByName(Blocks(m));
    ASSERT_TRUE(by_name.count("pin hole slot"));
    const auto& slot = by_name.at("pin hole slot");
    ASSERT_GT(slot.size(), 10u);
    EXPECT_NEAR(slot.front().y, shift, 0.006);
    EXPECT_NEAR(slot.back().y, shift + w, 0.006);
    // The list's two decimals in x and in y, along a slot that runs about
    // two millimetres along the ring per millimetre across.
    for (const Point& p : slot) EXPECT_NEAR(p.x, slot_x(p.y), 0.02) << p.y;
    // The far end lies 4 eps (two degrees of noon altitude per degree of
    // declination) further along the ring than the near one.
    EXPECT_NEAR(slot.back().x - slot.front().x, r * 4 * e * kRad, 0.01);
    int marks = 0;
    for (const auto& [name, points] : by_name) {
      if (name.rfind("pin hole ", 0) != 0 || name == "pin hole slot" ||
          name.find("frame") != std::string::npos)
        continue;
      ASSERT_EQ(points.size(), 2u) << name;
      EXPECT_NEAR(points[0].y, points[1].y, 1e-9) << name;
      const double at_slot =
          std::min(std::fabs(points[0].x - slot_x(points[0].y)),
                   std::fabs(points[1].x - slot_x(points[1].y)));
      EXPECT_LT(at_slot, 0.02) << name;
      ++marks;
    }
    EXPECT_EQ(marks, 36);
  }
}

// A ring whose hole is set as the old sheet said (the straight slot at
// 40 mm, or the hole kept at the hole position) reads the spot tens of
// millimetres off the lines drawn with the straight noon line; the same
// list with its own slot passes.
TEST(RingSlot, HoleWhereTheOldSheetPutItFails) {
  model::Model m = Ring();
  m.options.OneHourLineBand = true;
  m.options.NoonLineHorizontal = true;
  const app::ListReading own = List(m);
  const app::VerifyReport good = VerifyAsBuilt(m, own);
  ASSERT_FALSE(good.families.empty());
  EXPECT_LE(good.largest_mm, 0.05);
  const RingGeometry g = MakeRingGeometry(m);
  const double shift = g.Bottom() + 15;
  for (double x : {40.0, g.Radius() * 50 * kRad}) {
    app::ListReading old = own;
    bool replaced = false;
    for (app::ListBlock& b : old.blocks) {
      if (b.name != "pin hole slot") continue;
      b.points = {{x, shift}, {x, shift + g.width_mm}};
      replaced = true;
    }
    ASSERT_TRUE(replaced);
    const app::VerifyReport r = VerifyAsBuilt(m, old);
    EXPECT_GT(r.largest_mm, 20) << x;
  }
  // Without a slot in the list the hole stands where the construction
  // puts it, and the note says so.
  app::ListReading none = own;
  std::erase_if(none.blocks, [](const app::ListBlock& b) {
    return b.name == "pin hole slot";
  });
  EXPECT_FALSE(app::InstrumentFromList(m, none).note.empty());
}

// The fixed ring's holes cannot move: whatever the straight-noon option
// says, its hours are measured from the horizontal ray's point, so the
// drawn noon line lies at R (alpha + 2 hnoon) on each track, and the ring
// built with its holes fixed reads on the lines.
TEST(RingFixed, NoonLineCurvedWhateverTheOption) {
  model::Model m = Ring();
  m.options.NoonLineHorizontal = true;
  const RingGeometry g = MakeRingGeometry(m);
  EXPECT_FALSE(g.noon_straight);
  const double e = g.epsilon, w = g.width_mm, r = g.Radius();
  const double phi = m.parameters.Latitude;
  const auto by_name = ByName(Blocks(m));
  const auto& noon = by_name.at("apparent time of the local meridian 12:00");
  ASSERT_GT(noon.size(), 20u);
  for (const Point& p : noon) {
    const double dec =
        p.y <= w ? e - p.y * e / w : -(p.y - g.bands[1].top_mm) * e / w;
    const double hnoon = 90 - std::fabs(phi - dec);
    EXPECT_NEAR(p.x, r * (50 + 2 * hnoon) * kRad, 0.02) << p.y;
  }
  const app::ListReading list = List(m);
  const app::VerifyReport built = VerifyAsBuilt(m, list);
  EXPECT_LE(built.largest_mm, 0.05);
}

// No light passes the pin hole with the sun below the horizon: every
// drawn point of an hour line, its ends included, lies on the curve of the
// true spots of its line (drawn to true), where the lines ran on for half
// a degree of altitude below the horizon (1.3 mm on a ring of 150 mm).
TEST(RingLines, HourLinesEndAtTheirLastRealSpot) {
  for (double latitude : {47.25, -33.9, 60.2}) {
    model::Model m = Ring();
    m.parameters.Latitude = latitude;
    m.options.OneHourLineBand = true;
    m.options.NoonLineHorizontal = true;
    m.parameters.RingDiameter = 150;
    const app::ListReading list = List(m);
    const SheetInstrument ring = app::InstrumentFromList(m, list);
    int families = 0;
    for (const app::DrawnFigures& f :
         app::MeasureDrawnAgainstTrue(m, list.blocks, ring.cast)) {
      if (f.family != app::LineFamily::kApparentTime) continue;
      ++families;
      EXPECT_GT(f.ends, 0);
      EXPECT_LE(f.overshoot_mm, 0.05) << f.overshoot_line;
      EXPECT_LE(f.largest_mm, 0.05) << f.worst_line;
    }
    EXPECT_EQ(families, 1);
  }
}

// The chart: 40 grid lines across, 21 along, 37 curves and the title.
TEST(RingChart, GridCurvesAndTitle) {
  model::Model m = Ring();
  platform::ScriptedUi ui;
  output::RecordingCanvas canvas;
  ASSERT_TRUE(DrawRingCorrectionChart(canvas, m, {true, 1400, 900, {}}, ui));
  EXPECT_EQ(TextCount(canvas,
                      "Correction for Sun altitude if light mark is "
                      "offset (gnomon hole at  50  deg ). The "
                      "corrected values depend on the height of Sun."),
            1);
  EXPECT_EQ(TextCount(canvas, "Solar altitude [deg]"), 1);
  EXPECT_EQ(TextCount(canvas, "Scale inner ring [deg]"), 1);
  EXPECT_EQ(TextCount(canvas, "180"), 1);  // 5 i for i = 36
  int red = 0;
  for (const auto& f : canvas.figures())
    red += f.kind == output::RecordingCanvas::Kind::kLine &&
           f.pen.color == platform::kRed;
  EXPECT_GT(red, 100);  // the grid's red lines and every third curve
}

}  // namespace
}  // namespace lumtar::dials
