// The plot writer of the ring dial and the header of its coordinate list.
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/format.h"
#include "dials/kit/coordinate_list.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/plot_run_pen.h"
#include "dials/ring/ring_dial.h"
#include "dials/ring/ring_lines.h"
#include "output/plot_commands.h"
#include "output/plot_labels.h"
#include "platform/silent_ui.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

constexpr char kEnd[] = "\r\n";
constexpr double kUnits = 40;   // plot units per mm
constexpr double kLeft = 400;   // where the band starts
constexpr double kTop = 9800;   // the upper edge of the first band
constexpr int kTwinPen = 7;     // the grey corrected twins
constexpr double kCircle = 20;  // radius of the correctability marks

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

std::string Fixed(int w, int d, double v) {
  std::string s = astro::FormatFixed(w, d, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

double Px(double x) { return kLeft + kUnits * x; }
double Py(double y) { return kTop - kUnits * y; }

std::string Pu(double x, double y) {
  return ";PU " + FormatPlotInt(x) + "," + FormatPlotInt(y) + ";";
}

// Line work of the frame (mm) as plot commands: one pen per line, or the
// pen given; marks as circles.
class PlotRingPen : public PlotRunPen {
 public:
  PlotRingPen(output::PlotFile& plot, int year)
      : PlotRunPen(
            plot,
            [this](LineRole role, double value) {
              const bool sign = role == LineRole::kDeclination &&
                                IsZodiacSignDeclination(zodiac_, value);
              return fixed_ != 0 ? fixed_ : RingColour(role, sign) + 1;
            },
            kLeft, kTop, kUnits, -kUnits),
        zodiac_(astro::ZodiacDeclinations(year)) {}
  // A fixed pen for the lines that follow (0: each line's own).
  void Fix(int pen) { fixed_ = pen; }
  void Mark(double x, double y, bool) override {
    Flush();
    WritePlot(plot(), Pu(X(x), Y(y)) + "CI " + FormatPlotInt(kCircle) + ";");
  }

 private:
  astro::ZodiacTable zodiac_;
  int fixed_ = 0;
};

// Passes line work on with a suffix to each line's name.
class SuffixPen : public PenSink {
 public:
  SuffixPen(PenSink& inner, std::string suffix)
      : inner_(inner), suffix_(std::move(suffix)) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    const std::string name =
        std::string(label != nullptr ? label : "") + suffix_;
    inner_.BeginLine(role, value, name.c_str());
  }
  void MoveTo(double x, double y) override { inner_.MoveTo(x, y); }
  void LineTo(double x, double y) override { inner_.LineTo(x, y); }
  void Mark(double x, double y, bool f) override { inner_.Mark(x, y, f); }
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

 private:
  PenSink& inner_;
  std::string suffix_;
};

// Label declination of the hour numbers (as on the screen).
double NumberDeclination(const RingBand& b, const RingLine& l) {
  const bool system =
      l.system == RingHours::kBabylonian || l.system == RingHours::kItalian;
  if (b.kind == RingBandKind::kSummer)
    return b.NumberDeclination(system ? 5 : 11);
  if (b.kind == RingBandKind::kWinter)
    return b.NumberDeclination(system ? -16 : -8);
  const bool afternoon = l.system == RingHours::kClock      ? l.value > 12
                         : l.system == RingHours::kTemporal ? l.value > 6
                                                            : false;
  return (afternoon ? -1 : 1) * (system ? 17 : 11);
}

// Where the pin hole's strip stands below the band (frame mm).
double ScaleOffset(const RingGeometry& g) { return g.Bottom() + 15; }

// Every line of the construction in the frame, in drawing order, into
// `pen`: frames and date lines, the hour lines of each band (the twins of
// correction 2 through `twin`), the pin-hole scale.
void TraceAll(const model::Model& m, const RingGeometry& g,
              const RingPlan& plan, PenSink& pen, PenSink& twin,
              PenSink* hole_scale) {
  TraceRingFrameAndDates(g, m.parameters.Year, pen);
  const auto lines = PlannedRingLines(m, plan);
  for (const RingBand& band : g.bands) {
    RingBandSamples samples(g, band);
    for (const RingLine& l : lines) {
      const double at = NumberDeclination(band, l);
      if (g.correction != 1) TraceRingLine(samples, l, false, at, pen);
      if (g.correction >= 1)
        TraceRingLine(samples, l, true, at, g.correction == 2 ? twin : pen);
    }
  }
  if (g.movable && hole_scale != nullptr) {
    PenSink& p = *hole_scale;
    TraceRingHoleSlot(g, p);
    for (const RingHoleMark& k : RingHoleScale(g, m.parameters.Year)) {
      const std::string name = "pin hole " + std::to_string(k.day) + "." +
                               std::to_string(k.month) + ".";
      p.BeginLine(LineRole::kScale, k.declination, name.c_str());
      p.MoveTo(k.x1, k.y);
      p.LineTo(k.x2, k.y);
    }
  }
}

// Moves y of line work by `dy` (the pin-hole scale below the band).
class ShiftPen : public PenSink {
 public:
  ShiftPen(PenSink& inner, double dy) : inner_(inner), dy_(dy) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    inner_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override { inner_.MoveTo(x, y + dy_); }
  void LineTo(double x, double y) override { inner_.LineTo(x, y + dy_); }
  void Mark(double x, double y, bool f) override { inner_.Mark(x, y + dy_, f); }
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

 private:
  PenSink& inner_;
  double dy_;
};

// The coordinate list: every line once, in the frame (y down).
void RecordRingLines(CoordinateRecorder& rec, const model::Model& m,
                     const RingGeometry& g, const RingPlan& plan) {
  rec.SetFrame({0, 0}, 1);
  rec.SetHeader(RingCoordinateHeader(m));
  rec.SetAxesLine(Text(m, texts::kRingCoordinateListHeading));
  MapPen flipped(rec, 0, 0, 1, -1);  // the recorder turns y up
  SuffixPen twin(flipped, ", corrected");
  ShiftPen below(flipped, ScaleOffset(g));
  TraceAll(m, g, plan, flipped, twin, &below);
}

// The title and the dial's data above the band.
std::string RingPlotHeading(const model::Model& m, const RingGeometry& g,
                            const RingPlan& plan) {
  std::string head =
      ";SP 1;DI 1,0;SI 0.3,0.4;" +
      output::PlotLabel(600, 10500, Text(m, texts::kRingDialTitle));
  // The two lines run from x = 5500 to the sheet's edge at most, smaller
  // where they are long.
  constexpr double kRoom = 16400 - 5500 - 200;
  const std::string title = RingTitleLine(m, plan);
  const std::string data = RingDataLine(m, g, 1);
  head += output::PlotCharSizeToFit(title, kRoom, 0.2, 0.32) +
          output::PlotLabel(5500, 10500, title) +
          output::PlotCharSizeToFit(data, kRoom, 0.2, 0.32) +
          output::PlotLabel(5500, 10260, data);
  head += Pu(600, 10260) + "PD 1500,10260;";
  return head;
}

// The notes beside the bands and the half inner circumference below them.
std::string RingPlotNotes(const model::Model& m, const RingGeometry& g) {
  const double length = g.Length();
  std::string notes = ";SP 1;SI 0.15,0.24;DI 1,0;";
  if (g.bands.size() == 2) {
    const double ys = g.bands[0].Y(-g.bands[1].hole_declination);
    const double yw = g.bands[1].Y(-g.bands[0].hole_declination);
    for (double y : {ys, yw})
      notes += output::PlotLabel(Px(0.01 * length), Py(y) + 40,
                                 Text(m, texts::kOnOppositeRingPart));
  }
  {
    const double y = Py(g.Bottom()) - 200;
    notes += Pu(Px(0), y + 60) + "PD " + FormatPlotInt(Px(0)) + "," +
             FormatPlotInt(y - 60) + ";" + Pu(Px(0), y) + "PD " +
             FormatPlotInt(Px(length)) + "," + FormatPlotInt(y) + ";" +
             Pu(Px(length), y + 60) + "PD " + FormatPlotInt(Px(length)) + "," +
             FormatPlotInt(y - 60) + ";";
    // Centred under the band, never left of its start (a short band).
    notes += output::PlotLabel(std::max(Px(0), Px(length / 2) - 1600), y - 140,
                               Text(m, texts::kHalfInnerCircumference) + " = " +
                                   Fixed(6, 1, length) + " mm");
  }
  return notes;
}

// The hour lines of one band inside the band's window, then their numbers.
void PlotBandHourLines(output::PlotFile& plot, const RingGeometry& g,
                       const RingBand& band, const std::vector<RingLine>& lines,
                       int year) {
  const double length = g.Length();
  WritePlot(plot, ";IW " + FormatPlotInt(Px(0)) + " " +
                      FormatPlotInt(Py(band.top_mm + band.width_mm)) + " " +
                      FormatPlotInt(Px(length)) + " " +
                      FormatPlotInt(Py(band.top_mm)) + ";");
  std::string numbers = ";SI 0.15,0.24;DI 0,1;";
  int number_pen = -1;
  {
    PlotRingPen pen(plot, year);
    RingBandSamples samples(g, band);
    for (const RingLine& l : lines) {
      const double at = NumberDeclination(band, l);
      RingTrace labelled;
      if (g.correction != 1) {
        pen.Fix(0);
        labelled = TraceRingLine(samples, l, false, at, pen);
      }
      if (g.correction >= 1) {
        pen.Fix(g.correction == 2 ? kTwinPen : 0);
        const RingTrace c = TraceRingLine(samples, l, true, at, pen);
        if (g.correction == 1) labelled = c;
      }
      if (!l.full || !labelled.label_at) continue;
      const int p = RingColour(l.role) + 1;
      if (p != number_pen) {
        numbers += ";SP " + std::to_string(p) + ";";
        number_pen = p;
      }
      double x = Px(labelled.label.x) - 20;
      if (l.system == RingHours::kTemporal)
        x += (l.value < 6 ? 1 : l.value > 6 ? -1 : 0) * 0.6 * 96;
      numbers += output::PlotLabel(x, Py(labelled.label.y),
                                   std::to_string(l.full_hour));
    }
  }
  WritePlot(plot, ";IW;");
  WritePlot(plot, numbers + ";DI 1,0;");
}

// The pin hole's strip below the band: its frame and slot, the date
// marks and the month names.
void PlotRingHoleStrip(output::PlotFile& plot, const model::Model& m,
                       const RingGeometry& g, int year) {
  const double dy = ScaleOffset(g);
  const RingBand& b = g.bands.front();
  WritePlot(plot,
            ";SP 1;SI 0.15,0.24;" +
                output::PlotLabel(Px(0), Py(b.top_mm + dy) + 80,
                                  Text(m, texts::kGnomonHolePosition) +
                                      Text(m, texts::kOnOppositeRingPartNote)));
  {
    PlotRingPen pen(plot, year);
    ShiftPen below(pen, dy);
    TraceRingHoleSlot(g, below);
  }
  std::string s;
  for (const RingHoleMark& k : RingHoleScale(g, year)) {
    s += ";SP " + std::to_string(k.day == 1 ? 4 : 11) + ";" +
         Pu(Px(k.x1), Py(k.y + dy)) + "PD " + FormatPlotInt(Px(k.x2)) + "," +
         FormatPlotInt(Py(k.y + dy)) + ";";
    if (k.day != 1) continue;
    const std::string name(texts::MonthName(k.month, m.Language));
    const double lx =
        k.month <= 6 ? Px(k.x1) - 100 - 60.0 * name.size() : Px(k.x2) + 60;
    s += output::PlotLabel(lx, Py(k.y + dy) - 40, name);
  }
  WritePlot(plot, s);
}

}  // namespace

