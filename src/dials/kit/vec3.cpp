/*
 * Builds the face frame of a planar dial in the horizon frame from its inclination and
 * declination.
 */
#include "dials/kit/vec3.h"

#include "astro/pascal_math.h"

namespace lumtar::dials {

PlaneBasis PlaneBasisOf(double i, double d) {
  using astro::CosDeg;
  using astro::SinDeg;
  // E.g. i 90, d 0: normal south (1,0,0), x axis east (0,-1,0), y axis up; i 0 gives the normal up
  // and the y axis north.
  return {
      {CosDeg(90 - i) * CosDeg(d), CosDeg(90 - i) * SinDeg(d), SinDeg(90 - i)},
      {SinDeg(d), -CosDeg(d), 0},
      {-CosDeg(i) * CosDeg(d), -CosDeg(i) * SinDeg(d), SinDeg(i)}};
}

PlaneBasis PlanarFaceBasis(const model::Model& model) {
  const char kind = model.DialKind;
  const double i = kind == 'h'   ? 0
                   : kind == 'v' ? 90
                                 : model.parameters.Inclination;
  const double d = kind == 'h' ? 0 : model.parameters.WallDeclination;
  return PlaneBasisOf(i, d);
}

}  // namespace lumtar::dials
