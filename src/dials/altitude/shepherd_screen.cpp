// The screen and printer drawers of the shepherd's dial and the horizontal
// altitude dial.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "astro/format.h"
#include "dials/altitude/altitude_screen_pen.h"
#include "dials/altitude/shepherd_hidokei.h"
#include "dials/kit/pen_filters.h"
#include "output/page_model.h"
#include "output/svg_canvas.h"
#include "platform/silent_ui.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::PenStyle;

namespace {

constexpr Color kNavy = 0x800000;
constexpr Color kPurple = 0x800080;
constexpr Color kStripYellow = 0xCBF5F5;  // red 245, green 245, blue 203

// The sheet (kit/geometry.h), its size and its target.
struct ShepherdSheet : Sheet {
  bool screen = true;
  double width_mm = 0, height_mm = 0;
};

ShepherdSheet MakeSheet(const DrawTarget& t, const model::Model& m,
                        double screen_width_mm, bool shepherd) {
  ShepherdSheet s;
  s.screen = t.screen;
  if (t.screen) {
    double u = t.width / screen_width_mm;
    if (shepherd && t.width > 1.414 * t.height)
      u = 1.42 * t.height / screen_width_mm;
    s.u = std::max(u, 1e-3);
    const double px = (m.window.LargeLabels ? 10.0 : 8.0) * 96 / 72;
    s.text_mm = std::max(px / s.u, 1.5);
  } else {
    s.ox = s.oy = output::kPrinterMargin;
    s.u = output::kPrinterUnitsPerMm;
    s.text_mm = 3;
  }
  s.width_mm = (t.width - 2 * s.ox) / s.u;
  s.height_mm = (t.height - 2 * s.oy) / s.u;
  return s;
}

void SetPen(Canvas& c, Color color, int width) {
  c.SetPen({color, width, platform::PenMode::kCopy, PenStyle::kSolid});
}

void Line(Canvas& c, const ShepherdSheet& s, double x1, double y1, double x2,
          double y2) {
  c.MoveTo(ToDevice(s.X(x1)), ToDevice(s.Y(y1)));
  c.LineTo(ToDevice(s.X(x2)), ToDevice(s.Y(y2)));
}

void Frame(Canvas& c, const ShepherdSheet& s, double x1, double y1, double x2,
           double y2) {
  const Brush b = c.brush();
  c.SetBrush({BrushStyle::kClear, platform::kWhite});
  c.Rectangle(ToDevice(s.X(x1)), ToDevice(s.Y(y1)), ToDevice(s.X(x2)),
              ToDevice(s.Y(y2)));
  c.SetBrush(b);
}

// Text with its top-left corner at sheet mm (x, y), `size` label heights.
void Label(Canvas& c, const ShepherdSheet& s, double x, double y,
           const std::string& text, Color color, double size = 1,
           int escapement = 0, const char* face = "Arial") {
  platform::Font f = c.font();
  f.name = face;
  f.height = std::max(1, ToDevice(size * s.text_mm * s.u));
  f.color = color;
  f.weight = platform::kWeightNormal;
  f.escapement = escapement;
  c.SetFont(f);
  c.Text(ToDevice(s.X(x)), ToDevice(s.Y(y)), text);
}

// The reason a dial is not drawn, in navy, with the dial's title.
void DrawRefusal(Canvas& c, const ShepherdSheet& s, const std::string& title,
                 const std::string& line1, const std::string& line2,
                 const char* face) {
  const double h = 30.0 / s.u / s.text_mm;  // 30 pixels (3 mm printed)
  const double size = s.screen ? h : 1.5;
  Label(c, s, 10, 10, title, kNavy, size * 1.2, 0, face);
  Label(c, s, 10, 10 + 2.5 * size * s.text_mm, line1, kNavy, size, 0, face);
  if (!line2.empty())
    Label(c, s, 10, 10 + 4 * size * s.text_mm, line2, kNavy, size, 0, face);
}

bool Refused(Canvas& c, const ShepherdSheet& s, const model::Model& m,
             AltitudeDialKind kind, const AltitudeDialPlan& plan) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  const std::string title = shepherd
                                ? text(texts::kCylinderDialHeading)
                                : text(texts::kHorizontalAltitudeDialTitle);
  const char* face = shepherd ? "Times New Roman" : "Times";
  const std::string empty = AltitudeDialEmptyReason(m, kind);
  if (!empty.empty()) {
    DrawRefusal(c, s, title, empty, "", face);
    return true;
  }
  if (plan.refused) {
    DrawRefusal(c, s, title, text(texts::kTemporalHoursImpossible),
                text(texts::kDialNotConstructed), face);
    return true;
  }
  return false;
}

