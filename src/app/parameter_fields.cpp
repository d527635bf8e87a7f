#include "app/parameter_fields.h"

#include <cmath>

#include "astro/format.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using F = ParamField;
using T = FieldType;
namespace r = ranges;

constexpr FieldSpec kSpecs[] = {
    {F::kAnalemmaHour, T::kInteger, r::kAnalemmaHour, texts::kAnalemmaHourLabel,
     0, "AnalemmaHour"},
    {F::kInclination, T::kReal, r::kInclination, texts::kInclinationField, 2,
     "Inclination"},
    {F::kWallDeclination, T::kReal, r::kWallDeclination,
     texts::kWallDeclinationField, 2, "WallDeclination"},
    {F::kGnomonHeight, T::kReal, r::kPlanarGnomonHeight,
     texts::kGnomonHeightMmLabel, 2, "GnomonHeight"},
    {F::kUmbrellaRod, T::kPlainReal, r::kUnbounded, texts::kRodHeightLabel, 2,
     "GnomonHeight"},
    {F::kUmbrellaInclination, T::kPlainReal, r::kUnbounded,
     texts::kInclinationField, 2, "Inclination"},
    {F::kUmbrellaDiskPercent, T::kPlainReal, r::kUnbounded,
     texts::kDiskRadiusLabel, 1, "UmbrellaDiskRatio"},
    {F::kQuadrantSize, T::kInteger, r::kQuadrantSize, texts::kQuadrantSizeLabel,
     0, "QuadrantSize"},
    {F::kHabermelGnomon, T::kReal, r::kHabermelGnomonPage,
     texts::kGnomonLengthLabel, 1, "HabermelGnomon"},
    {F::kHabermelDiameter, T::kReal, r::kHabermelDiameter,
     texts::kDiameterLabel, 1, "HabermelDiameter"},
    {F::kLatitude, T::kReal, r::kLatitude, texts::kLatitudeLabel, 6,
     "Latitude"},
    {F::kLatitude2, T::kReal, r::kLatitude, texts::kLatitude2Label, 6,
     "Latitude2"},
    {F::kShepherdGnomon, T::kInteger, r::kShepherdGnomon,
     texts::kGnomonLengthLabel, 0, "ShepherdGnomon"},
    {F::kCylinderScaleLength, T::kInteger, r::kCylinderScaleLength,
     texts::kScaleLengthLabel, 0, "CylinderScaleLength"},
    {F::kMaxShadowLength, T::kInteger, r::kMaxShadowLength,
     texts::kMaxShadowLengthLabel, 0, "MaxShadowLength"},
    {F::kCylinderGnomon, T::kReal, r::kCylinderGnomon,
     texts::kGnomonLengthLabel, 1, "CylinderGnomon"},
    {F::kCylinderRadius, T::kReal, r::kCylinderRadius,
     texts::kCylinderRadiusLabel, 1, "CylinderRadius"},
    {F::kObserverDistance, T::kReal, r::kObserverDistance,
     texts::kObserverDistanceLabel, 1, "ObserverDistance"},
    {F::kBasePlateDiameter, T::kReal, r::kBasePlateDiameter,
     texts::kBasePlateDiameterLabel, 1, "BasePlateDiameter"},
    {F::kHidokeiGnomon, T::kInteger, r::kHidokeiGnomon,
     texts::kGnomonLengthLabel, 0, "HidokeiGnomon"},
    {F::kHidokeiScaleLength, T::kInteger, r::kHidokeiScaleLength,
     texts::kMonthScaleLabel, 0, "HidokeiScaleLength"},
    {F::kHidokeiScaleWidth, T::kInteger, r::kHidokeiScaleWidth,
     texts::kHorizontalScaleLabel, 0, "HidokeiScaleWidth"},
    {F::kRingDiameter, T::kReal, r::kRingDiameter, texts::kRingDiameterLabel, 1,
     "RingDiameter"},
    {F::kRingWidth, T::kReal, r::kRingWidth, texts::kRingWidthLabel, 1,
     "RingWidth"},
    {F::kRingHolePosition, T::kReal, r::kRingHolePosition,
     texts::kHolePositionLabel, 1, "RingHolePosition"},
    {F::kRingHoleOffset, T::kReal, r::kRingHoleOffset2, texts::kHoleOffsetLabel,
     2, "RingHoleOffset"},
    {F::kSawyerGnomon, T::kReal, r::kSawyerGnomonHeight,
     texts::kGnomonHeightMmLabel, 2, "GnomonHeight"},
    {F::kSawyerHourAngle, T::kReal, r::kSawyerHourAngle, texts::kHourAngleLabel,
     2, "SawyerHourAngle"},
    {F::kSawyerCentre, T::kReal, r::kSawyerCentre, texts::kCentreLabel, 1,
     "SawyerCentre"},
    {F::kPeaucellierUnit, T::kInteger, r::kPeaucellierUnit, texts::kUnitLabel,
     0, "PeaucellierUnit"},
    {F::kPeaucellierConstant, T::kReal, r::kPeaucellierConstant,
     texts::kConstantLabel, 4, "PeaucellierConstant"},
    {F::kLongitude, T::kReal, r::kLongitude, texts::kLongitudeLabel, 6,
     "Longitude"},
    {F::kLongitude2, T::kReal, r::kLongitude, texts::kLongitude2Label, 6,
     "Longitude2"},
    {F::kWallDeclination2, T::kReal, r::kWallDeclination,
     texts::kWallDeclination2Label, 2, "WallDeclination2"},
    {F::kZoneMeridian, T::kReal, r::kZoneMeridian, texts::kZoneMeridianLabel, 2,
     "ZoneMeridian"},
    {F::kConeHeight, T::kReal, r::kConeHeight, texts::kConeHeightLabel, 1,
     "GnomonHeight"},
    {F::kConeAxisInclination, T::kReal, r::kConeAxisInclinationPage,
     texts::kAxisInclinationLabel, 2, "ConeAxisInclination"},
    {F::kMapScale, T::kInteger, r::kMapScale, texts::kMapScaleLabel, 0,
     "MapScale"},
    {F::kConeHalfAngle, T::kReal, r::kConeHalfAngle,
     texts::kHalfOpeningAngleLabel, 2, "ConeHalfAngle"},
    {F::kFocusBase, T::kReal, r::kFocusBase, texts::kBaseDistanceLabel, 1,
     "FocusBase"},
};

