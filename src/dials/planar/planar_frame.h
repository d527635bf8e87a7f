#pragma once

#include <optional>

#include "dials/kit/construction_io.h"
#include "dials/planar/planar_geometry.h"
#include "model/model.h"
#include "output/plot_file.h"

namespace lumtar::dials {

// The frame of a planar dial ('h', 'v', 'i', plain and umbrella) on one
// target: where the gnomon foot O lies, how many device units one
// millimetre of the dial takes, the clip rectangle within the margins, the
// drawn gnomon with its floor and the zoom that results. The drawer, the
// plot writer, the sun's-shadow preview, the construction window and the
// command-line tool all ask PlanarFrameFor; nobody places the foot by hand.
//
// Axes: every point and the clip rectangle are device units of the target
// measured from its top-left corner, x to the right and y DOWN: pixels of
// the window's image, 0.1 mm of the printer page, plot units (1/40 mm
// times the resolution multiplier) of the plot frame. The plot writer
// mirrors y into the plot's upward axis; `plot_origin` and
// `plot_label_box` are the same two points in those axes (from the
// bottom-left corner of the plot frame, y up).

// The planar plot declares the standard frame (output::kStandardPlotFrame);
// its resolution multiplier when it is written for the DXF conversion.
inline constexpr int kPlanarFineResolution = 25;

enum class FrameSurface { kScreen, kPrinter, kPlot };

struct FrameTarget {
  FrameSurface surface = FrameSurface::kScreen;
  // Screen and printer: the canvas in device units. Plot: the plot frame at
  // base resolution (output::kStandardPlotFrame).
  int width = 0;
  int height = 0;
  int multiplier = 1;  // plot only: 1, or 25 for the DXF conversion
  // The gnomon foot in millimetres from the top-left corner of the page or
  // plot frame, in place of the picked one (the command-line tool).
  std::optional<Point> origin_mm{};
};

// The target of a drawer's canvas, and of a plot at `multiplier`.
FrameTarget FrameTargetOf(const DrawTarget& target);
FrameTarget PlotFrameTarget(int multiplier, std::optional<Point> origin_mm);

struct PlanarFrame {
  // A planar kind on a target whose clip rectangle is not empty.
  bool valid = false;
  // The drawing rectangle: the whole image or plot frame, the printer
  // page less its 5 mm margin.
  Rect clip{};
  // Device units per millimetre of the dial before zooming: image width
  // / 280 or / 420 on the screen, 10 on the printer, 40 x multiplier in
  // the plot.
  double units_per_mm = 1;
  // Zoom kept within 1/64..64 and raised so that the gnomon is drawn at
  // least 5 mm high.
  double zoom = 1;
  double gnomon_mm = 5;  // drawn gnomon: GnomonHeight x zoom, 0.01 mm, >= 5
  // The gnomon foot O: an explicit origin_mm, else the picked position
  // (scaled by target size / image size off the screen), else the
  // family's own place (DefaultOrigin on screen and printer,
  // PlanarPlotOrigin in the plot).
  Point origin{};
  // Top-left corner of the text box: picked, else DefaultLabelBox.
  Point label_box{};
  // Plot only: origin and label box from the bottom-left corner, y up.
  Point plot_origin{};
  Point plot_label_box{};
};

// The frame of the model's planar dial on `target`. Pure: the zoom after
// clamp and floor is returned, the drawers write it back.
PlanarFrame PlanarFrameFor(const model::Model& model,
                           const FrameTarget& target);

// The gnomon foot of the frame on a screen image or printer page.
Point PlanarGnomonFoot(const model::Model& model, const DrawTarget& target);

// True for the letters the planar unit draws: 'h', 'v', 'i'.
bool IsPlanarKind(char kind);

// The places of the foot and the text box when nothing was picked, on a
// screen image or printer page of w x h: O x = (w + 1) / 2, y = (w + 1) /
// 32 on vertical dials, else 3h / 4 beyond 30 degrees of latitude and
// (h + 1) / 2 otherwise, mirrored for southern latitudes; the text box at
// (3w / 8, h / 25), on vertical dials (3w / 8, 0.85 h), for southern
// latitudes at y = h - w / 10.
Point DefaultOrigin(char kind, double latitude, int w, int h);
Point DefaultLabelBox(char kind, double latitude, int w, int h);

// The foot in the plot when nothing was picked, in plot units (y up) at
// `multiplier`: x = 8200 and, for 'v', y = 11000 with x moved by +-2400
// for walls turned more than 50 degrees; for 'h' and 'i' y = 2500 beyond
// 49 degrees of (equivalent) latitude, 4000 beyond 30, else 5500, and
// 1500 beyond 50 degrees when 3000 is less than the gnomon; mirrored to
// 11000 - y south of the equator.
Point PlanarPlotOrigin(char kind, double wall_declination, double phi_e,
                       double gnomon_units, int multiplier);

}  // namespace lumtar::dials
