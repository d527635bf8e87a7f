/*
 * Implements the construction window's widget-free rules, reading and writing only model.window,
 * model.values and the family row chosen by the model's kind. FamilyOf substitutes a blank row, so
 * every query still answers for a kind that no family has. Zoom changes go through ZoomAfterSteps
 * or KeptZoom. Opening a window clears the picks and zoom, then lets PlaceOpeningOrigin set a
 * starting foot. The print and save paths call TemporalHoursPrintable and
 * ContinueWithOriginOutside, and both consult ControlsFor.
 */
#include "app/construction_view.h"

#include <algorithm>
#include <cmath>

#include "app/dial_families.h"
#include "output/page_model.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace {

double KeptZoom(double zoom) {
  // NaN, infinity, zero or a negative zoom restarts at kZoomStart before the clamp, so the wheel's
  // product never starts from an unusable value.
  if (!std::isfinite(zoom) || zoom <= 0) zoom = output::kZoomStart;
  return std::clamp(zoom, output::kZoomMin, output::kZoomMax);
}

// The row of the model's family; kinds no family has read as a row with
// no controls.
const DialFamily& FamilyOf(const model::Model& m) {
  // Static storage keeps the returned reference valid after the call.
  static constexpr DialFamily kUnknown{
      .kind = '\0', .name = "", .plot_frame = std::nullopt};
  const DialFamily* f = FindFamily(m);
  return f != nullptr ? *f : kUnknown;
}

}  // namespace

void ResetView(model::Model& model) {
  model.window.Zoom = output::kZoomStart;
  model.window.DrawGrid = false;
}

void StepZoom(model::Model& model, int steps) {
  model.window.Zoom = output::ZoomAfterSteps(model.window.Zoom, steps);
}

bool WheelZoom(model::Model& model, int delta) {
  // Deltas of -300 and below are ignored. For delta 120 the factor is 1.06, so Zoom 2 becomes
  // 2.12; at -299 it is 0.8505. The stored zoom is kept in range before the multiplication as well
  // as after it.
  if (delta < -299) return false;
  model.window.Zoom = KeptZoom(KeptZoom(model.window.Zoom) *
                               (1.0 + static_cast<double>(delta) / 2000.0));
  return true;
}

void SetImageSize(model::Model& model, int width, int height) {
  // Either side below 1 clears both, e.g. 640 x 0 is stored as 0 x 0, which OriginOutsideImage
  // then treats as having no image.
  if (width < 1 || height < 1) width = height = 0;
  model.window.ImageWidth = width;
  model.window.ImageHeight = height;
}

void PickOrigin(model::Model& model, int x, int y) {
  model.window.OriginPicked = true;
  model.window.OriginPoint = {x, y};
}

void PickLabelBox(model::Model& model, int x, int y) {
  model.window.LabelBoxPicked = true;
  model.window.LabelBoxPoint = {x, y};
}

bool OriginOutsideImage(const model::ConstructionWindow& w) {
  // Without a pick or without an image nothing is outside, so no question is asked.
  if (!w.OriginPicked || w.ImageWidth < 1 || w.ImageHeight < 1) return false;
  // The bounds are half-open: x equal to ImageWidth already lies outside.
  return w.OriginPoint.x < 0 || w.OriginPoint.y < 0 ||
         w.OriginPoint.x >= w.ImageWidth || w.OriginPoint.y >= w.ImageHeight;
}

void PlaceOnOpening(model::Model& model, int width, int height) {
  SetImageSize(model, width, height);
  model::ConstructionWindow& w = model.window;
  // Both picks are cleared first, so families with their own opening rule stay unpicked until the
  // user clicks.
  w.LabelBoxPicked = false;
  w.Zoom = output::kZoomStart;
  w.OriginPicked = false;
  // The map scale is raised to 5 only when an opening origin was placed and the scale is below 1.
  if (PlaceOpeningOrigin(model, width, height) && model.values.MapScale < 1)
    model.values.MapScale = 5;
}

