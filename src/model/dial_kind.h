#pragma once

#include <cstdint>

namespace lumtar::model {

// The dial family is one lower-case letter (Model::DialKind): 'h'
// horizontal, 'v' vertical, 'i' inclining/reclining (with UmbrellaFlag: the
// umbrella dial on that plane), 'q' altitude dials, 'a' azimuthal, 'z'
// cylinder, 'k' horizontal altitude (Hidokei), 'r' ring, 'c' compressed,
// 'm' mean-time cone, 'w' Sawyer decliner, 'p' Peaucellier, 'o' sun compass
// (no construction). 's' and 'n' may occur in stored files but have no
// construction.

// The stored kind 's': no family, but the kind dialog edits its focus base.
inline constexpr char kFocusBaseKind = 's';

// The variants of the altitude dials ('q'), as AltitudeVariant stores them.
enum AltitudeVariantValue : std::uint8_t {
  kQuadrantVariant = 0,
  kHabermelIVariant = 1,
  kHabermelIIVariant = 2,
};

// The variants of the cylinder dials ('z'), as CylinderVariant stores them.
enum CylinderVariantValue : std::uint8_t {
  kShepherdVariant = 0,
  kHatVariant = 1,
  kRadialGnomonVariant = 2,
};

// The sub-variant selectors beside the kind.
struct DialSelectors {
  std::uint8_t UmbrellaFlag = 0;     // 1: umbrella dial on plane h, i or v
  std::uint8_t AltitudeVariant = 0;  // q: 0 quadrant, 1/2 Habermel I/II
  std::uint8_t AzimuthCircles = 1;   // a: 0 circles mark dates, 1 altitudes
  std::uint8_t AzimuthScale = 1;     // a: 0 equal, 1 horizontoscope,
                                     //    2 stereographic, 3 orthographic
  std::uint8_t CylinderVariant = 0;  // z: 0 shepherd, 1 hat, 2 polar gnomon
};

}  // namespace lumtar::model
