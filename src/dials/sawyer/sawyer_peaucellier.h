#pragma once

#include <optional>
#include <string>

#include "dials/kit/construction_io.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The two dials of the Sawyer page, one entry point per output: the
// Sawyer decliner ('w', sawyer_decliner.h) and the Peaucellier dial ('p',
// peaucellier_dial.h). Both are composed once on a page of millimetres
// (kit/sheet.h) that the screen, the printer and the plot file turn
// into their own units.

// The plot frames (base resolution; neither dial writes a finer plot): the
// Sawyer decliner's own, the Peaucellier dial the standard one
// (output::kStandardPlotFrame).
inline constexpr output::PlotFrame kSawyerPlotFrame{16400, 10480};

// Screen (the Sawyer decliner 305 mm across the image, the Peaucellier
// dial 200 mm) and printer (true size, 5 mm margin). Between -29 and +29
// degrees of latitude the two lines saying why take the dial's place;
// false then, and for an image smaller than 1 x 1.
bool DrawSawyerDial(platform::Canvas& canvas, const model::Model& model,
                    const DrawTarget& target, platform::Ui& ui);
bool DrawPeaucellierDial(platform::Canvas& canvas, const model::Model& model,
                         const DrawTarget& target, platform::Ui& ui);

// The plot writers: framed ("IN;VS 1;PA;IW 0 0 ..."), ended by ";IW;IN;",
// 40 units per mm. The origin is request.origin_mm, else the picked one,
// else the dial's own place (Sawyer: the middle of the width, a fifth of
// the height from the top; Peaucellier: 35 % of the width, y = 5240).
// Record the coordinate list when asked. False, with one message on `ui`
// and only the frame written, between -29 and +29 degrees of latitude.
bool PlotSawyerDial(output::PlotFile& plot, const model::Model& model,
                    platform::Ui& ui, const PlotRequest& request);
bool PlotPeaucellierDial(output::PlotFile& plot, const model::Model& model,
                         platform::Ui& ui, const PlotRequest& request);

// The instruments in 3-D (coordinate-list frames of sawyer_decliner.h and
// peaucellier_dial.h): the nodus on the axis of the cone the Sawyer sheet
// is bent to, its shadow ray meeting the cone; the vertical pointer of the
// Peaucellier dial, its shadow ray on the horizontal plate meeting the
// date line of the sun's declination.
SimulatedMark SawyerShadow(const model::Model& model, const SunMoment& sun);
SimulatedMark PeaucellierShadow(const model::Model& model,
                                const SunMoment& sun);

// Where a point of the coordinate list lies on the drawing of `target`
// (device units from its top-left corner, y down).
std::optional<Point> PlaceSawyerMark(const model::Model& model,
                                     const DrawTarget& target, Point mm);
std::optional<Point> PlacePeaucellierMark(const model::Model& model,
                                          const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
