#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dials/kit/coordinate_list.h"
#include "dials/kit/curve_tracer.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"

namespace lumtar::dials {

// The page the cylinder dials (hat dial, radial-gnomon cylinder dial) are
// composed on, in millimetres from its top-left corner with y downward,
// and the three outputs behind it: the window's image, a printer page
// (0.1 mm, 5 mm margin) and the plot file (40 units per mm times the
// resolution multiplier, y up). A dial composes its page once; each sheet
// turns the same figures into its device units, so screen, printer and
// plot show the same drawing.

// The palette colour of a traced line: role and value (the hour) decide;
// `plot` selects the plot's rule where it differs from the screen's.
using LineColour = int (*)(LineRole role, double value, bool plot);

class CylinderSheet {
 public:
  virtual ~CylinderSheet() = default;
  virtual bool plot() const = 0;
  virtual bool screen() const = 0;  // the window's image
  double width_mm() const { return width_mm_; }
  double height_mm() const { return height_mm_; }
  double units_per_mm() const { return k_; }
  // Device units of a page point.
  virtual Point Device(Point mm) const = 0;

  // Pen of palette colour `index` (plot pen index + 1), or a fixed colour
  // (the plot draws it with pen 4).
  virtual void Colour(int index) = 0;
  virtual void Rgb(platform::Color color) = 0;
  virtual void Polyline(const std::vector<Point>& mm) = 0;
  virtual void Circle(Point centre_mm, double radius_mm) = 0;
  // Text with its top-left corner at `at`, `height_mm` high, turned by
  // `angle_deg` anticlockwise; `symbol` writes Wingdings letters (the plot
  // writes the signs' short names instead).
  virtual void Text(Point at, std::string_view text, double height_mm,
                    double angle_deg = 0, bool symbol = false) = 0;
  // A light-yellow band behind a scale (screen and printer only).
  virtual void Shade(Point a, Point b) = 0;
  // The pen for traced lines, in device units, coloured by role.
  virtual PenSink& Lines() = 0;
  // Ends the traced lines (the plot writes what it holds).
  virtual void Flush() {}

 protected:
  // Where a text box `width` x `height` mm with its top-left corner at
  // `at`, turned by `angle_deg` anticlockwise, lies on the page after the
  // least move that keeps it there; `at` itself where it already does, the
  // box is larger than the page, or it lies more than 45 mm off the page. The
  // printer page and the plot keep their labels on the sheet this way (the
  // window's image, zoomed, does not).
  Point OnPage(Point at, double width, double height, double angle_deg) const;

  double width_mm_ = 0, height_mm_ = 0, k_ = 1;
};

// The page of a canvas sheet: page millimetres to device units, after the
// printer page's margin.
struct CanvasPage {
  double margin = 0;  // device units
  double k = 1;       // device units per mm
  double width_mm = 0, height_mm = 0;
  Point Device(Point mm) const {
    return {margin + mm.x * k, margin + mm.y * k};
  }
};
CanvasPage MakeCanvasPage(bool screen, int width, int height,
                          double units_per_mm);

// A sheet on a canvas: the window's image (`screen`, `units_per_mm` pixels
// per mm) or a printer page (10 units per mm after a 5 mm margin).
std::unique_ptr<CylinderSheet> MakeCanvasSheet(platform::Canvas& canvas,
                                               const model::Model& model,
                                               bool screen, int width,
                                               int height, double units_per_mm,
                                               LineColour colour);

// A sheet on the plot file: page `width` x `height` plot units at base
// resolution, every coordinate times `multiplier`.
std::unique_ptr<CylinderSheet> MakePlotSheet(output::PlotFile& plot, int width,
                                             int height, int multiplier,
                                             int line_width, LineColour colour);

// The three-letter name of a sign for a Wingdings zodiac letter.
std::string SignName(char wingdings_letter);

// Where the traced lines of a dial go: millimetres of the dial frame with
// origin `origin_page` (page mm) to the sheet's device units, cut at the
// page, and also to `recorder` when given (whose frame is set here).
class DialPens {
 public:
  DialPens(CylinderSheet& sheet, Point origin_page, double dial_scale,
           CoordinateRecorder* recorder);
  PenSink& pen() { return *to_device_; }

 private:
  std::optional<TeePen> tee_;
  std::optional<ClipPen> clip_;
  std::optional<MmToDevicePen> to_device_;
};

}  // namespace lumtar::dials
