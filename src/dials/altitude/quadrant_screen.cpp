// The screen and printer drawer of the quadrant and the placer of the sun's
// mark on it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dials/altitude/altitude_dials.h"
#include "dials/altitude/quadrant.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/zodiac_dates.h"
#include "output/page_model.h"
#include "output/svg_canvas.h"
#include "platform/silent_ui.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Color;
using platform::PenStyle;

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr Color kNavy = 0x800000;

// The sheet (kit/geometry.h), and where the apex of each quadrant lies
// on it.
struct QuadrantSheet : Sheet {
  double apex_x[2] = {0, 0};
  double apex_y = 0;
  int panels = 1;
};

constexpr double kLeft = 28;    // mm left of the first apex (date labels)
constexpr double kTop = 36;     // mm above the apex (texts)
constexpr double kGap = 42;     // mm between quadrants (limb labels)
constexpr double kLegend = 62;  // mm for the zodiac legend

QuadrantSheet MakeSheet(const DrawTarget& t, const model::Model& m,
                        const QuadrantPlan& plan) {
  QuadrantSheet s;
  s.panels = std::max<int>(1, static_cast<int>(plan.panels.size()));
  const double R = plan.radius_mm;
  const double width = kLeft + s.panels * (R + kGap) +
                       (plan.layout == QuadrantLayout::kZodiac ? kLegend : 0);
  const double height = kTop + R + 14;
  if (t.screen) {
    s.u = std::max(std::min(t.width / width, t.height / height), 1e-3);
    const double px = (m.window.LargeLabels ? 10.0 : 8.0) * 96 / 72;
    s.text_mm = std::clamp(px / s.u, 2.0, 4.0);
  } else {
    // True size where the page allows, else as large as it fits.
    const double m2 = 2.0 * output::kPrinterMargin;
    s.ox = s.oy = output::kPrinterMargin;
    s.u = std::max(std::min({static_cast<double>(output::kPrinterUnitsPerMm),
                             (t.width - m2) / width, (t.height - m2) / height}),
                   1e-3);
    s.text_mm = 3 * output::kPrinterUnitsPerMm / s.u;
  }
  for (int i = 0; i < 2; ++i) s.apex_x[i] = kLeft + i * (R + kGap);
  s.apex_y = kTop;
  return s;
}

void SetPen(Canvas& c, Color color, int width) {
  c.SetPen({color, width, platform::PenMode::kCopy, PenStyle::kSolid});
}

