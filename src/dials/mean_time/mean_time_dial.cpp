#include "dials/mean_time/mean_time_dial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "astro/format.h"
#include "dials/kit/coordinate_list.h"
#include "dials/planar/planar_dial.h"
#include "dials/planar/planar_frame.h"
#include "output/plot_commands.h"
#include "output/plot_text.h"
#include "output/svg_canvas.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr double kFootprintStepDeg = 1;

// The footprint of the cone on the face: its generators' feet every
// degree around the axis, closed.
std::vector<Point> Footprint(const ConeShape& cone) {
  std::vector<Point> out;
  for (int k = 0; k <= 360; k += static_cast<int>(kFootprintStepDeg))
    out.push_back(GeneratorOf(cone, k).foot);
  return out;
}

// "Cone: height = 35.00 mm, axis inclination = 47.25°, half opening angle
// = 12.00°"
std::string ConeDataLine(const ConeShape& cone, texts::Language lang) {
  return texts::TextById(texts::kConeHeightIs, lang) +
         astro::FormatFixed(4, 2, cone.height_mm) +
         texts::TextById(texts::kConeAxisInclinationIs, lang) +
         astro::FormatFixed(4, 2, cone.axis_inclination_deg) +
         texts::TextById(texts::kConeHalfAngleIs, lang) +
         astro::FormatFixed(4, 2, cone.half_angle_deg) + "\xC2\xB0";
}

// Passes the planar plot's lines on to the caller's coordinate list, its
// hour lines and analemma named with their meridian, since the list's
// reader takes the clock of a line from its name: "mean time of the zone
// meridian 9:00", "analemma of the local meridian 13:00".
class MeridianNames : public CoordinateRecorder {
 public:
  MeridianNames(CoordinateRecorder& outer, bool local)
      : outer_(outer), local_(local) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    std::string name = label != nullptr ? label : "";
    const std::string meridian =
        local_ ? "of the local meridian " : "of the zone meridian ";
    for (const std::string_view family : {"mean time ", "analemma "}) {
      if (name.rfind(family, 0) == 0) {
        name.insert(family.size(), meridian);
        break;
      }
    }
    outer_.BeginLine(role, value, name.c_str());
  }
  void MoveTo(double x, double y) override { outer_.MoveTo(x, y); }
  void LineTo(double x, double y) override { outer_.LineTo(x, y); }
  void Mark(double x, double y, bool filled) override {
    outer_.Mark(x, y, filled);
  }

 private:
  CoordinateRecorder& outer_;
  bool local_;
};

// The planar drawing of the face with the dial's title, a number at every
// full hour of its figure-eights, and nothing drawn under the cone.
PlanarFaceStyle FaceStyle(const model::Model& model, const PlanarFrame& frame) {
  PlanarFaceStyle style;
  style.title = MeanTimeTitle(model);
  style.data_lines = {ConeDataLine(ConeShapeOf(model), model.Language)};
  style.mean_hour_numbers = true;
  const Point o = frame.origin;
  const double k = frame.units_per_mm;
  style.hidden = [cover = ConeCover(ConeShapeOf(model)), o, k](Point d) {
    return cover.Covers({(d.x - o.x) / k, (o.y - d.y) / k});
  };
  return style;
}

}  // namespace

bool DrawMeanTimeDial(platform::Canvas& canvas, model::Model& model,
                      const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  if (!ConeAllowed(model, ui)) return false;
  model::Model planar = MeanTimePlanarModel(model);
  const PlanarFrame frame = PlanarFrameFor(planar, FrameTargetOf(target));
  const bool drawn =
      DrawPlanarDial(canvas, planar, target, ui, FaceStyle(model, frame));
  model.window.Zoom = planar.window.Zoom;
  if (!drawn) return false;

  const ConeShape cone = ConeShapeOf(model);
  const double k = frame.units_per_mm;
  const auto device = [&](Point mm) {
    return platform::Point{
        static_cast<int>(std::lround(frame.origin.x + mm.x * k)),
        static_cast<int>(std::lround(frame.origin.y - mm.y * k))};
  };
  platform::Pen pen = canvas.pen();
  pen.color = model.Colors[3];
  pen.width = std::clamp(model.LineWidth, 1, 3);
  pen.mode = platform::PenMode::kCopy;
  pen.style = platform::PenStyle::kSolid;
  canvas.SetPen(pen);
  const std::vector<Point> footprint = Footprint(cone);
  for (std::size_t i = 0; i < footprint.size(); ++i) {
    const platform::Point d = device(footprint[i]);
    if (i == 0)
      canvas.MoveTo(d.x, d.y);
    else
      canvas.LineTo(d.x, d.y);
  }
  return true;
}

