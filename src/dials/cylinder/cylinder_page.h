#pragma once

#include <optional>
#include <string>

#include "dials/cylinder/hat_dial.h"
#include "dials/kit/coordinate_list.h"
#include "dials/kit/curve_tracer.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/sheet.h"
#include "model/model.h"
#include "platform/ui.h"
#include "texts/text_id.h"

namespace lumtar::dials {

// What the hat dial's and the radial-gnomon dial's pages share: the label
// block, the gnomon gauge, the refusal text, and the colours of their
// lines. Page millimetres, y downward (kit/sheet.h).

// The palette colour of a line of the hat dial: date lines 3, clock hours
// 1 up to hour 12 and 2 from 13, their subdivisions 4 and 5 (the screen
// by the full hour, the plot from 12.0 on as afternoon), temporal hours 9
// and 8, Babylonian 5, Italian 4, their subdivisions 6, mean time 6, the
// altitude scale 7, frame and grid 0.
int HatLineColour(LineRole role, double value, bool plot);
// The radial-gnomon dial: as the hat dial, but clock subdivisions in
// colour 7 and temporal subdivisions in colour 4; the rod purple.
int RadialLineColour(LineRole role, double value, bool plot);

// The title, the subtitle (text id), the site line, an extra line (when
// not empty) and the hour-system line, from the top-left corner.
void DrawCylinderLabels(CylinderSheet& sheet, const model::Model& model,
                        texts::TextId subtitle_id, const std::string& extra);

// The purple gnomon gauge: a short vertical leg at `at` and a long
// horizontal leg of `length_mm`, labelled "Gnomon height =" G x Zoom mm.
void DrawGnomonGauge(CylinderSheet& sheet, const model::Model& model, Point at,
                     double length_mm, double label_mm);

// The page of a dial that is not built: the title and the two lines
// saying that temporal hours are not possible in this latitude.
void DrawTemporalRefusal(CylinderSheet& sheet, const model::Model& model);

// Where a dial's frame lies on its page: the frame's origin (page mm) and
// page millimetres per millimetre of the frame (whose y runs up).
struct DialOnPage {
  Point origin{};
  double scale = 1;
  Point Page(Point mm) const {
    return {origin.x + mm.x * scale, origin.y - mm.y * scale};
  }
};
// The hat dial: true size, its top line 44.5 mm below the top of the page,
// in the middle of a canvas page and at x = 205 mm on the plot's page.
DialOnPage HatDialOnPage(bool plot, double page_width_mm);
// The page the hat dial's geometry is made for, on every output: the
// plot's page, 287 mm high, with 10 mm kept free below the dial. The
// window, its zoom and the paper show that dial; none of them changes it.
inline constexpr double kHatPageHeightMm = 287;
inline constexpr double kHatBottomMm = 10;
// The height below the dial's top line that the shadow axis may take.
double HatAvailableMm();
HatGeometry HatGeometryOnPage(const model::Model& model);
// The radial-gnomon dial: Zoom times true size, the rod's foot at
// `picked` (page mm), else in the middle of the page 50 mm below its top.
DialOnPage RadialDialOnPage(const model::Model& model, double page_width_mm,
                            std::optional<Point> picked);

// The message of a hat dial taller than its page, with the longest
// gnomon that fits; where no gnomon fits (the noon sun at or next to the
// zenith), the reason instead.
std::string HatTooTallMessage(const model::Model& model);

// The hat dial's page and the radial-gnomon dial's page. `tell` shows the
// messages of the hour ranges (screen and printer; the plot cuts
// silently). False when nothing could be built (the reason is shown).
bool ComposeHatDial(CylinderSheet& sheet, model::Model& model, platform::Ui& ui,
                    CoordinateRecorder* recorder);
bool ComposeRadialDial(CylinderSheet& sheet, model::Model& model,
                       platform::Ui& ui, CoordinateRecorder* recorder,
                       std::optional<Point> origin_page);

}  // namespace lumtar::dials