// Month lines across the shadow axis from y0 to y1, labels above y0.
void DrawMonthLines(Canvas& c, const ShepherdSheet& s, const model::Model& m,
                    const DateAxis& axis, double left, double y0, double y1,
                    double decade_limit_mm, bool day_labels) {
  const texts::Language lang = m.Language;
  const bool decades = axis.length_mm > decade_limit_mm;
  SetPen(c, m.Colors[0], 1);
  for (const MonthLine& l : MonthLines(axis, m.parameters.Year, decades)) {
    const double x = left + axis.X(l.day_count);
    Line(c, s, x, y0, x, y1);
    if (l.day == 1) {
      std::string name(texts::MonthName(l.month, lang));
      if (axis.length_mm < 61) name = name.substr(0, 1);
      Label(c, s, x + 0.3, y0 - (day_labels ? 2.4 : 1.3) * s.text_mm, name,
            m.Colors[3]);
    }
    if (day_labels && (l.day == 1 || l.day == 11))
      Label(c, s, x + 0.3, y0 - 1.2 * s.text_mm, std::to_string(l.day),
            m.Colors[3], 0.8);
  }
}

// Traces the planned lines at (left, top) of the sheet and labels the full
// hours at their first point: `before` label heights to the left, `above`
// label heights above.
void DrawHourLines(Canvas& c, const ShepherdSheet& s, const model::Model& m,
                   const AltitudeDialGeometry& g, const AltitudeDialPlan& plan,
                   double left, double top, double before, double above) {
  const int width = std::clamp(m.LineWidth, 1, 3);
  AltitudeScreenPen colour(c, {s.ox, s.oy}, s.u, m.Colors, {width, width, 24});
  const Rect page{-s.ox / s.u, -s.oy / s.u, s.width_mm + s.ox / s.u,
                  s.height_mm + s.oy / s.u};
  ClipPen clipped(colour, page);
  // The lines stay on the dial; they are cut at the page only when the
  // dial reaches beyond it.
  const bool inside = left >= page.left && top >= page.top &&
                      left + g.axis.length_mm <= page.right &&
                      top + g.shadow_limit_mm <= page.bottom;
  MapPen pen(inside ? static_cast<PenSink&>(colour) : clipped, left, top, 1, 1);
  EphemerisDays eph(m.parameters.Year);
  const HourSystemSite site = ClockSite(m);
  PointCollector points;
  TeePen both(pen, points);
  LabelPlacer placer;
  for (const AltitudeLine& l : PlannedLines(m, plan)) {
    // Only the full hours are labelled, from the points of their line.
    const auto first = TraceAltitudeLine(
        g, site, l, eph, l.full ? static_cast<PenSink&>(both) : pen);
    if (first && l.full) {
      const int full = l.full_hour;
      const std::string number = std::to_string(full);
      const double w = 0.6 * s.text_mm * static_cast<double>(number.size());
      const Point at =
          placer.Place(points.points(), -before * s.text_mm,
                       -above * s.text_mm - 0.5 * s.text_mm, w, s.text_mm);
      Label(c, s, left + at.x, top + at.y, number,
            m.Colors[AltitudeScreenColor(l.role, l.value, full)]);
    }
  }
}

// Where a dial lies on a canvas: the sheet, the dial's top-left corner on
// it (sheet mm), and the geometry drawn there.
struct DialLayout {
  ShepherdSheet s;
  double left = 0, top = 0;
  // As drawn: the shepherd's month axis shortened to 250 mm on the screen,
  // its height cut to the page.
  AltitudeDialGeometry g;
  // Drawn mm per mm of the coordinate list along the month axis.
  double x_scale = 1;
  bool cut = false;  // the month axis was shortened
};

DialLayout ShepherdLayout(const model::Model& m, const DrawTarget& target) {
  DialLayout l;
  l.s = MakeSheet(target, m, 305, true);
  l.g = ShepherdPlotGeometry(m);
  const double t = l.s.text_mm;
  l.left = 3 * t;
  l.top = 9 * t;
  const double list_length = l.g.axis.length_mm;
  if (l.s.screen && l.g.axis.length_mm > 250) {
    l.g.axis.length_mm = 250;
    l.cut = true;
  }
  if (list_length > 0) l.x_scale = l.g.axis.length_mm / list_length;
  l.g.shadow_limit_mm = std::min(ShepherdHeightMm(m, l.g.gnomon_mm, false),
                                 0.93 * l.s.height_mm - l.top);
  return l;
}

