#include "app/kind_dialog.h"

#include "app/catalogue_rules.h"
#include "app/dial_families.h"
#include "app/parameter_dialog.h"
#include "astro/field_readers.h"
#include "model/catalogue.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::app {

using platform::Caption;
using texts::Language;

KindDialogModel::KindDialogModel(model::Model& model, platform::Ui& ui)
    : model_(model), ui_(ui) {}

void KindDialogModel::Open() {
  opened_ = {model_.DialKind, model_.selectors,       model_.parameters,
             model_.values,   model_.ColourRoleBlock, model_.ParametersValid};
  ApplyExpertModeToKind(model_);
  entry_ = model::KindToEntry(model_.DialKind, model_.selectors.UmbrellaFlag);
  umbrella_plane_ = model::UmbrellaPlaneIndex(model_.DialKind);
  FillFields();
  focus.reset();
  beep = false;
  help_context_ = 10;
  if (const int h = model::kKindEntries[entry_].help_context) help_context_ = h;
}

void KindDialogModel::Cancel() {
  model_.DialKind = opened_.kind;
  model_.selectors = opened_.selectors;
  model_.parameters = opened_.parameters;
  model_.values = opened_.values;
  model_.ColourRoleBlock = opened_.colour_role_block;
  model_.ParametersValid = opened_.parameters_valid;
  focus.reset();
}

int KindDialogModel::HelpContext() const { return help_context_; }

namespace {

// The kind's values in the dialog: its family row's, or for the stored
// kind 's' (no family) its focus base.
KindDialogValues ValuesOf(const model::Model& model) {
  if (const DialFamily* family = FindFamily(model)) return family->kind_dialog;
  if (model.DialKind == model::kFocusBaseKind)
    return EditsSecond(ParamField::kFocusBase);
  return {};
}

// The dialog field that shows `value` (the second field of a kind).
KindDialogModel::Field SecondFieldOf(ParamField value) {
  using Field = KindDialogModel::Field;
  switch (value) {
    case ParamField::kCylinderScaleLength:
      return Field::kScale;
    case ParamField::kCylinderRadius:
      return Field::kCylinderRadius;
    case ParamField::kHabermelDiameter:
      return Field::kHabermelDiameter;
    default:
      return Field::kFocusBase;
  }
}

// Integer gnomons are shown as plain integers.
std::string GnomonText(const model::Model& model, ParamField value) {
  if (SpecOf(value).type == FieldType::kInteger)
    return std::to_string(static_cast<int>(FieldValue(model, value)));
  return FieldText(model, value);
}

}  // namespace

bool KindDialogModel::EditsPlane() const { return ValuesOf(model_).plane; }

ParamField KindDialogModel::GnomonField() const {
  return ValuesOf(model_).gnomon.value_or(ParamField::kGnomonHeight);
}

std::vector<KindDialogModel::Field> KindDialogModel::VisibleFields() const {
  std::vector<Field> f = {Field::kWallDeclination, Field::kInclination};
  const KindDialogValues values = ValuesOf(model_);
  if (values.gnomon) f.push_back(Field::kGnomon);
  if (values.second) f.push_back(SecondFieldOf(*values.second));
  return f;
}

void KindDialogModel::FillFields() {
  wall_declination_ = FieldText(model_, ParamField::kWallDeclination);
  inclination_ = FieldText(model_, ParamField::kInclination);
  gnomon_ = GnomonText(model_, GnomonField());
  scale_ = std::to_string(model_.values.CylinderScaleLength);
  cylinder_radius_ = FieldText(model_, ParamField::kCylinderRadius);
  habermel_diameter_ = FieldText(model_, ParamField::kHabermelDiameter);
  focus_base_ = FieldText(model_, ParamField::kFocusBase);
}

std::vector<int> KindDialogModel::VisibleEntries() const {
  return VisibleKindEntries(model_.ExpertMode != 0);
}

void KindDialogModel::SelectEntry(int entry) {
  if (entry < 0 || entry >= static_cast<int>(model::kKindEntries.size()))
    return;
  entry_ = entry;
  if (const int h = model::kKindEntries[entry].help_context) help_context_ = h;
  SelectKindEntry(model_, entry, umbrella_plane_);
  FillFields();
}

void KindDialogModel::SelectUmbrellaPlane(int index) {
  umbrella_plane_ = index;
  if (entry_ == model::kUmbrellaEntry) SelectKindEntry(model_, entry_, index);
}

void KindDialogModel::SelectAltitudeVariant(int variant) {
  model_.selectors.AltitudeVariant =
      model_.ExpertMode ? static_cast<std::uint8_t>(variant) : 0;
}

void KindDialogModel::SelectCylinderVariant(int variant) {
  model_.selectors.CylinderVariant =
      model_.ExpertMode ? static_cast<std::uint8_t>(variant) : 0;
  FillFields();
}

void KindDialogModel::SelectAzimuthCircles(int circles) {
  model_.selectors.AzimuthCircles = circles == 0 ? 0 : 1;
}

void KindDialogModel::SelectAzimuthScale(int scale) {
  if (scale >= 0 && scale <= 3)
    model_.selectors.AzimuthScale = static_cast<std::uint8_t>(scale);
}

void KindDialogModel::Edit(Field field, std::string text) {
  switch (field) {
    case Field::kWallDeclination:
      wall_declination_ = std::move(text);
      break;
    case Field::kInclination:
      inclination_ = std::move(text);
      break;
    case Field::kGnomon:
      gnomon_ = std::move(text);
      break;
    case Field::kScale:
      scale_ = std::move(text);
      break;
    case Field::kCylinderRadius:
      cylinder_radius_ = std::move(text);
      break;
    case Field::kHabermelDiameter:
      habermel_diameter_ = std::move(text);
      break;
    case Field::kFocusBase:
      focus_base_ = std::move(text);
      break;
  }
}

