#pragma once

#include <optional>
#include <vector>

#include "model/model.h"

namespace lumtar::dials {

// The ring dial (kind 'r'): a ring of inner diameter D hangs from a cord;
// sunlight enters a pin hole at the angle alpha from the ring's top point
// and makes a light spot on the inner surface of the far side. Turned so
// that the sun lies in the plane of the ring, a ray of altitude h meets
// the ring at the arc 2 R h beyond the point a horizontal ray would hit
// (the inscribed angle). The scale is a band of width W on half of the
// inner circumference; across the band the position stands for the sun's
// declination.
//
// Frame of every line (the coordinate list, the simulator, the drawings):
// millimetres at true size on the unrolled band. x runs along the inner
// circumference from the ring's top point (below the cord) towards the
// far side, 0..pi D / 2; y runs across the band downwards from the upper
// edge of the first band (declination +obliquity). The fixed ring has its
// summer band from y = 0 to W and its winter band, turned the other way
// up, from y = W + gap to 2 W + gap. Only |latitude| enters the scale; a
// southern site reads it with the declination's sign turned.

// The spot's shift when the light mark lies beside the pin hole's track:
// the ring is turned by the lateral angle x out of the sun's vertical
// plane, so that the ray through the pin hole (altitude g) meets the inner
// cylinder at the lateral distance yd; the spot then lies beta further
// along the ring than the in-plane spot of the same altitude. Degrees and
// millimetres; asin clamped. Pure.
struct RingOffset {
  double q = 0;         // length of the ray inside the ring, in ring radii
  double yd = 0;        // lateral displacement of the spot, mm
  double j = 0;         // height of the spot above the centre, in ring radii
  double k = 0;         // its distance beyond the vertical through the centre
  double l_deg = 0;     // arcsin j: the spot's elevation seen from the centre
  double beta_deg = 0;  // the shift along the ring
};
RingOffset RingOffsetGeometry(double x_deg, double g_deg, double alpha_deg,
                              double diameter_mm);

// The lateral angle at which the spot lies `d_mm` beside the pin hole's
// track, and the shift there. Not correctable when no turn of the ring
// short of 90 degrees reaches d (the shift is then 0); a turn below 0.02
// degrees gives the shift 0. The smallest such angle is found by a
// bracketed Newton iteration (at most 60 steps each for the farthest
// reach and the angle) on the spot's circle angle; the shift is that of
// RingOffsetGeometry at the angle. `margin_mm` is positive where the
// offset is correctable and crosses 0 continuously where it stops being
// so (the farthest reach less d), for finding that edge.
struct RingOffsetSearch {
  bool correctable = true;
  double x_deg = 0;
  double beta_deg = 0;
  double margin_mm = 0;
};
RingOffsetSearch FindRingOffset(double d_mm, double g_deg, double alpha_deg,
                                double diameter_mm);

// One band of the scale.
enum class RingBandKind { kSummer, kWinter, kSingle };
struct RingBand {
  RingBandKind kind = RingBandKind::kSingle;
  double top_mm = 0;    // y of the band's upper edge
  double width_mm = 0;  // W
  double epsilon = 23.44;
  double hole_declination = 0;  // declination of the band's pin hole
  // Declination of the line that marks the other band's pin hole on this
  // band (fixed ring; none on the single band), with its note.
  std::optional<double> other_hole_line;
  // Where a full hour's number stands across the band: `wanted`, or six
  // degrees further in from the edge when that lies within two degrees of
  // the other band's pin-hole line, whose note it would cover.
  double NumberDeclination(double wanted) const;
  double max_noon_altitude = 90;
  // Declinations at the upper and the lower edge.
  double TopDeclination() const;
  double BottomDeclination() const;
  // y across the band of a declination.
  double Y(double declination) const;
  // Distance across the band between the spot of `declination` and the
  // pin hole's track.
  double Lateral(double declination) const;
  // The declination samples of the hour lines from the upper to the lower
  // edge, both edges included, snapped to the pin hole within 0.5 degrees.
  std::vector<double> HourSamples() const;
  // The same for the Babylonian and Italian hours.
  std::vector<double> HourSystemSamples() const;
};

struct RingGeometry {
  double diameter_mm = 110;
  double width_mm = 50;
  double hole_deg = 50;  // alpha
  double epsilon = 23.44;
  double abs_latitude = 47;
  bool southern = false;
  bool movable = false;  // one band and a movable pin hole
  // Hour positions measured from noon: the movable pin hole only.
  bool noon_straight = false;
  int correction = 0;  // 0 uncorrected, 1 corrected, 2 both
  double gap_mm = 0;   // between the summer and the winter band
  std::vector<RingBand> bands;

  double Radius() const { return diameter_mm / 2; }
  double Length() const;  // the half inner circumference
  // The band that serves a declination of the scale.
  const RingBand& BandFor(double declination) const;
  // The lowest y of the construction (the lower edge of the last band).
  double Bottom() const;
};

// The ring of the model at true size: D, W, alpha, the obliquity of the
// year (its solstice declination), the pin-hole declinations (the summer
// hole at half the obliquity unless in expert mode), the bands and the
// gap between them.
RingGeometry MakeRingGeometry(const model::Model& model);

// The day's noon altitude 90 - ||phi| - delta| (never above 90).
double RingNoonAltitude(double abs_latitude, double declination);

// Where the spot of altitude h on the scale's declination lies along the
// band, in the frame above: R (alpha + 2 h), or with the straight noon
// line R (alpha + 2 hmax - 2 (hnoon - h)); `corrected` adds the shift for
// the lateral distance of the declination from the pin hole's track.
struct RingSpot {
  double x = 0;
  double y = 0;
  bool correctable = true;
  // Of correctability, see FindRingOffset; where it exceeds the altitude
  // (in degrees) it may be returned as any value of at least that.
  double margin_mm = 0;
};
// The pin hole's angle from the top point for this declination: alpha, or
// with the straight noon line alpha + 2 (hmax - hnoon).
double RingHoleAngle(const RingGeometry& g, const RingBand& band,
                     double declination);
RingSpot RingSpotAt(const RingGeometry& g, const RingBand& band,
                    double declination, double altitude_deg, bool corrected);

// What the spot's place takes from a declination of a band, apart from the
// altitude: the pin hole's angle with its sine and cosine, y and the
// lateral distance from the pin hole's track. The hour lines of a band
// share them per declination.
struct RingSpotBasis {
  double hole_deg = 0;
  double sin_hole = 0, cos_hole = 1;
  double y = 0;
  double lateral_mm = 0;
};
RingSpotBasis RingSpotBasisAt(const RingGeometry& g, const RingBand& band,
                              double declination);
// RingSpotAt from the basis of its declination.
RingSpot RingSpotAt(const RingGeometry& g, const RingSpotBasis& basis,
                    double altitude_deg, bool corrected);
// The same with the altitude's sine and cosine given (two values), or
// nullptr.
RingSpot RingSpotAt(const RingGeometry& g, const RingSpotBasis& basis,
                    double altitude_deg, const double* sin_cos_altitude,
                    bool corrected);

}  // namespace lumtar::dials
