#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/azimuthal/azimuthal_construction.h"
#include "dials/kit/construction_io.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The azimuthal dials ('a', date circles or altitude circles by
// AzimuthCircles): one entry point per output, all drawing the one
// construction of azimuthal_construction.h.

// The altitude-circle variant's plot declares the standard frame
// (output::kStandardPlotFrame, always at base resolution); the date-circle
// variant's plot is unframed.

// Draws the dial on the window's image (1 mm = image height / 210) or a
// printer page (true size, 5 mm margin): the disc centred at 57 % of the
// usable width and half its height, the lines, the numbers and the texts.
// Beyond 66 degrees of latitude with zone time the date-circle variant
// shows the texts that say why no dial is drawn. False for an image
// smaller than 1 x 1.
// Where the disc lies on a canvas: its centre and scale, and the usable
// area, in device units. The sheet's millimetres (x right, y up from the
// centre) map to Device().
struct AzimuthalCanvas {
  double cx = 0, cy = 0;  // the disc's centre
  double per_mm = 1;      // device units per mm
  double left = 0, top = 0, right = 0, bottom = 0;
  Point Device(Point mm) const {
    return {cx + mm.x * per_mm, cy - mm.y * per_mm};
  }
};
AzimuthalCanvas AzimuthalCanvasOf(const DrawTarget& target);

// Where a point of the coordinate list (sheet mm) lies on the drawing
// DrawAzimuthalDial makes on `target`, in device units; none when no dial
// is drawn or the point lies beyond the usable area. A MarkPlacer.
std::optional<Point> PlaceAzimuthalMark(const model::Model& model,
                                        const DrawTarget& target, Point mm);

bool DrawAzimuthalDial(platform::Canvas& canvas, const model::Model& model,
                       const DrawTarget& target, platform::Ui& ui);
bool DrawAzimuthalDialWith(platform::Canvas& canvas, const model::Model& model,
                           const DrawTarget& target, platform::Ui& ui,
                           const AzimuthalInputs& inputs);

// Writes the dial into the plot file at base resolution (40 units per mm),
// centre (7300, 5300), y up: the date-circle plot unframed ("IN;PA;"), the
// altitude-circle plot in its frame; the hour families each ended by
// ";LT;", the circles and curves, the numbers, then the text block at the
// upper left. Records the lines into request.coordinates when given.
bool PlotAzimuthalDial(output::PlotFile& plot, const model::Model& model,
                       platform::Ui& ui, const PlotRequest& request);
bool PlotAzimuthalDialWith(output::PlotFile& plot, const model::Model& model,
                           platform::Ui& ui, const PlotRequest& request,
                           const AzimuthalInputs& inputs);

// The inputs the construction window gives: the horizon profile it hands
// over (drawn on the altitude circles), the side view with the
// stereographic scale.
AzimuthalInputs DefaultAzimuthalInputs(
    const model::Model& model, const std::vector<SkylinePoint>& skyline = {});

// The text block: title, site, time kind, diameter (UTF-8).
std::vector<std::string> AzimuthalTextBlock(const model::Model& model);

// The header of the coordinate list: the dial, the site, the time kind,
// the disc, how the sheet is laid and the scale of its circles.
std::string AzimuthalListHeader(const model::Model& model,
                                const AzimuthalConstruction& c);

}  // namespace lumtar::dials