std::string KindDialogModel::Text(Field field) const {
  switch (field) {
    case Field::kWallDeclination:
      return wall_declination_;
    case Field::kInclination:
      return inclination_;
    case Field::kGnomon:
      return gnomon_;
    case Field::kScale:
      return scale_;
    case Field::kCylinderRadius:
      return cylinder_radius_;
    case Field::kHabermelDiameter:
      return habermel_diameter_;
    case Field::kFocusBase:
      return focus_base_;
  }
  return {};
}

bool KindDialogModel::LeaveInclination() {
  const auto v = astro::ParseDecimalInput(inclination_);
  if (v && *v == 0) {
    focus = Field::kInclination;
    return false;
  }
  return true;
}

namespace {

// The text up to its first decimal point, "." or "," (integer fields of
// the kind dialog).
std::string BeforePoint(const std::string& s) {
  return s.substr(0, s.find_first_of(".,"));
}

}  // namespace

bool KindDialogModel::ReadSecond(ParamField value) {
  const Language lang = model_.Language;
  auto& p = model_.parameters;
  const Field where = SecondFieldOf(value);
  std::string rewrite;
  switch (value) {
    case ParamField::kCylinderScaleLength: {
      const ValueRange range = SpecOf(value).range;
      const auto r = astro::ReadIntFieldRetry(
          scale_, {static_cast<int>(range.min), static_cast<int>(range.max)},
          FieldName(value, lang), model_.values.CylinderScaleLength, ui_,
          model_.Language);
      if (r.rewrite) scale_ = *r.rewrite;
      if (r.failed) break;
      model_.values.CylinderScaleLength = r.value;
      return true;
    }
    case ParamField::kHabermelDiameter:
      if (!ReadParamField(model_, value, habermel_diameter_, ui_, std::nullopt,
                          &rewrite)) {
        ui_.Message(Caption::kWarning, HabermelGnomonTooLongText(lang));
        break;
      }
      // The gnomon of that disc to the tenth of a millimetre that files
      // keep, and the disc of that gnomon: the file read back draws the
      // same dial.
      if (std::string said; HabermelGnomonFollowsDiameter(model_, &said)) {
        BringHabermelInStep(model_);
        if (!said.empty()) {
          ui_.Message(Caption::kWarning, said);
          habermel_diameter_ = FieldText(model_, ParamField::kHabermelDiameter);
        }
      } else
        p.HabermelGnomon = HabermelGnomonFromDiameter(
            p.HabermelDiameter, model_.selectors.AltitudeVariant, p.Latitude,
            model_.values.Obliquity);
      return true;
    default:
      if (ReadParamField(model_, value, Text(where), ui_, std::nullopt,
                         &rewrite))
        return true;
      break;
  }
  focus = where;
  return false;
}

bool KindDialogModel::Close() {
  const Language lang = model_.Language;
  auto& p = model_.parameters;
  bool ok = true;
  focus.reset();

  // A kind that is listed but not installed (the sun compass) has no
  // construction: say so, and the dialog stays for another choice.
  const DialFamily* family = FindFamily(model_);
  if (family == nullptr || family->draw == nullptr) {
    ui_.Message(Caption::kInformation,
                texts::RawText(texts::kKindNotInstalled, lang));
    beep = true;
    return false;
  }

  // 1. Wall declination.
  const auto wall = astro::ParseDecimalInput(wall_declination_);
  if (!wall || !SpecOf(ParamField::kWallDeclination).range.Contains(*wall)) {
    ui_.Message(Caption::kProblem,
                texts::RawText(texts::kWallDeclinationOutOfRange, lang));
    wall_declination_.clear();
    focus = Field::kWallDeclination;
    ok = false;
  } else {
    p.WallDeclination = *wall;
  }

  // 2. Inclination.
  const auto incl = astro::ParseDecimalInput(inclination_);
  if (ok &&
      (!incl || !SpecOf(ParamField::kInclination).range.Contains(*incl))) {
    ui_.Message(
        Caption::kProblem,
        std::string(texts::RawText(texts::kInclinationOutOfRange, lang)) +
            "\r\n" +
            std::string(
                texts::RawText(texts::kInclinationZeroIsHorizontal, lang)));
    focus = Field::kInclination;
    ok = false;
  } else if (ok) {
    p.Inclination = *incl;
  }

  // 3. The values of the kind, with the ranges of the parameter pages.
  auto read = [&](ParamField f, const std::string& text, Field where) {
    std::string rewrite;
    if (ReadParamField(model_, f, text, ui_, std::nullopt, &rewrite))
      return true;
    focus = where;
    return false;
  };
  const KindDialogValues values = ValuesOf(model_);
  if (ok && !values.plane) {
    p.WallDeclination = 0;
    p.Inclination = 0;
  }
  if (ok && values.gnomon) {
    // Integer gnomons are read up to their first decimal point.
    const bool integer = SpecOf(*values.gnomon).type == FieldType::kInteger;
    ok = read(*values.gnomon, integer ? BeforePoint(gnomon_) : gnomon_,
              Field::kGnomon);
  }
  if (ok && values.second) ok = ReadSecond(*values.second);
  model_.ParametersValid = ok;
  beep = !ok;
  return ok;
}

}  // namespace lumtar::app
