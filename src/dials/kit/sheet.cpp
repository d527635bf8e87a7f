/*
 * Turns one composed page of a cylinder dial into device output through two CylinderSheet kinds: a
 * canvas sheet for the window image or a printer page, and a plot sheet that writes plot commands.
 * Each sheet owns a PenSink for traced lines, which picks its colour through the LineColour
 * function given at construction. The sheet's own methods draw labels, circles, polylines and
 * shading from page millimetres. On the plot sheet both paths write into one file, so every direct
 * command first flushes the run of points the line pen holds. DialPens chains dial millimetres to
 * device units, page clipping and an optional recorder in front of a sheet's line pen.
 */
#include "dials/kit/sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/format.h"
#include "output/page_model.h"
#include "output/plot_commands.h"
#include "output/plot_text.h"
#include "output/svg_canvas.h"
#include "output/text_metrics.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using platform::Canvas;

namespace {

// Traced lines on a canvas: colour by role, the palette's line width for
// hour and date lines, width 1 for scales.
class CanvasLines : public PenSink {
 public:
  // width is the pen width for hour and date lines only; colour maps each line's role and value to
  // a palette index.
  CanvasLines(Canvas& canvas, const model::ColorTable& colors, int width,
              LineColour colour)
      : canvas_(canvas), colors_(colors), width_(width), colour_(colour) {}
  // Each line sets the whole pen again, so a style or mode left by earlier drawing does not carry
  // into traced lines; the name argument is ignored.
  void BeginLine(LineRole role, double value, const char*) override {
    platform::Pen pen = canvas_.pen();
    pen.color = colors_[colour_(role, value, false)];
    pen.width =
        role == LineRole::kScale || role == LineRole::kAltitude ? 1 : width_;
    pen.style = platform::PenStyle::kSolid;
    pen.mode = platform::PenMode::kCopy;
    canvas_.SetPen(pen);
  }
  void MoveTo(double x, double y) override {
    canvas_.MoveTo(ToDevice(x), ToDevice(y));
  }
  void LineTo(double x, double y) override {
    canvas_.LineTo(ToDevice(x), ToDevice(y));
  }
  // An ellipse 4 device units across, centred on the point; the flag is ignored.
  void Mark(double x, double y, bool) override {
    const int cx = ToDevice(x), cy = ToDevice(y);
    canvas_.Ellipse(cx - 2, cy - 2, cx + 2, cy + 2);
  }
  // The cut outline group lives from here until EndCutOutline resets it, so the outline's lines
  // are drawn inside it; a second Begin replaces the first group.
  void BeginCutOutline() override { cut_.emplace(canvas_); }
  void EndCutOutline() override { cut_.reset(); }

