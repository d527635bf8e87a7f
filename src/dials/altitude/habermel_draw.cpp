// The screen and printer drawer of the Habermel altitude dials, and the
// placer of simulated marks on it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/format.h"
#include "dials/altitude/altitude_screen_pen.h"
#include "dials/altitude/habermel_dials.h"
#include "dials/altitude/habermel_texts.h"
#include "output/page_model.h"
#include "output/svg_canvas.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Canvas;
using platform::Color;
using platform::PenStyle;

namespace {

constexpr Color kNavy = 0x800000;
constexpr Color kPurple = 0x800080;
constexpr double kScreenWidthMm = 330;

// The sheet (kit/geometry.h), its target and the disc's centre on it.
struct HabermelSheet : Sheet {
  bool screen = true;
  double print_scale = 1;  // printer: below 1 where the disc is reduced
  double cx = 0, cy = 0;   // the disc's centre, sheet mm
};

HabermelSheet MakeSheet(const DrawTarget& t, const model::Model& m) {
  HabermelSheet s;
  s.screen = t.screen;
  const double disc = std::max(m.parameters.HabermelDiameter, 1.0);
  if (t.screen) {
    const double u = std::min(t.width / kScreenWidthMm,
                              t.height / std::max(disc + 12, 150.0));
    s.u = std::max(u, 1e-3);
    const double px = (m.window.LargeLabels ? 10.0 : 8.0) * 96 / 72;
    s.text_mm = std::max(px / s.u, 1.5);
  } else {
    s.ox = s.oy = output::kPrinterMargin;
    s.u = output::kPrinterUnitsPerMm;
    s.text_mm = 3;
    // The disc with its 4 mm borders must fit the printable height (and
    // width) between the margins: a 200 mm disc does not on an A4 page.
    // Then the whole sheet is reduced and the scale is printed with it;
    // the text keeps its printed size.
    const double margins = 2.0 * output::kPrinterMargin;
    const double high = (t.height - margins) / output::kPrinterUnitsPerMm;
    const double wide = (t.width - margins) / output::kPrinterUnitsPerMm;
    const double fit = std::min(high, wide) / (disc + 8);
    if (fit < 1 && fit > 0) {
      s.print_scale = fit;
      s.u *= fit;
      s.text_mm /= fit;
    }
  }
  s.cx = 4 + disc / 2;
  s.cy = 4 + disc / 2;
  return s;
}

void SetPen(Canvas& c, Color color, int width) {
  c.SetPen({color, width, platform::PenMode::kCopy, PenStyle::kSolid});
}

// Text with its top-left corner at sheet mm (x, y), `size` label heights.
void Label(Canvas& c, const HabermelSheet& s, double x, double y,
           const std::string& text, Color color, double size = 1) {
  platform::Font f = c.font();
  f.name = "Arial";
  f.height = std::max(1, ToDevice(size * s.text_mm * s.u));
  f.color = color;
  f.weight = platform::kWeightNormal;
  f.escapement = 0;
  c.SetFont(f);
  c.Text(ToDevice(s.X(x)), ToDevice(s.Y(y)), text);
}

// The title and why the dial is not drawn (no size, or temporal hours
// refused) in navy at the upper left.
void DrawHabermelRefusal(Canvas& canvas, const HabermelSheet& s,
                         const std::string& title, const std::string& empty,
                         texts::Language lang) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const double size = s.screen ? 30.0 / s.u / s.text_mm : 1.5;
  Label(canvas, s, 10, 10, title, kNavy, size * 1.2);
  Label(canvas, s, 10, 10 + 2.5 * size * s.text_mm,
        empty.empty() ? text(texts::kTemporalHoursImpossible) : empty, kNavy,
        size);
  if (empty.empty())
    Label(canvas, s, 10, 10 + 4 * size * s.text_mm,
          text(texts::kDialNotConstructed), kNavy, size);
}

// The month names in the rim band, each at the 16th of its month.
void DrawHabermelMonthNames(Canvas& canvas, const HabermelSheet& s,
                            const model::Model& m, const HabermelGeometry& g,
                            EphemerisDays& eph) {
  const double t = s.text_mm;
  const double band = g.disc_radius_mm - g.scale_radius_mm;
  const double name_h = std::min(t, 0.45 * band);
  for (int month = 1; month <= 12; ++month) {
    const double a =
        HabermelDateAngle(g, DayCount(16, month, m.parameters.Year), eph);
    const Point u = DirectionAt(a);
    const double r = g.scale_radius_mm + 0.55 * band;
    const std::string name(texts::MonthName(month, m.Language));
    const double w = 0.55 * name_h * static_cast<double>(name.size());
    Label(canvas, s, s.cx + r * u.x - w / 2, s.cy - r * u.y - name_h / 2, name,
          m.Colors[3], name_h / t);
  }
}

