// The HPGL commands beyond pen moves: circles, arcs, labels, pens, line
// types, character size and direction, windows and rectangles.
#include <algorithm>
#include <cmath>

#include "output/hour_systems.h"
#include "output/hpgl_converter.h"
#include "output/output_texts.h"

namespace lumtar::output::hpgl {

using platform::Caption;

void Converter::Circle(std::string_view params) {
  EndPolyline();
  converted_ = true;
  Coord r;
  // On an unreadable radius nothing is written, but any open polyline has already been closed.
  if (!ReadNumber(params, r, true)) return;
  EnsurePosition();
  Line("CIRCLE");
  Line("  8");
  Line(Layer());
  Line(" 62");
  Line(EntityColour());
  Line(" 10");
  Line(pos_.x.text);
  Line(" 20");
  Line(pos_.y.text);
  Line(" 40");
  Line(r.text);
  // Each entity ends with the group code "0" of the one that follows, just as DxfHeader ends on
  // that code.
  Line("0");
}

void Converter::Arc(std::string_view params, bool relative) {
  EndPolyline();
  converted_ = true;
  Coord cx, cy;
  std::string sweep_text;
  if (!ReadNumber(params, cx, true) || !ReadNumber(params, cy, true) ||
      !ReadRaw(params, sweep_text))
    return;
  double sweep = 0;
  if (!ParseNumber(sweep_text, sweep)) {
    messages_.push_back(std::string(ArcAngleErrorText(language_)));
    return;
  }
  EnsurePosition();
  if (relative) {
    cx = Offset(pos_.x, cx);
    cy = Offset(pos_.y, cy);
  }
  const double dx = cx.value - pos_.x.value;
  const double dy = cy.value - pos_.y.value;
  // The current position lies on the arc, so its distance to the centre is the radius.
  const Coord r = MakeCoord(10, 4, std::hypot(dx, dy));
  // Direction from the current position to the centre, turned round.
  double s;
  if (std::fabs(dx) < 0.0001) {
    s = dy > 0 ? 90 : -90;
  } else {
    s = std::atan(dy / dx) / kDeg;
    if (dx < 0) s += 180;
  }
  // Turning by 180 gives the angle from the centre to the current position. Example: position
  // (0,0) and centre (10,0) give s = 0, turned to 180, which is the start point west of the
  // centre.
  s = s > 180 ? s - 180 : s + 180;
  // DXF arcs run counter-clockwise from group 50 to group 51, so a negative sweep swaps the ends.
  // For example, s = 180 and sweep = -90 give 90..180.
  const double from = sweep > 0 ? s : s + sweep;
  const double to = sweep > 0 ? s + sweep : s;
  Line("ARC");
  Line("  8");
  Line(Layer());
  Line(" 62");
  Line(EntityColour());
  Line(" 10");
  Line(cx.text);
  Line(" 20");
  Line(cy.text);
  Line(" 40 ");
  Line(r.text);
  Line(" 50");
  Line(FastFixed(7, 2, from));
  Line(" 51");
  Line(FastFixed(7, 2, to));
  Line("0");
  // The pen ends where the sweep ends, in the direction the arc was drawn, not at the
  // counter-clockwise end written above.
  const double end = (s + sweep) * kDeg;
  pos_ = {MakeCoord(11, 5, cx.value + r.value * std::cos(end)),
          MakeCoord(11, 5, cy.value + r.value * std::sin(end))};
}

void Converter::Label() {
  EndPolyline();
  converted_ = true;
  EnsurePosition();
  // Pure ASCII, the signs of the symbol face by name: every reader shows
  // the text as it is meant.
  std::string label = DxfLabelText(buffer_, charset_, symbols_);
  if (label == "^") label = "^ ";
  Line("TEXT");
  Line("  8");
  Line(Layer());
  Line(" 62");
  Line(EntityColour());
  Line(" 10");
  Line(pos_.x.text);
  Line(" 20");
  Line(pos_.y.text);
  Line(" 40");
  Line(text_height_);
  Line(" 41");
  Line(width_factor_);
  Line("  1");
  Line(label);
  Line(" 50");
  Line(direction_);
  Line(" 51");
  Line(slant_);
  Line("  7");
  Line("STANDARD");
  Line("  0");
}

std::string Converter::ColourOfPen() const {
  double n = 0;
  // Only a whole-number pen from 0 to 12, with a palette given, is turned into a colour index. Pen
  // 0 gives 7, pen 3 gives the index nearest the third colour, and any other pen text is written
  // unchanged as the colour.
  if (pen_colours_.empty() || !ParseNumber(pen_, n) || n != std::floor(n) ||
      n < 0 || n > 12)
    return pen_;
  return std::to_string(DxfPenColour(static_cast<int>(n), pen_colours_));
}

void Converter::SelectPen() {
  EndPolyline();
  converted_ = true;
  std::string pen;
  // Control characters are dropped and leading blanks and semicolons trimmed. An empty pen becomes
  // "0".
  for (char c : buffer_)
    if (static_cast<unsigned char>(c) >= 0x20) pen += c;
  pen = TrimLeft(std::move(pen));
  pen_ = pen.empty() ? "0" : pen;
  colour_ = ColourOfPen();
}

void Converter::CutOutlines(std::string_view params) {
  EndPolyline();
  std::string text;
  double v = 0;
  // A bare CU, unreadable text or 0 turns cut mode off; any other number turns it on.
  cut_ = !params.empty() && ReadRaw(params, text) && ParseNumber(text, v) &&
         v != 0;
}

void Converter::LineType(std::string_view params) {
  // The type is reset first, so no parameter, an unreadable one, or any value other than 1 to 4
  // draws solid lines.
  line_type_ = "CONTINUOUS";
  if (params.empty()) return;
  std::string text;
  double v = 0;
  if (!ReadRaw(params, text) || !ParseNumber(text, v)) return;
  if (v == 1) {
    line_type_ = "DOT";
  } else if (v == 2 || v == 3) {
    line_type_ = "DASHED";
  } else if (v == 4) {
    line_type_ = "DASHDOT";
  }
}

void Converter::PenWidth(std::string_view params) {
  // The message is listed on every call, even one with no parameters.
  messages_.push_back(std::string(PenWidthText(language_)));
  if (params.empty()) {
    pen_width_.clear();
    return;
  }
  std::string text;
  double v = 0;
  if (!ReadRaw(params, text) || !ParseNumber(text, v)) return;
  pen_width_ = v == 0 ? "0" : FastFixed(6, 2, v * 4 / d_);
}

void Converter::CharSize(std::string_view params) {
  converted_ = true;
  if (params.empty()) {
    width_factor_ = "0.7";
    text_height_ = FastFixed(10, 4, kDefaultTextHeight);
    return;
  }
  std::string wt, ht;
  double w = 0, h = 0;
  if (!ReadRaw(params, wt) || !ReadRaw(params, ht) || !ParseNumber(wt, w) ||
      !ParseNumber(ht, h))
    return;
  // Example with d_ = 1, w = 0.2 and h = 0.3: the height is 120 and the width factor is 0.2 * 400
  // * 1.4 / 120 = 0.93. A zero height keeps the factor at 0.7.
  const double height = h * 400 / d_;
  text_height_ = FastFixed(6, 2, height);
  width_factor_ =
      height != 0 ? FastFixed(6, 2, (w * 400 * 1.4 / d_) / height) : "0.7";
}

void Converter::Direction(std::string_view params) {
  if (params.empty()) {
    direction_ = "0.0";
    return;
  }
  std::string run, rise;
  double x = 0, y = 0;
  if (!ReadRaw(params, run) || !ReadRaw(params, rise) || !ParseNumber(run, x) ||
      !ParseNumber(rise, y)) {
    messages_.push_back(DirectionErrorText(run, rise, language_));
    direction_ = "0.0";
    return;
  }
  // atan2 keeps the quadrant: (0,1) gives 90.0 and (-1,0) gives 180.0.
  direction_ = FastFixed(5, 1, std::atan2(y, x) / kDeg);
}

void Converter::Slant(std::string_view params) {
  if (params.empty()) {
    slant_ = "0.0";
    return;
  }
  std::string text;
  double v = 0;
  if (!ReadRaw(params, text) || !ParseNumber(text, v)) {
    messages_.push_back(SlantErrorText(buffer_, language_));
    return;
  }
  // The parameter is the slant's tangent, so 1 gives 45.0.
  slant_ = FastFixed(5, 1, std::atan(v) / kDeg);
}

void Converter::SetWindow(double x1, double y1, double x2, double y2, Coord cx1,
                          Coord cy1, Coord cx2, Coord cy2) {
  // Corners are sorted so min <= max, and the texts are swapped along with the values so each
  // stays with its number.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(cx1, cx2);
  }
  if (y1 > y2) {
    std::swap(y1, y2);
    std::swap(cy1, cy2);
  }
  xmin_ = x1;
  xmax_ = x2;
  ymin_ = y1;
  ymax_ = y2;
  xmin_t_ = cx1.text;
  xmax_t_ = cx2.text;
  ymin_t_ = cy1.text;
  ymax_t_ = cy2.text;
  // Only the x extent decides whether the window counts as set.
  window_ = xmin_ != xmax_;
}