 private:
  Canvas& canvas_;
  const model::ColorTable& colors_;
  int width_;
  LineColour colour_;
  // The group of the outline to cut while one is drawn.
  std::optional<output::CutOutlineGroup> cut_;
};

class CanvasSheet : public CylinderSheet {
 public:
  // The base class's scale and page size are copied from the page computed for the canvas, so
  // OnPage and width_mm() see the area inside the printer margin.
  CanvasSheet(Canvas& canvas, const model::Model& m, bool screen, int width,
              int height, double k, LineColour colour)
      : canvas_(canvas),
        colors_(m.Colors),
        screen_(screen),
        page_(MakeCanvasPage(screen, width, height, k)),
        lines_(canvas, m.Colors, std::clamp(m.LineWidth, 1, 3), colour) {
    k_ = page_.k;
    width_mm_ = page_.width_mm;
    height_mm_ = page_.height_mm;
  }
  bool plot() const override { return false; }
  bool screen() const override { return screen_; }
  Point Device(Point mm) const override { return page_.Device(mm); }
  // Colour and Rgb both go through SetColor, which also keeps the colour for later Text calls.
  void Colour(int index) override { SetColor(colors_[index]); }
  void Rgb(platform::Color color) override { SetColor(color); }
  // An empty list draws nothing, and a single point only moves the canvas position.
  void Polyline(const std::vector<Point>& mm) override {
    for (std::size_t i = 0; i < mm.size(); ++i) {
      const Point d = Device(mm[i]);
      if (i == 0)
        canvas_.MoveTo(ToDevice(d.x), ToDevice(d.y));
      else
        canvas_.LineTo(ToDevice(d.x), ToDevice(d.y));
    }
  }
  // The radius is scaled by k_ alone, without the margin, and kept at least one unit; a clear
  // brush leaves the circle unfilled, and the caller's brush is restored afterwards.
  void Circle(Point c, double r) override {
    const Point d = Device(c);
    const int rr = std::max(1, ToDevice(r * k_));
    const platform::Brush brush = canvas_.brush();
    canvas_.SetBrush({platform::BrushStyle::kClear, platform::kWhite});
    canvas_.Ellipse(ToDevice(d.x) - rr, ToDevice(d.y) - rr, ToDevice(d.x) + rr,
                    ToDevice(d.y) + rr);
    canvas_.SetBrush(brush);
  }
  // The font takes the colour last set by Colour or Rgb, black until then; its height is at least
  // one device unit.
  void Text(Point at, std::string_view text, double h, double angle,
            bool symbol) override {
    platform::Font font = canvas_.font();
    font.name = symbol ? "Wingdings" : "Arial";
    font.height = std::max(1, ToDevice(h * k_));
    font.color = color_;
    font.weight = platform::kWeightNormal;
    font.escapement = ToDevice(angle * 10);
    canvas_.SetFont(font);
    // Only the printer page moves labels onto the sheet: the measured extent is turned from device
    // units into mm by dividing by k_ before OnPage.
    if (!screen_) {
      const output::TextExtent e = output::MeasureText(font, text);
      at = OnPage(at, e.width / k_, e.bottom / k_, angle);
    }
    const Point d = Device(at);
    canvas_.Text(ToDevice(d.x), ToDevice(d.y), text);
  }
  // Pen and brush are saved and restored, so the shading leaves the pen for the next line
  // unchanged.
  void Shade(Point a, Point b) override {
    const platform::Pen pen = canvas_.pen();
    const platform::Brush brush = canvas_.brush();
    constexpr platform::Color kLightYellow = 0xCBF5F5;  // 245, 245, 203
    canvas_.SetPen({kLightYellow, 1, platform::PenMode::kCopy,
                    platform::PenStyle::kSolid});
    canvas_.SetBrush({platform::BrushStyle::kSolid, kLightYellow});
    const Point da = Device(a), db = Device(b);
    canvas_.Rectangle(ToDevice(da.x), ToDevice(da.y), ToDevice(db.x),
                      ToDevice(db.y));
    canvas_.SetBrush(brush);
    canvas_.SetPen(pen);
  }
  PenSink& Lines() override { return lines_; }

 private:
  // Fixed-colour drawing always uses a one-unit solid pen, whatever width the traced lines use.
  void SetColor(platform::Color c) {
    platform::Pen pen = canvas_.pen();
    pen.color = c;
    pen.width = 1;
    pen.style = platform::PenStyle::kSolid;
    pen.mode = platform::PenMode::kCopy;
    canvas_.SetPen(pen);
    color_ = c;
  }

