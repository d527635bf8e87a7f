#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "dials/kit/geometry.h"

namespace lumtar::dials {

// Traces a line of the dials read by the sun's altitude, whose hour lines
// are sampled day by day across the year: a grid of days, each step drawn
// as one chord where it is flat, else halved until every chord stays
// within the tolerance of the curve; where the line leaves the dial
// between two samples the edge is found and the line ends (or begins)
// there.
//
// `Line` derives from DayLineTracer<Line, Sample> and gives:
//   Sample Eval(double day);
//   bool Visible(const Sample&) const;
//   Sample Edge(Sample in, Sample out);   // the visible side of an edge
//   bool MayBeVisibleBetween(const Sample&, const Sample&) const;
//   void Start(Point);                    // the pen goes down here
//   void To(Point);                       // and draws on to here
// and, to take a step itself before it is halved, may hide
//   bool Divert(const Sample& a, const Sample& b, int depth);
// `Sample` has the members `day` and `p` (a Point in mm).
struct DayLineLimits {
  double tolerance_mm = 0.02;  // largest distance of a chord from the curve
  int max_depth = 14;          // halvings of a step at most
  // A step between three samples in a row that bend by less than this
  // share of the tolerance is drawn as one chord.
  double flat_share = 0.25;
  double longest_chord_mm = 20;  // longer chords are halved
  // Halve a chord whose middle sample lies beyond one of its ends.
  bool halve_reversals = false;
};

template <typename Line, typename Sample>
class DayLineTracer {
 public:
  explicit DayLineTracer(const DayLineLimits& limits) : limits_(limits) {}

  // Samples the days d0, d0 + step, ... and d1 (at most `max_steps`
  // steps) and draws the line through them.
  void TraceDays(double d0, double d1, double step, int max_steps) {
    std::vector<Sample> grid;
    grid.reserve(static_cast<std::size_t>(
                     std::clamp((d1 - d0) / step, 0.0, 1.0 * max_steps)) +
                 2);
    for (int k = 0; k <= max_steps; ++k) {
      const double day = std::min(d0 + step * k, d1);
      grid.push_back(self().Eval(day));
      if (day >= d1) break;
    }
    if (self().Visible(grid[0])) self().Start(grid[0].p);
    // Where three visible samples in a row bend less than the flat share
    // of the tolerance, the chord between them needs no middle sample (a
    // chord's error is about an eighth of the second difference).
    const auto bent = [&](std::size_t j) {
      if (j == 0 || j + 1 >= grid.size()) return 1e300;
      const Sample &p = grid[j - 1], &q = grid[j], &r = grid[j + 1];
      if (!self().Visible(p) || !self().Visible(q) || !self().Visible(r))
        return 1e300;
      const double ex = p.p.x - 2 * q.p.x + r.p.x;
      const double ey = p.p.y - 2 * q.p.y + r.p.y;
      return std::sqrt(ex * ex + ey * ey) / 8;
    };
    for (std::size_t i = 1; i < grid.size(); ++i) {
      const bool flat = std::max(bent(i - 1), bent(i)) <
                        limits_.tolerance_mm * limits_.flat_share;
      Step(grid[i - 1], grid[i], flat);
    }
  }

  // Never diverts a step: the default for lines without one.
  bool Divert(const Sample&, const Sample&, int) { return false; }

 protected:
  const DayLineLimits& limits() const { return limits_; }

  // One step of the grid: drawn, ended or begun at an edge, or looked
  // into at its middle when both ends are off the dial.
  void Step(const Sample& a, const Sample& b, bool flat) {
    const bool va = self().Visible(a), vb = self().Visible(b);
    if (va && vb) {
      Emit(a, b, flat ? limits_.max_depth : 0);
    } else if (va) {
      Emit(a, self().Edge(a, b), 0);
    } else if (vb) {
      const Sample e = self().Edge(b, a);
      self().Start(e.p);
      Emit(e, b, 0);
    } else if (self().MayBeVisibleBetween(a, b)) {
      // A short visible stretch between them is looked for at the middle.
      const Sample m = self().Eval(0.5 * (a.day + b.day));
      if (self().Visible(m)) {
        const Sample e = self().Edge(m, a);
        self().Start(e.p);
        Emit(e, m, 0);
        Emit(m, self().Edge(m, b), 0);
      }
    }
  }

  // Draws from a (where the pen stands) to b, both visible, halving until
  // every chord is within the tolerance of the curve.
  void Emit(const Sample& a, const Sample& b, int depth) {
    if (self().Divert(a, b, depth)) return;
    if (depth < limits_.max_depth && b.day - a.day > 1e-6) {
      const Sample m = self().Eval(0.5 * (a.day + b.day));
      if (!self().Visible(m)) {
        // The line leaves the dial between two visible samples.
        Emit(a, self().Edge(a, m), depth + 1);
        const Sample e = self().Edge(b, m);
        self().Start(e.p);
        Emit(e, b, depth + 1);
        return;
      }
      const double dx = b.p.x - a.p.x, dy = b.p.y - a.p.y;
      const double len = std::sqrt(dx * dx + dy * dy);
      const double mx = m.p.x - a.p.x, my = m.p.y - a.p.y;
      const double dist = len > 1e-12 ? std::fabs(mx * dy - my * dx) / len
                                      : std::sqrt(mx * mx + my * my);
      const bool back = limits_.halve_reversals &&
                        (mx * dx + my * dy < 0 ||
                         (m.p.x - b.p.x) * dx + (m.p.y - b.p.y) * dy > 0);
      if (dist > limits_.tolerance_mm || len > limits_.longest_chord_mm ||
          back) {
        Emit(a, m, depth + 1);
        Emit(m, b, depth + 1);
        return;
      }
    }
    self().To(b.p);
  }

 private:
  Line& self() { return static_cast<Line&>(*this); }
  DayLineLimits limits_;
};

}  // namespace lumtar::dials
