#include "app/parameter_fields.h"

#include <cmath>

#include "app/field_table.h"
#include "astro/format.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using F = ParamField;
using T = FieldType;
namespace r = ranges;

// The fields of the parameter pages: the model field each edits (its row
// in the field table) and the decimals it shows. Type, range and label are
// the row's unless the page has its own: the umbrella page takes any number
// (kPlain), the planar, Sawyer and cone pages narrow the gnomon height, the
// cone page takes a negative axis inclination, the Habermel page a longer
// gnomon, and the ring page's pin-hole offset follows the one-band option
// (RingHoleOffsetRange).
struct PageField {
  ParamField field;
  std::string_view model_field;
  int decimals;
  std::optional<ValueRange> range = std::nullopt;
  texts::TextId label = kNoLabel;
  bool plain = false;
};
constexpr bool kPlain = true;

constexpr PageField kPageFields[] = {
    {F::kAnalemmaHour, "AnalemmaHour", 0},
    {F::kInclination, "Inclination", 2},
    {F::kWallDeclination, "WallDeclination", 2},
    {F::kGnomonHeight, "GnomonHeight", 2, r::kPlanarGnomonHeight},
    {F::kUmbrellaRod, "GnomonHeight", 2, r::kUnbounded, texts::kRodHeightLabel,
     kPlain},
    {F::kUmbrellaInclination, "Inclination", 2, r::kUnbounded, kNoLabel,
     kPlain},
    {F::kUmbrellaDiskPercent, "UmbrellaDiskRatio", 1, r::kUnbounded, kNoLabel,
     kPlain},
    {F::kQuadrantSize, "QuadrantSize", 0},
    {F::kHabermelGnomon, "HabermelGnomon", 1, r::kHabermelGnomonPage},
    {F::kHabermelDiameter, "HabermelDiameter", 1},
    {F::kLatitude, "Latitude", 6},
    {F::kLatitude2, "Latitude2", 6},
    {F::kShepherdGnomon, "ShepherdGnomon", 0},
    {F::kCylinderScaleLength, "CylinderScaleLength", 0},
    {F::kMaxShadowLength, "MaxShadowLength", 0},
    {F::kCylinderGnomon, "CylinderGnomon", 1},
    {F::kCylinderRadius, "CylinderRadius", 1},
    {F::kObserverDistance, "ObserverDistance", 1},
    {F::kBasePlateDiameter, "BasePlateDiameter", 1},
    {F::kHidokeiGnomon, "HidokeiGnomon", 0},
    {F::kHidokeiScaleLength, "HidokeiScaleLength", 0},
    {F::kHidokeiScaleWidth, "HidokeiScaleWidth", 0},
    {F::kRingDiameter, "RingDiameter", 1},
    {F::kRingWidth, "RingWidth", 1},
    {F::kRingHolePosition, "RingHolePosition", 1},
    // The summer band's pin hole unless one band (RingHoleOffsetRange).
    {F::kRingHoleOffset, "RingHoleOffset", 2, ValueRange{0, 23.44}},
    {F::kSawyerGnomon, "GnomonHeight", 2, r::kSawyerGnomonHeight},
    {F::kSawyerHourAngle, "SawyerHourAngle", 2},
    {F::kSawyerCentre, "SawyerCentre", 1},
    {F::kPeaucellierUnit, "PeaucellierUnit", 0},
    {F::kPeaucellierConstant, "PeaucellierConstant", 4},
    {F::kLongitude, "Longitude", 6},
    {F::kLongitude2, "Longitude2", 6},
    {F::kWallDeclination2, "WallDeclination2", 2},
    {F::kZoneMeridian, "ZoneMeridian", 2},
    {F::kConeHeight, "GnomonHeight", 1, r::kConeHeight,
     texts::kConeHeightLabel},
    {F::kConeAxisInclination, "ConeAxisInclination", 2,
     r::kConeAxisInclinationPage},
    {F::kMapScale, "MapScale", 0},
    {F::kConeHalfAngle, "ConeHalfAngle", 2},
    {F::kFocusBase, "FocusBase", 1},
};

// The row of the model value behind `field`: the ring page's pin hole is
// the movable one with one band, else the summer band's (the winter band's
// is kept in the settings file only).
const FieldRow& RowOf(const model::Model& m, ParamField field) {
  if (field == F::kRingHoleOffset && !m.options.OneHourLineBand)
    return *FindFieldRow("RingHoleOffset2");
  return *FindFieldRow(SpecOf(field).model_field);
}

