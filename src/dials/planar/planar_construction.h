#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dials/kit/pen_sink.h"
#include "dials/planar/hour_line_angles.h"
#include "dials/planar/planar_frame.h"
#include "dials/planar/planar_geometry.h"
#include "dials/planar/planar_lines.h"
#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::dials {

// What the screen drawer, the printer and the plot writer of the planar
// dials share: the checks before a construction, its preparation, the
// line families in one list, and which colour and pen each line role
// takes. Device units, y downward (the plot writer mirrors y).

// The umbrella dials' checks: a disk ratio of 0 is refused ("Circle radius
// = 0  is not allowed"); an inclined umbrella dial with an inclination of
// 90 degrees or more, or with tan(inclination) >= 1 / |ratio|, is refused
// with the largest inclination allowed on a second line, as the parameter
// page says it (UmbrellaInclinationMessage). True when the construction
// may go on; plain dials always may.
bool UmbrellaDialAllowed(const model::Model& model, platform::Ui& ui);

// "This plane inclination is not possible for the given disk radius !"
// and "Largest inclination allowed: " with the largest inclination, to
// 0.1 degree, below atan(1 / |ratio|), where the disk's rim stays above
// the plane.
std::string UmbrellaInclinationMessage(const model::Model& model);

// One prepared construction.
struct PlanarConstruction {
  PlanarSetup setup;
  HourLineAngleTable table;  // computed for this construction
  double gnomon_mm = 0;      // the drawn gnomon height g_d (zoomed, >= 5)
  double units_per_mm = 1;   // device units per millimetre of the drawing
  // Hour lines sampled while tracing, for the families that trace them
  // again; shared by copies of the construction (same setup).
  std::shared_ptr<HourLineSamples> hour_lines;
};

// A horizontal dial at the equator has its latitude lifted off zero (to
// 1e-6 degrees), so that its hour lines stay finite.
void LiftHorizontalLatitude(model::Model& model);

// Prepares a construction in `frame` (clip rectangle, scale, gnomon and
// foot): writes the frame's zoom (clamped, gnomon floor) back to
// model.window.Zoom, lifts a horizontal dial's latitude off zero (to 1e-6,
// written back), and recomputes the hour-line angle table, whose angles
// and sunshine limits are written back to model.window before every draw,
// print and plot.
PlanarConstruction PreparePlanarConstruction(model::Model& model,
                                             const PlanarFrame& frame);

// The line families, each traced only when the model's options ask for it.
enum class PlanarFamily {
  kSunshine,           // window.ShowSunshineLines
  kDeclination,        // date lines other than DateLines::kNone
  kApparentHours,      // ShowHourLines
  kFootPointLines,     // ShowHourLines and HourLinesToFootPoint, plain dials
  kMeanHours,          // ShowMeanHourLines
  kAnalemma,           // ShowAnalemmaMarks: the figure-eight and its marks
  kTemporalHours,      // ShowTemporalHours (limit 66 degrees)
  kBabylonianItalian,  // ShowBabylonianHours, ShowItalianHours (limit 65)
  kAltitudeLines,      // ShowAltitudeLines
  kHorizon,            // vertical and inclined planes
  kPoleTriangle,       // ShowPoleTriangle, plain dials
};

// Traces one family into `pen`. The latitude limits are those of the
// families themselves, so screen, printer and plot refuse alike. Returns
// the label points of the Babylonian and Italian hours (empty otherwise).
std::vector<HourLabelPoint> TracePlanarFamily(PlanarFamily family,
                                              const PlanarConstruction& c,
                                              const model::Model& model,
                                              PenSink& pen, platform::Ui& ui);

// The colour index of ColorTable that the screen and printer draw a role
// with, and the plot pen.
int ScreenColorIndex(LineRole role);
int PlotPen(LineRole role);

// What a dial drawn on a planar face changes in the planar drawing (the
// mean-time cone dial).
struct PlanarFaceStyle {
  std::string title;  // in place of PlanarTitle when not empty
  // Lines added below the data block's lines (the shadow caster's data).
  std::vector<std::string> data_lines;
  // Hour numbers at every full hour of the mean-time lines (at the solstice
  // end of their figure-eights) in place of 6, 9, 12, 15 and 18 of the
  // apparent-time lines.
  bool mean_hour_numbers = false;
  // The device points (y down) that something standing on the face
  // covers: the line work and marks there are left out (HidePen).
  std::function<bool(Point)> hidden;
};

// The title of the data block: "horizontal SUNDIAL" ... "inclining
// Umbrella Sundial", at most 60 characters.
std::string PlanarTitle(const model::Model& model);
// The lines of the data block below the title (site, then the plane).
std::vector<std::string> PlanarDataLines(const model::Model& model);

}  // namespace lumtar::dials