bool PlotRingDial(output::PlotFile& plot, const model::Model& model,
                  platform::Ui& ui, const PlotRequest& request) {
  const model::Model& m = model;
  const RingPlan plan = PlanRingDial(m, RingOutput::kPlot, ui);
  if (!plan.empty_reason.empty() || plan.refused) return false;
  const RingGeometry g = MakeRingGeometry(m);
  const double length = g.Length();
  // The plot is at true size: a band longer than the frame is wide, or
  // bands (with the movable pin hole's strip and the half circumference's
  // line and label below them) deeper than the frame is high, run off it.
  const double lowest =
      g.movable ? Py(ScaleOffset(g) + g.Bottom()) - 100 : Py(g.Bottom()) - 500;
  if ((kUnits * length > 16157 - kLeft || lowest < 0) &&
      ui.Message(platform::Caption::kQuestion,
                 Text(m, texts::kRingTooBig) + "\r\n" +
                     Text(m, texts::kAbortPrintingQuestion),
                 platform::Buttons::kYesNo) == platform::Answer::kYes)
    return false;
  const int year = m.parameters.Year;
  if (request.coordinates != nullptr)
    RecordRingLines(*request.coordinates, m, g, plan);

  const int lw = std::clamp(request.line_width, 1, 3);
  WritePlot(plot, "IN;SS;PA;");
  if (lw != 1) WritePlot(plot, ";PW " + std::to_string(lw - 1) + ";");
  WritePlot(plot, RingPlotHeading(m, g, plan));

  // Frames, date lines, pin holes, horizon.
  {
    PlotRingPen pen(plot, year);
    TraceRingFrameAndDates(g, year, pen);
  }
  WritePlot(plot, RingPlotNotes(m, g));
  const auto lines = PlannedRingLines(m, plan);
  for (const RingBand& band : g.bands)
    PlotBandHourLines(plot, g, band, lines, year);
  if (g.movable) PlotRingHoleStrip(plot, m, g, year);

  if (lw != 1) WritePlot(plot, ";PW 0;");
  WritePlot(plot, ";SP 1;PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;");
  WritePlot(plot, output::kPlotEnd);
  return true;
}

