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
    {F::kAnalemmaHour, T::kInteger, r::kAnalemmaHour, 1135, 0, "AnalemmaHour"},
    {F::kInclination, T::kReal, r::kInclination, 1136, 2, "Inclination"},
    {F::kWallDeclination, T::kReal, r::kWallDeclination, 1137, 2,
     "WallDeclination"},
    {F::kGnomonHeight, T::kReal, r::kPlanarGnomonHeight, 1138, 2,
     "GnomonHeight"},
    {F::kUmbrellaRod, T::kPlainReal, r::kUnbounded, 1139, 2, "GnomonHeight"},
    {F::kUmbrellaInclination, T::kPlainReal, r::kUnbounded, 1136, 2,
     "Inclination"},
    {F::kUmbrellaDiskPercent, T::kPlainReal, r::kUnbounded, 1140, 1,
     "UmbrellaDiskRatio"},
    {F::kQuadrantSize, T::kInteger, r::kQuadrantSize, 1141, 0, "QuadrantSize"},
    {F::kHabermelGnomon, T::kReal, r::kHabermelGnomonPage, 1142, 1,
     "HabermelGnomon"},
    {F::kHabermelDiameter, T::kReal, r::kHabermelDiameter, 1143, 1,
     "HabermelDiameter"},
    {F::kLatitude, T::kReal, r::kLatitude, 1144, 6, "Latitude"},
    {F::kLatitude2, T::kReal, r::kLatitude, 1145, 6, "Latitude2"},
    {F::kShepherdGnomon, T::kInteger, r::kShepherdGnomon, 1142, 0,
     "ShepherdGnomon"},
    {F::kCylinderScaleLength, T::kInteger, r::kCylinderScaleLength, 1149, 0,
     "CylinderScaleLength"},
    {F::kMaxShadowLength, T::kInteger, r::kMaxShadowLength, 1151, 0,
     "MaxShadowLength"},
    {F::kCylinderGnomon, T::kReal, r::kCylinderGnomon, 1142, 1,
     "CylinderGnomon"},
    {F::kCylinderRadius, T::kReal, r::kCylinderRadius, 1152, 1,
     "CylinderRadius"},
    {F::kObserverDistance, T::kReal, r::kObserverDistance, 1153, 1,
     "ObserverDistance"},
    {F::kBasePlateDiameter, T::kReal, r::kBasePlateDiameter, 1154, 1,
     "BasePlateDiameter"},
    {F::kHidokeiGnomon, T::kInteger, r::kHidokeiGnomon, 1142, 0,
     "HidokeiGnomon"},
    {F::kHidokeiScaleLength, T::kInteger, r::kHidokeiScaleLength, 1155, 0,
     "HidokeiScaleLength"},
    {F::kHidokeiScaleWidth, T::kInteger, r::kHidokeiScaleWidth, 1156, 0,
     "HidokeiScaleWidth"},
    {F::kRingDiameter, T::kReal, r::kRingDiameter, 1157, 1, "RingDiameter"},
    {F::kRingWidth, T::kReal, r::kRingWidth, 1158, 1, "RingWidth"},
    {F::kRingHolePosition, T::kReal, r::kRingHolePosition, 1159, 1,
     "RingHolePosition"},
    {F::kRingHoleOffset, T::kReal, r::kRingHoleOffset2, 1160, 2,
     "RingHoleOffset"},
    {F::kSawyerGnomon, T::kReal, r::kSawyerGnomonHeight, 1138, 2,
     "GnomonHeight"},
    {F::kSawyerHourAngle, T::kReal, r::kSawyerHourAngle, 1161, 2,
     "SawyerHourAngle"},
    {F::kSawyerCentre, T::kReal, r::kSawyerCentre, 1162, 1, "SawyerCentre"},
    {F::kPeaucellierUnit, T::kInteger, r::kPeaucellierUnit, 1163, 0,
     "PeaucellierUnit"},
    {F::kPeaucellierConstant, T::kReal, r::kPeaucellierConstant, 1164, 4,
     "PeaucellierConstant"},
    {F::kLongitude, T::kReal, r::kLongitude, 1146, 6, "Longitude"},
    {F::kLongitude2, T::kReal, r::kLongitude, 1147, 6, "Longitude2"},
    {F::kWallDeclination2, T::kReal, r::kWallDeclination, 1148, 2,
     "WallDeclination2"},
    {F::kZoneMeridian, T::kReal, r::kZoneMeridian, 1150, 2, "ZoneMeridian"},
    {F::kConeHeight, T::kReal, r::kConeHeight, 1165, 1, "GnomonHeight"},
    {F::kConeAxisInclination, T::kReal, r::kConeAxisInclinationPage, 1166, 2,
     "ConeAxisInclination"},
    {F::kMapScale, T::kInteger, r::kMapScale, 1167, 0, "MapScale"},
    {F::kConeHalfAngle, T::kReal, r::kConeHalfAngle, 1168, 2, "ConeHalfAngle"},
    {F::kFocusBase, T::kReal, r::kFocusBase, 1169, 1, "FocusBase"},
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
      if (selectors.AltitudeVariant == 0) return {F::kQuadrantSize};
      return {F::kHabermelGnomon, F::kHabermelDiameter, F::kLatitude};
    case P::kCylinder:
      if (selectors.CylinderVariant == 2)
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
