// The plot writer of the planar dials.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "astro/field_readers.h"
#include "astro/format.h"
#include "dials/pen_filters.h"
#include "dials/planar_dial.h"
#include "dials/planar_style.h"
#include "output/page_model.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

// Writes traced lines as plot commands: pen by role, y mirrored into the
// plot's upward axis, runs of points in one PD command.
class PlotCommandPen : public PenSink {
 public:
  // frame_height is the device height that Text subtracts y from, to turn the traced frame's
  // downward y into the plot's upward y; mark_radius is in plot units and sets the circle that
  // Mark draws.
  PlotCommandPen(output::PlotFile& plot, double frame_height,
                 double mark_radius)
      : plot_(plot), height_(frame_height), mark_radius_(mark_radius) {}
  // Writes any pending run, so the last polyline reaches the plot even when no Flush follows the
  // final trace; the PlotFile must still be alive at this point.
  ~PlotCommandPen() override { Flush(); }

  // Ends the open run before the pen changes, so no polyline mixes two roles; the width and name
  // arguments are not used here.
  void BeginLine(LineRole role, double, const char*) override {
    Flush();
    SelectPen(dials::PlotPen(role));
  }
  // Nothing is written yet: the start is kept as text until a LineTo follows, so a MoveTo with no
  // LineTo after it leaves no command.
  void MoveTo(double x, double y) override {
    Flush();
    start_ = Text(x, y);
    have_start_ = true;
  }
  // A LineTo with no start point becomes the start and draws nothing. The first one after a start
  // opens ";PU start;PD p". Later points are appended, and a point whose text matches the last one
  // is skipped. Example with height 100: MoveTo(10, 20) then LineTo(30, 20) builds ";PU " +
  // Text(10, 20) + ";PD " + Text(30, 20), the texts of (10, 80) and (30, 80).
  void LineTo(double x, double y) override {
    const std::string p = Text(x, y);
    if (run_.empty()) {
      if (!have_start_) {
        start_ = p;
        have_start_ = true;
        return;
      }
      run_ = ";PU " + start_ + ";PD " + p;
    } else if (p != last_) {
      run_ += " " + p;
    }
    last_ = p;
    if (run_.size() > 4000) {  // keep commands short for small plotters
      WritePlot(plot_, run_ + ";");
      run_.clear();
      // The next point continues from the last point written, behind a fresh PU, so the polyline
      // stays joined across the split.
      start_ = p;
    }
  }
  void Mark(double x, double y, bool filled) override {
    // The open run must be closed first, or the PU below would break into its PD list.
    Flush();
    std::string s =
        ";PU " + Text(x, y) + ";CI " + FormatPlotInt(mark_radius_) + ";";
    // A filled mark is drawn as a second circle of half the radius around the same centre.
    if (filled) s += "CI " + FormatPlotInt(mark_radius_ / 2) + ";";
    WritePlot(plot_, s);
  }

  void SelectPen(int pen) {
    Flush();
    // An SP is written only when the pen changes. pen_ only tracks pens chosen through this
    // method.
    if (pen == pen_) return;
    pen_ = pen;
    WritePlot(plot_, ";SP " + std::to_string(pen) + ";");
  }
  void Flush() {
    if (!run_.empty()) WritePlot(plot_, run_ + ";");
    run_.clear();
    // After a Flush the next LineTo without a MoveTo serves only as a start point.
    have_start_ = false;
  }
  // "x y" of a device point in plot units.
  std::string Text(double x, double y) const {
    // Example: with a frame height of 11038, device y 38 becomes plot y 11000.
    return FormatPlotInt(x) + " " + FormatPlotInt(height_ - y);
  }

 private:
  output::PlotFile& plot_;
  double height_;
  double mark_radius_;
  int pen_ = 4;  // the header leaves pen 4 selected
  // start_ is the text of the run's first point, last_ the text of the last point appended, and
  // run_ the pending PU/PD command without its closing ";".
  std::string start_, last_, run_;
  bool have_start_ = false;
};

// Unlike PlotCommandPen::Text, this does not mirror y: callers pass plot coordinates.
std::string Pu(double x, double y) {
  return ";PU " + FormatPlotInt(x) + " " + FormatPlotInt(y) + ";";
}