std::vector<FieldSpec> BuildSpecs() {
  std::vector<FieldSpec> specs;
  for (const PageField& p : kPageFields) {
    const FieldRow& row = *FindFieldRow(p.model_field);
    const FieldType type = p.plain                           ? T::kPlainReal
                           : row.kind == FieldKind::kInteger ? T::kInteger
                                                             : T::kReal;
    specs.push_back({p.field, type, p.range.value_or(row.range),
                     p.label == kNoLabel ? row.label : p.label, p.decimals,
                     p.model_field});
  }
  return specs;
}

}  // namespace

const FieldSpec& SpecOf(ParamField field) {
  static const std::vector<FieldSpec> specs = BuildSpecs();
  for (const auto& s : specs)
    if (s.field == field) return s;
  return specs[0];
}

double FieldValue(const model::Model& model, ParamField field) {
  const double v = RowOf(model, field).access.get(model);
  // The umbrella page shows the disk ratio in percent.
  return field == F::kUmbrellaDiskPercent ? v * 100 : v;
}

void SetFieldValue(model::Model& model, ParamField field, double value) {
  if (field == F::kUmbrellaDiskPercent) value /= 100;
  RowOf(model, field).access.set(model, value);
}

std::string_view FieldLabel(ParamField field, texts::Language language) {
  return texts::RawText(SpecOf(field).label_id, language);
}

std::string FieldName(ParamField field, texts::Language language) {
  return astro::StripAccelerators(FieldLabel(field, language));
}

std::string FieldText(const model::Model& model, ParamField field) {
  const FieldSpec& s = SpecOf(field);
  // The narrowest width: the number decides its own length.
  return astro::FormatFixed(s.decimals, s.decimals, FieldValue(model, field));
}

std::vector<ParamField> FieldsOfPage(model::ParameterPage page, char kind,
                                     const model::DialSelectors& selectors) {
  using P = model::ParameterPage;
  switch (page) {
    case P::kPlanar:
      return {F::kAnalemmaHour, F::kInclination, F::kWallDeclination,
              F::kGnomonHeight};
    case P::kUmbrella:
      return {F::kUmbrellaRod, F::kUmbrellaInclination, F::kWallDeclination,
              F::kAnalemmaHour, F::kUmbrellaDiskPercent};
    case P::kAltitude:
      if (selectors.AltitudeVariant == model::kQuadrantVariant)
        return {F::kQuadrantSize};
      return {F::kHabermelGnomon, F::kHabermelDiameter, F::kLatitude};
    case P::kCylinder:
      if (selectors.CylinderVariant == model::kRadialGnomonVariant)
        return {F::kCylinderGnomon, F::kCylinderRadius, F::kWallDeclination,
                F::kMaxShadowLength};
      return {F::kShepherdGnomon, F::kCylinderScaleLength, F::kMaxShadowLength};
    case P::kAzimuthal:
      return {F::kObserverDistance, F::kBasePlateDiameter};
    case P::kHidokei:
      return {F::kHidokeiGnomon, F::kHidokeiScaleLength, F::kHidokeiScaleWidth};
    case P::kRing:
      return {F::kRingDiameter, F::kRingWidth, F::kRingHolePosition,
              F::kRingHoleOffset};
    case P::kSawyer:
      return {F::kSawyerGnomon, F::kSawyerHourAngle, F::kLatitude,
              F::kSawyerCentre, F::kPeaucellierUnit, F::kPeaucellierConstant};
    case P::kCompressed:
    case P::kMeanTime:
      return {F::kLatitude,        F::kLatitude2,
              F::kLongitude,       F::kLongitude2,
              F::kWallDeclination, F::kWallDeclination2,
              F::kZoneMeridian,    F::kAnalemmaHour,
              F::kConeHeight,      F::kConeAxisInclination,
              F::kMapScale,        F::kConeHalfAngle};
    case P::kNone:
      break;
  }
  (void)kind;
  return {};
}

bool FieldEditable(const model::Model& model, ParamField field) {
  // Without expert mode the summer band's pin hole stays at half the
  // obliquity: its field shows it and takes no input.
  if (field == F::kRingHoleOffset)
    return model.options.OneHourLineBand || model.ExpertMode != 0;
  return true;
}

std::pair<double, double> RingHoleOffsetRange(const model::Model& model) {
  const ValueRange range =
      FindFieldRow(model.options.OneHourLineBand ? "RingHoleOffset"
                                                 : "RingHoleOffset2")
          ->range;
  return {range.min, range.max};
}

}  // namespace lumtar::app
