/*
 * Builds one constant DialFamily row per dial family and variant, using constexpr helpers that
 * fill the fields a family's variants share, and answers lookups over that table. FindFamily takes
 * the first row of the model's letter, reads the variant through that row's selector, and returns
 * the row of that kind and variant, or falls back to the first row. The letter lists, the sheet
 * set-up and the plot resolution are all derived from the same rows. ReadsDraw and ReadsPlot adapt
 * routines that take a const model to the pointer types the table stores.
 */
#include "app/dial_families.h"

#include <algorithm>

#include "app/catalogue_rules.h"
#include "app/verify_drawn.h"
#include "dials/altitude/altitude.h"
#include "dials/azimuthal/azimuthal.h"
#include "dials/compressed/compressed.h"
#include "dials/cylinder/cylinder.h"
#include "dials/mean_time/mean_time.h"
#include "dials/planar/planar.h"
#include "dials/ring/ring.h"
#include "dials/sawyer/sawyer.h"

namespace lumtar::app {

namespace {

using S = VariantSelector;

// The controls every planar row has; the umbrella rows use exactly this set.
constexpr Controls kPlanarControls = kZoomAndGrid | kPickOrigin |
                                     kPickLabelBox | kOutlines | kSunShadow |
                                     kOriginQuestion;
// Plain planar dials add the style information, the hour-angle table and the pole triangle on top
// of the shared planar set.
constexpr Controls kPlainPlanarControls =
    kPlanarControls | kStyleInfo | kAngleTable | kPoleTriangle;

// A planar dial on plane `kind`, plain (variant 0) or umbrella (1).
constexpr DialFamily Planar(char kind, int umbrella, texts::TextId name_text,
                            texts::TextId caption, double label_box_width) {
  // A nonzero `umbrella` switches the kind-list entry, caption, controls, colour title, help
  // context (12 instead of 11) and the edited gnomon field. The plane flag of the kind dialog is
  // kind != 'h', so only the horizontal rows have their declination and inclination zeroed when
  // the dialog closes.
  return {
      .kind = kind,
      .variant = umbrella,
      .selector = S::kUmbrella,
      .name = "planar dial",
      .name_text = umbrella != 0 ? texts::kUmbrellaKindEntry : name_text,
      .caption = {.first = umbrella != 0 ? texts::kAnUmbrellaDial : caption},
      .draw = &dials::DrawPlanarDial,
      .plot = &dials::PlotPlanarDial,
      .foot = &dials::PlanarGnomonFoot,
      .coordinate_list = true,
      .simulate = &dials::PlanarShadow,
      .controls = umbrella != 0 ? kPlanarControls : kPlainPlanarControls,
      .fine_resolution = dials::kPlanarFineResolution,
      .plot_frame = output::kStandardPlotFrame,
      .colour_roles = 0,
      .colour_title = umbrella != 0 ? texts::kUmbrellaColourTitle
                                    : texts::kDefaultColourPanelTitle,
      .label_box_width = label_box_width,
      .opening = OpeningPlace::kOwnRule,
      .help_context = umbrella != 0 ? 12 : 11,
      // The umbrella rod only has to be positive (its page's rule).
      .kind_dialog = EditsGnomon(
          umbrella != 0 ? ParamField::kUmbrellaRod : ParamField::kGnomonHeight,
          kind != 'h'),
      .equinox_days_on_the_equinoctial = true,
      .temporal_hours_beyond_solstices = true};
}

// Given as a row's plot_frame, this makes the plot start without a declared frame, in place of the
// field's default of the standard frame.
constexpr std::optional<output::PlotFrame> kUnframed = std::nullopt;

// A drawer or plot writer that only reads the model, in the table's
// routine types (whose model the planar, compressed, mean-time and
// cylinder routines still write back to).
template <bool (*F)(platform::Canvas&, const model::Model&,
                    const dials::DrawTarget&, platform::Ui&)>
bool ReadsDraw(platform::Canvas& canvas, model::Model& model,
               const dials::DrawTarget& target, platform::Ui& ui) {
  // The non-const model binds to F's const parameter, so each instantiation is a distinct function
  // with exactly the DrawRoutine type the table stores.
  return F(canvas, model, target, ui);
}
template <bool (*F)(output::PlotFile&, const model::Model&, platform::Ui&,
                    const dials::PlotRequest&)>
bool ReadsPlot(output::PlotFile& plot, model::Model& model, platform::Ui& ui,
               const dials::PlotRequest& request) {
  // Does the same for plot writers, producing the PlotRoutine type.
  return F(plot, model, ui, request);
}

// An altitude dial: 0 quadrant, 1 and 2 Habermel, 3 Gunter's quadrant.
constexpr DialFamily Altitude(int variant, const char* name,
                              int fine_resolution,
                              std::optional<output::PlotFrame> frame) {
  // Fills what every altitude row shares: kind 'q', colour roles 12, help context 14 and the
  // quadrant caption. The routines stay null here and are set by Quadrant and Habermel.
  return {.kind = 'q',
          .variant = variant,
          .selector = S::kAltitude,
          .name = name,
          .name_text = texts::kAltitudeKindEntry,
          .caption = {.first = texts::kAQuadrantDial},
          .fine_resolution = fine_resolution,
          .plot_frame = frame,
          .colour_roles = 12,
          .colour_title = texts::kVerticalAltitudeColourTitle,
          .help_context = 14};
}

// The quadrant: its plain and zodiac layouts (0) and Gunter's quadrant (3).
constexpr DialFamily Quadrant(int variant, const char* name,
                              int fine_resolution) {
  // Quadrant rows pass kUnframed, so their plots start without a frame; only the fine resolution
  // differs between variants 0 and 3.
  DialFamily f = Altitude(variant, name, fine_resolution, kUnframed);
  f.draw = &ReadsDraw<&dials::DrawQuadrant>;
  f.plot = &ReadsPlot<&dials::PlotQuadrant>;
  f.coordinate_list = true;
  f.simulate = &dials::QuadrantShadow;
  f.place_mark = &dials::PlaceQuadrantMark;
  f.controls = kSunShadow;
  // The quadrant's declination circles are the scales along which the bead is set, not one day's
  // sun path.
  f.declination_lines_are_scales = true;
  return f;
}

// A Habermel altitude dial (1 or 2): the altitude row with its routines.
constexpr DialFamily Habermel(int variant, const char* name) {
  // The Habermel rows, unlike the quadrant rows, declare the standard plot frame and take their
  // fine resolution from the unit's own constant.
  DialFamily f = Altitude(variant, name, dials::kHabermelFineResolution,
                          output::kStandardPlotFrame);
  f.draw = &ReadsDraw<&dials::DrawHabermelDial>;
  f.plot = &ReadsPlot<&dials::PlotHabermelDial>;
  f.coordinate_list = true;
  f.simulate = &dials::HabermelShadow;
  f.place_mark = &dials::HabermelPlaceMark;
  f.controls = kSunShadow;
  // The Habermel page edits only a second value, the diameter, and no gnomon field.
  f.kind_dialog = EditsSecond(ParamField::kHabermelDiameter);
  return f;
}

// The azimuthal dial: its circles mark dates (0) or altitudes (1).
constexpr DialFamily Azimuthal(int circles,
                               std::optional<output::PlotFrame> frame) {
  // The `circles` argument becomes the row's variant, and it is matched against the model's
  // AzimuthCircles; only variant 1 declares a frame in the table.
  return {.kind = 'a',
          .variant = circles,
          .selector = S::kAzimuthCircles,
          .name = "azimuthal dial",
          .name_text = texts::kAzimuthalKindEntry,
          .caption = {.first = texts::kAnAzimuthalDial},
          .draw = &ReadsDraw<&dials::DrawAzimuthalDial>,
          .plot = &ReadsPlot<&dials::PlotAzimuthalDial>,
          .coordinate_list = true,
          .simulate = &dials::AzimuthalShadow,
          .place_mark = &dials::PlaceAzimuthalMark,
          .controls = kSunShadow,
          .plot_frame = frame,
          .colour_roles = 24,
          .colour_title = texts::kAzimuthalColourTitle,
          // The kind list's context of the azimuthal dial: 17 is the
          // cylinder dial's, whose help page F1 would show.
          .help_context = 18,
          .clock_by_time_kind = true,
          .zodiac_named_by_declination = true,
          .altitude_azimuth_scales = true};
}

// The hat dial's mantle all round: its azimuth axis closes at north.
double HatMantleMm(const model::Model& m) {
  // Gives the circumference of the model's hat geometry as the period along which the two edges of
  // the unrolled mantle coincide. Only the hat row uses it, as its seam_period_mm.
  return dials::MakeHatGeometry(m, 1e9).circumference_mm;
}

// A cylinder dial: 0 shepherd's, 1 hat, 2 polar gnomon.
constexpr DialFamily Cylinder(int variant, const char* name,
                              texts::TextId caption, DrawRoutine draw,
                              PlotRoutine plot, dials::ShadowSimulator simulate,
                              dials::MarkPlacer place_mark, Controls controls,
                              std::optional<output::PlotFrame> frame,
                              KindDialogValues kind_dialog) {
  // Every cylinder row gets kSunShadow added to its own controls, a fine resolution of 25 and help
  // context 27. The half-year hour systems hold for variants 1 and 2; the seam and the
  // altitude-azimuth scales hold for the hat dial (variant 1) only.
  return {.kind = 'z',
          .variant = variant,
          .selector = S::kCylinder,
          .name = name,
          .name_text = texts::kCylinderKindEntry,
          .caption = {.first = texts::kCylinderDialTitle, .second = caption},
          .draw = draw,
          .plot = plot,
          .coordinate_list = true,
          .simulate = simulate,
          .place_mark = place_mark,
          .controls = controls | kSunShadow,
          .fine_resolution = 25,
          .plot_frame = frame,
          .colour_roles = 36,
          .colour_title = texts::kCylinderColourTitle,
          .help_context = 27,
          .kind_dialog = kind_dialog,
          .babylonian_italian_mornings = true,
          .hour_systems_half_year = variant != 0,
          .hour_systems_by_date = true,
          .seam_period_mm = variant == 1 ? &HatMantleMm : nullptr,
          .altitude_azimuth_scales = variant == 1};
}

// The compressed dial, without (0) or with (1) its second plane.
constexpr DialFamily Compressed(int second_plane, int help_context) {
  // The two compressed rows differ in `second_plane` and in their help context, so the context is
  // passed in (212 and 10 in the table). Both casts of a second face are set here, and are used
  // when the second plane is enabled.
  return {.kind = 'c',
          .variant = second_plane,
          .selector = S::kSecondPlane,
          .name = "compressed dial",
          .name_text = texts::kCompressedKindEntry,
          .caption = {.first = texts::kACompressedDial},
          .draw = &dials::DrawCompressedDial,
          .plot = &dials::PlotCompressedDial,
          .foot = &dials::CompressedGnomonFoot,
          .coordinate_list = true,
          .simulate = &dials::CompressedShadow,
          .simulate_second_face = &dials::CompressedShadowSecondPlane,
          .second_face_text = dials::kCompressedSecondPlaneText,
          .place_mark = &dials::PlaceCompressedMark,
          .controls = kZoomAndGrid | kPickOrigin | kPickLabelBox | kOutlines |
                      kOriginQuestion | kMapScale | kSunShadow,
          .fine_resolution = dials::kCompressedFineResolution,
          .plot_frame = output::kStandardPlotFrame,
          .colour_roles = 60,
          .colour_title = texts::kCompressedColourTitle,
          .label_box_width = 0.29,
          .opening = OpeningPlace::kPickedWhereItFits,
          .opening_foot = &dials::CompressedOpeningFoot,
          .help_context = help_context};
}

// The shepherd's and the hat dial: an integer gnomon on a scale of given
// length; the radial-gnomon dial: its gnomon and the cylinder's radius.
constexpr KindDialogValues kShepherdValues =
    EditsBoth(ParamField::kShepherdGnomon, ParamField::kCylinderScaleLength);
// The radial-gnomon row edits its own gnomon field and the cylinder's radius, where the shepherd's
// and hat rows edit a gnomon and a scale length.
constexpr KindDialogValues kRadialValues =
    EditsBoth(ParamField::kCylinderGnomon, ParamField::kCylinderRadius);

// One row per family and variant. The kinds listed without routines have
// no construction yet.
// clang-format off
constexpr DialFamily kFamilies[] = {
    Planar('h', 0, texts::kHorizontalKindEntry, texts::kAHorizontalDial, 0.33),
    Planar('h', 1, texts::kHorizontalKindEntry, texts::kAHorizontalDial, 0.33),
    Planar('v', 0, texts::kVerticalKindEntry, texts::kAVerticalDial, 0.3),
    Planar('v', 1, texts::kVerticalKindEntry, texts::kAVerticalDial, 0.3),
    Planar('i', 0, texts::kIncliningKindEntry, texts::kAnIncliningDial, 0.33),
    Planar('i', 1, texts::kIncliningKindEntry, texts::kAnIncliningDial, 0.33),
    Quadrant(0, "quadrant", 1),
    Habermel(1, "Habermel altitude dial I"),
    Habermel(2, "Habermel altitude dial II"),
    Quadrant(3, "Gunter's quadrant", 25),
    Azimuthal(0, kUnframed),
    Azimuthal(1, output::kStandardPlotFrame),
    Cylinder(0, "shepherd's dial", texts::kShepherdsDialNote, &ReadsDraw<&dials::DrawShepherdDial>,
             &ReadsPlot<&dials::PlotShepherdDial>, &dials::ShepherdShadow,
             &dials::PlaceShepherdMark, 0, kUnframed, kShepherdValues),
    Cylinder(1, "hat dial", texts::kHatDialNote, &dials::DrawCylinderDial,
             &dials::PlotCylinderDial, &dials::HatShadow, &dials::PlaceHatMark,
             0, dials::kCylinderPlotFrame, kShepherdValues),
    Cylinder(2, "radial-gnomon cylinder dial", texts::kPolarStyleNote, &dials::DrawCylinderDial,
             &dials::PlotCylinderDial, &dials::RadialCylinderShadow,
             &dials::PlaceRadialCylinderMark,
             kZoomAndGrid | kPickOrigin | kPickLabelBox | kOriginQuestion,
             dials::kCylinderPlotFrame, kRadialValues),
    {.kind = 'k', .name = "horizontal altitude dial", .name_text = texts::kHidokeiKindEntry,
     .caption = {.first = texts::kAHorizontalAltitudeDial}, .draw = &ReadsDraw<&dials::DrawHidokeiDial>,
     .plot = &ReadsPlot<&dials::PlotHidokeiDial>, .coordinate_list = true,
     .simulate = &dials::HidokeiShadow,
     .place_mark = &dials::PlaceHidokeiMark, .controls = kSunShadow,
     .plot_frame = kUnframed,
     .colour_roles = 36, .colour_title = texts::kHidokeiColourTitle, .help_context = 19,
     .kind_dialog = EditsGnomon(ParamField::kHidokeiGnomon),
     .hour_systems_by_date = true},
    {.kind = 'r', .name = "ring dial", .name_text = texts::kRingKindEntry,
     .caption = {.blank = true, .first = texts::kRingDialTitle},
     .draw = &ReadsDraw<&dials::DrawRingDial>,
     .plot = &ReadsPlot<&dials::PlotRingDial>, .coordinate_list = true,
     .simulate = &dials::RingShadow, .place_mark = &dials::RingMarkPlace,
     .chart = &ReadsDraw<&dials::DrawRingCorrectionChart>,
     .controls = kSunShadow, .plot_frame = kUnframed, .colour_roles = 48,
     .colour_title = texts::kRingColourTitle, .help_context = 20,
     .declination_lines_are_scales = true},
    Compressed(0, 212),
    Compressed(1, 10),
    {.kind = 'm', .name = "mean-time dial", .name_text = texts::kMeanTimeKindEntry,
     .caption = {.first = texts::kAMeanTimeDial}, .draw = &dials::DrawMeanTimeDial,
     .plot = &dials::PlotMeanTimeDial,
     .second_plot = &dials::PlotConeDevelopment,
     .second_draw = &dials::DrawConeDevelopment,
     .foot = &dials::MeanTimeGnomonFoot, .coordinate_list = true,
     .simulate = &dials::MeanTimeShadow,
     .place_mark = &dials::PlaceMeanTimeMark,
     .controls = kZoomAndGrid | kStyleInfo | kMeanTimeGraphic | kPickOrigin |
                 kPickLabelBox | kSunShadow,
     .fine_resolution = dials::kMeanTimeFineResolution,
     .plot_frame = output::kStandardPlotFrame,
     .colour_roles = 72, .colour_title = texts::kMeanTimeColourTitle, .label_box_width = 0.29,
     .opening = OpeningPlace::kPickedTwoThirds, .help_context = 54,
     .equinox_days_on_the_equinoctial = true},
    {.kind = 'w', .name = "Sawyer decliner", .name_text = texts::kSawyerKindEntry,
     .caption = {.blank = true, .first = texts::kSawyerDialsTitle},
     .draw = &ReadsDraw<&dials::DrawSawyerDial>, .plot = &ReadsPlot<&dials::PlotSawyerDial>,
     .coordinate_list = true, .simulate = &dials::SawyerShadow,
     .place_mark = &dials::PlaceSawyerMark,
     .controls = kPickOrigin | kSunShadow,
     .plot_frame = dials::kSawyerPlotFrame, .colour_roles = 84,
     .colour_title = texts::kSawyerColourTitle, .label_box_width = 0, .help_context = 55,
     .kind_dialog = EditsGnomon(ParamField::kSawyerGnomon)},
    {.kind = 'p', .name = "Peaucellier dial", .name_text = texts::kPeaucellierKindEntry,
     .caption = {.blank = true, .first = texts::kPeaucellierTitlePrefix, .second = texts::kAzimuthalDialWords},
     .draw = &ReadsDraw<&dials::DrawPeaucellierDial>, .plot = &ReadsPlot<&dials::PlotPeaucellierDial>,
     .coordinate_list = true, .simulate = &dials::PeaucellierShadow,
     .place_mark = &dials::PlacePeaucellierMark,
     .controls = kPickOrigin | kPickLabelBox | kSunShadow,
     .plot_frame = output::kStandardPlotFrame, .colour_roles = 84,
     .colour_title = texts::kSawyerColourTitle, .help_context = 58,
     .kind_dialog = EditsGnomon(ParamField::kSawyerGnomon)},
    {.kind = 'o', .name = "sun compass", .name_text = texts::kSunCompassKindEntry,
     .plot_frame = kUnframed, .colour_roles = 0, .colour_title = texts::kDefaultColourPanelTitle,
     .help_context = 11},
};
// clang-format on

int VariantOf(const model::Model& m, VariantSelector selector) {
  // Each selector maps model state to a row's variant. Rows with kNone always get 0.
  switch (selector) {
    case S::kNone:
      return 0;
    case S::kUmbrella:
      return m.selectors.UmbrellaFlag != 0 ? 1 : 0;
    // With AltitudeVariant equal to kQuadrantVariant and Gunter date circles chosen, this returns
    // 3, which selects the Gunter's quadrant row. Any other altitude variant passes through as is.
    case S::kAltitude:
      if (m.selectors.AltitudeVariant == model::kQuadrantVariant &&
          m.options.DateCircleMode == model::kGunterDateCircles)
        return 3;
      return m.selectors.AltitudeVariant;
    case S::kAzimuthCircles:
      return m.selectors.AzimuthCircles;
    case S::kCylinder:
      return CylinderVariantInUse(m);
    case S::kSecondPlane:
      return m.options.SecondPlaneEnabled ? 1 : 0;
  }
  // Reached only for a selector value that none of the cases names.
  return 0;
}

}  // namespace

// Scans in table order, so the first row of a letter wins: for 'h' that is the plain horizontal
// row, variant 0.
const DialFamily* FindFamilyOfKind(char kind) {
  for (const DialFamily& f : kFamilies)
    if (f.kind == kind) return &f;
  return nullptr;
}

// For example, DialKind 'v' with UmbrellaFlag 1 reads kUmbrella, gets variant 1, and returns the
// vertical umbrella row. A variant with no row of its own, such as an out-of-range cylinder
// variant, falls back to the kind's first row.
const DialFamily* FindFamily(const model::Model& model) {
  const DialFamily* first = FindFamilyOfKind(model.DialKind);
  if (first == nullptr) return nullptr;
  const int variant = VariantOf(model, first->selector);
  for (const DialFamily& f : kFamilies)
    if (f.kind == model.DialKind && f.variant == variant) return &f;
  return first;
}

// Looks the family up by its simulator pointer; the ring dial is the only entry in the table. A
// family with no simulator or a different one gets nullptr.
dials::SheetSetUp SheetSetUpOf(const DialFamily& family) {
  // The instruments a maker sets for the date from a drawn scale, by the
  // simulator of their row: the ring dial's movable pin hole in its slot.
  struct Row {
    dials::ShadowSimulator simulate;
    dials::SheetSetUp set_up;
  };
  static constexpr Row kSetFromSheet[] = {
      {&dials::RingShadow, &dials::RingFromSheet}};
  for (const Row& r : kSetFromSheet)
    if (family.simulate != nullptr && r.simulate == family.simulate)
      return r.set_up;
  return nullptr;
}

// '\0' is refused before the table is searched.
bool IsDialKind(char kind) {
  return kind != '\0' && FindFamilyOfKind(kind) != nullptr;
}

namespace {
// Several rows share a letter, one per variant, so each letter is added once and the result is
// sorted by character value. With constructed_only set, rows without a draw routine are left out;
// in this table that drops only 'o'.
std::string SortedLetters(bool constructed_only) {
  std::string letters;
  for (const DialFamily& f : kFamilies)
    if ((!constructed_only || f.draw != nullptr) &&
        letters.find(f.kind) == std::string::npos)
      letters += f.kind;
  std::sort(letters.begin(), letters.end());
  return letters;
}
}  // namespace

std::string DialKindLetters() { return SortedLetters(false); }

// Joins the constructed letters with ", ". With this table that gives "a, c, h, i, k, m, p, q, r,
// v, w, z".
std::string ConstructedKindLetters() {
  std::string list;
  for (char k : SortedLetters(true)) {
    if (!list.empty()) list += ", ";
    list += k;
  }
  return list;
}

// Leaves the choice of multiplier for `mode` to output::ResolutionMultiplier, passing it the row's
// fine_resolution.
int ResolutionOf(const DialFamily& family, output::HpglMode mode) {
  return output::ResolutionMultiplier(mode, family.fine_resolution);
}

}  // namespace lumtar::app