DialLayout HidokeiLayout(const model::Model& m, const DrawTarget& target) {
  DialLayout l;
  l.s = MakeSheet(target, m, 320, false);
  l.g = HidokeiGeometry(m);
  l.left = 2 * l.s.text_mm;
  l.top = 4 * l.s.text_mm;
  return l;
}

// A point of the coordinate list (mm) on the drawn dial, in device units;
// none when the dial is not drawn or the point lies off the dial.
std::optional<Point> PlaceOnDial(const model::Model& m,
                                 const DrawTarget& target, const DialLayout& l,
                                 AltitudeDialKind kind, Point mm) {
  if (target.width < 1 || target.height < 1) return std::nullopt;
  if (!AltitudeDialEmptyReason(m, kind).empty()) return std::nullopt;
  platform::SilentUi quiet;
  if (PlanAltitudeDial(m, kind, AltitudeOutput::kScreen, quiet).refused)
    return std::nullopt;
  const AltitudeDialGeometry& g = l.g;
  // The list's points carry two decimals.
  constexpr double kEdge = 0.006;
  const double length = g.axis.length_mm / l.x_scale;
  if (!(g.shadow_limit_mm > 0) || !(mm.x >= -kEdge) ||
      !(mm.x <= length + kEdge) || !(mm.y >= -kEdge) ||
      !(mm.y <= g.shadow_limit_mm + kEdge))
    return std::nullopt;
  // The lines are cut at the edge of the target.
  const Point d{l.s.X(l.left + mm.x * l.x_scale), l.s.Y(l.top + mm.y)};
  if (!(d.x >= 0 && d.x <= target.width && d.y >= 0 && d.y <= target.height))
    return std::nullopt;
  return d;
}

}  // namespace

std::optional<Point> PlaceShepherdMark(const model::Model& model,
                                       const DrawTarget& target, Point mm) {
  return PlaceOnDial(model, target, ShepherdLayout(model, target),
                     AltitudeDialKind::kShepherd, mm);
}

std::optional<Point> PlaceHidokeiMark(const model::Model& model,
                                      const DrawTarget& target, Point mm) {
  return PlaceOnDial(model, target, HidokeiLayout(model, target),
                     AltitudeDialKind::kHidokei, mm);
}

bool DrawShepherdDial(Canvas& canvas, const model::Model& model,
                      const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const DialLayout layout = ShepherdLayout(m, target);
  const ShepherdSheet& s = layout.s;
  const AltitudeDialPlan plan = PlanAltitudeDial(m, AltitudeDialKind::kShepherd,
                                                 AltitudeOutput::kScreen, ui);
  if (Refused(canvas, s, m, AltitudeDialKind::kShepherd, plan)) return false;

  const AltitudeDialGeometry& g = layout.g;
  const double t = s.text_mm;
  const double left = layout.left, top = layout.top;
  const bool cut = layout.cut;
  if (!(g.shadow_limit_mm > 0)) return false;
  const double S = g.axis.length_mm, Y = g.shadow_limit_mm;

  // Title, site and hour system.
  Label(canvas, s, left, 0.5 * t, text(texts::kCylinderDialTitle), m.Colors[3],
        1.4);
  Label(canvas, s, left, 2.2 * t, text(texts::kShepherdsDialNote), m.Colors[3],
        1.1);
  Label(canvas, s, left, 3.7 * t, AltitudeSiteLine(m), m.Colors[3]);
  Label(canvas, s, left, 4.9 * t,
        AltitudeHourSystemLine(m, AltitudeDialKind::kShepherd,
                               plan.temporal_to >= plan.temporal_from),
        m.Colors[3]);

  // The gnomon gauge: the gnomon at dial scale on an upright leg.
  {
    const double gx = left + S - g.gnomon_mm, gy = 2 * t;
    SetPen(canvas, kPurple, 2);
    canvas.MoveTo(ToDevice(s.X(gx)), ToDevice(s.Y(gy + 1.5 * t)));
    canvas.LineTo(ToDevice(s.X(gx)), ToDevice(s.Y(gy)));
    canvas.LineTo(ToDevice(s.X(gx + g.gnomon_mm)), ToDevice(s.Y(gy)));
    Label(canvas, s, gx + 1, gy + 0.3 * t,
          text(texts::kGnomonHeightIs) +
              astro::FormatFixed(5, 0, g.gnomon_mm * m.window.Zoom) + " mm",
          kPurple);
  }

  // Altitude scale strip, frame and month lines.
  const double strip = 2 * t;
  if (plan.altitude_scale) {
    const Brush b = canvas.brush();
    canvas.SetBrush({BrushStyle::kSolid, kStripYellow});
    SetPen(canvas, kStripYellow, 1);
    canvas.Rectangle(ToDevice(s.X(left + S)), ToDevice(s.Y(top)),
                     ToDevice(s.X(left + S + strip)), ToDevice(s.Y(top + Y)));
    canvas.SetBrush(b);
    SetPen(canvas, m.Colors[7], 1);
    for (int n = 1; n <= 88; ++n) {
      const double y = g.gnomon_mm * std::tan(n * std::numbers::pi / 180);
      if (!(y < Y)) break;
      if (n % 5 != 0) {
        Line(canvas, s, left + S + strip / 2, top + y, left + S + strip,
             top + y);
      } else {
        Line(canvas, s, left, top + y, left + S + strip, top + y);
        Label(canvas, s, left + S + strip + 0.5, top + y - 0.5 * t,
              std::to_string(n) + " \xC2\xB0", m.Colors[3], 0.9);
      }
    }
  }
  SetPen(canvas, m.Colors[0], 1);
  {
    const output::CutOutlineGroup cut(canvas);
    Frame(canvas, s, left, top, left + S, top + Y);
  }
  DrawMonthLines(canvas, s, m, g.axis, left, top, top + Y, 60, S > 80);

  DrawHourLines(canvas, s, m, g, plan, left, top, 1.5, 0);

  if (cut) {
    Label(canvas, s, s.width_mm - 0.2 * t, top, text(texts::kMonthAxisReduced),
          platform::kRed, 1, -900);
  }
  return true;
}

