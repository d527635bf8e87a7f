#pragma once

#include <optional>
#include <string>

#include "dials/altitude/altitude_dials.h"
#include "dials/kit/construction_io.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The two altitude dials, one entry point per output: the shepherd's dial
// ('z', cylinder variant 0) and the horizontal altitude dial ('k'). Their
// lines, frame and checks are those of altitude_dials.h.

// Screen and printer drawers. The screen shows 305 mm of the shepherd's
// dial (320 mm of the horizontal altitude dial) across the image; the
// printer draws at true size inside a 5 mm margin. False, with the reason
// drawn instead of a dial, when the construction is refused (temporal
// hours beyond 65 degrees of latitude, a zero month axis or width) or
// the image is smaller than 1 x 1.
bool DrawShepherdDial(platform::Canvas& canvas, const model::Model& model,
                      const DrawTarget& target, platform::Ui& ui);
bool DrawHidokeiDial(platform::Canvas& canvas, const model::Model& model,
                     const DrawTarget& target, platform::Ui& ui);

// Where a point of either dial's coordinate list (mm, altitude_dials.h)
// lies on the drawing the drawer above makes on `target`, in device units
// (the shepherd's month axis shortened on the screen as drawn). None when
// the dial is not drawn or the point lies off its face. MarkPlacers.
std::optional<Point> PlaceShepherdMark(const model::Model& model,
                                       const DrawTarget& target, Point mm);
std::optional<Point> PlaceHidokeiMark(const model::Model& model,
                                      const DrawTarget& target, Point mm);

// The shared plot writer, one entry per dial. Unframed ("IN;VS 1;PA;"),
// top line of the shepherd's dial at y = 10250, of the horizontal
// altitude dial at 10500 plot units; the shepherd's dial at fine
// resolution for DXF. Records the coordinate list when asked. False, with
// nothing written and the reason shown on `ui`, when refused.
bool PlotShepherdDial(output::PlotFile& plot, const model::Model& model,
                      platform::Ui& ui, const PlotRequest& request);
bool PlotHidokeiDial(output::PlotFile& plot, const model::Model& model,
                     platform::Ui& ui, const PlotRequest& request);

// The header of the coordinate list of either dial: dial, site, hour
// system, gnomon (edge, faces), month axis and dial height. UTF-8, lines
// ended by CR LF.
std::string AltitudeDialCoordinateHeader(const model::Model& model,
                                         AltitudeDialKind kind);

// Shadow simulators in the frame of the coordinate lists (altitude_dials.h)
// from the instruments in 3-D: the cylinder of circumference S (the month
// axis) with the gnomon at the top of its mantle, turned to the date and
// towards the sun, the tip's shadow ray meeting the mantle; the edge of
// height H over the horizontal face and the vertical face at W, turned
// across the sun, the edge's shadow ray meeting the first face in its way.
SimulatedMark ShepherdShadow(const model::Model& model, const SunMoment& sun);
SimulatedMark HidokeiShadow(const model::Model& model, const SunMoment& sun);

}  // namespace lumtar::dials