bool PlotMeanTimeDial(output::PlotFile& plot, model::Model& model,
                      platform::Ui& ui, const PlotRequest& request) {
  const int f =
      output::ResolutionMultiplier(request.mode, kMeanTimeFineResolution);
  if (!ConeAllowed(model, ui)) {
    WritePlot(plot, output::FrameStart(output::kStandardPlotFrame, f));
    WritePlot(plot, output::kPenFourAtOrigin);
    WritePlot(plot, output::kPlotEnd);
    return false;
  }
  model::Model planar = MeanTimePlanarModel(model);
  const PlanarFrame frame =
      PlanarFrameFor(planar, PlotFrameTarget(f, request.origin_mm));

  // The planar plot in memory, to be continued with the cone.
  output::PlotFile inner;
  inner.OpenInMemory();
  PlotRequest planar_request = request;
  std::optional<MeridianNames> names;
  if (request.coordinates != nullptr) {
    request.coordinates->SetFrame(frame.origin, frame.units_per_mm);
    names.emplace(*request.coordinates, planar.options.ApparentAtSite);
    planar_request.coordinates = &*names;
  }
  const bool drawn = PlotPlanarDial(inner, planar, ui, planar_request,
                                    FaceStyle(model, frame));
  inner.Close();
  model.window.Zoom = planar.window.Zoom;
  std::string text = inner.text();
  const std::string_view end = output::kPlotEnd;
  if (text.size() >= end.size() &&
      text.compare(text.size() - end.size(), end.size(), end) == 0)
    text.resize(text.size() - end.size());
  WritePlot(plot, text);
  if (!drawn) {
    WritePlot(plot, output::kPlotEnd);
    return false;
  }

  const ConeShape cone = ConeShapeOf(model);
  const texts::Language lang = model.Language;
  if (request.coordinates != nullptr) {
    request.coordinates->SetHeader(
        texts::TextById(texts::kMeanTimeConeHeading, lang) + "\r\n" +
        ConeDataLine(cone, lang) + "\r\n" + names->header());
  }
  // The footprint in pen 4, over the whole frame.
  const double k = frame.units_per_mm;
  const double top = frame.clip.bottom;
  WritePlot(plot, output::PlotWindowWithPen(frame.clip.right, top, 4));
  const std::string footprint_name =
      texts::TextById(texts::kConeFootprint, lang);
  if (request.coordinates != nullptr)
    request.coordinates->BeginLine(LineRole::kScale, 0, footprint_name.c_str());
  {
    output::PlotPolylineWriter line(plot);
    bool first = true;
    for (const Point& p : Footprint(cone)) {
      const double x = frame.origin.x + p.x * k;
      const double y = frame.origin.y - p.y * k;
      const output::PlotPoint pp{x, top - y};
      if (first) {
        line.MoveTo(pp);
        if (request.coordinates != nullptr) request.coordinates->MoveTo(x, y);
      } else {
        line.LineTo(pp);
        if (request.coordinates != nullptr) request.coordinates->LineTo(x, y);
      }
      first = false;
    }
  }
  WritePlot(plot, output::kPlotEnd);
  return true;
}

namespace {

// Where the cone development puts its figures, in millimetres on the plot
// page (x right, y up from its lower-left corner), and how it writes them.
class ConeSheet {
 public:
  virtual ~ConeSheet() = default;
  virtual void Pen(int pen) = 0;
  virtual void Polyline(const std::vector<Point>& mm, Point at) = 0;
  // The same for the outline to cut.
  virtual void CutOutline(const std::vector<Point>& mm, Point at) = 0;
  // A label from its lower-left corner, characters 3 mm high.
  virtual void Label(Point at, const std::string& text) = 0;
};

// The cross section by the face (left, its box centred at (100, 140) mm,
// with the foot O below the apex as a cross) and the unrolled surface
// (right, its apex at (290, 140) mm, the seam from the apex to both ends
// of the rim), with their titles and the cone's data.
void LayOutConeDevelopment(const ConeShape& cone, texts::Language lang,
                           ConeSheet& sheet) {
  const std::vector<Point> section = Footprint(cone);
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const Point& p : section) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const Point left_at{100 - (x0 + x1) / 2, 140 - (y0 + y1) / 2};
  sheet.Pen(1);
  sheet.Polyline(section, left_at);
  sheet.Polyline({{-3, 0}, {3, 0}}, left_at);
  sheet.Polyline({{0, -3}, {0, 3}}, left_at);
  sheet.Label({left_at.x + 1, left_at.y + 1}, "O");

  const Point right_at{290, 140};
  const std::vector<Point> rim = ConeDevelopmentOutline(cone, 1);
  sheet.Pen(2);
  if (rim.size() >= 2) {
    // The rim and the seam through the apex: one closed outline to cut.
    std::vector<Point> outline = rim;
    outline.push_back({0, 0});
    outline.push_back(rim.front());
    sheet.CutOutline(outline, right_at);
  }
  sheet.Pen(4);
  sheet.Label({20, 30}, texts::TextById(texts::kConeCrossSection, lang));
  sheet.Label({210, 30}, texts::TextById(texts::kConeUnfoldedSurface, lang));
  sheet.Label({20, 20}, ConeDataLine(cone, lang));
}

