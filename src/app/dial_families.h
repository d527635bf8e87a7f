#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/parameter_fields.h"
#include "dials/kit/construction_io.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "texts/text_names.h"

namespace lumtar::app {

// The family table: one row per dial family and variant says everything
// the rest of the program needs to know about it. Nothing outside the
// table asks "which letter is this?"; the construction window, the
// dispatch, the palette, the settings checks and the command-line tool all
// read the row.
//
// Adding a family:
//  1. Write its unit in its own folder src/dials/<family>/, with the one
//     public header dials/<family>/<family>.h that the rest of the program
//     includes (tools/check_layering.sh holds the folder to the kit and
//     itself): a drawer for the screen and the printer (DrawRoutine), a
//     plot writer (PlotRoutine), both on one sampling of its lines
//     (dials/kit/pen_sink.h), and the function that gives its frame (where
//     the origin lies, units per mm, margins) for a model and a target (see
//     dials/planar/planar_frame.h). Where it has a 3-D model of the
//     instrument, a ShadowSimulator.
//  2. Fill its row in kFamilies (dial_families.cpp), which includes the
//     public header: the routines, and the unit's own constants for its
//     fine resolution and plot frame (as the planar rows cite
//     kPlanarFineResolution and output::kStandardPlotFrame), with its
//     simulator and the MarkPlacer that puts the simulator's mark on its
//     drawing (the window's "Sun's shadow"). A kind
//     that is listed but not yet built keeps null routines: its caption,
//     help context, controls, colours and plot frame already come from the
//     row. A family with variants gets one row per variant and a selector.
//  3. Add the parameter fields its dialog page edits, and the LineRoles of
//     its lines (dials/kit/pen_sink.h).
// The source files are found by CMake; no build file changes.

// Screen and printer drawer: draws the construction on `target`; false
// (a message shown) when the construction is refused.
using DrawRoutine = bool (*)(platform::Canvas&, model::Model&,
                             const dials::DrawTarget&, platform::Ui&);
// Plot writer: writes the construction into an open plot file at the
// resolution of `request.mode`; false when refused (only the frame
// written).
using PlotRoutine = bool (*)(output::PlotFile&, model::Model&, platform::Ui&,
                             const dials::PlotRequest&);

// The gnomon foot of the family on a screen image or printer page, in its
// device units (from the top-left corner, y down): the origin of its frame.
using FootRoutine = dials::Point (*)(const model::Model&,
                                     const dials::DrawTarget&);

// Which selector tells the variants of a kind apart.
enum class VariantSelector {
  kNone,      // one row for every variant of the kind
  kUmbrella,  // UmbrellaFlag: 0 plain planar dial, 1 umbrella dial
  // AltitudeVariant: 0 quadrant, 1 and 2 the Habermel dials; 3 stands for
  // Gunter's quadrant (variant 0 with the quadrant layout option 2).
  kAltitude,
  kCylinder,        // CylinderVariant: 0 shepherd's, 1 hat, 2 polar gnomon
  kAzimuthCircles,  // AzimuthCircles: 0 circles mark dates, 1 altitudes
  kSecondPlane,     // compressed dial: 1 when its second plane is enabled
};

// The construction-window controls a family uses, as bits of `controls`.
enum Control : std::uint32_t {
  kZoomAndGrid = 1u << 0,     // zoom buttons, "...+&Grid", the mouse wheel
  kStyleInfo = 1u << 1,       // "Stylus&Info"
  kAngleTable = 1u << 2,      // "&Hour lines" and the longitude check box
  kPoleTriangle = 1u << 3,    // the pole triangle and foot-point items
  kPickOrigin = 1u << 4,      // a left click fixes the gnomon foot
  kPickLabelBox = 1u << 5,    // Alt + left click marks the text box
  kOutlines = 1u << 6,        // coastline and border check boxes (expert)
  kSunShadow = 1u << 7,       // the date/time control of the sun's shadow
  kOriginQuestion = 1u << 8,  // print and save ask for a foot outside
  kMapScale = 1u << 9,        // the map-scale track bar
  // "Stylus&Info" shows the mean-time graphic (the equation-of-time graph
  // of the model's year) in place of the style lines.
  kMeanTimeGraphic = 1u << 10,
};
using Controls = std::uint32_t;

// Where opening the construction window puts the gnomon foot.
enum class OpeningPlace {
  kOwnRule,          // nothing picked: the family's frame places it
  kPickedTwoThirds,  // picked at (w / 2, 2h / 3), Zoom 1, MapScale >= 5
  // Picked at (w / 2, 2h / 3) moved as little as brings the construction
  // onto the image (the row's opening_foot), Zoom 1, MapScale >= 5.
  kPickedWhereItFits,
};

// What the kind dialog edits for a family beside the wall's declination
// and inclination.
struct KindDialogValues {
  std::optional<ParamField> gnomon;  // behind the dialog's gnomon field
  std::optional<ParamField> second;  // scale length, radius or diameter
  // False where declination and inclination mean nothing (the horizontal
  // dial): the dialog sets both to 0 when it closes.
  bool plane = true;
};
constexpr KindDialogValues EditsGnomon(ParamField gnomon, bool plane = true) {
  return {gnomon, std::nullopt, plane};
}
constexpr KindDialogValues EditsSecond(ParamField second) {
  return {std::nullopt, second, true};
}
constexpr KindDialogValues EditsBoth(ParamField gnomon, ParamField second) {
  return {gnomon, second, true};
}

// "Construction of a" + an optional blank + one or two texts.
struct CaptionText {
  bool blank = false;
  std::optional<texts::TextId> first{};
  std::optional<texts::TextId> second{};
};

struct DialFamily {
  char kind;  // DialKind
  int variant = 0;
  VariantSelector selector = VariantSelector::kNone;
  const char* name = "";      // print job and messages: "planar dial"
  texts::TextId name_text{};  // the kind-list entry
  CaptionText caption{};
  DrawRoutine draw = nullptr;
  PlotRoutine plot = nullptr;
  // A second plot saved beside the first (the mean-time dial's cone
  // development), under the name ConeFileName gives; nullptr for none.
  PlotRoutine second_plot = nullptr;
  // The same second drawing on the printed sheet (a second file or page).
  DrawRoutine second_draw = nullptr;
  FootRoutine foot = nullptr;  // where the window's placing hint goes
  // The plot writer records the coordinate list of its lines (the save
  // panel's coordinate choice and "x, y" follow it).
  bool coordinate_list = false;
  // The instrument in 3-D for `lumtar-cli verify` and "Sun's shadow".
  dials::ShadowSimulator simulate = nullptr;
  // A second face drawn beside the first in the same list (the compressed
  // dial's second plane): the names of its blocks begin with the text
  // `second_face_text` (either language), and
  // `simulate_second_face` casts its marks in the list's frame.
  dials::ShadowSimulator simulate_second_face = nullptr;
  std::optional<texts::TextId> second_face_text{};
  // Places the simulator's mark on the screen or printer drawing. With
  // both, the construction window's "Sun's shadow" marks the instrument's
  // reading on the drawing (app/shadow_mark.h); the planar rows leave it
  // null and keep their preview of the rod's shadow.
  dials::MarkPlacer place_mark = nullptr;
  // A chart of its own behind a button of the construction window (the
  // ring dial's altitude correction); the save buttons are disabled while
  // it shows.
  DrawRoutine chart = nullptr;
  Controls controls = 0;
  // The plot's resolution multiplier when it is written for the DXF
  // conversion or the coordinate list (1 or 25; HPGL is always 1).
  int fine_resolution = 1;
  // The frame the plot declares, at base resolution; none for a plot that
  // starts unframed.
  std::optional<output::PlotFrame> plot_frame = output::kStandardPlotFrame;
  std::uint8_t colour_roles = 0;  // first row of the colour-role table
  // The colour panel's title.
  texts::TextId colour_title = texts::kDefaultColourPanelTitle;
  // Width of the label-box marker as a fraction of the image width; 0 when
  // the family places no label box.
  double label_box_width = 0.33;
  OpeningPlace opening = OpeningPlace::kOwnRule;
  // kPickedWhereItFits: the foot's opening place on a screen image.
  FootRoutine opening_foot = nullptr;
  int help_context = 11;
  KindDialogValues kind_dialog{};
  // The family's hour lines keep the site's own meridian by the time kind
  // (HourTimeKind 1: the zone meridian), not by ApparentAtSite.
  bool clock_by_time_kind = false;
  // Its zodiac lines are named by the sun's declination at the sign's
  // boundary, not by a date.
  bool zodiac_named_by_declination = false;
  // Its date lines of 21 March and 23 September stand for the equinox:
  // they are drawn at declination 0, the line of the equinoctial, not at
  // the declination of that day's sun in the reference year.
  bool equinox_days_on_the_equinoctial = false;
  // Its Babylonian and Italian hour lines are drawn only while the sun is
  // east of the meridian (the cylinder dials): they stand for those hours
  // in the morning only.
  bool babylonian_italian_mornings = false;
  // Its temporal, Babylonian and Italian hour lines are drawn for the
  // dates from 21 June to 21 December (the whole year with mean time): the
  // moment of such an hour moves with the day's arc, and the sun stands at
  // a slightly different place on the day of equal declination in the
  // other half of the year.
  bool hour_systems_half_year = false;
  // Its temporal, Babylonian and Italian hour lines are traced date by
  // date with the sun of the moment (its declination then, not at noon);
  // the other families draw them as curves of the declination.
  bool hour_systems_by_date = false;
  // Its declination lines are scales drawn across the whole face (the
  // quadrant's declination circles, along which the bead is set; the ring
  // dial's date lines along the band), not the path of one day's sun,
  // which covers a piece of them only: every shadow of that declination
  // falls on them (true to drawn), and the rest of the line is the scale.
  bool declination_lines_are_scales = false;
  // The unrolled mantle's length in mm where its two side edges are one
  // line on the instrument (the hat dial's north seam): a mark there may
  // stand at either edge. nullptr for a drawing without such a seam.
  double (*seam_period_mm)(const model::Model&) = nullptr;
  // Its altitude and azimuth lines are scales, not paths of the sun over
  // the year: an altitude line stands for the sun at that altitude at
  // every azimuth (the azimuthal dial's altitude circles), an azimuth line
  // for the sun at that azimuth at every altitude (the hat dial's grid).
  bool altitude_azimuth_scales = false;
  // Its temporal hour lines go on past the solstices (ExtendTemporalHours,
  // north of the equator) over declinations the sun never reaches.
  bool temporal_hours_beyond_solstices = false;
};

// The row of the model's kind and variant; a variant without a row of its
// own gives the kind's first row. nullptr for a letter no family has.
const DialFamily* FindFamily(const model::Model& model);
// The first row of `kind`, nullptr for an unknown letter.
const DialFamily* FindFamilyOfKind(char kind);

// True when some family has the letter `kind`.
bool IsDialKind(char kind);
// The letters of all families, each once, in alphabetical order.
std::string DialKindLetters();
// The letters of the families that have a construction, "h, i, v".
std::string ConstructedKindLetters();

// The plot multiplier of the family for `mode`.
int ResolutionOf(const DialFamily& family, output::HpglMode mode);

// True when the row's controls contain `control`.
inline bool Has(const DialFamily& family, Control control) {
  return (family.controls & control) != 0;
}

}  // namespace lumtar::app
