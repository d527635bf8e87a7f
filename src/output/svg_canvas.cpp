/*
 * Turns canvas drawing calls into SVG elements that collect in `body_`, and `Document()` wraps
 * them in a root element sized in millimetres. Consecutive `LineTo` calls gather in `polyline_`
 * and are written as one `<polyline>` only when something ends the run: a move, a pen change,
 * another figure, a group boundary or the document itself. Stroke and fill attributes come from
 * the pen and brush current at the moment an element is written. Groups opened by `BeginGroup`
 * nest in the body and are counted, so `Document()` can close any left open.
 */
#include "output/svg_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "astro/format.h"
#include "output/fonts.h"

namespace lumtar::output {

using platform::Point;

namespace {

// Height of the ascender of the stand-in faces in em: the baseline of a
// text lies this far below its top-left reference point.
constexpr double kAscent = 0.905;

std::string Num(int v) { return std::to_string(v); }

std::string Decimal(double v, int decimals) {
  return astro::FormatFixed(decimals, decimals, v);
}

// Length of the UTF-8 sequence that starts with `lead`, 0 when it cannot
// start one.
int SequenceLength(unsigned char lead) {
  // Bytes 0x80–0xC1 (continuation bytes and the overlong two-byte leads) and 0xF5–0xFF give 0, so
  // the caller replaces them at once.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool ValidSequence(std::string_view s, std::size_t i, int n) {
  // A sequence cut off by the end of the text counts as malformed.
  if (i + n > s.size()) return false;
  const auto b = [&](int k) { return static_cast<unsigned char>(s[i + k]); };
  for (int k = 1; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return false;
  // E0 followed by less than A0 encodes a code point below U+0800, which fits in two bytes; ED
  // followed by A0 or more lands in U+D800–U+DFFF.
  if (n == 3 && b(0) == 0xE0 && b(1) < 0xA0) return false;   // overlong
  if (n == 3 && b(0) == 0xED && b(1) >= 0xA0) return false;  // surrogate
  if (n == 4 && b(0) == 0xF0 && b(1) < 0x90) return false;   // overlong
  if (n == 4 && b(0) == 0xF4 && b(1) >= 0x90) return false;  // > U+10FFFF
  return true;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int n = SequenceLength(c);
    // Only the lead byte is consumed, so each continuation byte that follows gets its own U+FFFD:
    // "\xE2\x82" at the end of a text becomes two replacement characters.
    if (n == 0 || !ValidSequence(text, i, n)) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    // A valid multi-byte character cannot contain a markup character, so it is copied as it
    // stands.
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\t':
      case '\n':
      case '\r':
        out += static_cast<char>(c);
        break;
      default:
        // Any other C0 control character, and DEL, is dropped without a replacement.
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

std::string SvgColor(platform::Color color) {
  static const char kHex[] = "0123456789abcdef";
  // The lowest byte is red: 0x0000FF gives "#ff0000", and 0xFF0000 gives "#0000ff".
  const unsigned r = color & 0xFF, g = (color >> 8) & 0xFF,
                 b = (color >> 16) & 0xFF;
  std::string s = "#";
  for (unsigned v : {r, g, b}) {
    s += kHex[v >> 4];
    s += kHex[v & 0xF];
  }
  return s;
}

// Each value is clamped to at least 1, so `Document()` never divides by zero and the viewBox is
// never empty.
SvgCanvas::SvgCanvas(int width, int height, int units_per_mm)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      units_per_mm_(std::max(units_per_mm, 1)) {}

void SvgCanvas::SetPen(const platform::Pen& pen) {
  // A pending polyline is written before the pen changes, so it keeps the pen it was drawn with.
  // An equal pen lets the run continue; the brush and font setters need no flush because a
  // polyline has no fill or text.
  if (!(pen == pen_)) FlushPolyline();
  pen_ = pen;
}

std::string SvgCanvas::StrokeAttributes() const {
  if (pen_.style == platform::PenStyle::kNone) return " stroke=\"none\"";
  std::string s = " stroke=\"" + SvgColor(pen_.color) + "\" stroke-width=\"" +
                  Num(std::max(pen_.width, 1)) + "\"";
  // A dotted pen gets dashes and gaps that are each one stroke width long, with the width floored
  // at 1 as above.
  if (pen_.style == platform::PenStyle::kDot) {
    const int w = std::max(pen_.width, 1);
    s += " stroke-dasharray=\"" + Num(w) + " " + Num(w) + "\"";
  }
  return s;
}

std::string SvgCanvas::FillAttribute() const {
  if (brush_.style == platform::BrushStyle::kClear) return " fill=\"none\"";
  return " fill=\"" + SvgColor(brush_.color) + "\"";
}

void SvgCanvas::FlushPolyline() {
  // Fewer than two points write nothing; the list is emptied either way, so the next `LineTo`
  // starts a new run.
  if (polyline_.size() >= 2) {
    body_ += "<polyline points=\"";
    for (std::size_t i = 0; i < polyline_.size(); ++i) {
      if (i > 0) body_ += ' ';
      body_ += Num(polyline_[i].x) + "," + Num(polyline_[i].y);
    }
    body_ += "\" fill=\"none\"" + StrokeAttributes() +
             " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  }
  polyline_.clear();
}

void SvgCanvas::MoveTo(int x, int y) {
  FlushPolyline();
  position_ = {x, y};
}

void SvgCanvas::LineTo(int x, int y) {
  // The first segment of a run starts at the current position: MoveTo(0,0), LineTo(10,0),
  // LineTo(10,10) gives points "0,0 10,0 10,10".
  if (polyline_.empty()) polyline_.push_back(position_);
  polyline_.push_back({x, y});
  position_ = {x, y};
}

void SvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  FlushPolyline();
  // Corners may come in either order: (30,40,10,10) gives x=10, y=10, width=20, height=30.
  body_ += "<rect x=\"" + Num(std::min(x1, x2)) + "\" y=\"" +
           Num(std::min(y1, y2)) + "\" width=\"" + Num(std::abs(x2 - x1)) +
           "\" height=\"" + Num(std::abs(y2 - y1)) + "\"" + FillAttribute() +
           StrokeAttributes() + "/>\n";
}

void SvgCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  FlushPolyline();
  // Halves are written with one decimal so odd spans keep their half unit: (0,0,5,3) gives cx 2.5,
  // cy 1.5, rx 2.5, ry 1.5.
  body_ += "<ellipse cx=\"" + Decimal((x1 + x2) / 2.0, 1) + "\" cy=\"" +
           Decimal((y1 + y2) / 2.0, 1) + "\" rx=\"" +
           Decimal(std::abs(x2 - x1) / 2.0, 1) + "\" ry=\"" +
           Decimal(std::abs(y2 - y1) / 2.0, 1) + "\"" + FillAttribute() +
           StrokeAttributes() + "/>\n";
}

void SvgCanvas::Polygon(std::span<const Point> points) {
  FlushPolyline();
  // An empty polygon writes nothing, but any pending polyline has already been flushed.
  if (points.empty()) return;
  body_ += "<polygon points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) body_ += ' ';
    body_ += Num(points[i].x) + "," + Num(points[i].y);
  }
  body_ += "\"" + FillAttribute() + StrokeAttributes() + "/>\n";
}

void SvgCanvas::Text(int x, int y, std::string_view text) {
  FlushPolyline();
  if (text.empty()) return;
  const FontMapping& face = MapFont(font_.name);
  const std::string shown =
      face.symbol ? WingdingsToUnicode(text) : std::string(text);
  // A negative font height counts by its size. SVG places text by its baseline: at size 100 and
  // y=0, the text's y is 90.5.
  const int size = std::abs(font_.height);
  body_ += "<text x=\"" + Num(x) + "\" y=\"" + Decimal(y + kAscent * size, 1) +
           "\" font-family=\"" + std::string(face.family) + ", " +
           std::string(face.generic) + "\" font-size=\"" + Num(size) +
           "\" font-weight=\"" + Num(font_.weight) + "\"";
  if (font_.italic) body_ += " font-style=\"italic\"";
  body_ += " fill=\"" + SvgColor(font_.color) + "\"";
  // SVG turns clockwise with y downwards: anticlockwise on the page is a
  // negative SVG angle.
  if (font_.escapement != 0)
    body_ += " transform=\"rotate(" + Decimal(-font_.escapement / 10.0, 1) +
             " " + Num(x) + " " + Num(y) + ")\"";
  body_ += ">" + EscapeXml(shown) + "</text>\n";
}

void SvgCanvas::BeginGroup(std::string_view id) {
  FlushPolyline();
  std::string unique(id);
  // Ids stay unique across the whole document, closed groups included: "cut" given three times
  // gives "cut", "cut-2" and "cut-3".
  int n = 1;
  while (std::find(group_ids_.begin(), group_ids_.end(), unique) !=
         group_ids_.end())
    unique = std::string(id) + "-" + std::to_string(++n);
  group_ids_.push_back(unique);
  body_ += "<g id=\"" + EscapeXml(unique) + "\">\n";
  ++open_groups_;
}

void SvgCanvas::EndGroup() {
  FlushPolyline();
  // An EndGroup with no open group writes nothing, so unbalanced calls cannot produce a stray
  // `</g>`.
  if (open_groups_ == 0) return;
  body_ += "</g>\n";
  --open_groups_;
}

CutOutlineGroup::CutOutlineGroup(platform::Canvas& canvas)
    : group_(dynamic_cast<GroupingCanvas*>(&canvas)) {
  if (group_ != nullptr) group_->BeginGroup("cut");
}

CutOutlineGroup::~CutOutlineGroup() {
  if (group_ != nullptr) group_->EndGroup();
}

std::string SvgCanvas::Document() {
  FlushPolyline();
  // Closing the open groups sets the count to zero, so a second call does not close them again.
  // `body_` is kept, so a later call returns everything drawn so far.
  for (; open_groups_ > 0; --open_groups_) body_ += "</g>\n";
  // At the default of 10 units per millimetre, a width of 2100 becomes "210.00mm" with a viewBox
  // width of 2100.
  const double mm_w = static_cast<double>(width_) / units_per_mm_;
  const double mm_h = static_cast<double>(height_) / units_per_mm_;
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Decimal(mm_w, 2) + "mm\" height=\"" + Decimal(mm_h, 2) +
      "mm\" viewBox=\"0 0 " + Num(width_) + " " + Num(height_) + "\">\n";
  doc += body_;
  doc += "</svg>\n";
  return doc;
}

}  // namespace lumtar::output