void Converter::InputWindow(std::string_view params) {
  Coord c[4];
  bool ok = !params.empty();
  // All four numbers must be read; if any is missing, the window resets to 0,0 through 410 by 287.
  for (int k = 0; ok && k < 4; ++k) ok = ReadNumber(params, c[k], true);
  if (!ok) {
    const Coord zero = MakeCoord(10, 4, 0);
    const Coord x = MakeCoord(10, 4, kResetWindowX);
    const Coord y = MakeCoord(10, 4, kResetWindowY);
    SetWindow(0, 0, kResetWindowX, kResetWindowY, zero, zero, x, y);
    return;
  }
  SetWindow(c[0].value, c[1].value, c[2].value, c[3].value, c[0], c[1], c[2],
            c[3]);
}

void Converter::Rectangle(std::string_view params, bool relative) {
  EndPolyline();
  // The position is ensured before the empty check, so a bare command still sets it.
  EnsurePosition();
  if (params.empty()) return;
  Coord x, y;
  if (!ReadNumber(params, x, true) || !ReadNumber(params, y, true)) return;
  if (relative) {
    x = Offset(pos_.x, x);
    y = Offset(pos_.y, y);
  }
  StartPolyline(true);
  const Coord& x0 = pos_.x;
  const Coord& y0 = pos_.y;
  // Five vertices return to the starting corner, which closes the outline whatever StartPolyline
  // does with the rectangle flag.
  Vertex({x0, y0});
  Vertex({x, y0});
  Vertex({x, y});
  Vertex({x0, y});
  Vertex({x0, y0});
  EndPolyline();
}

}  // namespace lumtar::output::hpgl