// A number with two decimals and no leading blanks.
std::string Decimals2(double v) {
  std::string s = astro::FormatFixed(2, 2, v);
  // FormatFixed pads with blanks. If the text were all blanks, find_first_not_of returns npos and
  // the whole string is erased.
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The character size command of a size in centimetres at `f`.
std::string Si(double w, double h, int f) {
  // Both sizes are scaled by the resolution multiplier. Example: Si(0.3, 0.45, 1) gives ";SI
  // 0.30,0.45;".
  return ";SI " + Decimals2(w * f) + "," + Decimals2(h * f) + ";";
}

// The grid width of the plot question: nullopt for no grid; a width that
// cannot be read or is below 1 mm gives 10 mm.
std::optional<double> GridWidth(const PlotRequest& request,
                                const model::Model& m, platform::Ui& ui) {
  // grid_mm counts only for kWidth. For kAsk it is replaced by the typed value or by 10.
  double width = request.grid_mm;
  switch (request.grid) {
    case PlotGrid::kNone:
      return std::nullopt;
    case PlotGrid::kWidth:
      break;
    case PlotGrid::kAsk: {
      const texts::Language lang = m.Language;
      // Any answer other than Yes, and a cancelled input, both mean no grid.
      if (ui.Message(platform::Caption::kQuestion, texts::RawText(1219, lang),
                     platform::Buttons::kYesNo) != platform::Answer::kYes)
        return std::nullopt;
      const auto answer = ui.Input(texts::RawText(1221, lang),
                                   texts::RawText(1220, lang), "10");
      if (!answer) return std::nullopt;
      std::string text = *answer;
      // Changing commas to points lets "2,5" read as 2.5.
      std::replace(text.begin(), text.end(), ',', '.');
      char* end = nullptr;
      width = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it cannot use, so "12abc" gives 12. Text that does not
      // begin with a number gives 10.
      if (end == text.c_str()) width = 10;
      break;
    }
  }
  // NaN, infinity and widths below 1 mm fall back to 10 mm, e.g. "0.5" gives 10.
  if (!std::isfinite(width) || width < 1) width = 10;
  return width;
}

// The input window is opened to the whole frame, the gnomon foot is circled with radius 80*f in
// pen 9, and then lines are drawn at whole multiples of the step from the foot in both directions.
void WriteGrid(output::PlotFile& plot, double width_mm, Point o, int f) {
  const double frame_w = 16157.0 * f, frame_h = 11038.0 * f;
  WritePlot(plot, ";IW 0 0 " + FormatPlotInt(frame_w) + " " +
                      FormatPlotInt(frame_h) + ";SP 9;" + Pu(o.x, o.y) + "CI " +
                      FormatPlotInt(80.0 * f) + ";");
  // 40 plot units per mm, times f. Example: 10 mm at f = 1 gives a step of 400.
  const double step = width_mm * 40 * f;
  const double w = 16150.0 * f, h = 11030.0 * f;
  const auto lines = [&](double origin, double extent, bool vertical) {
    // k0..k1 picks the lines that lie in [0, extent]. Example: origin 1000, step 400, extent 16150
    // gives k0 = ceil(-2.5) = -2 (v = 200) and k1 = floor(37.875) = 37 (v = 15800).
    const double k0 = std::ceil(-origin / step);
    const double k1 = std::floor((extent - origin) / step);
    // At most 5000 lines are drawn in each direction.
    for (double k = k0; k <= k1 && k - k0 < 5000; ++k) {
      const double v = origin + k * step;
      WritePlot(plot, vertical ? Pu(v, 0) + "PD " + FormatPlotInt(v) + " " +
                                     FormatPlotInt(h) + ";"
                               : Pu(0, v) + "PD " + FormatPlotInt(w) + " " +
                                     FormatPlotInt(v) + ";");
    }
  };
  lines(o.x, w, true);
  lines(o.y, h, false);
}

}  // namespace

