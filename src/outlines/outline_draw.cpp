#include "outlines/outline_draw.h"

#include <algorithm>
#include <cmath>

#include "outlines/outline_files.h"
#include "output/page_model.h"
#include "output/plot_commands.h"

namespace lumtar::outlines {

namespace {

// Device coordinates become integers only within this range.
int ToDevice(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e7, 1e7)));
}

class CanvasOutlinePen : public OutlinePen {
 public:
  explicit CanvasOutlinePen(platform::Canvas& canvas) : canvas_(canvas) {}
  void MoveTo(PagePoint p) override {
    at_ = {ToDevice(p.x), ToDevice(p.y)};
    canvas_.MoveTo(at_.x, at_.y);
  }
  void LineTo(PagePoint p) override {
    const platform::Point q{ToDevice(p.x), ToDevice(p.y)};
    if (q == at_) return;  // nothing to see within one device unit
    canvas_.LineTo(q.x, q.y);
    at_ = q;
  }

 private:
  platform::Canvas& canvas_;
  platform::Point at_{0, 0};
};

class PlotOutlinePen : public OutlinePen {
 public:
  PlotOutlinePen(output::PlotFile& plot, double frame_height)
      : lines_(plot), height_(frame_height) {}
  void MoveTo(PagePoint p) override { lines_.MoveTo({p.x, height_ - p.y}); }
  void LineTo(PagePoint p) override { lines_.LineTo({p.x, height_ - p.y}); }
  void Flush() { lines_.Flush(); }

 private:
  output::PlotPolylineWriter lines_;
  double height_;
};

}  // namespace

void DrawOutline(platform::Canvas& canvas, const OutlineRequest& request) {
  if (request.part == nullptr || request.projection == nullptr) return;
  const platform::Pen saved = canvas.pen();
  canvas.SetPen({request.colour, std::max(1, request.line_width),
                 platform::PenMode::kCopy, platform::PenStyle::kSolid});
  CanvasOutlinePen pen(canvas);
  TraceOutline(*request.part, *request.projection, request.window, pen);
  canvas.SetPen(saved);
}

bool DrawOutlineFile(platform::Canvas& canvas, platform::Color colour,
                     const std::filesystem::path& path,
                     const Projection& projection, const PageRect& window,
                     platform::Ui& ui, texts::Language language,
                     int line_width) {
  const std::optional<OutlinePart> part = ReadOutlineFile(path, ui, language);
  if (!part) return false;
  DrawOutline(canvas, {&*part, colour, &projection, window, line_width});
  return true;
}

void WriteOutlineLines(output::PlotFile& plot, const OutlinePart& part, int pen,
                       const Projection& projection, const PageRect& window,
                       double frame_height) {
  output::WritePlot(plot, output::PlotPen(pen));
  PlotOutlinePen lines(plot, frame_height);
  TraceOutline(part, projection, window, lines);
  lines.Flush();
}

void DrawOutlineOverlay(platform::Canvas& canvas, const OutlineOverlay& overlay,
                        const model::ColorTable& colours,
                        const Projection& projection, const PageRect& window,
                        int line_width) {
  if (overlay.borders != nullptr)
    DrawOutline(canvas, {overlay.borders, colours[11], &projection, window,
                         line_width});
  if (overlay.coast != nullptr)
    DrawOutline(canvas,
                {overlay.coast, colours[10], &projection, window, line_width});
}

void WriteOutlineOverlay(output::PlotFile& plot, const OutlineOverlay& overlay,
                         const Projection& projection, const PageRect& window,
                         double frame_height) {
  if (overlay.empty()) return;
  if (overlay.coast != nullptr)
    WriteOutlineLines(plot, *overlay.coast, 11, projection, window,
                      frame_height);
  if (overlay.borders != nullptr)
    WriteOutlineLines(plot, *overlay.borders, 12, projection, window,
                      frame_height);
  output::WritePlot(plot, output::PlotPen(4));
}

void WriteOutlinePlot(output::PlotFile& plot,
                      std::span<const OutlinePlotPart> parts,
                      const Projection& projection, PagePoint centre) {
  const output::PlotFrame frame = output::kStandardPlotFrame;
  const double w = frame.width, h = frame.height;
  const int first_pen = parts.empty() ? 4 : parts.front().pen;
  output::WritePlot(plot, "IN;VS 1;PA;IW 0 0 " + output::FormatPlotInt(w) +
                              " " + output::FormatPlotInt(h) + ";SP " +
                              std::to_string(first_pen) + ";PU 0 0;EA " +
                              output::FormatPlotInt(w) + " " +
                              output::FormatPlotInt(h) + ";");
  output::WritePlot(plot, ";PU 0 0" + output::PlotCharSize(0.2, 0.3));
  // The centre cross, 2 mm arms.
  const double a = 2.0 * output::kPlotUnitsPerMm;
  const double cx = centre.x, cy = h - centre.y;
  output::WritePlot(plot,
                    output::PlotPen(4) +
                        output::PlotPolyline({{cx - a, cy}, {cx + a, cy}}) +
                        output::PlotPolyline({{cx, cy - a}, {cx, cy + a}}));
  const PageRect window{0, 0, w, h};
  for (const OutlinePlotPart& p : parts) {
    if (p.part == nullptr) continue;
    WriteOutlineLines(plot, *p.part, p.pen, projection, window, h);
  }
  output::WritePlot(plot, output::kPlotEnd);
}

}  // namespace lumtar::outlines