std::string RingCoordinateHeader(const model::Model& m) {
  const RingGeometry g = MakeRingGeometry(m);
  const RingPlan plan = [&] {
    platform::SilentUi quiet;
    return PlanRingDial(m, RingOutput::kPlot, quiet);
  }();
  std::string out;
  const auto line = [&](const std::string& s) { out += s + kEnd; };
  line(Text(m, texts::kCoordinateListWord) + ": " +
       Text(m, texts::kRingDialTitle));
  line(Text(m, texts::kAltitudeDialLatitudeIs) +
       astro::FormatFixed(6, 2, m.parameters.Latitude) + " deg " +
       Text(m, texts::kAltitudeDialLongitudeIs) +
       astro::FormatFixed(5, 2, m.parameters.Longitude) + " deg , " +
       Text(m, texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, m.parameters.ZoneMeridian) + " deg, " +
       Text(m, texts::kYearWord) + std::to_string(m.parameters.Year));
  line(RingTitleLine(m, plan));
  line(RingDataLine(m, g, 1));
  line(Text(m, texts::kHalfInnerCircumference) + " = " +
       Fixed(8, 2, g.Length()) + " mm");
  for (const RingBand& b : g.bands) {
    const texts::TextId name =
        b.kind == RingBandKind::kSummer   ? texts::kRingSummerBand
        : b.kind == RingBandKind::kWinter ? texts::kRingWinterBand
                                          : texts::kRingBand;
    line(Text(m, name) + ": y = " + Fixed(8, 2, b.top_mm) + " .. " +
         Fixed(8, 2, b.top_mm + b.width_mm) + " mm, " +
         Text(m, texts::kRingDeclinationWord) +
         Fixed(7, 3, b.TopDeclination()) + " .. " +
         Fixed(7, 3, b.BottomDeclination()) + " deg, " +
         Text(m, texts::kRingPinHoleAtDeclination) +
         Fixed(7, 3, b.hole_declination) + " deg");
  }
  line(Text(m,
            texts::kFirstLightMarkCorrectionNote + std::min(g.correction, 2)));
  if (g.noon_straight) line(Text(m, texts::kRingHoursFromNoon));
  if (g.movable)
    line(Text(m, texts::kRingPinHoleScaleNote) + Fixed(8, 2, ScaleOffset(g)) +
         " mm");
  if (g.southern) line(Text(m, texts::kRingSouthernScaleNote));
  return out;
}

}  // namespace lumtar::dials