bool DrawHidokeiDial(Canvas& canvas, const model::Model& model,
                     const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const DialLayout layout = HidokeiLayout(m, target);
  const ShepherdSheet& s = layout.s;
  const AltitudeDialPlan plan = PlanAltitudeDial(m, AltitudeDialKind::kHidokei,
                                                 AltitudeOutput::kScreen, ui);
  if (Refused(canvas, s, m, AltitudeDialKind::kHidokei, plan)) return false;

  const AltitudeDialGeometry& g = layout.g;
  const double t = s.text_mm;
  const double left = layout.left, top = layout.top;
  const double S = g.axis.length_mm, W = g.width_mm, H = g.gnomon_mm;

  // Faces: the horizontal face, then the unfolded vertical face.
  SetPen(canvas, m.Colors[0], 1);
  {
    // The board's outline is cut; the fold between the faces is drawn
    // apart from it.
    const output::CutOutlineGroup cut(canvas);
    Frame(canvas, s, left, top, left + S, top + (g.vertical_face ? W + H : W));
  }
  if (g.vertical_face) Line(canvas, s, left, top + W, left + S, top + W);
  DrawMonthLines(canvas, s, m, g.axis, left, top, top + g.shadow_limit_mm, 80,
                 false);
  DrawHourLines(canvas, s, m, g, plan, left, top, 0, 1.2);

  // Title, site, hour system and the profile of edge and faces.
  const double tx = left + S + 10;
  Label(canvas, s, tx, top, text(texts::kHorizontalAltitudeDialTitle),
        m.Colors[3], 1.4);
  Label(canvas, s, tx, top + 2 * t, AltitudeSiteLine(m), m.Colors[3]);
  Label(canvas, s, tx, top + 3.4 * t,
        AltitudeHourSystemLine(m, AltitudeDialKind::kHidokei,
                               plan.temporal_to >= plan.temporal_from),
        m.Colors[3]);
  {
    const double k = 40 / std::max(W, 1.0);  // the sketch 40 mm wide
    const double bx = tx, by = top + 8 * t + H * k;
    SetPen(canvas, m.Colors[0], 2);
    Line(canvas, s, bx, by - H * k, bx, by);  // the edge
    Line(canvas, s, bx, by, bx + W * k, by);  // horizontal face
    if (g.vertical_face)
      Line(canvas, s, bx + W * k, by, bx + W * k, by - H * k);
    Label(
        canvas, s, bx, by + 0.5 * t,
        text(texts::kShadowEdgeHeightIs) + astro::FormatFixed(6, 2, H) + " mm",
        m.Colors[3]);
  }
  return true;
}

}  // namespace lumtar::dials
