/*
 * Reads and checks the parameter dialog's fields into the model. ReadParamField turns one field's
 * text into a value by its FieldSpec type and range. ParameterDialogModel wraps it: Open snapshots
 * everything the dialog may change and fills `texts` for the page's fields. Leave reads one field
 * as focus leaves it; Close reads the page's fields in order, stops at the first refusal and sets
 * ParametersValid; Cancel restores the snapshot. AfterAccepted keeps dependent values and texts in
 * step, and `focus` names the field to return to after a refusal.
 */
#include "app/parameter_dialog.h"

#include <cmath>

#include "app/catalogue_rules.h"
#include "app/parameter_pages.h"
#include "astro/field_readers.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "dials/planar/planar.h"
#include "model/catalogue.h"
#include "texts/pair_texts.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::app {

using platform::Caption;
using texts::Language;

namespace {

// The shepherd's dial: false, with a message naming the gnomon and its
// largest length, when the longest shadow would be longer than the field
// allows.
bool ShadowFitsTheShepherdsDial(const model::Model& model, platform::Ui& ui,
                                std::optional<ParamField>& focus) {
  const auto& p = model.parameters;
  // Outside the tropics the longest shadow follows from the gnomon; one
  // longer than the field allows is the gnomon's fault, and the message
  // names the gnomon and its largest length.
  if (std::fabs(p.Latitude) <= 23.46) return true;
  const double eps = model.values.Obliquity;
  const ValueRange allowed = SpecOf(ParamField::kMaxShadowLength).range;
  if (MaxShadowLengthOf(p.ShepherdGnomon, p.Latitude, eps) <= allowed.max)
    return true;
  // The shadow length per millimetre of gnomon. For example, at latitude 50 with obliquity 23.44
  // it is tan 63.44° ≈ 2.0, so an allowed maximum of 300 gives a first estimate of 150.
  const double per_mm = astro::TanDeg(90 - std::fabs(p.Latitude) + eps);
  // The longest gnomon whose shadow, as the field rounds it, is allowed.
  int largest = static_cast<int>(std::floor(allowed.max / per_mm));
  // The estimate is corrected both ways against MaxShadowLengthOf itself, so the length named in
  // the message is the largest its results accept.
  while (MaxShadowLengthOf(largest + 1, p.Latitude, eps) <= allowed.max)
    ++largest;
  while (largest > 0 &&
         MaxShadowLengthOf(largest, p.Latitude, eps) > allowed.max)
    --largest;
  ui.Message(
      Caption::kProblem,
      std::string(texts::RawText(texts::kGnomonAtMost, model.Language)) +
          std::to_string(largest) +
          std::string(texts::RawText(texts::kMmLongHere, model.Language)));
  focus = ParamField::kShepherdGnomon;
  return false;
}

}  // namespace

// A given `range` overrides the spec's range for this read only.
bool ReadParamField(model::Model& model, ParamField field,
                    const std::string& text, platform::Ui& ui,
                    std::optional<std::pair<double, double>> range,
                    std::string* rewrite) {
  const FieldSpec& s = SpecOf(field);
  const Language lang = model.Language;
  const double min = range ? range->first : s.range.min;
  const double max = range ? range->second : s.range.max;
  const double stored = FieldValue(model, field);
  switch (s.type) {
    case FieldType::kReal: {
      const auto r = astro::ReadRealField(text, stored, FieldName(field, lang),
                                          {min, max}, ui, lang);
      // The readers may offer a rewritten text even on failure; it is passed on whenever the
      // caller asked for one.
      if (r.rewrite && rewrite) *rewrite = *r.rewrite;
      if (r.failed) return false;
      SetFieldValue(model, field, r.value);
      return true;
    }
    case FieldType::kInteger: {
      const auto r = astro::ReadIntField(
          text, {static_cast<int>(min), static_cast<int>(max)},
          FieldName(field, lang), static_cast<int>(stored), ui, lang);
      if (r.rewrite && rewrite) *rewrite = *r.rewrite;
      if (r.failed) return false;
      SetFieldValue(model, field, r.value);
      return true;
    }
    case FieldType::kPlainReal: {
      std::string t;
      // Spaces are dropped and commas become points, so "1 234,5" is read as 1234.5.
      for (char c : text)
        if (c != ' ') t += c == ',' ? '.' : c;
      // Empty input keeps the stored value and offers its formatted text in place of the blank.
      if (t.empty()) {
        if (rewrite) *rewrite = astro::FormatFixed(7, 2, stored);
        return true;
      }
      // This type has no range check; any parsed decimal is stored.
      const auto v = astro::ParseDecimal(t);
      if (!v) {
        ui.Message(Caption::kProblem,
                   texts::MessageText(texts::kNotARealNumber, lang));
        return false;
      }
      SetFieldValue(model, field, *v);
      return true;
    }
  }
  // Reached only for a field type not listed above.
  return false;
}

