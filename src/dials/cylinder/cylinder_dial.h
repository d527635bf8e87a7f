#pragma once

#include <optional>

#include "dials/kit/construction_io.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The hat dial (CylinderVariant 1) and the radial-gnomon cylinder dial
// (CylinderVariant 2): one entry point per output. Both compose their page
// once (kit/sheet.h) from the same traced lines.
//
// Page: the hat dial's top line lies 44.5 mm below the top of the page
// with the azimuth of the gnomon's centre position in the middle (x =
// 205 mm in the plot, the plot origin 8200, 9700); the radial-gnomon
// dial's rod foot is the picked origin, else the middle of the page 50 mm
// below its top.

// The plot of the hat and radial-gnomon dials: its frame at base
// resolution, and its multiplier when written for the DXF conversion.
inline constexpr output::PlotFrame kCylinderPlotFrame{16480, 11480};
inline constexpr int kCylinderFineResolution = 25;

// Draws on the window's image or a printer page. False, with the reason
// on the page or in a message, when the dial cannot be built (temporal
// hours beyond 65 degrees of latitude, a circumference of 0).
bool DrawCylinderDial(platform::Canvas& canvas, model::Model& model,
                      const DrawTarget& target, platform::Ui& ui);

// Where a point of the hat dial's or the radial-gnomon dial's coordinate
// list (mm in the dial's frame, hat_dial.h, radial_cylinder.h) lies on
// the drawing DrawCylinderDial makes on `target`, in device units. None
// when the dial is not built or the point lies off the drawn mantle or
// the page. MarkPlacers.
std::optional<Point> PlaceHatMark(const model::Model& model,
                                  const DrawTarget& target, Point mm);
std::optional<Point> PlaceRadialCylinderMark(const model::Model& model,
                                             const DrawTarget& target,
                                             Point mm);

// Writes the plot: the frame of the cylinder page, the grid when asked
// for, labels and every line; at fine resolution every length 25 times
// larger. Fills request.coordinates when given. False, with only the
// frame written, when the dial cannot be built.
bool PlotCylinderDial(output::PlotFile& plot, model::Model& model,
                      platform::Ui& ui, const PlotRequest& request);

}  // namespace lumtar::dials
