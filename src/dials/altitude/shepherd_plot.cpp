// The plot writer shared by the shepherd's dial and the horizontal
// altitude dial, and the header of their coordinate lists.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "astro/format.h"
#include "dials/altitude/shepherd_hidokei.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/plot_run_pen.h"
#include "output/page_model.h"
#include "output/plot_text.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

constexpr char kEnd[] = "\r\n";

std::string Decimals2(double v) {
  std::string s = astro::FormatFixed(2, 2, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string Si(double w, double h, int f) {
  return ";SI " + Decimals2(w * f) + "," + Decimals2(h * f) + ";";
}

std::string Pu(double x, double y) {
  return ";PU " + FormatPlotInt(x) + "," + FormatPlotInt(y) + ";";
}

std::string Segment(double x1, double y1, double x2, double y2) {
  return Pu(x1, y1) + "PD " + FormatPlotInt(x2) + "," + FormatPlotInt(y2) + ";";
}

// One strip of the dial on the plot page: its left edge and its lines.
struct Strip {
  double x0;
  int clock_from, clock_to;
  int temporal_from, temporal_to;
  bool babylonian, italian;
};

struct PlotLayout {
  int f = 1;
  double k = 40;  // plot units per mm
  double top = 10250;
};

// Dial millimetres of one strip (x along the month axis, y down from the
// top edge) to plot units.
struct StripMap {
  double x0, k, top;
  double X(double x) const { return x0 + k * x; }
  double Y(double y) const { return top - k * y; }
};

// The strip's frame, the edge of the vertical face and the month lines
// with their names (and the 1st and 11th of the month on a long
// shepherd's scale), with pen 1.
std::string StripFrameAndMonths(const model::Model& m,
                                const AltitudeDialGeometry& g,
                                const StripMap& at, const PlotLayout& l,
                                int line_width) {
  const double f = l.f, top = l.top;
  const double S = g.axis.length_mm, Y = g.shadow_limit_mm;
  const bool shepherd = g.kind == AltitudeDialKind::kShepherd;
  std::string s;
  if (line_width != 1) s += ";PW 0;";
  // The frame is the outline to cut.
  s += ";SP 1;" + std::string(output::kCutStart) + Pu(at.X(0), at.Y(0)) +
       "PD " + FormatPlotInt(at.X(S)) + "," + FormatPlotInt(at.Y(0)) + "," +
       FormatPlotInt(at.X(S)) + "," + FormatPlotInt(at.Y(Y)) + "," +
       FormatPlotInt(at.X(0)) + "," + FormatPlotInt(at.Y(Y)) + "," +
       FormatPlotInt(at.X(0)) + "," + FormatPlotInt(at.Y(0)) + ";" +
       std::string(output::kCutEnd);
  if (!shepherd && g.vertical_face)
    s += Segment(at.X(0), at.Y(g.width_mm), at.X(S), at.Y(g.width_mm));
  const bool decades = S > 80;
  s += Si(0.15, 0.24, l.f);
  for (const MonthLine& ml : MonthLines(g.axis, m.parameters.Year, decades)) {
    const double x = at.X(g.axis.X(ml.day_count));
    s += Segment(x, at.Y(0), x, at.Y(Y));
    if (ml.day == 1) {
      std::string name(texts::MonthName(ml.month, m.Language));
      if (S < 61) name = name.substr(0, 1);
      s += output::PlotLabel(x + 20 * f,
                             top + (shepherd && decades ? 260 : 100) * f, name);
    }
    if (shepherd && decades && (ml.day == 1 || ml.day == 11))
      s += output::PlotLabel(x + 20 * f, top + 60 * f,
                             std::to_string(ml.day) + ".");
  }
  return s;
}

// The altitude scale right of the strip with pen 8: a tick per degree of
// the sun's altitude, every fifth across the dial and numbered.
std::string StripAltitudeScale(const AltitudeDialGeometry& g,
                               const StripMap& at, const PlotLayout& l) {
  const double f = l.f;
  const double S = g.axis.length_mm, Y = g.shadow_limit_mm;
  std::string a = ";SP 8;";
  const double strip_w = 6.5;
  a += Segment(at.X(S + strip_w), at.Y(0), at.X(S + strip_w), at.Y(Y));
  for (int n = 1; n <= 88; ++n) {
    const double y = g.gnomon_mm * std::tan(n * std::numbers::pi / 180);
    if (!(y < Y)) break;
    if (n % 5 != 0) {
      a += Segment(at.X(S + strip_w - 3.25), at.Y(y), at.X(S + strip_w),
                   at.Y(y));
    } else {
      a += Segment(at.X(0), at.Y(y), at.X(S + strip_w), at.Y(y));
      a += output::PlotLabel(at.X(S + 7.5), at.Y(y) - 40 * f,
                             std::to_string(n) + " \xC2\xB0");
    }
  }
  return a;
}

// The plan of the dial narrowed to the lines of one strip.
AltitudeDialPlan StripPlan(const AltitudeDialPlan& base, const Strip& strip) {
  AltitudeDialPlan p = base;
  p.clock_from = strip.clock_from;
  p.clock_to = strip.clock_to;
  p.temporal_from = strip.temporal_from;
  p.temporal_to = strip.temporal_to;
  p.babylonian = strip.babylonian;
  p.italian = strip.italian;
  return p;
}

// Plots the strip's hour lines (inside the window the caller set) and
// returns their numbers, each placed beside the start of its full hour
// line with the line's pen.
std::string PlotStripHourLines(output::PlotFile& plot, const model::Model& m,
                               const AltitudeDialGeometry& g,
                               const AltitudeDialPlan& p, const StripMap& at,
                               const PlotLayout& l) {
  const bool shepherd = g.kind == AltitudeDialKind::kShepherd;
  std::string numbers = Si(0.15, 0.24, l.f);
  PlotRunPen pen(plot, dials::AltitudePlotPen);
  MapPen mapped(pen, at.x0, at.top, at.k, -at.k);
  EphemerisDays eph(m.parameters.Year);
  const HourSystemSite site = ClockSite(m);
  PointCollector points;
  TeePen both(mapped, points);
  LabelPlacer placer;
  int last_pen = -1;
  constexpr double kLabel = 2.4;  // mm, the height of "SI 0.15,0.24"
  for (const AltitudeLine& line : PlannedLines(m, p)) {
    const auto first = TraceAltitudeLine(g, site, line, eph, both);
    if (!first || !line.full) continue;
    const int hp = dials::AltitudePlotPen(line.role, line.value);
    if (hp != last_pen) {
      numbers += ";SP " + std::to_string(hp) + ";";
      last_pen = hp;
    }
    // 1.5 label heights before the start (shepherd's dial), 1.2 above
    // it (horizontal altitude dial); the box in dial mm, y down.
    const std::string number = std::to_string(line.full_hour);
    const double w = 0.6 * kLabel * static_cast<double>(number.size());
    const Point label =
        shepherd ? placer.Place(points.points(), -1.5 * kLabel, -0.5 * kLabel,
                                w, kLabel)
                 : placer.Place(points.points(), 0, -1.2 * kLabel, w, kLabel);
    // A label's reference point is its lower left corner.
    numbers += output::PlotLabel(at.X(label.x), at.Y(label.y + kLabel), number);
  }
  return numbers;
}

void WriteStrip(output::PlotFile& plot, const model::Model& m,
                const AltitudeDialGeometry& g, const AltitudeDialPlan& base,
                const Strip& strip, const PlotLayout& l, bool scale,
                int line_width) {
  const StripMap at{strip.x0, l.k, l.top};
  WritePlot(plot, StripFrameAndMonths(m, g, at, l, line_width));
  if (scale) WritePlot(plot, StripAltitudeScale(g, at, l));

  // The hour lines inside the window of the dial, then their numbers.
  const double S = g.axis.length_mm, Y = g.shadow_limit_mm;
  if (line_width != 1)
    WritePlot(plot, ";PW " + std::to_string((line_width - 1) * l.f) + ";");
  WritePlot(plot, ";IW " + FormatPlotInt(at.X(0)) + " " +
                      FormatPlotInt(at.Y(Y)) + " " + FormatPlotInt(at.X(S)) +
                      " " + FormatPlotInt(at.Y(0)) + ";");
  const std::string numbers =
      PlotStripHourLines(plot, m, g, StripPlan(base, strip), at, l);
  WritePlot(plot, ";IW;");
  if (line_width != 1) WritePlot(plot, ";PW 0;");
  WritePlot(plot, numbers);
}

// The coordinate list: every line of the dial once, in its own frame.
void RecordAltitudeCoordinates(CoordinateRecorder& rec, const model::Model& m,
                               AltitudeDialKind kind,
                               const AltitudeDialGeometry& g,
                               const AltitudeDialPlan& plan) {
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  rec.SetFrame({0, 0}, 1);
  rec.SetHeader(AltitudeDialCoordinateHeader(m, kind));
  rec.SetAxesLine(std::string(
      texts::RawText(shepherd ? texts::kShepherdCoordinateListHeading
                              : texts::kHidokeiCoordinateListHeading,
                     m.Language)));
  MapPen flipped(rec, 0, 0, 1, -1);  // the recorder turns y up
  EphemerisDays eph(m.parameters.Year);
  const HourSystemSite site = ClockSite(m);
  for (const AltitudeLine& line : PlannedLines(m, plan))
    TraceAltitudeLine(g, site, line, eph, flipped);
}

// The strips of the page: one, or for a short shepherd's scale of half a
// year two side by side (the second without the Babylonian and Italian
// hours; with mean time the morning hours on the first and the afternoon
// hours on the second). A shepherd's dial whose scale is too long for two
// strips says that it prints in one.
std::vector<Strip> PlanStrips(const model::Model& m,
                              const AltitudeDialGeometry& g,
                              const AltitudeDialPlan& plan, double f,
                              platform::Ui& ui) {
  const bool shepherd = g.kind == AltitudeDialKind::kShepherd;
  const Strip all{
      400 * f,          plan.clock_from, plan.clock_to, plan.temporal_from,
      plan.temporal_to, plan.babylonian, plan.italian};
  const bool clock = plan.clock_to >= plan.clock_from;
  const bool mean = m.options.HourLinesMeanTime;
  if (shepherd && !m.options.FullYearScale && g.axis.length_mm < 183) {
    Strip first = all, second = all;
    second.x0 = 8350 * f;
    second.babylonian = second.italian = false;
    if (clock && mean) {
      first.x0 = 100 * f;
      first.clock_to = std::min(plan.clock_to, 12);
      second.clock_from = std::max(plan.clock_from, 12);
    } else if (clock) {
      second.clock_to = std::min(plan.clock_to, 12);
    }
    return {first, second};
  }
  if (shepherd && !m.options.FullYearScale && clock && mean &&
      plan.clock_from < 12 && plan.clock_to >= 13)
    ui.Message(
        platform::Caption::kInformation,
        std::string(texts::RawText(texts::kPrintScaleInTwoParts, m.Language)));
  return {all};
}

// The gauge and the page's labels with pen 1. The gauge: the shepherd's
// gnomon upright at x = 100, the edge of the horizontal altitude dial at
// x = 180 from y = 10500 down. The labels: below the shepherd's dial,
// right of the horizontal altitude dial.
std::string AltitudeGaugeAndLabels(const model::Model& m,
                                   const AltitudeDialGeometry& g,
                                   const AltitudeDialPlan& plan,
                                   const PlotLayout& l) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const bool shepherd = g.kind == AltitudeDialKind::kShepherd;
  const double f = l.f;
  std::string head = ";SP 1;";
  if (shepherd) {
    const double gx = 100 * f;
    head += Pu(gx + 60 * f, l.top) + "PD " + FormatPlotInt(gx) + "," +
            FormatPlotInt(l.top) + "," + FormatPlotInt(gx) + "," +
            FormatPlotInt(l.top - l.k * g.gnomon_mm) + ";";
  } else {
    const double gx = 180 * f, gy = 10500 * f;
    head += Segment(gx, gy, gx, gy - l.k * g.gnomon_mm);
  }
  const double lx =
      shepherd ? 400 * f : 400 * f + l.k * (g.axis.length_mm + 15);
  double ly =
      shepherd ? l.top - l.k * g.shadow_limit_mm - 150 * f : l.top - 200 * f;
  // Five lines 160 units apart, the last one 3 mm high on the frame.
  ly = std::max(ly, (4 * 160 + 40) * f);
  const auto label = [&](const std::string& t) {
    head += output::PlotLabel(lx, ly, t);
    ly -= 160 * f;
  };
  head += Si(0.2, 0.3, l.f) + ";DI 1,0;";
  const bool temporal = plan.temporal_to >= plan.temporal_from;
  if (shepherd) {
    label(text(texts::kCylinderDialTitle) + text(texts::kShepherdsDialNote));
  } else {
    label(text(texts::kHorizontalAltitudeDialTitle));
  }
  head += Si(0.15, 0.24, l.f);
  label(AltitudeSiteLine(m));
  label(AltitudeHourSystemLine(m, g.kind, temporal));
  if (shepherd)
    label(text(texts::kGnomonHeightIs) +
          astro::FormatFixed(5, 0, g.gnomon_mm * m.window.Zoom) + " mm");
  else
    label(text(texts::kShadowEdgeHeightIs) +
          astro::FormatFixed(6, 2, g.gnomon_mm) + " mm");
  label("Q.D.");
  return head;
}

bool PlotAltitudeDial(output::PlotFile& plot, const model::Model& model,
                      platform::Ui& ui, const PlotRequest& request,
                      AltitudeDialKind kind) {
  const model::Model& m = model;
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  const std::string empty = AltitudeDialEmptyReason(m, kind);
  if (!empty.empty()) {
    ui.Message(platform::Caption::kProblem, empty);
    return false;
  }
  const AltitudeDialPlan plan =
      PlanAltitudeDial(m, kind, AltitudeOutput::kPlot, ui);
  if (plan.refused) return false;

  PlotLayout l;
  // The shepherd's dial is plotted finely for the DXF, the Hidokei not.
  l.f = output::ResolutionMultiplier(request.mode, shepherd ? 25 : 1);
  l.k = output::kPlotUnitsPerMm * l.f;
  l.top = (shepherd ? 10250.0 : 10500.0) * l.f;
  const AltitudeDialGeometry g =
      shepherd ? ShepherdPlotGeometry(m) : HidokeiGeometry(m);
  const int lw = std::clamp(request.line_width, 1, 3);

  if (request.coordinates != nullptr)
    RecordAltitudeCoordinates(*request.coordinates, m, kind, g, plan);
  WritePlot(plot, output::kUnframedStart);
  const std::vector<Strip> strips = PlanStrips(m, g, plan, l.f, ui);
  WritePlot(plot, AltitudeGaugeAndLabels(m, g, plan, l));
  for (const Strip& strip : strips)
    WriteStrip(plot, m, g, plan, strip, l, shepherd && plan.altitude_scale, lw);
  WritePlot(plot, ";LT;");
  WritePlot(plot, ";IN;");
  return true;
}

}  // namespace

