// The plot writer of the quadrant and the header of its coordinate list.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro/format.h"
#include "dials/altitude/altitude_dials.h"
#include "dials/altitude/quadrant.h"
#include "dials/kit/coordinate_list.h"
#include "dials/kit/plot_run_pen.h"
#include "output/page_model.h"
#include "output/plot_file.h"
#include "output/plot_text.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr char kEnd[] = "\r\n";

// The page: apex of the first quadrant at x = 400 (mirrored: 400 + R,
// drawing leftwards), of the second 50 mm beyond the first's arc, at
// least at x = 8400 (R = 150 mm); the apexes at y = 9700,
// the labels from y = 10000 up. Plot units at base resolution.
constexpr double kApexY = 9700;
constexpr double kLabelY = 10000;

// The second quadrant's apex 50 mm beyond the first's arc, and never
// nearer than x = 8400: room for the first's limb labels and the second's
// date labels between them. Its own limb labels reach about 10 mm beyond
// its arc.
constexpr double kSecondQuadrantGap = 50;  // mm
constexpr double kLimbLabelRoom = 400;     // plot units
double SecondQuadrantX(double radius_mm) {
  return std::max(
      8400.0, 400 + output::kPlotUnitsPerMm * (radius_mm + kSecondQuadrantGap));
}
// The largest quadrant size (whole mm) at which two quadrants fit side by
// side on the plot sheet.
double LargestPairOfQuadrants() {
  return std::floor((output::kStandardPlotFrame.width - kLimbLabelRoom - 400) /
                        (2 * output::kPlotUnitsPerMm) -
                    kSecondQuadrantGap / 2);
}

struct PanelPlace {
  double x0 = 400;
  double dir = 1;  // -1: mirrored, opening to the left
};