  Canvas& canvas_;
  const model::ColorTable& colors_;
  bool screen_;
  CanvasPage page_;
  platform::Color color_ = platform::kBlack;
  CanvasLines lines_;
};

// Traced lines as plot commands: pen by role, y mirrored, runs of points
// in one PD command.
class PlotLines : public PenSink {
 public:
  // height is the page height in plot units including the multiplier; y is mirrored against it
  // because the page runs y down and the plot y up.
  PlotLines(output::PlotFile& plot, double height, LineColour colour,
            int width_units)
      : plot_(plot), height_(height), colour_(colour), width_(width_units) {}
  // The pending run is written before the pen changes, so its points keep the pen they were traced
  // with; the palette index plus one is the plot's pen number.
  void BeginLine(LineRole role, double value, const char*) override {
    Flush();
    SetThick(role != LineRole::kScale && role != LineRole::kAltitude);
    SelectPen(colour_(role, value, true) + 1);
  }
  // Hour and date lines in the save panel's width, the rest thin.
  void SetThick(bool thick) {
    Flush();
    // With width_ 0 no PW command is ever written; otherwise a PW is written only when the
    // thickness changes, starting from thin.
    if (width_ == 0 || thick == thick_) return;
    thick_ = thick;
    output::WritePlot(plot_,
                      thick ? ";PW " + std::to_string(width_) + ";" : ";PW 0;");
  }
  // Points collect in runs_ and reach the file only at a flush, with y already mirrored.
  void MoveTo(double x, double y) override { runs_.MoveTo({x, height_ - y}); }
  void LineTo(double x, double y) override { runs_.LineTo({x, height_ - y}); }
  // A circle of 40 plot units radius around the point, not scaled by the multiplier; the run is
  // flushed first so the circle comes after the lines traced before it.
  void Mark(double x, double y, bool) override {
    Flush();
    output::WritePlot(plot_, ";PU " + Text(x, y) + ";CI 40;");
  }
  // The outline to cut between the plot's cut marks.
  void BeginCutOutline() override {
    Flush();
    output::WritePlot(plot_, output::kCutStart);
  }
  void EndCutOutline() override {
    Flush();
    output::WritePlot(plot_, output::kCutEnd);
  }
  // Flushes first, then writes SP only when the pen differs from the one selected last.
  void SelectPen(int pen) {
    Flush();
    if (pen == pen_) return;
    pen_ = pen;
    output::WritePlot(plot_, ";SP " + std::to_string(pen) + ";");
  }
  void Flush() { runs_.Flush(); }
  // Formats device coordinates with y mirrored, as At does for the sheet.
  std::string Text(double x, double y) const {
    return FormatPlotInt(x) + " " + FormatPlotInt(height_ - y);
  }