ParameterDialogModel::ParameterDialogModel(model::Model& model,
                                           platform::Ui& ui)
    : model_(model), ui_(ui) {}

void ParameterDialogModel::Open() {
  // The snapshot that Cancel restores.
  opened_ = {model_.parameters,
             model_.values,
             model_.options,
             model_.times,
             model_.DateLineList,
             model_.ParametersValid,
             model_.window.ShowSunshineLines};
  page_ = model::PageOfKind(model_.DialKind, model_.selectors.UmbrellaFlag != 0,
                            model_.ExpertMode != 0);
  texts.clear();
  for (ParamField f :
       FieldsOfPage(page_, model_.DialKind, SelectorsInUse(model_)))
    texts[f] = FieldText(model_, f);
  // The offset text as the program showed it. RefreshBoundTexts compares against it to tell a
  // typed text from its own.
  ring_hole_text_ = texts.count(ParamField::kRingHoleOffset)
                        ? texts[ParamField::kRingHoleOffset]
                        : std::string();
  ring_hole_one_band_ = model_.options.OneHourLineBand;
  // The derived diameter text exists only when the Habermel gnomon field is on the page.
  resulting_diameter.clear();
  if (texts.count(ParamField::kHabermelGnomon)) {
    const auto& p = model_.parameters;
    resulting_diameter = astro::FormatFixed(
        5, 1,
        HabermelDiameterFromGnomon(p.HabermelGnomon,
                                   model_.selectors.AltitudeVariant, p.Latitude,
                                   model_.values.Obliquity));
  }
  focus.reset();
}

bool ParameterDialogModel::ReadField(ParamField field, bool single) {
  // This check runs before the editable test, so it applies whenever the max-shadow field is read.
  if (field == ParamField::kMaxShadowLength &&
      !ShadowFitsTheShepherdsDial(model_, ui_, focus))
    return false;
  // A field that cannot be edited counts as accepted, unread.
  if (!FieldEditable(model_, field)) return true;
  std::optional<std::pair<double, double>> range;
  if (field == ParamField::kRingHoleOffset) range = RingHoleOffsetRange(model_);
  // A single ring-width field accepts a narrower band than the page.
  if (field == ParamField::kRingWidth && single) range = {{4.5, 190}};
  if (field == ParamField::kHabermelGnomon && !single) {
    // On closing, the gnomon is read again only when its text was changed.
    const auto v = astro::ParseDecimalInput(texts[field]);
    // A text that fails to parse still goes to ReadParamField below and gets its message there.
    if (v && std::fabs(*v - model_.parameters.HabermelGnomon) <= 0.1)
      return true;
  }
  std::string rewrite;
  // On refusal, the reader's rewrite replaces the text and focus goes back to this field.
  if (!ReadParamField(model_, field, texts[field], ui_, range, &rewrite)) {
    if (!rewrite.empty()) texts[field] = rewrite;
    focus = field;
    return false;
  }
  if (!rewrite.empty()) texts[field] = rewrite;
  // An accepted offset becomes the shown text again, so a later band change in RefreshBoundTexts
  // may replace it.
  if (field == ParamField::kRingHoleOffset) ring_hole_text_ = texts[field];
  AfterAccepted(field);
  return true;
}

void ParameterDialogModel::AfterAccepted(ParamField field) {
  auto& p = model_.parameters;
  const double eps = model_.values.Obliquity;
  switch (field) {
    case ParamField::kHabermelGnomon: {
      const double d = HabermelDiameterFromGnomon(
          p.HabermelGnomon, model_.selectors.AltitudeVariant, p.Latitude, eps);
      resulting_diameter = astro::FormatFixed(5, 1, d);
      // A diameter up to 200 is accepted and the diameter field follows the gnomon.
      if (d > 200) {
        // The diameter keeps its value and the gnomon the one that belongs
        // to it: a pair that does not belong together would draw the arm
        // off the scale and the noon line off the rim.
        ui_.Message(Caption::kWarning, HabermelGnomonTooLongText(language()));
        // To the tenth of a millimetre that files keep, the disc following.
        if (std::string said; HabermelGnomonFollowsDiameter(model_, &said)) {
          // The gnomon and disc are set together when HabermelGnomonFollowsDiameter allows it;
          // otherwise the gnomon is derived from the kept diameter.
          BringHabermelInStep(model_);
          if (!said.empty()) ui_.Message(Caption::kWarning, said);
        } else
          p.HabermelGnomon = HabermelGnomonFromDiameter(
              p.HabermelDiameter, model_.selectors.AltitudeVariant, p.Latitude,
              eps);
        texts[ParamField::kHabermelGnomon] =
            FieldText(model_, ParamField::kHabermelGnomon);
        resulting_diameter = astro::FormatFixed(5, 1, p.HabermelDiameter);
      } else {
        p.HabermelDiameter = d;
        texts[ParamField::kHabermelDiameter] =
            FieldText(model_, ParamField::kHabermelDiameter);
      }
      break;
    }
    case ParamField::kShepherdGnomon:
      // Inside the tropics the shadow length is left as it was.
      if (std::fabs(p.Latitude) > 23.46) {
        model_.values.MaxShadowLength =
            MaxShadowLengthOf(p.ShepherdGnomon, p.Latitude, eps);
        texts[ParamField::kMaxShadowLength] =
            FieldText(model_, ParamField::kMaxShadowLength);
      }
      break;
    case ParamField::kLatitude:
      // On the Sawyer page a nonzero latitude below 0.0049 in size is pushed out to ±0.0049. For
      // example, 0.001 becomes 0.0049 and -0.002 becomes -0.0049, while zero stays zero.
      if (page_ == model::ParameterPage::kSawyer && p.Latitude != 0 &&
          std::fabs(p.Latitude) < 0.0049) {
        p.Latitude = astro::Sign(p.Latitude) * 0.0049;
        texts[field] = FieldText(model_, field);
      }
      break;
    case ParamField::kConeAxisInclination:
      // A negative inclination is turned into its supplement: -30 becomes 150.
      if (p.ConeAxisInclination < 0) {
        p.ConeAxisInclination += 180;
        texts[field] = FieldText(model_, field);
      }
      break;
    default:
      break;
  }
}

