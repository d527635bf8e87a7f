/*
 * Reduces a drawing to a SheetLayout of straight segments and turned text boxes in millimetres,
 * then checks that layout. LayoutOfDrawing reads recorded canvas figures: outlines become
 * segments, ellipses become 32-sided polygons, and texts become measured boxes. LayoutOfPlot
 * parses HPGL text with a small state machine of position, pen, window, character size and
 * direction. CheckLayout runs three checks in turn (off-sheet pieces, overlapping texts, texts
 * over other families' lines), and each appends to one list. Axis-aligned boxes serve as a cheap
 * prefilter before the exact separating-axis or clipping tests.
 */
#include "app/sheet_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "astro/format.h"
#include "output/text_metrics.h"
#include "output/windows1252.h"

namespace lumtar::app {
namespace {

using output::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr double kEdgeTolerance = 0.1;     // mm past the edge
constexpr double kOverlapTolerance = 0.1;  // mm into each other
// Each ellipse or plotted circle becomes this many straight sides, so the checks see an inscribed
// polygon rather than the curve.
constexpr int kEllipseSides = 32;

SheetPoint Add(SheetPoint a, SheetPoint b) { return {a.x + b.x, a.y + b.y}; }
SheetPoint Scale(SheetPoint a, double f) { return {a.x * f, a.y * f}; }
double Dot(SheetPoint a, SheetPoint b) { return a.x * b.x + a.y * b.y; }
SheetPoint Sub(SheetPoint a, SheetPoint b) { return {a.x - b.x, a.y - b.y}; }

// Corners go round the box (near-start, near-end, far-end, far-start). Example: origin (10, 20),
// along (1, 0), across (0, 1), near -3, far 1, length 30 gives (10, 17), (40, 17), (40, 21), (10,
// 21).
std::array<SheetPoint, 4> Corners(const SheetLabel& l) {
  const SheetPoint n = Add(l.origin, Scale(l.across, l.near));
  const SheetPoint f = Add(l.origin, Scale(l.across, l.far));
  const SheetPoint run = Scale(l.along, l.length);
  return {n, Add(n, run), Add(f, run), f};
}

// The part of the segment a..b inside the box [x0, x1] x [y0, y1]
// (Liang-Barsky); nullopt when none of it is.
std::optional<std::pair<double, double>> ClipParameters(SheetPoint a,
                                                        SheetPoint b, double x0,
                                                        double y0, double x1,
                                                        double y1) {
  // t0 and t1 are fractions along a..b. Each box side can only raise t0 where the segment enters,
  // or lower t1 where it leaves.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // A zero p means the segment runs parallel to that side. It lies wholly outside when its start
    // is outside (q < 0); otherwise that side sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    // Example: a = (-5, 0), b = (5, 0), box [0, 10] x [-1, 1]. For i = 0, p = -10 and q = -5, so t
    // = 0.5 raises t0. For i = 1, p = 10 and q = 15, so t = 1.5 leaves t1 at 1. The result (0.5,
    // 1) is the right half.
    if (p[i] < 0) {
      if (t > t1) return std::nullopt;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return std::nullopt;
      t1 = std::min(t1, t);
    }
  }
  // A segment that only touches the box can come back as t0 == t1, a zero-length piece rather than
  // nullopt.
  return std::make_pair(t0, t1);
}

std::string Mm(double v) { return astro::FormatFixed(1, 1, v); }
std::string At(SheetPoint p) { return "(" + Mm(p.x) + ", " + Mm(p.y) + ") mm"; }

std::string FamilyName(const SheetLayout& layout, SheetFamily family) {
  // Plot pens are named by their number; drawing families are named by colour.
  if (layout.plot) return "pen " + std::to_string(family);
  static const char kHex[] = "0123456789ABCDEF";
  // 0x00bbggrr as #RRGGBB.
  const unsigned rgb =
      ((family & 0xFF) << 16) | (family & 0xFF00) | ((family >> 16) & 0xFF);
  std::string s = "colour #";
  for (int shift = 20; shift >= 0; shift -= 4) s += kHex[(rgb >> shift) & 0xF];
  return s;
}

std::string Quoted(const SheetLabel& l) { return "text \"" + l.text + "\""; }

// How far `p` lies outside the sheet, 0 on it.
double Outside(const SheetLayout& layout, SheetPoint p) {
  // The distance past the nearest edge is taken per axis, and the larger of the two is returned,
  // not the diagonal: (-3, height + 2) is 3 mm out.
  const double dx = std::max({0.0, -p.x, p.x - layout.width_mm});
  const double dy = std::max({0.0, -p.y, p.y - layout.height_mm});
  return std::max(dx, dy);
}

void AddOutline(SheetLayout& layout, std::span<const SheetPoint> points,
                SheetFamily family) {
  // The last point joins the first to close the loop. Two points give two coincident segments, one
  // point gives a zero-length segment, and an empty span adds nothing.
  for (std::size_t i = 0; i < points.size(); ++i)
    layout.segments.push_back(
        {points[i], points[(i + 1) % points.size()], family});
}

void AddEllipse(SheetLayout& layout, SheetPoint a, SheetPoint b,
                SheetFamily family) {
  // a and b are opposite corners of the bounding box in either order; abs keeps the radii
  // non-negative.
  const SheetPoint c{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double rx = std::abs(b.x - a.x) / 2, ry = std::abs(b.y - a.y) / 2;
  std::array<SheetPoint, kEllipseSides> points;
  for (int i = 0; i < kEllipseSides; ++i) {
    const double t = 2 * std::numbers::pi * i / kEllipseSides;
    points[i] = {c.x + rx * std::cos(t), c.y + ry * std::sin(t)};
  }
  AddOutline(layout, points, family);
}

// Projection of a box's corners on `axis`: [min, max].
std::pair<double, double> Project(const std::array<SheetPoint, 4>& c,
                                  SheetPoint axis) {
  double lo = Dot(c[0], axis), hi = lo;
  for (int i = 1; i < 4; ++i) {
    const double v = Dot(c[i], axis);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return {lo, hi};
}

// True when the two boxes reach more than the tolerance into each other
// (separating axes of two rectangles).
bool Overlap(const SheetLabel& a, const SheetLabel& b) {
  const auto ca = Corners(a), cb = Corners(b);
  // For two rectangles, their four edge directions are the only axes to test. The axes are unit
  // vectors, so the spans are in mm and compare directly with the tolerance.
  for (const SheetPoint axis : {a.along, a.across, b.along, b.across}) {
    const auto pa = Project(ca, axis), pb = Project(cb, axis);
    // A gap, or an overlap of at most 0.1 mm, on any one axis separates the boxes.
    if (std::min(pa.second, pb.second) - std::max(pa.first, pb.first) <=
        kOverlapTolerance)
      return false;
  }
  return true;
}

struct Box {
  double x0, y0, x1, y1;
  // Intervals are closed, so boxes touching at an edge still meet; this only filters pairs before
  // the exact tests.
  bool Meets(const Box& o) const {
    return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
};

Box BoxOf(const SheetLabel& l) {
  const auto c = Corners(l);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const SheetPoint& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box BoxOf(const SheetSegment& s) {
  return {std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y),
          std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
}

void CheckEdges(const SheetLayout& layout, std::vector<SheetFinding>& out) {
  // Per family: how many segments have an end off the sheet, and the farthest such end.
  struct Off {
    int pieces = 0;
    double worst = 0;
    SheetPoint at;
  };
  std::map<SheetFamily, Off> off;
  for (const SheetSegment& s : layout.segments) {
    // Only segment ends are measured, so a segment with both ends on the sheet never counts.
    for (const SheetPoint p : {s.a, s.b}) {
      const double d = Outside(layout, p);
      if (d <= kEdgeTolerance) continue;
      // off[] creates an entry only for a family with an end actually out, so the map lists just
      // the offending families, in ascending order.
      Off& o = off[s.family];
      if (d > o.worst) {
        o.worst = d;
        o.at = p;
      }
    }
    // Pieces count segments, not ends: a segment with both ends out adds one.
    if (Outside(layout, s.a) > kEdgeTolerance ||
        Outside(layout, s.b) > kEdgeTolerance)
      ++off[s.family].pieces;
  }
  const std::string sheet = "the sheet (" + Mm(layout.width_mm) + " x " +
                            Mm(layout.height_mm) + " mm)";
  // Lines give one finding per family however many pieces there are; texts below give one finding
  // each.
  for (const auto& [family, o] : off)
    out.push_back({SheetFault::kOffSheet,
                   "lines of " + FamilyName(layout, family) + " run off " +
                       sheet + ": " + std::to_string(o.pieces) +
                       " pieces, farthest at " + At(o.at)});
  for (const SheetLabel& l : layout.labels) {
    double worst = 0;
    // All four corners of the turned box are measured, so a rotated label that reaches out at one
    // corner is caught.
    for (const SheetPoint& p : Corners(l))
      worst = std::max(worst, Outside(layout, p));
    if (worst > kEdgeTolerance)
      out.push_back({SheetFault::kOffSheet,
                     Quoted(l) + " at " + At(l.at) + " reaches " + Mm(worst) +
                         " mm past the edge of " + sheet});
  }
}

void CheckTexts(const SheetLayout& layout, std::vector<SheetFinding>& out) {
  // Boxes are computed once, so the pair loop can drop far-apart labels before the costlier
  // separating-axis test.
  std::vector<Box> boxes;
  boxes.reserve(layout.labels.size());
  for (const SheetLabel& l : layout.labels) boxes.push_back(BoxOf(l));
  for (std::size_t i = 0; i < layout.labels.size(); ++i) {
    const SheetLabel& a = layout.labels[i];
    // j starts after i, so each pair is reported once, with the earlier label named first.
    for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
      const SheetLabel& b = layout.labels[j];
      if (!boxes[i].Meets(boxes[j]) || !Overlap(a, b)) continue;
      // The same text drawn twice in one place shows as one.
      if (a.text == b.text && std::abs(a.at.x - b.at.x) < 0.2 &&
          std::abs(a.at.y - b.at.y) < 0.2)
        continue;
      // Both labels are named by their reference point, not by their box.
      out.push_back({SheetFault::kTextOnText, Quoted(a) + " at " + At(a.at) +
                                                  " overlaps " + Quoted(b) +
                                                  " at " + At(b.at)});
    }
  }
}

void CheckTextsOnLines(const SheetLayout& layout,
                       std::vector<SheetFinding>& out) {
  // Segment boxes are built once and reused for every label.
  std::vector<Box> boxes;
  boxes.reserve(layout.segments.size());
  for (const SheetSegment& s : layout.segments) boxes.push_back(BoxOf(s));
  for (const SheetLabel& l : layout.labels) {
    // A label with no length cannot be covered; skipping it also keeps the length / 3 threshold
    // above zero.
    if (l.length <= 0) continue;
    const Box box = BoxOf(l);
    std::map<SheetFamily, double> covered;
    for (std::size_t k = 0; k < layout.segments.size(); ++k) {
      const SheetSegment& s = layout.segments[k];
      // Lines of the label's own family are never counted as hiding it.
      if (s.family == l.family || !box.Meets(boxes[k])) continue;
      // In the text's own frame its box is [0, length] x [near, far].
      const SheetPoint a{Dot(Sub(s.a, l.origin), l.along),
                         Dot(Sub(s.a, l.origin), l.across)};
      const SheetPoint b{Dot(Sub(s.b, l.origin), l.along),
                         Dot(Sub(s.b, l.origin), l.across)};
      // A line along the box's edge only touches the text.
      const auto t = ClipParameters(
          a, b, kOverlapTolerance, l.near + kOverlapTolerance,
          l.length - kOverlapTolerance, l.far - kOverlapTolerance);
      // The clip box is shrunk by 0.1 mm on every side, so a line lying exactly on an edge clips
      // to nothing.
      if (!t) continue;
      // The clipped fraction times the segment's full length gives the mm under the box. Example:
      // a 40 mm segment clipped to (0.25, 0.75) adds 20 mm. Totals add up per family, for instance
      // over an ellipse's 32 sides.
      covered[s.family] +=
          (t->second - t->first) * std::hypot(b.x - a.x, b.y - a.y);
    }
    for (const auto& [family, length] : covered) {
      // Example: a 30 mm label is reported for a family only when more than 10 mm of its lines run
      // under it; exactly 10 mm passes.
      if (length <= l.length / 3) continue;
      out.push_back({SheetFault::kTextOnLine,
                     Quoted(l) + " at " + At(l.at) + " lies on lines of " +
                         FamilyName(layout, family) + " for " + Mm(length) +
                         " of its " + Mm(l.length) + " mm"});
    }
  }
}

}  // namespace

// Figures with a white pen, PenStyle::kNone, or the wrong point count for their kind add nothing,
// so they can neither hide texts nor run off the sheet.
SheetLayout LayoutOfDrawing(const std::vector<RecordingCanvas::Figure>& figures,
                            int width, int height, double units_per_mm) {
  SheetLayout layout;
  layout.width_mm = width / units_per_mm;
  layout.height_mm = height / units_per_mm;
  const auto mm = [&](platform::Point p) {
    return SheetPoint{p.x / units_per_mm, p.y / units_per_mm};
  };
  for (const RecordingCanvas::Figure& f : figures) {
    const bool stroked = f.pen.style != platform::PenStyle::kNone &&
                         f.pen.color != platform::kWhite;
    // The raw pen colour is the family, so colours differing in any bit are different families.
    const SheetFamily family = f.pen.color;
    switch (f.kind) {
      case Kind::kLine:
        if (stroked && f.points.size() == 2)
          layout.segments.push_back({mm(f.points[0]), mm(f.points[1]), family});
        break;
      case Kind::kRectangle:
        if (stroked && f.points.size() == 2) {
          const SheetPoint a = mm(f.points[0]), b = mm(f.points[1]);
          // Mixing the coordinates of a and b gives the other two corners, in order round the
          // rectangle.
          const SheetPoint c[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
          AddOutline(layout, c, family);
        }
        break;
      case Kind::kEllipse:
        if (stroked && f.points.size() == 2)
          AddEllipse(layout, mm(f.points[0]), mm(f.points[1]), family);
        break;
      case Kind::kPolygon: {
        // Polygons have no point-count check; AddOutline closes whatever points they have.
        if (!stroked) break;
        std::vector<SheetPoint> points;
        for (const platform::Point& p : f.points) points.push_back(mm(p));
        AddOutline(layout, points, family);
        break;
      }
      case Kind::kText: {
        // A white text, or one without a position, adds no label.
        if (f.points.empty() || f.font.color == platform::kWhite) break;
        const output::TextExtent e = output::MeasureText(f.font, f.text);
        // A measured height of zero or less means the text adds no label at all.
        if (e.bottom <= e.top) break;  // nothing inked
        // Escapement is in tenths of a degree. Example: 900 gives a turn of pi/2, so along = (0,
        // -1), up the page, and across = (1, 0).
        const double turn = f.font.escapement / 10.0 * std::numbers::pi / 180;
        SheetLabel l;
        l.text = f.text;
        l.at = l.origin = mm(f.points[0]);
        // Anticlockwise on a page whose y runs down.
        l.along = {std::cos(turn), -std::sin(turn)};
        l.across = {std::sin(turn), std::cos(turn)};
        // The measured extent is converted to mm; top and bottom become near and far, offsets from
        // the reference point across the text.
        l.length = e.width / units_per_mm;
        l.near = e.top / units_per_mm;
        l.far = e.bottom / units_per_mm;
        l.family = f.font.color;
        layout.labels.push_back(std::move(l));
        break;
      }
    }
  }
  return layout;
}

// Walks the HPGL one two-letter command at a time. Positions stay in plot units until a segment or
// label is stored, where they are divided by units_per_mm.
SheetLayout LayoutOfPlot(std::string_view hpgl, output::PlotFrame frame,
                         double units_per_mm) {
  SheetLayout layout;
  layout.plot = true;
  layout.width_mm = frame.width / units_per_mm;
  layout.height_mm = frame.height / units_per_mm;
  // Character size (cm) and direction after IN.
  constexpr double kDefaultWidthCm = 0.19, kDefaultHeightCm = 0.27;
  // The state starts as after IN, with position at the origin, pen 0, absolute coordinates and no
  // window.
  SheetPoint pos{0, 0};
  SheetFamily pen = 0;
  bool relative = false;
  std::optional<Box> window;  // in plot units
  double char_w = kDefaultWidthCm, char_h = kDefaultHeightCm;
  SheetPoint dir{1, 0};
  // Every PD step and EA side goes through here, and the current position moves to the unclipped
  // end even when the window hides the whole segment.
  const auto line_to = [&](SheetPoint to) {
    SheetPoint a = pos, b = to;
    pos = to;
    // Clipping is done in plot units, the window's units. b is computed before a is overwritten
    // because both use the original a.
    if (window) {
      const auto t =
          ClipParameters(a, b, window->x0, window->y0, window->x1, window->y1);
      if (!t) return;
      const SheetPoint d = Sub(b, a);
      b = Add(a, Scale(d, t->second));
      a = Add(a, Scale(d, t->first));
    }
    layout.segments.push_back(
        {Scale(a, 1 / units_per_mm), Scale(b, 1 / units_per_mm), pen});
  };
  std::size_t i = 0;
  const std::size_t n = hpgl.size();
  // A command name needs two bytes; a single trailing byte is ignored.
  while (i + 1 < n) {
    const char c0 = hpgl[i], c1 = hpgl[i + 1];
    // Anything that is not two capital letters in a row is skipped one byte at a time.
    if (c0 < 'A' || c0 > 'Z' || c1 < 'A' || c1 > 'Z') {
      ++i;
      continue;
    }
    const std::string name{c0, c1};
    i += 2;
    if (name == "LB") {
      // The label text runs to the ETX byte or to the end of the string, and i moves past that
      // terminator.
      std::size_t end = hpgl.find('\x03', i);
      if (end == std::string_view::npos) end = n;
      const std::string bytes(hpgl.substr(i, end - i));
      i = end + 1;
      // An empty label neither adds a box nor moves the pen.
      if (bytes.empty()) continue;
      // SI gives centimetres at base resolution, scaled as the coordinates.
      const double cm = 400 / units_per_mm;   // mm per SI unit
      // Example at 40 units per mm: cm is 10 mm per SI unit, so the default width 0.19 gives a
      // 2.85 mm cell. A 4-byte label is then 4 x 2.85 - 0.95 = 10.45 mm long: the last cell
      // without its trailing half-width gap.
      const double cell = 1.5 * char_w * cm;  // mm
      SheetLabel l;
      l.text = output::Windows1252ToUtf8(bytes);
      l.at = l.origin = Scale(pos, 1 / units_per_mm);
      l.along = dir;
      l.across = {-dir.y, dir.x};  // up the text: y runs up in a plot
      l.length = cell * static_cast<double>(bytes.size()) - 0.5 * char_w * cm;
      l.near = 0;
      l.far = char_h * cm;
      l.family = pen;
      // All-space labels still advance the pen but leave no box to check.
      if (bytes.find_first_not_of(' ') != std::string::npos)
        layout.labels.push_back(l);
      // The advance is converted back to plot units, since pos is kept in plot units.
      pos = Add(pos, Scale(dir, cell * bytes.size() * units_per_mm));
      continue;
    }
    // Parameters run to the next ';' or the next command.
    std::size_t end = i;
    // Only a capital letter or ';' ends the parameters; strtod below stops at anything it cannot
    // read.
    while (end < n && hpgl[end] != ';' &&
           !(hpgl[end] >= 'A' && hpgl[end] <= 'Z'))
      ++end;
    std::vector<double> v;
    {
      std::string params(hpgl.substr(i, end - i));
      // Commas become spaces so that strtod, which skips leading whitespace, reads each number in
      // turn.
      for (char& p : params)
        if (p == ',') p = ' ';
      const char* s = params.c_str();
      char* e = nullptr;
      // Reading stops at the first text strtod cannot parse, so numbers after it are ignored.
      for (double x = std::strtod(s, &e); e != s; x = std::strtod(s, &e)) {
        v.push_back(x);
        s = e;
      }
    }
    i = end;
    // Callers check that k + 1 < v.size(). In relative mode each pair is an offset from the
    // current position, which advances pair by pair.
    const auto point = [&](std::size_t k) {
      const SheetPoint p{v[k], v[k + 1]};
      return relative ? Add(pos, p) : p;
    };
    // IN restores the starting state except for pen and position, which are kept.
    if (name == "IN") {
      window.reset();
      char_w = kDefaultWidthCm;
      char_h = kDefaultHeightCm;
      dir = {1, 0};
      relative = false;
    } else if (name == "PA") {
      relative = false;
    } else if (name == "PR") {
      relative = true;
    } else if (name == "IW") {
      // The corners may come in either order; fewer than four numbers clear the window.
      if (v.size() >= 4)
        window = Box{std::min(v[0], v[2]), std::min(v[1], v[3]),
                     std::max(v[0], v[2]), std::max(v[1], v[3])};
      else
        window.reset();
    } else if (name == "SP") {
      // Negative pen numbers become 0, and the cast drops fractions.
      pen = v.empty() ? 0 : static_cast<SheetFamily>(std::max(0.0, v[0]));
    } else if (name == "PU") {
      // Moves without drawing: with several pairs only the last absolute position remains, while
      // relative offsets add up.
      for (std::size_t k = 0; k + 1 < v.size(); k += 2) pos = point(k);
    } else if (name == "PD") {
      // A PD without numbers draws nothing.
      for (std::size_t k = 0; k + 1 < v.size(); k += 2) line_to(point(k));
    } else if (name == "EA" && v.size() >= 2) {
      // EA corners are read as absolute even after PR. The four sides start and end at the current
      // position, so pos is back at a afterwards.
      const SheetPoint a = pos, b{v[0], v[1]};
      line_to({b.x, a.y});
      line_to(b);
      line_to({a.x, b.y});
      line_to(a);
    } else if (name == "CI" && !v.empty() && pen != 0) {
      const SheetPoint c = Scale(pos, 1 / units_per_mm);
      const double r = std::abs(v[0]) / units_per_mm;
      AddEllipse(layout, {c.x - r, c.y - r}, {c.x + r, c.y + r}, pen);
    } else if (name == "SI") {
      // SI sizes are kept in centimetres; the LB branch converts them to mm.
      if (v.size() >= 2) {
        char_w = v[0];
        char_h = v[1];
      } else {
        char_w = kDefaultWidthCm;
        char_h = kDefaultHeightCm;
      }
    } else if (name == "DI") {
      const double len = v.size() >= 2 ? std::hypot(v[0], v[1]) : 0;
      // Only DI's direction is kept; a zero vector or missing numbers fall back to (1, 0).
      dir = len > 0 ? SheetPoint{v[0] / len, v[1] / len} : SheetPoint{1, 0};
    }
  }
  // Pen 0 puts the pen away: what it "draws" (the frame's corners) is no
  // line on the sheet.
  std::erase_if(layout.segments,
                [](const SheetSegment& s) { return s.family == 0; });
  return layout;
}

// The checks only append, so the findings come grouped: off-sheet first, then text on text, then
// text on line.
std::vector<SheetFinding> CheckLayout(const SheetLayout& layout) {
  std::vector<SheetFinding> out;
  CheckEdges(layout, out);
  CheckTexts(layout, out);
  CheckTextsOnLines(layout, out);
  return out;
}

}  // namespace lumtar::app