 private:
  output::PlotFile& plot_;
  double height_;
  LineColour colour_;
  int width_;  // plot units; 0 for thin lines throughout
  bool thick_ = false;
  int pen_ = 4;                             // the header leaves pen 4 selected
  output::PlotPolylineWriter runs_{plot_};  // runs of points in one PD
};

// A number with two decimals and no leading blanks.
std::string Decimals2(double v) {
  // The fixed-width format may pad with blanks; they are cut so the number fits straight into a
  // plot command.
  std::string s = astro::FormatFixed(2, 2, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

class PlotSheet : public CylinderSheet {
 public:
  // The multiplier f scales every coordinate: fh_ is the page height in multiplied plot units, and
  // the thick width is (line_width_ - 1) * f, so line width 1 keeps every line thin and width 3
  // with f 2 gives 4 units.
  PlotSheet(output::PlotFile& plot, int width, int height, int f,
            int line_width, LineColour colour)
      : plot_(plot),
        f_(f),
        line_width_(std::clamp(line_width, 1, 3)),
        fh_(static_cast<double>(height) * f),
        lines_(plot, fh_, colour, (line_width_ - 1) * f) {
    // k_ includes the multiplier, but the page size in mm uses the base resolution, so width_mm()
    // is the same at every multiplier.
    k_ = output::kPlotUnitsPerMm * f;
    width_mm_ = static_cast<double>(width) / output::kPlotUnitsPerMm;
    height_mm_ = static_cast<double>(height) / output::kPlotUnitsPerMm;
  }
  bool plot() const override { return true; }
  bool screen() const override { return false; }
  // No margin and no mirroring here; y is mirrored when a command is written.
  Point Device(Point mm) const override { return {mm.x * k_, mm.y * k_}; }
  void Colour(int index) override { Pen(index + 1); }
  // Any fixed colour becomes pen 4.
  void Rgb(platform::Color) override { Pen(4); }
  // Fewer than two points write nothing. Thin() also flushes the traced run, so these commands
  // follow the lines already traced instead of cutting into a run; the polyline is one PU to its
  // first point and one PD through the rest.
  void Polyline(const std::vector<Point>& mm) override {
    if (mm.size() < 2) return;
    Thin();
    std::string s = ";PU " + At(mm[0]) + ";PD";
    for (std::size_t i = 1; i < mm.size(); ++i) s += " " + At(mm[i]);
    output::WritePlot(plot_, s + ";");
  }
  // The radius goes through k_ only, since a distance needs no mirroring.
  void Circle(Point c, double r) override {
    Thin();
    output::WritePlot(plot_,
                      ";PU " + At(c) + ";CI " + FormatPlotInt(r * k_) + ";");
  }
  void Text(Point at, std::string_view text, double h, double angle,
            bool symbol) override {
    Thin();
    // Plot characters are about 0.75 of the em height wide.
    const double cm = h / 10;
    // h / 10 is the height in centimetres; SI takes 0.55 and 0.75 of it times the multiplier, so h
    // 10 mm at f 2 gives "1.10,1.50".
    std::string s = ";SI " + Decimals2(0.55 * cm * f_) + "," +
                    Decimals2(0.75 * cm * f_) + ";";
    // DI holds the text's direction as cosine and sine; it is reset to 1,0 after the label, so
    // later commands start horizontal.
    const double rad = angle * 3.14159265358979323846 / 180;
    s += ";DI " + Decimals2(std::cos(rad)) + "," + Decimals2(std::sin(rad)) +
         ";";
    std::string t;
    // Each Wingdings letter becomes its sign's short name, the names separated by blanks.
    if (symbol) {
      for (char c : text) t += (t.empty() ? "" : " ") + SignName(c);
    } else {
      t = std::string(text);
    }
    // Character cells 1.5 character widths apart, the last one without
    // its spacing; the characters 0.75 h high above the base line.
    const double cells = 1.5 * static_cast<double>(t.size()) - 0.5;
    // For "12" at h 10 mm: 2.5 cells, a box 13.75 mm wide and 7.5 mm high kept on the page.
    at = OnPage(at, cells * 0.55 * h, 0.75 * h, angle);
    // The label's reference is its lower-left corner.
    const Point base{at.x - std::sin(rad) * 0.75 * h,
                     at.y + std::cos(rad) * 0.75 * h};
    // The lower-left corner is mirrored against fh_ because the plot runs y up.
    const Point d = Device(base);
    s += output::PlotLabel(d.x, fh_ - d.y, t);
    s += ";DI 1,0;";
    output::WritePlot(plot_, s);
  }
  // The plot has no shading.
  void Shade(Point, Point) override {}
  PenSink& Lines() override { return lines_; }
  void Flush() override { lines_.Flush(); }

 private:
  void Pen(int pen) { lines_.SelectPen(pen); }
  void Thin() { lines_.SetThick(false); }
  std::string At(Point mm) const {
    const Point d = Device(mm);
    return FormatPlotInt(d.x) + " " + FormatPlotInt(fh_ - d.y);
  }

  output::PlotFile& plot_;
  int f_;
  int line_width_;
  double fh_;
  PlotLines lines_;
};

}  // namespace

// How far a text is moved onto the page at most, mm.
constexpr double kFarOffPageMm = 45;

Point CylinderSheet::OnPage(Point at, double width, double height,
                            double angle_deg) const {
  // The box's corners: along the text (anticlockwise on a page whose y
  // runs down) and down across it.
  const double rad = angle_deg * 3.14159265358979323846 / 180;
  // along is (cos, -sin) because y runs down, so a positive angle turns the text anticlockwise as
  // seen on the page.
  const Point along{std::cos(rad), -std::sin(rad)};
  const Point down{std::sin(rad), std::cos(rad)};
  double x0 = at.x, x1 = at.x, y0 = at.y, y1 = at.y;
  for (const double a : {0.0, width})
    for (const double b : {0.0, height}) {
      const double x = at.x + a * along.x + b * down.x;
      const double y = at.y + a * along.y + b * down.y;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  // shift gives the least move along one axis, and none when the box is larger than the page
  // there; on a 200 mm page a box from 195 to 215 mm moves by -15 mm.
  const auto shift = [](double lo, double hi, double size) {
    if (hi - lo > size) return 0.0;
    if (lo < 0) return -lo;
    if (hi > size) return size - hi;
    return 0.0;
  };
  // A box from -60 to -40 mm in x would need a move of 60 mm, more than kFarOffPageMm, so at is
  // returned unchanged.
  const Point move{shift(x0, x1, width_mm_), shift(y0, y1, height_mm_)};
  // A text far off the page labels a line that lies off it too: it stays
  // where it is rather than stand on the edge for a line not there.
  if (std::hypot(move.x, move.y) > kFarOffPageMm) return at;
  return {at.x + move.x, at.y + move.y};
}

CanvasPage MakeCanvasPage(bool screen, int width, int height,
                          double units_per_mm) {
  CanvasPage p;
  // Only the printer page has a margin; the size in mm is what remains inside it on both sides,
  // e.g. 2100 units, margin 50 and k 10 give 200 mm.
  p.margin = screen ? 0 : output::kPrinterMargin;
  p.k = units_per_mm;
  p.width_mm = (width - 2 * p.margin) / p.k;
  p.height_mm = (height - 2 * p.margin) / p.k;
  return p;
}

std::unique_ptr<CylinderSheet> MakeCanvasSheet(platform::Canvas& canvas,
                                               const model::Model& model,
                                               bool screen, int width,
                                               int height, double units_per_mm,
                                               LineColour colour) {
  return std::make_unique<CanvasSheet>(canvas, model, screen, width, height,
                                       units_per_mm, colour);
}

std::unique_ptr<CylinderSheet> MakePlotSheet(output::PlotFile& plot, int width,
                                             int height, int multiplier,
                                             int line_width,
                                             LineColour colour) {
  return std::make_unique<PlotSheet>(plot, width, height, multiplier,
                                     line_width, colour);
}

std::string SignName(char c) {
  static const char* const kNames[] = {"Ari", "Tau", "Gem", "Cnc",
                                       "Leo", "Vir", "Lib", "Sco",
                                       "Sgr", "Cap", "Aqr", "Psc"};
  // Letters from '^' on are the twelve signs in order, '^' being Aries; any other character is
  // returned as it is.
  const int k = c - '^';
  return k >= 0 && k < 12 ? kNames[k] : std::string(1, c);
}

// The chain is to_device_ into clip_ into either the sheet's line pen or tee_, which feeds both
// that pen and the recorder. Each optional is built after the one it points at, and the member
// order destroys them in reverse.
DialPens::DialPens(CylinderSheet& sheet, Point origin_page, double dial_scale,
                   CoordinateRecorder* recorder) {
  const Point o = sheet.Device(origin_page);
  const Point corner = sheet.Device({sheet.width_mm(), sheet.height_mm()});
  const Point start = sheet.Device({0, 0});
  PenSink* out = &sheet.Lines();
  if (recorder != nullptr) {
    // The recorder gets its frame before any line, with the same device origin and units per dial
    // mm as to_device_ below.
    recorder->SetFrame(o, sheet.units_per_mm() * dial_scale);
    tee_.emplace(*out, *recorder);
    out = &*tee_;
  }
  // The clip rectangle runs from the page's top-left to its far corner in device units: the whole
  // page inside any margin.
  clip_.emplace(*out, Rect{start.x, start.y, corner.x, corner.y});
  to_device_.emplace(*clip_, o, sheet.units_per_mm() * dial_scale);
}

}  // namespace lumtar::dials