void Label(Canvas& c, const QuadrantSheet& s, double x, double y,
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

// Draws traced line work (sheet mm relative to an apex) in the colours of
// the quadrant.
class ColourPen : public PenSink {
 public:
  ColourPen(Canvas& c, const QuadrantSheet& s, const model::ColorTable& colors,
            int width, double ax, double ay)
      : c_(c), s_(s), colors_(colors), width_(width), ax_(ax), ay_(ay) {}
  void BeginLine(LineRole role, double, const char*) override {
    SetPen(c_, colors_[QuadrantColor(role)], width_);
  }
  void MoveTo(double x, double y) override {
    c_.MoveTo(ToDevice(s_.X(ax_ + x)), ToDevice(s_.Y(ay_ + y)));
  }
  void LineTo(double x, double y) override {
    c_.LineTo(ToDevice(s_.X(ax_ + x)), ToDevice(s_.Y(ay_ + y)));
  }
  void Mark(double, double, bool) override {}

 private:
  Canvas& c_;
  const QuadrantSheet& s_;
  const model::ColorTable& colors_;
  int width_;
  double ax_, ay_;
};

// A quarter arc of radius r about the apex (ax, ay).
void Arc(Canvas& c, const QuadrantSheet& s, double ax, double ay, double r) {
  const int n = std::clamp(static_cast<int>(r * s.u / 4), 16, 360);
  for (int k = 0; k <= n; ++k) {
    const double a = 90.0 * k / n * kRad;
    const int x = ToDevice(s.X(ax + r * std::sin(a)));
    const int y = ToDevice(s.Y(ay + r * std::cos(a)));
    if (k == 0)
      c.MoveTo(x, y);
    else
      c.LineTo(x, y);
  }
}

void Line(Canvas& c, const QuadrantSheet& s, double x1, double y1, double x2,
          double y2) {
  c.MoveTo(ToDevice(s.X(x1)), ToDevice(s.Y(y1)));
  c.LineTo(ToDevice(s.X(x2)), ToDevice(s.Y(y2)));
}

// Gunter's strips along both edges, from the equator to the summer
// solstice, filled in colour 11.
void DrawGunterStrips(Canvas& c, const QuadrantSheet& s, const model::Model& m,
                      const QuadrantPlan& plan, const QuadrantScale& scale,
                      double ax, double ay) {
  const auto& colors = m.Colors;
  const double r0 = scale.RadiusOfDeclination(0);
  const double r1 = scale.RadiusOfDeclination(plan.obliquity);
  const Brush b = c.brush();
  c.SetBrush({BrushStyle::kSolid, colors[11]});
  SetPen(c, colors[11], 1);
  const double w = 3;
  const platform::Point strip1[] = {
      {ToDevice(s.X(ax)), ToDevice(s.Y(ay + r0))},
      {ToDevice(s.X(ax + w)), ToDevice(s.Y(ay + r0))},
      {ToDevice(s.X(ax + w)), ToDevice(s.Y(ay + r1))},
      {ToDevice(s.X(ax)), ToDevice(s.Y(ay + r1))}};
  c.Polygon(strip1);
  const platform::Point strip2[] = {
      {ToDevice(s.X(ax + r0)), ToDevice(s.Y(ay))},
      {ToDevice(s.X(ax + r1)), ToDevice(s.Y(ay))},
      {ToDevice(s.X(ax + r1)), ToDevice(s.Y(ay + w))},
      {ToDevice(s.X(ax + r0)), ToDevice(s.Y(ay + w))}};
  c.Polygon(strip2);
  c.SetBrush(b);
}

// The two edges and the limb with a tick per degree, numbered every ten.
void DrawEdgesAndLimb(Canvas& c, const QuadrantSheet& s, const model::Model& m,
                      double R, double ax, double ay) {
  const auto& colors = m.Colors;
  const double t = s.text_mm;
  SetPen(c, colors[0], 1);
  {
    // The two edges and the limb: the outline to cut.
    const output::CutOutlineGroup cut(c);
    Line(c, s, ax + R, ay, ax, ay);
    c.LineTo(ToDevice(s.X(ax)), ToDevice(s.Y(ay + R)));
    Arc(c, s, ax, ay, R);
  }
  for (int d = 0; d <= 90; ++d) {
    const double a = d * kRad;
    const double len = d % 10 == 0 ? 3.5 : d % 5 == 0 ? 2.5 : 1.5;
    Line(c, s, ax + R * std::sin(a), ay + R * std::cos(a),
         ax + (R + len) * std::sin(a), ay + (R + len) * std::cos(a));
    if (d % 10 == 0)
      Label(c, s, ax + (R + 4.5) * std::sin(a) - 0.3 * t,
            ay + (R + 4.5) * std::cos(a) - 0.4 * t, std::to_string(d),
            colors[3], 0.8);
  }
}

// Gunter's scale: the parallels of declination as arcs, the zodiac's
// glyphs left of the edge.
void DrawGunterParallels(Canvas& c, const QuadrantSheet& s,
                         const model::Model& m, const QuadrantScale& scale,
                         double ax, double ay) {
  const auto& colors = m.Colors;
  const double t = s.text_mm;
  for (const GunterParallel& p : GunterParallels(m)) {
    const double r = scale.RadiusOfDeclination(p.declination);
    SetPen(c, colors[p.major ? 5 : 7], 1);
    Arc(c, s, ax, ay, r);
    if (!p.glyph.empty())
      Label(c, s, ax - 1.4 * t * static_cast<double>(p.glyph.size()),
            ay + r - 0.5 * t, p.glyph, colors[3], 1, 0, "Wingdings");
  }
}

// The date scale: a half-radius arc, ticks along both edges, the major
// ones drawn across as arcs and labelled (zodiac glyphs or dates).
void DrawDateScale(Canvas& c, const QuadrantSheet& s, const model::Model& m,
                   const QuadrantPlan& plan, const QuadrantPanel& panel,
                   double ax, double ay) {
  const auto& colors = m.Colors;
  const double t = s.text_mm;
  SetPen(c, colors[0], 1);
  Arc(c, s, ax, ay, plan.radius_mm / 2);
  std::vector<double> arcs = {plan.radius_mm / 2, plan.radius_mm};
  for (const QuadrantMark& mk : QuadrantMarks(m, plan, panel)) {
    SetPen(c, colors[0], 1);
    const double len = mk.major ? 3 : 1.5;
    if (mk.on_x_edge) {
      Line(c, s, ax + mk.radius, ay, ax + mk.radius, ay - len);
      if (!mk.label.empty())
        Label(c, s, ax + mk.radius - 0.5 * t, ay - len - 0.3, mk.label,
              colors[3], 0.8, 900);
      continue;
    }
    Line(c, s, ax, ay + mk.radius, ax - len, ay + mk.radius);
    if (mk.major) {
      // Not again where an arc lies already: the half-radius arc, the limb,
      // or the arc of a sign at the same declination.
      if (std::none_of(arcs.begin(), arcs.end(), [&](double r) {
            return std::fabs(mk.radius - r) < 0.01;
          })) {
        Arc(c, s, ax, ay, mk.radius);
        arcs.push_back(mk.radius);
      }
      const bool glyph = plan.layout == QuadrantLayout::kZodiac;
      const double w =
          (glyph ? 1.2 : 0.55) * t * static_cast<double>(mk.label.size());
      Label(c, s, ax - len - 1 - w, ay + mk.radius - 0.5 * t, mk.label,
            colors[3], glyph ? 1 : 0.8, 0, glyph ? "Wingdings" : "Arial");
    }
  }
}

// The hour lines, each full hour numbered just inside its inner end.
void DrawHourLines(Canvas& c, const QuadrantSheet& s, const model::Model& m,
                   const QuadrantPlan& plan, const QuadrantPanel& panel,
                   double ax, double ay) {
  const auto& colors = m.Colors;
  const double t = s.text_mm;
  const int width = std::clamp(m.LineWidth, 1, 3);
  ColourPen pen(c, s, colors, width, ax, ay);
  EphemerisDays eph(m.parameters.Year);
  LabelPlacer placer;
  const std::vector<double> arcs = QuadrantArcRadii(m, plan, panel);
  for (const QuadrantLine& l : QuadrantLines(m, plan, panel)) {
    const std::vector<Point> pts =
        TraceQuadrantLine(m, plan, panel, l, eph, pen, false);
    if (pts.empty() || !l.full) continue;
    const std::string number = std::to_string(l.full_hour);
    const double width = 0.5 * t * static_cast<double>(number.size());
    const Point at =
        placer.Place(HourNumberPath(pts, t), -0.4 * t, -0.5 * t, width, 0.9 * t,
                     [&](const Rect& box) { return ClearOfArcs(box, arcs); });
    Label(c, s, ax + at.x, ay + at.y, number, colors[QuadrantColor(l.role)],
          0.9);
  }
}

// One quadrant with its apex at sheet mm (ax, ay): edges, limb with
// degrees, scale, hour lines and numbers, and the quadrant's own label.
void DrawPanel(Canvas& c, const QuadrantSheet& s, const model::Model& m,
               const QuadrantPlan& plan, const QuadrantPanel& panel, double ax,
               double ay) {
  const QuadrantScale scale = ScaleOf(plan, panel, m);
  const bool gunter = plan.layout == QuadrantLayout::kGunter;
  if (gunter) DrawGunterStrips(c, s, m, plan, scale, ax, ay);
  DrawEdgesAndLimb(c, s, m, plan.radius_mm, ax, ay);
  if (gunter)
    DrawGunterParallels(c, s, m, scale, ax, ay);
  else
    DrawDateScale(c, s, m, plan, panel, ax, ay);
  DrawHourLines(c, s, m, plan, panel, ax, ay);
  if (!panel.label.empty())
    Label(c, s, ax + plan.radius_mm / 3, ay - 2.2 * s.text_mm, panel.label,
          m.Colors[3], 0.9);
}

}  // namespace

