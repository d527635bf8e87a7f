#include "gui/image_lines.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lumtar::gui {

namespace {

// Coordinates in 1/64 pixel, the slope in 1/65536: the same fixed-point
// steps as Qt's cosmetic stroker, so that both choose the same pixels.
constexpr int kSubpixel = 64;

// The image's pixels, 0xffrrggbb, and the colour to set.
struct Raster {
  std::uint32_t* bits;
  qsizetype stride;  // in pixels
  int width;
  int height;
  std::uint32_t color;
};

enum Direction {
  kNoDirection = 0,
  kTopToBottom = 0x1,
  kBottomToTop = 0x2,
  kLeftToRight = 0x4,
  kRightToLeft = 0x8,
  kVerticalMask = 0x3,
  kHorizontalMask = 0xc,
};
enum Caps { kCapBegin = 1, kCapEnd = 2 };

// What the previous segment of the polyline left: its direction and the
// last pixel it set, so that a joint neither repeats nor drops a pixel.
struct PathState {
  Direction dir = kNoDirection;
  bool has_pixel = false;
  QPoint pixel;
  bool axis_aligned = false;
};

// Sets the pixels of major coordinates a .. a_end - 1 with the minor
// coordinate b (16.16) stepping by `inc`: only the stretch inside the image
// is walked.
void Walk(const Raster& r, bool vertical, int a, int a_end, std::int64_t b,
          int inc) {
  if (a < 0) {
    b += static_cast<std::int64_t>(-a) * inc;
    a = 0;
  }
  a_end = std::min(a_end, vertical ? r.height : r.width);
  const auto minor_limit = static_cast<unsigned>(vertical ? r.width : r.height);
  // And only where the minor coordinate lies inside too, give or take a
  // step (the test in the loop decides).
  const std::int64_t top = static_cast<std::int64_t>(minor_limit) << 16;
  std::int64_t skip = 0, steps = a_end - a;
  if (inc > 0) {
    if (b < 0) skip = -b / inc - 1;
    steps = b >= top ? 0 : std::min(steps, (top - b) / inc + 2);
  } else if (inc < 0) {
    if (b >= top) skip = (b - top) / -inc - 1;
    steps = b < 0 ? 0 : std::min(steps, b / -inc + 2);
  } else if (b < 0 || b >= top) {
    steps = 0;
  }
  skip = std::max<std::int64_t>(skip, 0);
  a_end = a + static_cast<int>(std::max(steps, skip));
  a += static_cast<int>(skip);
  b += skip * inc;
  if (vertical) {
    for (; a < a_end; ++a, b += inc) {
      const auto x = static_cast<unsigned>(b >> 16);
      if (x < minor_limit) r.bits[a * r.stride + x] = r.color;
    }
  } else {
    for (; a < a_end; ++a, b += inc) {
      const auto y = static_cast<unsigned>(b >> 16);
      if (y < minor_limit) r.bits[y * r.stride + a] = r.color;
    }
  }
}

// One segment in 26.6 fixed point, walked along its major axis `a` with
// the minor coordinate `b` in 16.16. `caps` extends it by half a pixel at
// its begin and end (the square cap); where the path turns back along the
// same axis the turning point gets a cap too. At a joint the first pixel
// is left out when the previous segment set it, or one more is set when a
// turn would leave a gap.
void Segment(const Raster& r, int x1, int y1, int x2, int y2, int caps,
             PathState& path) {
  if (x1 == x2 && y1 == y2) return;  // a repeated point adds nothing
  const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
  int a1 = vertical ? y1 : x1, b1 = vertical ? x1 : y1;
  int a2 = vertical ? y2 : x2, b2 = vertical ? x2 : y2;
  const bool swapped = a1 > a2;
  if (swapped) {
    std::swap(a1, a2);
    std::swap(b1, b2);
    caps =
        ((caps & kCapBegin) ? kCapEnd : 0) | ((caps & kCapEnd) ? kCapBegin : 0);
  }
  const Direction dir = vertical ? (swapped ? kBottomToTop : kTopToBottom)
                                 : (swapped ? kRightToLeft : kLeftToRight);
  const int inc =
      a2 == a1 ? 0
               : static_cast<int>((static_cast<std::int64_t>(b2 - b1) << 16) /
                                  (a2 - a1));
  std::int64_t b = static_cast<std::int64_t>(b1) * 1024;
  const int mask = vertical ? kVerticalMask : kHorizontalMask;
  if ((path.dir ^ mask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
  if (caps & kCapBegin) {
    a1 -= 32;
    b -= inc >> 1;
  }
  if (caps & kCapEnd) a2 += 32;
  int a = (a1 + 32) >> 6;
  int a_end = (a2 + 32) >> 6;
  // A cap that rounded back onto the previous segment's last pixel row
  // starts one further on.
  if ((caps & kCapBegin) && path.has_pixel &&
      (vertical ? path.pixel.y() : path.pixel.x()) == a + 1)
    ++a;
  if (a == a_end) return;
  const int round = inc > 0 ? 32 : 0;
  b += (static_cast<std::int64_t>(a) * kSubpixel + round - a1) * inc >> 6;
  auto at = [vertical](std::int64_t minor, int major) {
    const int m = static_cast<int>(minor >> 16);
    return vertical ? QPoint(m, major) : QPoint(major, m);
  };
  QPoint first = at(b, a);
  QPoint last =
      at(b + static_cast<std::int64_t>(a_end - a - 1) * inc, a_end - 1);
  if (swapped) std::swap(first, last);
  const bool axis_aligned = std::abs(inc) < (1 << 14);
  if (path.has_pixel) {
    const int gap_x = std::abs(path.pixel.x() - first.x());
    const int gap_y = std::abs(path.pixel.y() - first.y());
    if (first == path.pixel) {
      if (swapped) {
        --a_end;
      } else {
        ++a;
        b += inc;
      }
    } else if (path.dir != dir && ((axis_aligned && path.axis_aligned &&
                                    gap_x != 0 && gap_y != 0) ||
                                   gap_x > 1 || gap_y > 1)) {
      if (swapped) {
        ++a_end;
      } else {
        --a;
        b -= inc;
      }
    } else if (path.dir == dir &&
               ((gap_x <= 1 && gap_y > 1) || (gap_x > 1 && gap_y <= 1))) {
      b += inc >> 1;
      last = swapped ? at(b, a)
                     : at(b + static_cast<std::int64_t>(a_end - a - 1) * inc,
                          a_end - 1);
    }
  }
  path.dir = dir;
  path.axis_aligned = axis_aligned;
  // As Qt does, the walk sets at least one pixel.
  Walk(r, vertical, a, std::max(a_end, a + 1), b, inc);
  path.pixel = last;
  path.has_pixel = true;
}

}  // namespace

bool DrawThinPolyline(QImage& image, std::span<const QPoint> points,
                      QRgb color) {
  // Beyond this the fixed-point steps would overflow.
  constexpr int kFar = 1 << 24;
  for (const QPoint& p : points)
    if (std::abs(p.x()) > kFar || std::abs(p.y()) > kFar) return false;
  // Qt treats a polyline that ends where it began as closed, with its own
  // rules at that joint: left to Qt too (a frame, a few a drawing).
  if (points.size() > 2 && points.front() == points.back()) return false;
  if (points.size() < 2 || image.isNull()) return true;
  const Raster r{reinterpret_cast<std::uint32_t*>(image.bits()),
                 image.bytesPerLine() / 4, image.width(), image.height(),
                 color};
  PathState path;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int caps = (i == 0 ? kCapBegin : 0) | (i + 2 == n ? kCapEnd : 0);
    Segment(r, points[i].x() * kSubpixel, points[i].y() * kSubpixel,
            points[i + 1].x() * kSubpixel, points[i + 1].y() * kSubpixel, caps,
            path);
  }
  return true;
}

bool CanDrawThinLinesItself(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  if (!image->isDetached() || image->devicePixelRatio() != 1.0) return false;
  const QPen& pen = painter.pen();
  return painter.worldTransform().isIdentity() && !painter.hasClipping() &&
         !painter.testRenderHint(QPainter::Antialiasing) &&
         painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
         pen.style() == Qt::SolidLine && pen.isCosmetic() &&
         pen.widthF() <= 1.0 && pen.capStyle() == Qt::SquareCap &&
         pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

}  // namespace lumtar::gui