// The hour lines through `disc`, each full hour's number set 3 mm in from
// the line's outermost point where it does not cover another label.
void DrawHabermelHourLines(Canvas& canvas, const HabermelSheet& s,
                           const model::Model& m, const HabermelPlan& plan,
                           const HabermelGeometry& g, EphemerisDays& eph,
                           AltitudeScreenPen& colour, PenSink& disc) {
  const double t = s.text_mm;
  const HourSystemSite clock = HabermelClock(m);
  LabelPlacer placer;
  HabermelDays days(g, clock, eph,
                    m.options.HourTimeKind == model::kHourTimeTemporal);
  for (const AltitudeLine& l : plan.lines) {
    std::vector<Point> pts = TraceHabermelLine(g, clock, l, eph, disc, &days);
    colour.Flush();
    if (pts.empty() || !l.full) continue;
    const auto outer = std::max_element(
        pts.begin(), pts.end(), [](const Point& a, const Point& b) {
          return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
        });
    std::rotate(pts.begin(), outer, pts.end());
    std::vector<Point> sheet;
    for (const Point& p : pts) {
      const double r = std::hypot(p.x, p.y);
      const double k = r > 4 ? (r - 3) / r : 1;
      sheet.push_back({s.cx + k * p.x, s.cy - k * p.y});
    }
    const std::string number = HabermelHourNumber(plan, l);
    const double w = 0.6 * t * static_cast<double>(number.size());
    const Point at = placer.Place(sheet, -w / 2, -t / 2, w, t);
    Label(canvas, s, at.x, at.y, number,
          m.Colors[AltitudeScreenColor(l.role, l.value, l.full_hour)]);
  }
}

// Right of the disc: title, site, clock, dimensions (and the reduction of
// a printed page), how to read the dial, and the gnomon at the sheet's
// scale.
void DrawHabermelTexts(Canvas& canvas, const HabermelSheet& s,
                       const model::Model& m, const HabermelGeometry& g,
                       const std::string& title) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double t = s.text_mm;
  const double tx = s.cx + g.disc_radius_mm + 8;
  double ty = 4;
  const auto line = [&](const std::string& str, double size, double gap) {
    Label(canvas, s, tx, ty, str, m.Colors[3], size);
    ty += gap * t;
  };
  line(title, 1.4, 2.2);
  line(AltitudeSiteLine(m), 1, 1.4);
  line(HabermelHourSystemLine(m), 1, 1.4);
  for (const std::string& str : HabermelDimensionLines(m, g)) line(str, 1, 1.4);
  if (s.print_scale < 1) {
    std::string factor = astro::FormatFixed(6, 3, 1 / s.print_scale);
    factor.erase(0, factor.find_first_not_of(' '));
    line(text(texts::kReducedToPageScale) + factor + " " +
             text(texts::kDimensionsAtTrueSize),
         1, 1.4);
  }
  ty += 0.6 * t;
  for (const std::string& str : HabermelUsageLines(m)) line(str, 0.9, 1.3);
  ty += 0.8 * t;
  SetPen(canvas, kPurple, 2);
  canvas.MoveTo(ToDevice(s.X(tx)), ToDevice(s.Y(ty + 1.5 * t)));
  canvas.LineTo(ToDevice(s.X(tx)), ToDevice(s.Y(ty)));
  canvas.LineTo(ToDevice(s.X(tx + g.gnomon_mm)), ToDevice(s.Y(ty)));
  Label(canvas, s, tx + 1, ty + 0.3 * t,
        text(texts::kGnomonIs) + astro::FormatFixed(6, 2, g.gnomon_mm) + " mm",
        kPurple);
}

}  // namespace

bool DrawHabermelDial(Canvas& canvas, const model::Model& model,
                      const DrawTarget& target, platform::Ui&) {
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const HabermelSheet s = MakeSheet(target, m);
  const std::string title = HabermelTitle(m);
  const std::string empty = HabermelEmptyReason(m);
  const HabermelPlan plan = PlanHabermelDial(m);
  if (!empty.empty() || plan.refused) {
    DrawHabermelRefusal(canvas, s, title, empty, m.Language);
    return false;
  }

  EphemerisDays eph(m.parameters.Year);
  HabermelGeometry g = MakeHabermelGeometry(m, eph);
  FillHabermelGrid(g, eph);
  const int width = std::clamp(m.LineWidth, 1, 3);
  // The scale lines stay thin; runs of at most 8 points.
  AltitudeScreenPen colour(canvas, {s.ox, s.oy}, s.u, m.Colors, {width, 1, 8});
  MapPen disc(colour, s.cx, s.cy, 1, -1);  // disc mm, y up

  {
    // The disc's edge: the outline to cut.
    const output::CutOutlineGroup cut(canvas);
    TraceHabermelDiscEdge(g, disc);
    colour.Flush();
  }
  // Scale, date marks and month names in the rim band.
  TraceHabermelScale(g, eph, disc);
  colour.Flush();
  DrawHabermelMonthNames(canvas, s, m, g, eph);
  // The gnomon's foot (dial II) or the arm's pivot (dial I).
  SetPen(canvas, kPurple, 2);
  // A ring, not a white disc: nothing white goes into a file.
  canvas.SetBrush({platform::BrushStyle::kClear, platform::kWhite});
  const int dot = std::max(2, ToDevice(1.2 * s.u));
  canvas.Ellipse(ToDevice(s.X(s.cx)) - dot, ToDevice(s.Y(s.cy)) - dot,
                 ToDevice(s.X(s.cx)) + dot, ToDevice(s.Y(s.cy)) + dot);
  DrawHabermelHourLines(canvas, s, m, plan, g, eph, colour, disc);
  DrawHabermelTexts(canvas, s, m, g, title);
  return true;
}

std::optional<Point> HabermelPlaceMark(const model::Model& model,
                                       const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1) return std::nullopt;
  if (!HabermelEmptyReason(model).empty()) return std::nullopt;
  const HabermelSheet s = MakeSheet(target, model);
  return Point{s.X(s.cx + mm.x), s.Y(s.cy - mm.y)};
}

}  // namespace lumtar::dials