bool PlaceOpeningOrigin(model::Model& model, int width, int height) {
  const DialFamily& f = FamilyOf(model);
  if (f.opening == OpeningPlace::kOwnRule) return false;
  model::ConstructionWindow& w = model.window;
  // The default is computed with integer division: an 801 x 600 image gives (400, 400).
  w.OriginPoint = {width / 2, height * 2 / 3};
  if (f.opening == OpeningPlace::kPickedWhereItFits &&
      f.opening_foot != nullptr) {
    const dials::Point foot =
        f.opening_foot(model, dials::DrawTarget{true, width, height});
    // A non-finite foot leaves the default place; lround rounds halves away from zero.
    if (std::isfinite(foot.x) && std::isfinite(foot.y))
      w.OriginPoint = {static_cast<int>(std::lround(foot.x)),
                       static_cast<int>(std::lround(foot.y))};
  }
  w.OriginPicked = true;
  return true;
}

bool IsPlainPlanar(const model::Model& model) {
  return Has(FamilyOf(model), kAngleTable);
}

ConstructionControls ControlsFor(const model::Model& model) {
  const DialFamily& f = FamilyOf(model);
  ConstructionControls c;
  c.zoom_and_grid = Has(f, kZoomAndGrid);
  c.style_info = Has(f, kStyleInfo);
  c.angle_table = Has(f, kAngleTable);
  c.pole_triangle = Has(f, kPoleTriangle);
  c.pick_origin = Has(f, kPickOrigin);
  c.pick_label_box = Has(f, kPickLabelBox);
  c.coordinates = f.coordinate_list;
  // The expert panel needs both the outlines flag and a nonzero ExpertMode.
  c.expert_panel = Has(f, kOutlines) && model.ExpertMode != 0;
  c.shadow_preview = Has(f, kSunShadow);
  c.origin_question = Has(f, kOriginQuestion);
  c.map_scale = Has(f, kMapScale);
  c.chart = f.chart != nullptr;
  c.mean_time_graphic = Has(f, kMeanTimeGraphic);
  return c;
}

std::string ConstructionCaption(const model::Model& model) {
  const texts::Language lang = model.Language;
  const CaptionText& t = FamilyOf(model).caption;
  std::string caption(texts::RawText(texts::kConstructionOfA, lang));
  // The family's blank flag parts the prefix from its first word.
  if (t.blank) caption += " ";
  if (t.first) caption += texts::RawText(*t.first, lang);
  if (t.second) {
    // The two words meet as written ("Peaucellier-" "Azimuthal Sundial",
    // " Cylinder Sundial" " (Hat Dial)"); where neither brings a blank or
    // a hyphen to the seam ("Cadran azimutal de" "Peaucellier"), a blank
    // parts them.
    const std::string_view second = texts::RawText(*t.second, lang);
    if (!caption.empty() && caption.back() != ' ' && caption.back() != '-' &&
        !second.starts_with(' '))
      caption += ' ';
    caption += second;
  }
  return caption;
}

std::string ImageHint(const model::Model& model) {
  return std::string(texts::RawText(Has(FamilyOf(model), kPickOrigin)
                                        ? texts::kClickFixesGnomonHint
                                        : texts::kRightClickMenuHint,
                                    model.Language));
}

int ConstructionHelpContext(const model::Model& model) {
  return FamilyOf(model).help_context;
}

bool TemporalHoursPrintable(const model::Model& model, platform::Ui& ui) {
  // Families that ask about the foot skip this check entirely.
  if (ControlsFor(model).origin_question) return true;
  const bool temporal = model.options.ShowTemporalHours ||
                        model.options.HourTimeKind == model::kHourTimeTemporal;
  // Either temporal setting counts. A latitude of exactly ±63 still passes, while -64 is refused
  // with the warning.
  if (!temporal || std::fabs(model.parameters.Latitude) <= 63) return true;
  ui.Message(platform::Caption::kWarning,
             std::string(texts::RawText(texts::kTemporalHoursImpossible,
                                        model.Language)) +
                 "\r\n" +
                 std::string(texts::RawText(texts::kDialNotConstructed,
                                            model.Language)));
  return false;
}

bool ContinueWithOriginOutside(const model::Model& model, platform::Ui& ui) {
  // The question is asked only for families with it, and only when the foot lies outside.
  if (!ControlsFor(model).origin_question || !OriginOutsideImage(model.window))
    return true;
  const std::string q =
      std::string(texts::RawText(texts::kGnomonFootOutside, model.Language)) +
      "\r\n" +
      std::string(texts::RawText(texts::kCancelQuestion, model.Language));
  // Only Yes cancels; No or any other answer goes on.
  return ui.Message(platform::Caption::kQuestion, q,
                    platform::Buttons::kYesNo) != platform::Answer::kYes;
}

}  // namespace lumtar::app