bool DrawQuadrant(Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kScreen, ui);
  const QuadrantSheet s = MakeSheet(target, m, plan);
  const double t = s.text_mm;
  if (!plan.empty.empty() || plan.refused) {
    Label(canvas, s, 10, 10, text(texts::kQuadrantDialTitle), kNavy, 1.6, 0,
          "Times");
    Label(canvas, s, 10, 10 + 3 * t,
          plan.refused ? text(texts::kTemporalHoursImpossible) : plan.empty,
          kNavy, 1.3, 0, "Times");
    if (plan.refused)
      Label(canvas, s, 10, 10 + 5 * t, text(texts::kDialNotConstructed), kNavy,
            1.3, 0, "Times");
    return false;
  }

  // Title, site and hour system.
  const auto& colors = m.Colors;
  Label(canvas, s, 8, 2, text(texts::kQuadrantDialTitle), colors[3], 1.5);
  double y = 2 + 2 * t;
  if (plan.layout == QuadrantLayout::kGunter) {
    Label(canvas, s, 8, y, text(texts::kGunterQuadrantTitle), colors[3], 1.1);
    y += 1.5 * t;
  }
  Label(canvas, s, 8, y, QuadrantSiteLine(m), colors[3]);
  Label(canvas, s, 8, y + 1.4 * t, QuadrantHourLine(m, plan), colors[3]);

  for (std::size_t i = 0; i < plan.panels.size() && i < 2; ++i)
    DrawPanel(canvas, s, m, plan, plan.panels[i], s.apex_x[i], s.apex_y);

  if (plan.layout == QuadrantLayout::kZodiac) {
    const double lx = s.apex_x[0] + s.panels * (plan.radius_mm + kGap) - 10;
    double ly = s.apex_y;
    for (const auto& [glyph, line] : ZodiacEntryLegend(m)) {
      Label(canvas, s, lx, ly, glyph, colors[3], 1, 0, "Wingdings");
      Label(canvas, s, lx + 1.6 * t, ly, line, colors[3], 0.9);
      ly += 1.5 * t;
    }
  }
  return true;
}

std::optional<Point> PlaceQuadrantMark(const model::Model& model,
                                       const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1) return std::nullopt;
  platform::SilentUi silent;
  const QuadrantPlan screen =
      PlanQuadrant(model, QuadrantOutput::kScreen, silent);
  if (screen.refused || !screen.empty.empty() || screen.panels.empty())
    return std::nullopt;
  const QuadrantSheet s = MakeSheet(target, model, screen);
  // The list's second quadrant stands one shift along x; on a screen that
  // draws one quadrant its marks fall on that one (the afternoon repeats
  // the morning).
  const double shift = QuadrantPanelShift(screen);
  int panel = mm.x > shift - 15 ? 1 : 0;
  if (panel == 1) mm.x -= shift;
  if (panel >= s.panels) panel = s.panels - 1;
  if (!(std::hypot(mm.x, mm.y) <= screen.radius_mm + 1e-6)) return std::nullopt;
  return Point{s.X(s.apex_x[panel] + mm.x), s.Y(s.apex_y + mm.y)};
}

}  // namespace lumtar::dials