class PlotConeSheet : public ConeSheet {
 public:
  PlotConeSheet(output::PlotFile& plot, int f) : plot_(plot), f_(f) {}
  void Pen(int pen) override { WritePlot(plot_, output::PlotPen(pen)); }
  void Polyline(const std::vector<Point>& mm, Point at) override {
    const double u = 40.0 * f_;  // plot units per mm, true size
    output::PlotPolylineWriter line(plot_);
    for (std::size_t i = 0; i < mm.size(); ++i) {
      const output::PlotPoint p{(at.x + mm[i].x) * u, (at.y + mm[i].y) * u};
      if (i == 0)
        line.MoveTo(p);
      else
        line.LineTo(p);
    }
  }
  void CutOutline(const std::vector<Point>& mm, Point at) override {
    WritePlot(plot_, output::kCutStart);
    Polyline(mm, at);
    WritePlot(plot_, output::kCutEnd);
  }
  void Label(Point at, const std::string& text) override {
    const double u = 40.0 * f_;
    WritePlot(plot_, output::PlotCharSize(0.2 * f_, 0.3 * f_) +
                         output::PlotLabel(at.x * u, at.y * u, text));
  }

 private:
  output::PlotFile& plot_;
  int f_;
};

// The same on a canvas, `k` device units to the millimetre, y downwards
// from the top of the plot page's 287 mm.
class CanvasConeSheet : public ConeSheet {
 public:
  CanvasConeSheet(platform::Canvas& canvas, const model::ColorTable& colors,
                  double k)
      : canvas_(canvas), colors_(colors), k_(k) {}
  void Pen(int pen) override {
    platform::Pen p = canvas_.pen();
    p.color = colors_[pen - 1];
    p.width = std::max(1, static_cast<int>(std::lround(0.25 * k_)));
    p.style = platform::PenStyle::kSolid;
    canvas_.SetPen(p);
    colour_ = p.color;
  }
  void Polyline(const std::vector<Point>& mm, Point at) override {
    for (std::size_t i = 0; i < mm.size(); ++i) {
      const int x = X(at.x + mm[i].x), y = Y(at.y + mm[i].y);
      if (i == 0)
        canvas_.MoveTo(x, y);
      else
        canvas_.LineTo(x, y);
    }
  }
  void CutOutline(const std::vector<Point>& mm, Point at) override {
    const output::CutOutlineGroup cut(canvas_);
    Polyline(mm, at);
  }
  void Label(Point at, const std::string& text) override {
    platform::Font font = canvas_.font();
    font.name = "Arial";
    font.height = static_cast<int>(std::lround(4 * k_));
    font.weight = platform::kWeightNormal;
    font.escapement = 0;
    font.color = colour_;
    canvas_.SetFont(font);
    // The text's reference is its top-left corner: 3 mm above the line.
    canvas_.Text(X(at.x), Y(at.y + 3.6), text);
  }

 private:
  int X(double mm) const { return static_cast<int>(std::lround(mm * k_)); }
  int Y(double mm) const {
    return static_cast<int>(std::lround((kPageHeightMm - mm) * k_));
  }
  static constexpr double kPageHeightMm = 287;
  platform::Canvas& canvas_;
  const model::ColorTable& colors_;
  double k_;
  platform::Color colour_ = platform::kBlack;
};

}  // namespace

bool PlotConeDevelopment(output::PlotFile& plot, model::Model& model,
                         platform::Ui& ui, const PlotRequest& request) {
  const int f =
      output::ResolutionMultiplier(request.mode, kMeanTimeFineResolution);
  WritePlot(plot, output::ConeFrameStart(output::kStandardPlotFrame, f));
  if (!ConeAllowed(model, ui)) {
    WritePlot(plot, output::kPlotEnd);
    return false;
  }
  PlotConeSheet sheet(plot, f);
  LayOutConeDevelopment(ConeShapeOf(model), model.Language, sheet);
  WritePlot(plot, output::kPlotEnd);
  return true;
}

bool DrawConeDevelopment(platform::Canvas& canvas, model::Model& model,
                         const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1 || !ConeAllowed(model, ui))
    return false;
  // True size on paper (0.1 mm units); on the screen the plot page's 410
  // mm across the image. The plot's frame is drawn.
  const double k = target.screen ? target.width / 410.0 : 10;
  CanvasConeSheet sheet(canvas, model.Colors, k);
  sheet.Pen(1);
  const double w = output::kStandardPlotFrame.width / 40.0;
  const double h = output::kStandardPlotFrame.height / 40.0;
  sheet.Polyline({{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}, {0, 0});
  LayOutConeDevelopment(ConeShapeOf(model), model.Language, sheet);
  return true;
}

}  // namespace lumtar::dials
