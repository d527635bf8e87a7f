#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"
#include "terrain/elevation_grid.h"
#include "texts/language.h"
#include "texts/text_id.h"

namespace lumtar::terrain {

// The skyline seen from a site: for each azimuth A = k * 0.5 - 180 degrees
// (k = 0 .. 719; 0 south, west positive) the elevation angle of the terrain
// (degrees), the horizontal distance (m) of the point that defines it and
// that point's height (m). An entry that no terrain raises keeps -1.3
// degrees, distance 0 and height 0.
inline constexpr int kProfilePoints = 720;
inline constexpr double kNoTerrainElevation = -1.3;

struct ProfileEntry {
  double azimuth_deg = 0;
  double elevation_deg = kNoTerrainElevation;
  double distance_m = 0;
  double height_m = 0;
};

// How the terrain's height is seen from afar: on a flat earth (no
// correction), over the earth's curvature (a point at distance d stands
// d^2 / (2R) lower), or over the curvature with standard refraction, which
// bends the line of sight with k = 0.13 of the earth's curvature (d^2 (1 -
// k) / (2R)). R = 6372800 m.
enum class EarthModel { kFlat, kCurved, kRefracted };
inline constexpr double kRefractionCoefficient = 0.13;
// The drop (m) of a point at horizontal distance `d` (m) below the
// observer's horizontal plane under `model`.
double CurvatureDrop(EarthModel model, double d);
// "flat", "curved", "refracted" (command line and files); nullopt for
// another word.
std::string_view EarthModelName(EarthModel model);
std::optional<EarthModel> EarthModelNamed(std::string_view name);

struct HorizonProfile {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
  std::array<ProfileEntry, kProfilePoints> entries;
  // The third line of a profile file from its 43rd character on (a computed
  // profile: the central point's altitude, pedestal and minimal distance).
  std::string description;
  // What a computation used (written into the profile file's third line).
  double ground_elevation_m = 0;  // grid height at the centre
  int pedestal_m = 0;
  int min_distance_m = 0;
  EarthModel earth = EarthModel::kRefracted;
  HorizonProfile();
  // Azimuth of entry k, degrees.
  static double Azimuth(int k) { return k * 0.5 - 180; }
  // The elevation of the skyline at azimuth `azimuth_deg` (any value, taken
  // modulo 360), interpolated linearly between neighbouring entries.
  double ElevationAt(double azimuth_deg) const;
};

// The values of the profile panel. Ranges: pedestal 0..300 m, minimal
// distance 100..500 m (then raised to at least 180 m), maximal distance
// 0..300 km.
struct ProfileParameters {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
  int pedestal_m = 0;
  int min_distance_m = 200;
  int max_distance_km = 60;
  EarthModel earth = EarthModel::kRefracted;
};
inline constexpr int kMinDistanceFloor = 180;

// The sides on which the search area (max distance around the centre)
// leaves the grid.
struct MissingSides {
  bool north = false, south = false, east = false, west = false;
  bool any() const { return north || south || east || west; }
};
MissingSides FindMissingSides(const ElevationGrid& grid,
                              const ProfileParameters& parameters);
// The name of a side for the question "Missing altitude data in the ...".
std::string SideName(texts::TextId side, texts::Language language);

// The progress of the computation (elevation_grid.h: Progress).
using ProfileProgress = Progress;

struct ProfileComputation {
  HorizonProfile profile;
  double observer_elevation_m = 0;  // ground + pedestal
  bool cancelled = false;
};

// Computes the skyline from `grid` under the parameters' earth model: each
// ray from the centre at azimuth A is intersected with the grid columns and
// rows within the maximal distance; the height at a crossing is the cubic
// through the four nearest heights along the grid line (the straight line
// when one of them is missing), lowered by CurvatureDrop; the highest
// elevation angle at a distance
// of at least the minimal distance is kept. The centre must lie inside the
// grid and have a height ("Central point is not within ..." otherwise,
// nullopt). Uses two threads for the rays.
std::optional<ProfileComputation> ComputeHorizonProfile(
    const ElevationGrid& grid, const ProfileParameters& parameters,
    platform::Ui& ui, texts::Language language,
    const ProfileProgress& progress = {});

// The height along a grid line at fraction x (0..1) between h0 and h1, from
// the heights before (hm1) and after (h2): the cubic through the four.
inline double CubicHeight(double hm1, double h0, double h1, double h2,
                          double x) {
  const double c = h1 - h0, b = hm1 - h0, a = h2 - h0;
  return h0 + x * (6 * c - a - 2 * b) / 6 + x * x * (b + c) / 2 +
         x * x * x * (a - b - 3 * c) / 6;
}

}  // namespace lumtar::terrain
