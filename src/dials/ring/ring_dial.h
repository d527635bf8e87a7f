#pragma once

#include <optional>
#include <string>

#include "dials/kit/construction_io.h"
#include "dials/kit/drawn_sheet.h"
#include "dials/ring/ring_geometry.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The ring dial (kind 'r'), one entry point per output. Its lines, frame
// and checks are those of ring_geometry.h and ring_lines.h.

// Where the frame's millimetres lie on a screen image or a printer page.
// The screen shows page width / 295 pixels per mm (1.41 page heights /
// 295 on a wide image), the printer 10 units per mm inside its 5 mm
// margin. The band starts at 2.5 % of the page width below the title;
// when it does not fit into 98 % of the page width, the reduced drawing
// (`scale` < 1) fills 95 % of it.
struct RingSheet {
  bool screen = true;
  double unit = 1;   // device units per mm of the page
  double scale = 1;  // the reduction of the ring, 1 when it fits
  bool fits = true;
  double ox = 0, oy = 0;  // device position of frame mm (0, 0)
  double page_width_mm = 0, page_height_mm = 0;
  double margin = 0;   // device units of the printer margin
  double text_mm = 3;  // label height, page mm
  double U() const { return unit * scale; }  // device units per frame mm
  double X(double x) const { return ox + U() * x; }
  double Y(double y) const { return oy + U() * y; }
};
RingSheet MakeRingSheet(const model::Model& model, const DrawTarget& target,
                        const RingGeometry& geometry);

// Screen and printer drawer. When the band does not fit the page (its
// half inner circumference along it, the bands with the title above and
// the movable pin hole's strip below down it) it asks
// "Ring diameter is to big. Reducing all?": No draws nothing more, Yes
// draws everything reduced (the labels give the reduced diameter). False,
// with the reason drawn, when the construction is refused.
bool DrawRingDial(platform::Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui);
// The same; with `parallel` the second half of the hour lines is traced on
// a second thread (the canvas gets the same calls in the same order).
bool DrawRingDial(platform::Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui, bool parallel);

// The altitude correction chart of the construction window's button: the
// shift of the reading against the light mark's lateral offset for the
// pin-hole position and diameter, one curve per 2.5 degrees of altitude.
bool DrawRingCorrectionChart(platform::Canvas& canvas,
                             const model::Model& model,
                             const DrawTarget& target, platform::Ui& ui);

// The plot writer: "IN;SS;PA;", the labels, the bands at 40 units per mm
// from x = 400 (always base resolution), the lines clipped to each band by
// an input window, the page frame, ";SP 0;IN;". A band longer than the
// page asks "Ring diameter too big." / "Do you wish to abort printing?";
// Yes aborts (false, nothing written). Records the coordinate list when
// asked.
bool PlotRingDial(output::PlotFile& plot, const model::Model& model,
                  platform::Ui& ui, const PlotRequest& request);

// The header of the coordinate list: dial, site, hour system, ring,
// bands. UTF-8, lines ended by CR LF.
std::string RingCoordinateHeader(const model::Model& model);

// The instrument in 3-D: a cylinder of radius D / 2 with its axis
// horizontal, the pin hole alpha from its top point on the sun's side.
// The ray from the sun through the pin hole meets the inner cylinder
// (ray-cylinder intersection); the spot's arc from the top point is x, its
// distance across the band y. The pin hole sits on the track of the day's
// declination and the ring is turned to the sun (uncorrected scales), or
// the pin hole sits at its band's declination and the ring is turned out
// of the sun's plane until the spot lies beside the hole's track at the
// day's declination (corrected scale, correction 1). With the straight
// noon line (the movable hole only) the hole stands, for each day, twice
// the day's noon altitude below the band's largest further along the ring
// (computed here from the sun's transit). Frame of ring_geometry.h; nothing
// cast when the sun is down, beyond the band's declinations, or the spot off
// the band.
SimulatedMark RingShadow(const model::Model& model, const SunMoment& sun);

// The ring as its maker sets it from the drawing: the fixed ring as
// RingShadow (its holes where the data line puts them); the movable hole
// placed, for the day, in the drawn slot ("pin hole slot", below the band
// by the shift the header states) at the day's track across the band,
// its place along the ring read from the slot and not computed. Without
// the slot in the list, RingShadow, with a note saying so.
SheetInstrument RingFromSheet(const model::Model& model,
                              const DrawnSheet& sheet);

// A point of the frame on the drawing of `target`; none off the bands.
std::optional<Point> RingMarkPlace(const model::Model& model,
                                   const DrawTarget& target, Point mm);

}  // namespace lumtar::dials
