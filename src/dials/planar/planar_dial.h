#pragma once

#include "dials/kit/construction_io.h"
#include "dials/planar/planar_construction.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The planar dials ('h', 'v', 'i', plain and umbrella): one entry point per
// output, both built on the same line families (planar_construction.h) in
// the same frame (planar_frame.h).

// Draws the construction on the window's image or a printer page, in the
// order of the drawing steps: frame, grid, horizon, centre marks and data
// block, hour numbers, legend, sunshine and date lines, gnomon legend,
// hour lines, the other hour systems and altitude lines, the style, the
// page margins and the sunshine text, in the frame of PlanarFrameFor.
// Writes back Zoom (the gnomon floor) and the hour-line angle
// table. False, with nothing drawn, for an image smaller than 1 x 1 or a
// construction the umbrella checks refuse.
bool DrawPlanarDial(platform::Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui);
// The same with the changes of a dial drawn on a planar face.
bool DrawPlanarDial(platform::Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui,
                    const PlanarFaceStyle& style);
// The same, with the hour lines, the temporal hours and the altitude lines
// traced on a second thread while this one draws the rest (`parallel`,
// what the two above do), or every family in turn on this thread. Either
// way the canvas receives the same calls in the same order, and the ui the
// same messages.
bool DrawPlanarDial(platform::Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui,
                    const PlanarFaceStyle& style, bool parallel);

// Writes the construction into the plot file: frame header, grid,
// labels, horizon, date lines, the input window of the sunlit part, the
// hour systems and hour lines, the analemma marks as circles, the gnomon
// foot and the substyle. At fine resolution (HpglMode::kForDxf) every
// length is 25 times larger. False, with only the frame written, when the
// umbrella checks refuse.
bool PlotPlanarDial(output::PlotFile& plot, model::Model& model,
                    platform::Ui& ui, const PlotRequest& request);
bool PlotPlanarDial(output::PlotFile& plot, model::Model& model,
                    platform::Ui& ui, const PlotRequest& request,
                    const PlanarFaceStyle& style);

}  // namespace lumtar::dials
