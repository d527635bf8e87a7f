// The plot writer of the Habermel altitude dials and the header of their
// coordinate lists.
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/format.h"
#include "dials/altitude/habermel_dials.h"
#include "dials/altitude/habermel_texts.h"
#include "dials/kit/plot_run_pen.h"
#include "output/page_model.h"
#include "output/plot_commands.h"
#include "output/plot_labels.h"
#include "output/plot_text.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

constexpr char kEnd[] = "\r\n";
// The disc's centre on the plot frame, mm from its lower left corner.
constexpr double kCentreX = 140, kCentreY = 143.5;

std::string Si(double w, double h, int f) {
  const auto d2 = [](double v) {
    std::string s = astro::FormatFixed(2, 2, v);
    s.erase(0, s.find_first_not_of(' '));
    return s;
  };
  return ";SI " + d2(w * f) + "," + d2(h * f) + ";";
}

// Where the disc lies on the plot: resolution multiplier, plot units per
// mm, and the centre in plot units.
struct DiscOnPlot {
  int f;
  double k, cx, cy;
};

// The coordinate list: every line once, in the disc's frame.
void RecordHabermelLines(CoordinateRecorder& rec, const model::Model& m,
                         const HabermelGeometry& g, EphemerisDays& eph,
                         const HourSystemSite& clock,
                         const HabermelPlan& plan) {
  rec.SetFrame({0, 0}, 1);
  rec.SetHeader(HabermelCoordinateHeader(m));
  rec.SetAxesLine(std::string(
      texts::RawText(texts::kHabermelCoordinateListHeading, m.Language)));
  MapPen flipped(rec, 0, 0, 1, -1);  // the recorder turns y up
  TraceHabermelDiscEdge(g, flipped);
  TraceHabermelScale(g, eph, flipped);
  HabermelDays days(g, clock, eph,
                    m.options.HourTimeKind == model::kHourTimeTemporal);
  for (const AltitudeLine& l : plan.lines)
    TraceHabermelLine(g, clock, l, eph, flipped, &days);
}

// The scale and the hour lines, drawn as they are traced; returns the
// hour numbers, written after them.
std::string PlotScaleAndHourLines(output::PlotFile& plot, const model::Model& m,
                                  const HabermelGeometry& g, EphemerisDays& eph,
                                  const HourSystemSite& clock,
                                  const HabermelPlan& plan,
                                  const DiscOnPlot& at, int lw) {
  const int f = at.f;
  const double k = at.k, cx = at.cx, cy = at.cy;
  std::string numbers = Si(0.15, 0.24, f);
  {
    PlotRunPen pen(plot, AltitudePlotPen);
    MapPen disc(pen, cx, cy, k, k);
    if (lw != 1) WritePlot(plot, ";PW 0;");
    // The disc's edge is the outline to cut.
    WritePlot(plot, output::kCutStart);
    TraceHabermelDiscEdge(g, disc);
    pen.Flush();
    WritePlot(plot, output::kCutEnd);
    TraceHabermelScale(g, eph, disc);
    pen.Flush();
    if (lw != 1) WritePlot(plot, ";PW " + std::to_string((lw - 1) * f) + ";");
    int last_pen = -1;
    constexpr double kLabel = 2.4;  // mm, the height of "SI 0.15,0.24"
    HabermelDays days(g, clock, eph,
                      m.options.HourTimeKind == model::kHourTimeTemporal);
    LabelPlacer placer;
    for (const AltitudeLine& l : plan.lines) {
      std::vector<Point> pts = TraceHabermelLine(g, clock, l, eph, disc, &days);
      if (pts.empty() || !l.full) continue;
      const int hp = AltitudePlotPen(l.role, l.value);
      if (hp != last_pen) {
        numbers += ";SP " + std::to_string(hp) + ";";
        last_pen = hp;
      }
      // The number 3 mm inside the line's outermost point, centred on it,
      // or farther along the line where it would cover another number
      // (the box as the plot writes it: cells 2.25 mm apart).
      const auto outer = std::max_element(
          pts.begin(), pts.end(), [](const Point& a, const Point& b) {
            return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
          });
      std::rotate(pts.begin(), outer, pts.end());
      for (Point& p : pts) {
        const double r = std::hypot(p.x, p.y);
        const double s = r > 4 ? (r - 3) / r : 1;
        p = {s * p.x, s * p.y};
      }
      const std::string number = HabermelHourNumber(plan, l);
      const double w = 0.6 * kLabel * static_cast<double>(number.size());
      const double wide = 2.25 * static_cast<double>(number.size()) - 0.75;
      const Point corner = placer.Place(pts, -w / 2, -kLabel / 2, wide, kLabel);
      numbers +=
          output::PlotLabel(cx + k * corner.x, cy + k * corner.y, number);
    }
    pen.Flush();
    if (lw != 1) WritePlot(plot, ";PW 0;");
  }
  return numbers;
}