// A refused umbrella dial still gets the plot end, so the file is complete, and returns false.
// Otherwise the order is grid, labels, then line families. Each family is flushed before the next
// direct WritePlot, so the commands keep their order. Then come the input window, the hour numbers
// and the foot, and the result is true.
bool PlotPlanarDial(output::PlotFile& plot, model::Model& model,
                    platform::Ui& ui, const PlotRequest& request) {
  const char kind = model.DialKind;
  // f scales every plot-unit constant below, so fine resolution keeps the same size on paper.
  const int f =
      output::ResolutionMultiplier(request.mode, kPlanarFineResolution);
  const output::PlotFrame frame = kPlanarPlotFrame;
  const double fw = static_cast<double>(frame.width) * f;
  const double fh = static_cast<double>(frame.height) * f;
  WritePlot(plot, output::FrameStart(frame, f));
  // PlotCommandPen starts with pen_ = 4 to match the state this leaves.
  WritePlot(plot, output::kPenFourAtOrigin);
  if (!UmbrellaDialAllowed(model, ui)) {
    WritePlot(plot, output::kPlotEnd);
    return false;
  }

  // The plot is traced in a frame with y downward from the top of the
  // plot frame, like the screen; the plot pen mirrors it.
  const PlanarFrame placed =
      PlanarFrameFor(model, PlotFrameTarget(f, request.origin_mm));
  const Rect& rect = placed.clip;
  const double units = placed.units_per_mm;
  const Point o_plot = placed.plot_origin;  // the gnomon foot, y up
  PlanarConstruction c = PreparePlanarConstruction(model, placed);
  // Lines to the foot point reach as far as 200 mm, as on the printer.
  c.setup.foot_line_limit = 200 * units;
  const PlanarSetup& s = c.setup;
  const model::Model& m = model;
  const texts::Language lang = m.Language;

  // The recorder gets its frame and header before any tracing, because the TeePen below feeds it
  // the traced points.
  if (request.coordinates != nullptr) {
    request.coordinates->SetFrame(s.origin, units);
    request.coordinates->SetHeader(CoordinateListHeader(m, c));
  }

  if (const auto grid = GridWidth(request, m, ui))
    WriteGrid(plot, *grid, o_plot, f);

  // Title and data labels in the text box (picked, or the kind's place).
  const int lw = std::clamp(request.line_width, 1, 3);
  if (lw != 1) WritePlot(plot, ";PW 0;");
  const Point box = placed.plot_label_box;
  std::string labels = ";SP 4;DI 1,0;" + Si(0.3, 0.45, f);
  // Plot y points up, so each data line goes 200*f below the one before it.
  double y = box.y - 500.0 * f;
  labels += output::PlotLabel(box.x, y, PlanarTitle(m));
  labels += Si(0.2, 0.3, f);
  for (const std::string& line : PlanarDataLines(m)) {
    y -= 200.0 * f;
    labels += output::PlotLabel(box.x, y, line);
  }
  // The doubled gnomon height as a bracket in the lower left corner.
  const double g2 = 2 * s.G, bx = 400.0 * f, by = 500.0 * f;
  const double tick = 200.0 * f;
  // The path runs from a tick at the top end down the vertical side, along the bottom side and up
  // into a tick at the right end. Both sides are 2G long and both ticks are 200*f.
  labels += Pu(bx + tick, by + g2) + "PD " + FormatPlotInt(bx) + " " +
            FormatPlotInt(by + g2) + " " + FormatPlotInt(bx) + " " +
            FormatPlotInt(by) + " " + FormatPlotInt(bx + g2) + " " +
            FormatPlotInt(by) + " " + FormatPlotInt(bx + g2) + " " +
            FormatPlotInt(by + tick) + ";";
  labels += output::PlotLabel(bx, by - 250.0 * f,
                              std::string(texts::RawText(1222, lang)) +
                                  Decimals2(c.gnomon_mm) + " mm)");
  WritePlot(plot, labels);
  if (lw != 1) WritePlot(plot, ";PW " + std::to_string((lw - 1) * f) + ";");

  // The line families, each in its pen.
  const double mark_radius = 0.6 * units;  // 6 printer units
  PlotCommandPen pen(plot, fh, mark_radius);
  // When a recorder is present, the TeePen sends each traced point to both the plot pen and the
  // recorder. ClipPen sits in front of either, so both see only the part inside rect.
  std::optional<TeePen> tee;
  PenSink* out = &pen;
  if (request.coordinates != nullptr) {
    tee.emplace(pen, *request.coordinates);
    out = &*tee;
  }
  ClipPen clipped(*out, rect);
  const auto trace = [&](PlanarFamily family) {
    const auto labels_of = TracePlanarFamily(family, c, m, clipped, ui);
    // Without this flush the family's last run would stay buffered and land after later direct
    // commands such as IW or labels.
    pen.Flush();
    return labels_of;
  };
  trace(PlanarFamily::kHorizon);
  trace(PlanarFamily::kFootPointLines);
  trace(PlanarFamily::kSunshine);
  trace(PlanarFamily::kDeclination);

  // The input window of the sunlit part of walls and inclined planes.
  if (kind == 'v') {
    // The input window set here clips every family traced after it. For 'v' it ends 10*f above the
    // foot when s.origin.y exceeds 10*f; otherwise it is the full frame.
    WritePlot(plot, s.origin.y > 10.0 * f
                        ? ";IW 0 0 " + FormatPlotInt(16151.0 * f) + " " +
                              FormatPlotInt(o_plot.y + 10.0 * f) + ";"
                        : ";IW 0 0 " + FormatPlotInt(fw) + " " +
                              FormatPlotInt(fh) + ";");
  } else if (kind == 'i') {
    const auto horizon = HorizonLineY(s);
    // The window ends 5*f above the mirrored horizon line, capped at the frame height; with no
    // horizon it ends at the frame top.
    const double top = horizon ? std::min(fh - *horizon + 5.0 * f, fh) : fh;
    WritePlot(plot,
              ";IW 0 0 " + FormatPlotInt(fw) + " " + FormatPlotInt(top) + ";");
  }

  trace(PlanarFamily::kTemporalHours);
  // Only this family's hour-label points are used; the results of the other traces are discarded.
  const std::vector<HourLabelPoint> hour_labels =
      trace(PlanarFamily::kBabylonianItalian);
  std::string numbers = Si(0.15, 0.24, f);
  for (const HourLabelPoint& p : hour_labels) {
    // Italian numbers use pen 6 and sit 0.4 mm lower; the other numbers use pen 7 and sit 0.4 mm
    // higher. p.at is in device y-down and is mirrored by fh.
    numbers += ";SP " + std::to_string(p.italian ? 6 : 7) + ";";
    const double dy = (p.italian ? -0.4 : 0.4) * units;
    numbers +=
        output::PlotLabel(p.at.x, fh - p.at.y + dy, std::to_string(p.hour));
  }
  trace(PlanarFamily::kAltitudeLines);
  trace(PlanarFamily::kApparentHours);
  trace(PlanarFamily::kMeanHours);
  trace(PlanarFamily::kAnalemma);
  // Each number sits 3 mm beyond its solstice point along its direction, or 3 mm back when cut. It
  // is then moved 1.5 mm left and 1.5 mm down in plot coordinates.
  if (m.options.ShowHourLines || m.options.ShowMeanHourLines) {
    numbers += ";SP 3;" + Si(0.2, 0.3, f);
    for (const HourNumberPlace& p : HourNumberPlaces(s, m)) {
      const double d = (p.cut ? -3 : 3) * units;
      const double cx = p.solstice.x + d * p.direction.x;
      const double cy = p.solstice.y + d * p.direction.y;
      numbers += output::PlotLabel(cx - 1.5 * units, fh - cy - 1.5 * units,
                                   std::to_string(p.hour));
    }
  }
  // Written after the families traced above, so the numbers follow those lines in the file.
  WritePlot(plot, numbers);

  // The gnomon foot and the substyle.
  if (lw != 1) WritePlot(plot, ";PW 0;");
  // Resets the window to the full frame so the foot square (side 120*f, pen 4) is not clipped by
  // the sunlit window.
  std::string style = ";IW 0 0 " + FormatPlotInt(fw) + " " + FormatPlotInt(fh) +
                      ";SP 4;" + Pu(o_plot.x - 60.0 * f, o_plot.y - 60.0 * f) +
                      "PD " + FormatPlotInt(o_plot.x + 60.0 * f) + " " +
                      FormatPlotInt(o_plot.y - 60.0 * f) + " " +
                      FormatPlotInt(o_plot.x + 60.0 * f) + " " +
                      FormatPlotInt(o_plot.y + 60.0 * f) + " " +
                      FormatPlotInt(o_plot.x - 60.0 * f) + " " +
                      FormatPlotInt(o_plot.y + 60.0 * f) + " " +
                      FormatPlotInt(o_plot.x - 60.0 * f) + " " +
                      FormatPlotInt(o_plot.y - 60.0 * f) + ";";
  if (!s.umbrella) {
    const Point foot = FootPoint(s);
    // The clip runs in device y-down coordinates and fh mirrors the result. The substyle is dashed
    // with LT 2,2, and "LT ;" returns to solid lines.
    if (const auto part = ClipSegment(s.origin, foot, rect)) {
      style += ";LT 2,2;" + Pu(part->first.x, fh - part->first.y) + "PD " +
               FormatPlotInt(part->second.x) + " " +
               FormatPlotInt(fh - part->second.y) + ";LT ;";
    }
    // The foot cross (arms 36*f) and its "S" label are drawn only when the foot lies inside the
    // frame.
    if (foot.x >= 0 && foot.x <= fw && foot.y >= 0 && foot.y <= fh) {
      const double fx = foot.x, fy = fh - foot.y, a = 36.0 * f;
      style += Pu(fx - a, fy) + "PD " + FormatPlotInt(fx + a) + " " +
               FormatPlotInt(fy) + ";" + Pu(fx, fy - a) + "PD " +
               FormatPlotInt(fx) + " " + FormatPlotInt(fy + a) + ";" +
               Si(0.2, 0.3, f) + output::PlotLabel(fx + a, fy + a, "S");
    }
  }
  WritePlot(plot, style);
  WritePlot(plot, output::kPlotEnd);
  return true;
}

}  // namespace lumtar::dials
