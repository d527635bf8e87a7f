#include "dials/sawyer/sheet_figure.h"

#include <algorithm>
#include <cmath>

namespace lumtar::dials {
namespace {

struct Box {
  double left, right, bottom, top;
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// The label's box in frame mm with a quarter millimetre around it. A
// sign's glyph is centred on its point; the plot writes the sign's
// three-letter name from the glyph's left edge on, in cells 1.5
// character widths apart (0.55 h wide).
Box BoxOf(const FigureLabel& l) {
  std::size_t chars = 0;
  for (unsigned char ch : l.text)
    if ((ch & 0xC0) != 0x80) ++chars;
  const double n = static_cast<double>(chars), h = l.height;
  double left = -0.3 * h * n, right = 0.3 * h * n;
  if (l.symbol) {
    left = -0.45 * h * n;
    right = left + std::max(0.9 * h * n, (4.5 * n - 0.5) * 0.55 * h);
  }
  Box b{left, right, -h / 2, h / 2};
  if (std::fabs(l.angle) > 45) b = {b.bottom, b.top, -b.right, -b.left};
  constexpr double kAround = 0.25;
  return {l.at.x + b.left - kAround, l.at.x + b.right + kAround,
          l.at.y + b.bottom - kAround, l.at.y + b.top + kAround};
}

}  // namespace

void SeparateLabels(Figure& f) {
  constexpr double kStep = 0.25, kFarthest = 15;
  for (std::size_t i = 0; i < f.labels.size(); ++i) {
    FigureLabel& l = f.labels[i];
    if (l.slide.x == 0 && l.slide.y == 0) continue;
    const Point start = l.at;
    bool clear = false;
    for (double moved = 0; moved <= kFarthest && !clear; moved += kStep) {
      l.at = {start.x + moved * l.slide.x, start.y + moved * l.slide.y};
      const Box b = BoxOf(l);
      clear = std::none_of(
          f.labels.begin(), f.labels.begin() + static_cast<long>(i),
          [&](const FigureLabel& o) { return b.Meets(BoxOf(o)); });
    }
    // Too crowded to clear: it stays by its line.
    if (!clear) l.at = start;
  }
}

}  // namespace lumtar::dials