// Month names in the rim band, with pen 4, and the gnomon's foot or the
// arm's pivot.
std::string PlotMonthNames(const model::Model& m, const HabermelGeometry& g,
                           EphemerisDays& eph, const DiscOnPlot& at) {
  const int f = at.f;
  const double k = at.k, cx = at.cx, cy = at.cy;
  std::string months = ";SP 4;" + Si(0.15, 0.24, f);
  const double band = g.disc_radius_mm - g.scale_radius_mm;
  for (int month = 1; month <= 12; ++month) {
    const Point u = DirectionAt(
        HabermelDateAngle(g, DayCount(16, month, m.parameters.Year), eph));
    const double r = g.scale_radius_mm + 0.55 * band;
    const std::string name(texts::MonthName(month, m.Language));
    const double w = 0.6 * 2.4 * static_cast<double>(name.size());
    months += output::PlotLabel(cx + k * (r * u.x - w / 2),
                                cy + k * (r * u.y - 1.2), name);
  }
  months += ";SP 1;PU " + FormatPlotInt(cx) + "," + FormatPlotInt(cy) + ";CI " +
            FormatPlotInt(1.2 * k) + ";";
  return months;
}

// Title, site, clock, dimensions and use, right of the disc; the gnomon
// at true size below them.
std::string PlotHabermelLegend(const model::Model& m, const HabermelGeometry& g,
                               const DiscOnPlot& at) {
  const int f = at.f;
  const double k = at.k, cx = at.cx, cy = at.cy;
  const double lx = cx + k * (g.disc_radius_mm + 12);
  double ly = cy + k * (g.disc_radius_mm - 8);
  std::string head = ";SP 4;";
  // Each line in its size, smaller where it would run past the frame.
  const double room = output::kStandardPlotFrame.width * f - lx - 2 * k;
  double w = 0.3, h = 0.45;
  const auto label = [&](const std::string& str, double step_mm) {
    head += output::PlotCharSizeToFit(str, room, w * f, h * f) +
            output::PlotLabel(lx, ly, str);
    ly -= k * step_mm;
  };
  label(HabermelTitle(m), 9);
  w = 0.15;
  h = 0.24;
  head += Si(w, h, f);
  label(AltitudeSiteLine(m), 5);
  label(HabermelHourSystemLine(m), 5);
  for (const std::string& s : HabermelDimensionLines(m, g)) label(s, 5);
  ly -= k * 3;
  for (const std::string& s : HabermelUsageLines(m)) label(s, 4.5);
  ly -= k * 8;
  head += ";SP 1;PU " + FormatPlotInt(lx) + "," + FormatPlotInt(ly - 5 * k) +
          ";PD " + FormatPlotInt(lx) + "," + FormatPlotInt(ly) + "," +
          FormatPlotInt(lx + k * g.gnomon_mm) + "," + FormatPlotInt(ly) + ";";
  head += ";SP 4;";
  head += output::PlotLabel(
      lx + k, ly - 4 * k,
      std::string(texts::RawText(texts::kGnomonIs, m.Language)) +
          astro::FormatFixed(6, 2, g.gnomon_mm) + " mm");
  head += output::PlotLabel(lx, ly - 12 * k, "Q.D.");
  return head;
}

}  // namespace

bool PlotHabermelDial(output::PlotFile& plot, const model::Model& model,
                      platform::Ui& ui, const PlotRequest& request) {
  const model::Model& m = model;
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const int f =
      output::ResolutionMultiplier(request.mode, kHabermelFineResolution);
  const double k = output::kPlotUnitsPerMm * f;
  WritePlot(plot, output::FrameStart(output::kStandardPlotFrame, f));
  WritePlot(plot, output::kPenFourAtOrigin);

  const std::string empty = HabermelEmptyReason(m);
  const HabermelPlan plan = PlanHabermelDial(m);
  if (!empty.empty() || plan.refused) {
    ui.Message(
        empty.empty() ? platform::Caption::kError : platform::Caption::kProblem,
        empty.empty() ? text(texts::kTemporalHoursImpossible) + "\r\n" +
                            text(texts::kDialNotConstructed)
                      : empty);
    WritePlot(plot, output::kPlotEnd);
    return false;
  }

  EphemerisDays eph(m.parameters.Year);
  HabermelGeometry g = MakeHabermelGeometry(m, eph);
  FillHabermelGrid(g, eph);
  const HourSystemSite clock = HabermelClock(m);
  if (request.coordinates != nullptr)
    RecordHabermelLines(*request.coordinates, m, g, eph, clock, plan);

  const DiscOnPlot at{f, k, kCentreX * k, kCentreY * k};
  const int lw = std::clamp(request.line_width, 1, 3);
  const std::string numbers =
      PlotScaleAndHourLines(plot, m, g, eph, clock, plan, at, lw);
  WritePlot(plot, ";DI 1,0;" + numbers);
  WritePlot(plot, PlotMonthNames(m, g, eph, at));
  WritePlot(plot, PlotHabermelLegend(m, g, at));
  WritePlot(plot, output::kPlotEnd);
  return true;
}

std::string HabermelCoordinateHeader(const model::Model& m) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const HabermelGeometry g = MakeHabermelGeometry(m);
  std::string out;
  const auto line = [&](const std::string& s) { out += s + kEnd; };
  line(text(texts::kCoordinateListWord) + ": " + HabermelTitle(m));
  line(AltitudeSiteLine(m));
  line(text(texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, m.parameters.ZoneMeridian) + " deg, " +
       text(texts::kYearWord) + std::to_string(m.parameters.Year));
  line(HabermelHourSystemLine(m));
  for (const std::string& s : HabermelDimensionLines(m, g)) line(s);
  return out;
}

}  // namespace lumtar::dials
