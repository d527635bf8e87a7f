#include "dials/altitude/day_line_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dials/altitude/altitude_screen_pen.h"
#include "output/recording_canvas.h"

namespace lumtar::dials {
namespace {

using output::RecordingCanvas;
using platform::Point;  // device units

// A line of days on a circle of radius 40 mm, a quarter turn per 100
// days, on the dial where y > 0: from day 0 to 200 it is visible, then
// below the axis until day 400, then visible again.
struct Sample {
  double day = 0;
  dials::Point p{};
};

class CircleLine : public DayLineTracer<CircleLine, Sample> {
 public:
  explicit CircleLine(const DayLineLimits& limits) : DayLineTracer(limits) {}
  std::vector<std::vector<dials::Point>> pieces;
  int evaluations = 0;

  Sample Eval(double day) {
    ++evaluations;
    const double a = day * std::numbers::pi / 200;
    return {day, {kRadius * std::cos(a), kRadius * std::sin(a)}};
  }
  bool Visible(const Sample& s) const { return s.p.y > 0; }
  Sample Edge(Sample in, Sample out) {
    for (int i = 0; i < 60 && std::fabs(out.day - in.day) > 1e-9; ++i) {
      const Sample m = Eval(0.5 * (in.day + out.day));
      (Visible(m) ? in : out) = m;
    }
    return in;
  }
  bool MayBeVisibleBetween(const Sample&, const Sample&) const { return true; }
  void Start(dials::Point p) { pieces.push_back({p}); }
  void To(dials::Point p) { pieces.back().push_back(p); }

  static constexpr double kRadius = 40;
};

// Every chord of the traced line stays within the tolerance of the circle
// (its sagitta), every point lies on it, and the visible arcs end at the
// axis: the upper half from day 1 (the grid starts there) to day 200 and
// from day 400 on.
TEST(DayLineTracer, ChordsStayOnTheCurveAndEndAtTheEdges) {
  DayLineLimits limits;
  limits.tolerance_mm = 0.02;
  CircleLine line(limits);
  line.TraceDays(1, 450, 7, 1000);
  ASSERT_EQ(line.pieces.size(), 2u);
  for (const auto& piece : line.pieces) {
    ASSERT_GE(piece.size(), 2u);
    for (std::size_t i = 0; i < piece.size(); ++i) {
      EXPECT_NEAR(std::hypot(piece[i].x, piece[i].y), CircleLine::kRadius,
                  1e-9);
      if (i == 0) continue;
      const double chord =
          std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
      const double r = CircleLine::kRadius;
      const double sagitta = r - std::sqrt(r * r - chord * chord / 4);
      EXPECT_LE(sagitta, limits.tolerance_mm) << "chord " << i;
    }
  }
  // The first arc ends on the axis at (-R, 0), the second starts at (R, 0)
  // going on from day 400.
  EXPECT_NEAR(line.pieces[0].back().y, 0, 1e-6);
  EXPECT_NEAR(line.pieces[0].back().x, -CircleLine::kRadius, 1e-6);
  EXPECT_NEAR(line.pieces[1].front().y, 0, 1e-6);
  EXPECT_NEAR(line.pieces[1].front().x, CircleLine::kRadius, 1e-6);
}

// Steps the flat share lets stand are drawn as the grid's chords, without
// a middle sample; where no step is flat every step is looked into.
TEST(DayLineTracer, FlatStepsAreNotHalved) {
  DayLineLimits strict;
  strict.flat_share = 0;
  DayLineLimits loose;
  loose.flat_share = 1e9;
  loose.longest_chord_mm = 1e9;
  strict.longest_chord_mm = 1e9;
  CircleLine a(strict), b(loose);
  a.TraceDays(1, 180, 1, 1000);
  b.TraceDays(1, 180, 1, 1000);
  // With every step flat, the grid's samples are drawn as they are.
  ASSERT_EQ(b.pieces.size(), 1u);
  EXPECT_EQ(b.pieces[0].size(), 180u);
  EXPECT_GT(a.evaluations, b.evaluations);
}

// The screen pen of the altitude dials: a straight run of points is one
// line, a point more than a third of a device unit off the run starts a
// new one, and at most `run_points` are joined.
std::vector<std::pair<Point, Point>> Lines(const RecordingCanvas& c) {
  std::vector<std::pair<Point, Point>> out;
  for (const auto& f : c.figures())
    if (f.kind == RecordingCanvas::Kind::kLine)
      out.push_back({f.points.front(), f.points.back()});
  return out;
}

TEST(AltitudeScreenPen, JoinsStraightRunsOnly) {
  struct Case {
    double off;        // of the middle point, device units
    std::size_t runs;  // lines drawn
  };
  for (const Case& k : {Case{0.3, 1}, Case{0.4, 2}}) {
    RecordingCanvas c;
    const model::ColorTable colors{};
    {
      AltitudeScreenPen pen(c, {100, 50}, 2, colors, {3, 1, 24});
      pen.BeginLine(LineRole::kApparentHour, 9, "");
      pen.MoveTo(0, 0);
      pen.LineTo(5, k.off / 2);  // 2 device units per mm
      pen.LineTo(10, 0);
    }
    const auto lines = Lines(c);
    ASSERT_EQ(lines.size(), k.runs) << k.off;
    EXPECT_EQ(lines.front().first, (Point{100, 50}));
    EXPECT_EQ(lines.back().second, (Point{120, 50}));
  }
}

TEST(AltitudeScreenPen, RunLengthAndScaleWidth) {
  RecordingCanvas c;
  const model::ColorTable colors{};
  AltitudeScreenPen pen(c, {0, 0}, 1, colors, {3, 1, 3});
  pen.BeginLine(LineRole::kScale, 0, "");
  pen.MoveTo(0, 0);
  for (int x = 1; x <= 9; ++x) pen.LineTo(x, 0);
  pen.Flush();
  // Three points a line: 0-3, 3-6, 6-9, in the scale's width.
  const auto lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].first.x, 3 * i);
    EXPECT_EQ(lines[i].second.x, 3 * i + 3);
  }
  EXPECT_EQ(c.figures().back().pen.width, 1);
  pen.BeginLine(LineRole::kApparentHour, 9, "");
  pen.MoveTo(0, 0);
  pen.LineTo(0, 5);
  pen.Flush();
  EXPECT_EQ(c.figures().back().pen.width, 3);
}

}  // namespace
}  // namespace lumtar::dials
