/*
 * Builds the equation-of-time graph of the model's year as a GraphFigure and sends it to a canvas
 * or a plot file. A layout turns the output size into scales. EotAxes uses it to map days since 0
 * January and minutes onto figure units. EotGraphFigure then adds the grid, the axes and month
 * ticks, the ephemeris curve and the texts. With longitude correction, the offset between zone
 * meridian and longitude is split: its whole minutes shift the grid numbers, and the remainder
 * shifts the curve.
 */
#include "tables/eot_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/calendar.h"
#include "astro/solar_ephemeris.h"
#include "tables/graph_texts.h"
#include "texts/months.h"
#include "texts/pair_texts.h"

namespace lumtar::tables {

namespace {

// The grid and both axes span this many minutes each way; the curve is plotted wherever its values
// fall.
constexpr int kRange = 17;  // minutes above and below the zero line
// Plot pen n draws what colour entry n draws on screen: the grid is entry
// and pen 8 alike.
constexpr int kGridEntry = 8;
constexpr int kGridPen = 8;
constexpr int kCurveEntry = 2;
constexpr int kCurvePen = 2;

}  // namespace

// The offset in degrees times 4 gives minutes. Example: meridian 15, longitude 8.6 gives d = 6.4,
// 25.6 min, e = 26 whole minutes for the labels, and a curve shift of 6.4 - 6.5 = -0.1 degrees
// (-0.4 min).
EotCorrection EotGraphCorrection(double longitude, double zone_meridian,
                                 bool longitude_correction) {
  if (!longitude_correction) return {0, 0};
  const double d = zone_meridian - longitude;
  const int e = static_cast<int>(std::round(d * 4));
  return {e, d - e / 4.0};
}

// Samples every third day from 1 January, plus the day after 31 December, so the curve reaches the
// year's end. In a common year that is days 1, 4 … 364 and 366. x counts from 0 on 1 January, and
// y is in minutes (degrees times 4).
std::vector<GraphPoint> EotCurve(int year, double curve_shift_deg) {
  const int last = astro::DayOfYear(year, 12, 31);
  std::vector<GraphPoint> points;
  const auto add = [&](int x) {
    const double e = astro::SolarEphemeris(year, x).eot_deg;
    points.push_back({x - 1.0, (e + curve_shift_deg) * 4});
  };
  for (int x = 1; x <= last; x += 3) add(x);
  add(last + 1);
  return points;
}

EotLayout ScreenEotLayout(int width, int height) {
  EotLayout l;
  // Uses 180/192 of the width (rounded) for 365 days and an 8/192 left margin. The zero line sits
  // at 45% of the height, with 45 minutes to the full height.
  l.per_day = std::round(width / 192.0 * 180) / 365;
  l.left = width * 8 / 192.0;
  l.zero = 0.45 * height;
  l.per_minute = height / 45.0;
  l.text_height = 1.4 * l.per_minute;
  return l;
}

EotLayout PrinterEotLayout(int width, int height) {
  EotLayout l;
  // Spreads 375 day widths over the width less 100 units, and caps a minute at 50 units for tall
  // pages.
  l.per_day = (width - 100) / 375.0;
  l.left = 110;
  l.zero = height / 2.0;
  l.per_minute = std::min(50.0, height / 45.0);
  l.text_height = 0.6 * l.per_minute;
  return l;
}

namespace {

// Days from 0 January and minutes of the equation of time to figure
// units, for one year.
struct EotAxes {
  const EotLayout& layout;
  int year;
  int last;  // the day count of 31 December
  double X(double day) const { return layout.left + day * layout.per_day; }
  // Positive minutes lie above the zero line, because figure y grows downwards.
  double Y(double minutes) const {
    return layout.zero - minutes * layout.per_minute;
  }
  // Minus one, so that the 1st of a month lines up with the curve's x, which is 0 on 1 January.
  double MonthStart(int month) const {
    return astro::DayOfYear(year, month, 1) - 1.0;
  }
};

// The grid: the first of each month from February, the end of the year,
// and the whole minutes, every fifth across the year and numbered (shifted
// by the correction's whole minutes).
void AddEotGrid(GraphFigure& f, const EotAxes& a, const EotCorrection& c) {
  const double th = a.layout.text_height;
  // January's line is the vertical axis. m = 13 stands for the right border at the year's last
  // day.
  for (int m = 2; m <= 13; ++m) {
    const double d = m <= 12 ? a.MonthStart(m) : a.last;
    f.Path(kGridEntry, kGridPen).points = {{a.X(d), a.Y(-kRange)},
                                           {a.X(d), a.Y(kRange)}};
  }
  for (int i = -kRange; i <= kRange; ++i) {
    // Every fifth minute and the two outer lines cross the whole year and are numbered; the others
    // are short ticks at the axis. Line i is numbered i plus the whole-minute shift, so with a
    // shift of 26 the zero line reads "26".
    const bool full = i % 5 == 0 || std::abs(i) == kRange;
    const double end = full ? a.X(a.last) : a.X(0) + 0.6 * th;
    f.Path(kGridEntry, kGridPen).points = {{a.X(0), a.Y(i)}, {end, a.Y(i)}};
    if (full)
      f.Label({.at = {a.X(0) - 0.4 * th, a.Y(i)},
               .text = std::to_string(i + c.label_shift_min),
               .align_x = 1,
               .align_y = 0.5});
  }
}

// The axes, the month names and ticks at the 1st, 11th and 21st.
void AddEotAxesAndMonths(GraphFigure& f, const EotAxes& a,
                         texts::Language lang) {
  const double th = a.layout.text_height;
  f.Path(0, 1, 2).points = {{a.X(0), a.Y(0)}, {a.X(a.last), a.Y(0)}};
  f.Path(0, 1, 2).points = {{a.X(0), a.Y(-kRange)}, {a.X(0), a.Y(kRange)}};
  for (int m = 1; m <= 12; ++m) {
    const double d = a.MonthStart(m);
    // Each month name is placed 5 days after the 1st, just below the zero line.
    f.Label({.at = {a.X(d + 5), a.Y(0) + 0.5 * th},
             .text = std::string(texts::MonthName(m, lang)),
             .size = LabelSize::kLarge});
    for (int k = 0; k <= 20; k += 10) {
      // Ticks go at days 0, 10 and 20 of each month; the tick on the 1st is twice as long.
      const double t = (k == 0 ? 0.5 : 0.25) * th;
      f.Path(0, 1).points = {{a.X(d + k), a.Y(0) - t},
                             {a.X(d + k), a.Y(0) + t}};
    }
  }
}

// The title with the year and site, the unit, which time the table is
// for, and, for local mean time, where the sun is fast or late.
void AddEotTexts(GraphFigure& f, const EotAxes& a, const model::Model& model,
                 bool longitude_correction) {
  const model::DialParameters& p = model.parameters;
  const texts::Language lang = model.Language;
  const double th = a.layout.text_height;
  f.Label({.at = {a.X(0), a.Y(kRange) - 3.2 * th},
           .text = std::string(GraphTextOf(GraphText::kEotTitle, lang)) +
                   std::to_string(a.year) + "   " +
                   SiteLine(p.Latitude, p.Longitude, p.ZoneMeridian, lang),
           .size = LabelSize::kLarge,
           .bold = true});
  f.Label({.at = {a.X(0) - 0.4 * th, a.Y(kRange) - 0.8 * th},
           .text = std::string(GraphTextOf(GraphText::kMinutes, lang)),
           .align_x = 1,
           .align_y = 1});
  f.Label({.at = {a.X(0), a.Y(-kRange) + 0.8 * th},
           .text = std::string(texts::PhraseText(
               longitude_correction ? texts::kEotTableForZoneTime
                                    : texts::kEotTableForLocalMeanTime,
               lang))});
  // The "fast" and "late" notes are only meaningful against local mean time. They sit at fixed
  // days 170 and 250, at +10 and -10 minutes.
  if (longitude_correction) return;
  f.Label({.at = {a.X(170), a.Y(10)},
           .text = std::string(texts::PhraseText(texts::kSunIsFast, lang)),
           .size = LabelSize::kLarge,
           .align_x = 0.5,
           .align_y = 0.5,
           .bold = true,
           .grey = true});
  f.Label({.at = {a.X(250), a.Y(-10)},
           .text = std::string(texts::PhraseText(texts::kSunIsLate, lang)),
           .size = LabelSize::kLarge,
           .align_x = 0.5,
           .align_y = 0.5,
           .bold = true,
           .grey = true});
}

}  // namespace

GraphFigure EotGraphFigure(const model::Model& model, const EotLayout& layout,
                           double width, double height,
                           bool longitude_correction) {
  const model::DialParameters& p = model.parameters;
  const int year = p.Year;
  const EotAxes axes{layout, year, astro::DayOfYear(year, 12, 31)};
  const EotCorrection c =
      EotGraphCorrection(p.Longitude, p.ZoneMeridian, longitude_correction);
  const double th = layout.text_height;

  GraphFigure f;
  f.width = width;
  f.height = height;
  f.text_height[0] = th;
  f.text_height[1] = 1.3 * th;
  AddEotGrid(f, axes, c);
  AddEotAxesAndMonths(f, axes, model.Language);
  GraphPath& curve = f.Path(kCurveEntry, kCurvePen, 2);
  for (const GraphPoint& q : EotCurve(year, c.curve_shift_deg))
    curve.points.push_back({axes.X(q.x), axes.Y(q.y)});
  AddEotTexts(f, axes, model, longitude_correction);
  return f;
}

void DrawEotGraph(platform::Canvas& canvas, const model::Model& model,
                  const GraphArea& area, bool longitude_correction,
                  bool screen) {
  const int width = area.width, height = area.height;
  // An empty or negative area draws nothing.
  if (width < 1 || height < 1) return;
  const EotLayout layout =
      screen ? ScreenEotLayout(width, height) : PrinterEotLayout(width, height);
  RenderOnCanvas(
      EotGraphFigure(model, layout, width, height, longitude_correction),
      canvas, area.left, area.top, model.Colors);
}

void PlotEotGraph(output::PlotFile& plot, const model::Model& model,
                  const EotPlotOptions& o) {
  EotLayout l;
  // All plot sizes are in millimetres, and the left margin is 8 text heights.
  l.text_height = kPlotCharSizes[0].height * 10;  // millimetres
  l.left = 8 * l.text_height;
  l.per_day = o.year_mm / 365;
  l.per_minute = o.minute_mm * o.y_factor;
  const double top = 5 * l.text_height;
  // Five text heights above the +17-minute line leave room for the title, which is placed 3.2 text
  // heights above it. The figure ends 3 text heights below the -17 line, which makes room for the
  // table-kind line.
  l.zero = top + kRange * l.per_minute;
  const double height = l.zero + kRange * l.per_minute + 3 * l.text_height;
  const double width = l.left + o.year_mm + 2 * l.text_height;
  PlotFigure(EotGraphFigure(model, l, width, height, o.longitude_correction),
             plot, o.x0_mm, o.y0_mm, o.mirror);
}

}  // namespace lumtar::tables