double* RealOf(model::Model& m, ParamField f) {
  auto& p = m.parameters;
  auto& v = m.values;
  switch (f) {
    case F::kInclination:
    case F::kUmbrellaInclination:
      return &p.Inclination;
    case F::kWallDeclination:
      return &p.WallDeclination;
    case F::kGnomonHeight:
    case F::kUmbrellaRod:
    case F::kSawyerGnomon:
    case F::kConeHeight:
      return &p.GnomonHeight;
    case F::kHabermelGnomon:
      return &p.HabermelGnomon;
    case F::kHabermelDiameter:
      return &p.HabermelDiameter;
    case F::kLatitude:
      return &p.Latitude;
    case F::kLatitude2:
      return &p.Latitude2;
    case F::kCylinderGnomon:
      return &p.CylinderGnomon;
    case F::kCylinderRadius:
      return &p.CylinderRadius;
    case F::kObserverDistance:
      return &v.ObserverDistance;
    case F::kBasePlateDiameter:
      return &v.BasePlateDiameter;
    case F::kRingDiameter:
      return &p.RingDiameter;
    case F::kRingWidth:
      return &p.RingWidth;
    case F::kRingHolePosition:
      return &p.RingHolePosition;
    case F::kRingHoleOffset:
      // One band: the movable pin hole; two bands: the summer band's hole
      // (the winter band's is kept in the settings file only).
      return m.options.OneHourLineBand ? &v.RingHoleOffset : &v.RingHoleOffset2;
    case F::kSawyerHourAngle:
      return &p.SawyerHourAngle;
    case F::kSawyerCentre:
      return &p.SawyerCentre;
    case F::kPeaucellierConstant:
      return &p.PeaucellierConstant;
    case F::kLongitude:
      return &p.Longitude;
    case F::kLongitude2:
      return &p.Longitude2;
    case F::kWallDeclination2:
      return &p.WallDeclination2;
    case F::kZoneMeridian:
      return &p.ZoneMeridian;
    case F::kConeAxisInclination:
      return &p.ConeAxisInclination;
    case F::kConeHalfAngle:
      return &p.ConeHalfAngle;
    case F::kFocusBase:
      return &p.FocusBase;
    default:
      return nullptr;
  }
}

std::int32_t* IntOf(model::Model& m, ParamField f) {
  auto& p = m.parameters;
  auto& v = m.values;
  switch (f) {
    case F::kAnalemmaHour:
      return &v.AnalemmaHour;
    case F::kQuadrantSize:
      return &p.QuadrantSize;
    case F::kShepherdGnomon:
      return &p.ShepherdGnomon;
    case F::kCylinderScaleLength:
      return &v.CylinderScaleLength;
    case F::kMaxShadowLength:
      return &v.MaxShadowLength;
    case F::kHidokeiGnomon:
      return &p.HidokeiGnomon;
    case F::kHidokeiScaleLength:
      return &v.HidokeiScaleLength;
    case F::kHidokeiScaleWidth:
      return &v.HidokeiScaleWidth;
    case F::kPeaucellierUnit:
      return &p.PeaucellierUnit;
    case F::kMapScale:
      return &v.MapScale;
    default:
      return nullptr;
  }
}

}  // namespace

const FieldSpec& SpecOf(ParamField field) {
  for (const auto& s : kSpecs)
    if (s.field == field) return s;
  return kSpecs[0];
}

double FieldValue(const model::Model& model, ParamField field) {
  auto& m = const_cast<model::Model&>(model);
  if (field == F::kUmbrellaDiskPercent)
    return model.parameters.UmbrellaDiskRatio * 100;
  if (double* r = RealOf(m, field)) return *r;
  if (std::int32_t* i = IntOf(m, field)) return *i;
  return 0;
}

void SetFieldValue(model::Model& model, ParamField field, double value) {
  if (field == F::kUmbrellaDiskPercent) {
    model.parameters.UmbrellaDiskRatio = value / 100;
  } else if (double* r = RealOf(model, field)) {
    *r = value;
  } else if (std::int32_t* i = IntOf(model, field)) {
    *i = static_cast<std::int32_t>(std::nearbyint(value));
  }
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
  const ValueRange range = model.options.OneHourLineBand
                               ? ranges::kRingHoleOffset
                               : ranges::kRingHoleOffset2;
  return {range.min, range.max};
}

}  // namespace lumtar::app