bool PlotShepherdDial(output::PlotFile& plot, const model::Model& model,
                      platform::Ui& ui, const PlotRequest& request) {
  return PlotAltitudeDial(plot, model, ui, request,
                          AltitudeDialKind::kShepherd);
}

bool PlotHidokeiDial(output::PlotFile& plot, const model::Model& model,
                     platform::Ui& ui, const PlotRequest& request) {
  return PlotAltitudeDial(plot, model, ui, request, AltitudeDialKind::kHidokei);
}

std::string AltitudeDialCoordinateHeader(const model::Model& m,
                                         AltitudeDialKind kind) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  const AltitudeDialGeometry g =
      shepherd ? ShepherdPlotGeometry(m) : HidokeiGeometry(m);
  std::string out;
  const auto line = [&](const std::string& s) { out += s + kEnd; };
  line(text(texts::kCoordinateListWord) + ": " +
       (shepherd
            ? text(texts::kCylinderDialTitle) + text(texts::kShepherdsDialNote)
            : text(texts::kHorizontalAltitudeDialTitle)));
  line(AltitudeSiteLine(m));
  line(text(texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, m.parameters.ZoneMeridian) + " deg, " +
       text(texts::kYearWord) + std::to_string(m.parameters.Year));
  const bool temporal =
      shepherd ? m.options.ShowTemporalHours
               : m.options.HourTimeKind == model::kHourTimeTemporal;
  line(AltitudeHourSystemLine(m, kind, temporal));
  if (shepherd) {
    line(text(texts::kGnomonHeightIs) + astro::FormatFixed(5, 0, g.gnomon_mm) +
         " mm");
  } else {
    line(text(texts::kShadowEdgeHeightIs) +
         astro::FormatFixed(6, 2, g.gnomon_mm) + " mm)");
    line(text(texts::kHorizontalFaceWidthIs) +
         astro::FormatFixed(6, 2, g.width_mm) + " mm, " +
         text(g.vertical_face ? texts::kWithVerticalFace
                              : texts::kWithoutVerticalFace));
  }
  const auto date = [&](int d) {
    // The date of a day count of the year, as "d.m.".
    for (int month = 12; month >= 1; --month) {
      const int first = DayCount(1, month, m.parameters.Year);
      if (d >= first)
        return std::to_string(d - first + 1) + "." + std::to_string(month) +
               ".";
    }
    return std::to_string(d);
  };
  line(text(texts::kMonthAxisPrefix) + date(g.axis.d0) + " - " +
       date(g.axis.d1) + ", " + astro::FormatFixed(6, 2, g.axis.length_mm) +
       " mm");
  line(text(texts::kScaleHeightIs) +
       astro::FormatFixed(6, 2, g.shadow_limit_mm) + " mm");
  return out;
}

}  // namespace lumtar::dials