// Reading as `single` applies the narrower ring-width band and always reads the Habermel gnomon.
bool ParameterDialogModel::Leave(ParamField field) {
  focus.reset();
  return ReadField(field, true);
}

bool ParameterDialogModel::CheckUmbrella() {
  const auto& p = model_.parameters;
  // The rod height is checked for every umbrella kind.
  if (p.GnomonHeight <= 0) {
    ui_.Message(Caption::kProblem,
                texts::RawText(texts::kRodHeightNotPositive, language()));
    focus = ParamField::kUmbrellaRod;
    return false;
  }
  // The disk and inclination checks apply to kind 'i' only.
  if (model_.DialKind != 'i') return true;
  const double r = p.UmbrellaDiskRatio;
  // A zero disk is refused before anything divides by it.
  if (r == 0) {
    ui_.Message(Caption::kError,
                texts::RawText(texts::kCircleRadiusZero, language()));
    focus = ParamField::kUmbrellaDiskPercent;
    return false;
  }
  // From 90 degrees on the construction would draw nothing.
  if (p.Inclination >= 90 || astro::TanDeg(p.Inclination) >= 1 / std::fabs(r)) {
    // The message names the largest inclination allowed.
    ui_.Message(Caption::kWarning, dials::UmbrellaInclinationMessage(model_));
    focus = ParamField::kUmbrellaInclination;
    return false;
  }
  return true;
}

bool ParameterDialogModel::Close() {
  focus.reset();
  bool ok = true;
  // Fields are read in page order, and the first refusal ends the loop, so its focus is kept.
  for (ParamField f :
       FieldsOfPage(page_, model_.DialKind, SelectorsInUse(model_))) {
    if (!ReadField(f, false)) {
      ok = false;
      break;
    }
  }
  // The umbrella check runs only when every field was read.
  if (ok && page_ == model::ParameterPage::kUmbrella) ok = CheckUmbrella();
  if (!ok) {
    ui_.Message(Caption::kError,
                texts::RawText(texts::kCorrectInputError, language()));
  }
  // Set on both outcomes, so a failed close marks the parameters invalid.
  model_.ParametersValid = ok;
  return ok;
}

void ParameterDialogModel::SetRingHourChoice(int choice) {
  // The choice may flip OneHourLineBand, which the offset text depends on.
  app::SetRingHourChoice(model_, choice);
  RefreshBoundTexts();
}

void ParameterDialogModel::RefreshBoundTexts() {
  const auto it = texts.find(ParamField::kRingHoleOffset);
  if (it == texts.end()) return;
  const bool one_band = model_.options.OneHourLineBand;
  // Nothing changes unless the ring-hole field is on the page and the band flag actually changed
  // since the last look.
  if (one_band == ring_hole_one_band_) return;
  ring_hole_one_band_ = one_band;
  // A text that differs from the last one the program showed was typed by the user and is kept.
  if (it->second != ring_hole_text_) return;  // typed by the user
  it->second = FieldText(model_, ParamField::kRingHoleOffset);
  ring_hole_text_ = it->second;
}

// Only the model is restored; `texts` keeps the typed strings until the next Open.
void ParameterDialogModel::Cancel() {
  model_.parameters = opened_.parameters;
  model_.values = opened_.values;
  model_.options = opened_.options;
  model_.times = opened_.times;
  model_.DateLineList = opened_.date_lines;
  model_.ParametersValid = opened_.parameters_valid;
  model_.window.ShowSunshineLines = opened_.sunshine_lines;
  focus.reset();
}

}  // namespace lumtar::app