std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string Decimals2(double v) {
  std::string s = astro::FormatFixed(2, 2, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string Si(double w, double h, int f) {
  return ";SI " + Decimals2(w * f) + "," + Decimals2(h * f) + ";";
}

// A quarter arc of radius r (mm) about the apex, sampled so that its
// chords stay within 0.02 mm.
void PlotArc(PlotRunPen& pen, double r) {
  const int n = std::clamp(
      static_cast<int>(
          std::ceil(90 * kRad / std::sqrt(8 * 0.02 / std::max(r, 0.1)))),
      8, 2000);
  for (int k = 0; k <= n; ++k) {
    const double a = 90.0 * k / n * kRad;
    if (k == 0)
      pen.MoveTo(r * std::sin(a), r * std::cos(a));
    else
      pen.LineTo(r * std::sin(a), r * std::cos(a));
  }
  pen.Flush();
}

void PlotSegment(PlotRunPen& pen, double x1, double y1, double x2, double y2) {
  pen.MoveTo(x1, y1);
  pen.LineTo(x2, y2);
  pen.Flush();
}

// One quadrant on the plot: its pen takes quadrant mm (relative to the
// apex, y down) to plot units; labels end the pen's run first.
struct PanelPlot {
  output::PlotFile& plot;
  PlotRunPen& pen;
  int f;
  double dir;  // -1: mirrored, opening to the left

  void Label(double x, double y, const std::string& t, bool glyph = false) {
    pen.Flush();
    // Never left of or below the frame: a label beside the scale's edge
    // keeps its reading direction and moves onto the sheet.
    std::string s =
        output::PlotLabel(std::max(pen.X(x), 0.0), std::max(pen.Y(y), 0.0), t);
    if (glyph) s = ";SA;" + s + ";SS;";
    WritePlot(plot, s);
  }
};

// Gunter's strips: outlined and hatched along both edges with pen 12.
void PlotGunterStrips(PlotRunPen& pen, const QuadrantPlan& plan,
                      const QuadrantScale& scale) {
  pen.SetPen(12);
  const double r0 = scale.RadiusOfDeclination(0);
  const double r1 = scale.RadiusOfDeclination(plan.obliquity);
  for (double w = 0; w <= 3.0001; w += 0.5) {
    PlotSegment(pen, w, r0, w, r1);
    PlotSegment(pen, r0, w, r1, w);
  }
}

// Edges, limb and degrees with pen 1: a tick per degree, numbered every
// ten.
void PlotEdgesAndLimb(PanelPlot& out, double R) {
  PlotRunPen& pen = out.pen;
  pen.SetPen(1);
  // The two edges and the limb: the outline to cut, one closed run.
  WritePlot(out.plot, output::kCutStart);
  pen.MoveTo(R, 0);
  pen.LineTo(0, 0);
  pen.LineTo(0, R);
  const int n = std::clamp(
      static_cast<int>(
          std::ceil(90 * kRad / std::sqrt(8 * 0.02 / std::max(R, 0.1)))),
      8, 2000);
  for (int k = 1; k <= n; ++k) {
    const double a = 90.0 * k / n * kRad;
    pen.LineTo(R * std::sin(a), R * std::cos(a));
  }
  pen.Flush();
  WritePlot(out.plot, output::kCutEnd);
  WritePlot(out.plot, Si(0.15, 0.24, out.f));
  for (int d = 0; d <= 90; ++d) {
    const double a = d * kRad;
    const double len = d % 10 == 0 ? 3.5 : d % 5 == 0 ? 2.5 : 1.5;
    PlotSegment(pen, R * std::sin(a), R * std::cos(a), (R + len) * std::sin(a),
                (R + len) * std::cos(a));
  }
  for (int d = 0; d <= 90; d += 10) {
    const double a = d * kRad;
    out.Label((R + 5) * std::sin(a) - (out.dir > 0 ? 0 : 3),
              (R + 5) * std::cos(a) + 1, std::to_string(d));
  }
}

// Gunter's scale: the parallels of declination as arcs, the zodiac's
// glyphs left of the edge.
void PlotGunterParallels(PanelPlot& out, const model::Model& m,
                         const QuadrantScale& scale) {
  for (const GunterParallel& p : GunterParallels(m)) {
    const double r = scale.RadiusOfDeclination(p.declination);
    out.pen.SetPen(p.major ? 6 : 8);
    PlotArc(out.pen, r);
    if (!p.glyph.empty())
      out.Label(-4.5 * static_cast<double>(p.glyph.size()), r + 1.2, p.glyph,
                true);
  }
}

// The date scale: a half-radius arc, ticks along both edges, the major
// ones on the y edge drawn across as arcs and labelled.
void PlotDateScale(PanelPlot& out, const model::Model& m,
                   const QuadrantPlan& plan, const QuadrantPanel& panel) {
  PlotRunPen& pen = out.pen;
  PlotArc(pen, plan.radius_mm / 2);
  std::vector<double> arcs = {plan.radius_mm / 2, plan.radius_mm};
  for (const QuadrantMark& mk : QuadrantMarks(m, plan, panel)) {
    const double len = mk.major ? 3 : 1.5;
    if (mk.on_x_edge) {
      PlotSegment(pen, mk.radius, 0, mk.radius, -len);
      continue;
    }
    PlotSegment(pen, 0, mk.radius, -len, mk.radius);
    if (mk.major) {
      // Not again where an arc lies already: the half-radius arc, the limb,
      // or the arc of a sign at the same declination.
      if (std::none_of(arcs.begin(), arcs.end(), [&](double r) {
            return std::fabs(mk.radius - r) < 0.01;
          })) {
        PlotArc(pen, mk.radius);
        arcs.push_back(mk.radius);
      }
      const bool glyph = plan.layout == QuadrantLayout::kZodiac;
      out.Label(-len - 1 - 2.2 * static_cast<double>(mk.label.size()),
                mk.radius + 1.2, mk.label, glyph);
    }
  }
}

// Plots the hour lines and returns their numbers, each just inside its
// line's inner end with the line's pen.
std::string PlotHourLines(PanelPlot& out, const model::Model& m,
                          const QuadrantPlan& plan,
                          const QuadrantPanel& panel) {
  PlotRunPen& pen = out.pen;
  const int f = out.f;
  EphemerisDays eph(m.parameters.Year);
  std::string numbers = Si(0.15, 0.24, f);
  LabelPlacer placer;
  const std::vector<double> arcs = QuadrantArcRadii(m, plan, panel);
  for (const QuadrantLine& l : QuadrantLines(m, plan, panel)) {
    const std::vector<Point> pts =
        TraceQuadrantLine(m, plan, panel, l, eph, pen, false);
    pen.Flush();
    if (pts.empty() || !l.full) continue;
    const std::string number = std::to_string(l.full_hour);
    // Characters 1.5 mm wide in cells of 2.25 mm, 2.4 mm high; the
    // label's lower-left corner 1 mm above its place (y down here), 2 mm
    // to its left on a mirrored quadrant.
    const double left = out.dir > 0 ? 0 : -2;
    const double width = 2.25 * static_cast<double>(number.size()) - 0.75;
    const Point corner =
        placer.Place(HourNumberPath(pts, 3), left, -3.4, width, 2.4,
                     [&](const Rect& box) { return ClearOfArcs(box, arcs); });
    const Point at{corner.x - left, corner.y + 3.4};
    numbers += ";SP " + std::to_string(QuadrantColor(l.role) + 1) + ";" +
               output::PlotLabel(pen.X(at.x) - (out.dir > 0 ? 0 : 80 * f),
                                 pen.Y(at.y) + 40 * f, number);
  }
  pen.Flush();
  return numbers;
}

void WritePanel(output::PlotFile& plot, const model::Model& m,
                const QuadrantPlan& plan, const QuadrantPanel& panel,
                const PanelPlace& place, int f, int line_width) {
  const double k = output::kPlotUnitsPerMm * f;
  const double R = plan.radius_mm;
  const QuadrantScale scale = ScaleOf(plan, panel, m);
  PlotRunPen pen(
      plot, [](LineRole role, double) { return QuadrantColor(role) + 1; },
      place.x0 * f, kApexY * f, place.dir * k, -k);
  PanelPlot out{plot, pen, f, place.dir};
  const bool gunter = plan.layout == QuadrantLayout::kGunter;

  if (line_width != 1) WritePlot(plot, ";PW 0;");
  if (gunter) PlotGunterStrips(pen, plan, scale);
  PlotEdgesAndLimb(out, R);
  if (gunter)
    PlotGunterParallels(out, m, scale);
  else
    PlotDateScale(out, m, plan, panel);

  if (line_width != 1)
    WritePlot(plot, ";PW " + std::to_string((line_width - 1) * f) + ";");
  const std::string numbers = PlotHourLines(out, m, plan, panel);
  if (line_width != 1) WritePlot(plot, ";PW 0;");
  WritePlot(plot, numbers);
  if (!panel.label.empty()) {
    WritePlot(plot, ";SP 4;" + Si(0.2, 0.3, f));
    out.Label(place.dir > 0 ? R / 3 : 2 * R / 3, -6, panel.label);
  }
}

}  // namespace

bool PlotQuadrant(output::PlotFile& plot, const model::Model& model,
                  platform::Ui& ui, const PlotRequest& request) {
  const model::Model& m = model;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const QuadrantPlan plan = PlanQuadrant(m, QuadrantOutput::kPlot, ui);
  if (plan.refused || !plan.empty.empty() || plan.panels.empty()) return false;
  const bool gunter = plan.layout == QuadrantLayout::kGunter;
  const int f = output::ResolutionMultiplier(request.mode, gunter ? 25 : 1);
  const int lw = std::clamp(request.line_width, 1, 3);

  // The coordinate list: every line of every quadrant in the list frame.
  if (request.coordinates != nullptr) {
    CoordinateRecorder& rec = *request.coordinates;
    rec.SetFrame({0, 0}, 1);
    rec.SetHeader(QuadrantCoordinateHeader(m, plan));
    rec.SetAxesLine(text(texts::kQuadrantCoordinateListHeading));
    MapPen flipped(rec, 0, 0, 1, -1);  // the recorder turns y up
    EphemerisDays eph(m.parameters.Year);
    for (const QuadrantPanel& panel : plan.panels)
      for (const QuadrantLine& l : QuadrantLines(m, plan, panel))
        TraceQuadrantLine(m, plan, panel, l, eph, flipped, true);
    if (gunter) {
      const QuadrantScale scale = ScaleOf(plan, plan.panels[0], m);
      for (std::size_t i = 0; i < plan.panels.size(); ++i) {
        const double shift = static_cast<double>(i) * QuadrantPanelShift(plan);
        for (const GunterParallel& p : GunterParallels(m)) {
          const double r = scale.RadiusOfDeclination(p.declination);
          const std::string name =
              std::string(
                  texts::RawText(texts::kDeclinationLineName, m.Language)) +
              Trim(astro::FormatFixed(8, 4, p.declination));
          flipped.BeginLine(LineRole::kDeclination, p.declination,
                            name.c_str());
          const int n = std::clamp(
              static_cast<int>(std::ceil(90 * kRad / std::sqrt(8 * 0.02 / r))),
              8, 2000);
          for (int k = 0; k <= n; ++k) {
            const double a = 90.0 * k / n * kRad;
            const double x = shift + r * std::sin(a), y = r * std::cos(a);
            if (k == 0)
              flipped.MoveTo(x, y);
            else
              flipped.LineTo(x, y);
          }
        }
      }
    }
  }

  WritePlot(plot, output::kUnframedStart);
  // The texts above the quadrants.
  std::string head = ";SP 4;DI 1,0;" + Si(0.3, 0.45, f);
  head += output::PlotLabel(400 * f, 11000 * f,
                            gunter ? text(texts::kGunterQuadrantTitle)
                                   : text(texts::kQuadrantDialTitle));
  head += Si(0.2, 0.3, f);
  head += output::PlotLabel(400 * f, 10700 * f, QuadrantSiteLine(m));
  head += output::PlotLabel(400 * f, 10400 * f, QuadrantHourLine(m, plan));
  head += output::PlotLabel(15000 * f, kLabelY * f, "Q.D.");
  WritePlot(plot, head);

  const double R = plan.radius_mm;
  const double second_x0 = SecondQuadrantX(R);
  if (plan.panels.size() > 1 &&
      second_x0 + output::kPlotUnitsPerMm * R + kLimbLabelRoom >
          output::kStandardPlotFrame.width)
    ui.Message(platform::Caption::kWarning,
               text(texts::kQuadrantsDoNotFitSideBySide) + " " +
                   astro::FormatFixed(1, 0, LargestPairOfQuadrants()) + " mm");
  for (std::size_t i = 0; i < plan.panels.size(); ++i) {
    PanelPlace place;
    if (i == 0) {
      if (m.options.QuadrantMirrored) {
        place.x0 = 400 + output::kPlotUnitsPerMm * R;
        place.dir = -1;
      }
    } else {
      place.x0 = second_x0;
    }
    WritePanel(plot, m, plan, plan.panels[i], place, f, lw);
  }
  WritePlot(plot, ";LT;");
  WritePlot(plot, ";IN;");
  return true;
}

std::string QuadrantCoordinateHeader(const model::Model& m,
                                     const QuadrantPlan& plan) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  std::string out;
  const auto line = [&](const std::string& s) { out += s + kEnd; };
  line(text(texts::kCoordinateListWord) + ": " +
       text(texts::kQuadrantDialTitle) +
       (plan.layout == QuadrantLayout::kGunter
            ? ", " + text(texts::kGunterQuadrantTitle)
            : ""));
  line(QuadrantSiteLine(m));
  line(text(texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, m.parameters.ZoneMeridian) + " deg, " +
       text(texts::kYearWord) + std::to_string(m.parameters.Year));
  line(QuadrantHourLine(m, plan));
  line(text(texts::kQuadrantRadiusIs) +
       astro::FormatFixed(6, 1, plan.radius_mm) + " mm");
  if (plan.layout == QuadrantLayout::kGunter) {
    const QuadrantScale s = ScaleOf(plan, plan.panels.front(), m);
    line(text(texts::kStereographicScaleRadius) +
         astro::FormatFixed(8, 3, s.gunter_k) + " mm");
  } else {
    std::string scale = text(texts::kQuadrantDateScaleRange);
    if (plan.layout == QuadrantLayout::kZodiac)
      scale += "+" + astro::FormatFixed(5, 2, plan.obliquity) + " deg: R/2, -" +
               astro::FormatFixed(5, 2, plan.obliquity) + " deg: R";
    else if (plan.full_year)
      scale += "1.1. - 31.12.";
    else
      scale += "21.6. - 21.12.";
    line(scale);
    // A date of the other half-year is read at the mark of its noon
    // declination on the folded scale: the lines hold for the scale's own
    // dates (the sun's declination moves the other way during the days of
    // the other half, which no mark can follow at every hour).
    const bool folded =
        std::all_of(plan.panels.begin(), plan.panels.end(),
                    [](const QuadrantPanel& panel) { return panel.folded; });
    if (plan.layout == QuadrantLayout::kPlain && folded && !plan.full_year)
      line(text(texts::kMonthAxisPrefix) + "21.6. - 21.12., R/2 - R");
  }
  if (plan.panels.size() > 1)
    line(text(texts::kSecondQuadrantShiftedBy) +
         astro::FormatFixed(6, 1, QuadrantPanelShift(plan)) +
         " mm:" + plan.panels[1].label);
  return out;
}

}  // namespace lumtar::dials
