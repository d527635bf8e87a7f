#pragma once

#include <string>

#include "dials/kit/construction_io.h"
#include "dials/kit/geometry.h"
#include "dials/planar/planar.h"
#include "model/model.h"

namespace lumtar::app {

// The sun's shadow over a drawn dial for the construction window, for
// every family whose row has a 3-D simulator and a placer: the real sun of
// the window's moment (astro/), the family's simulator (where the
// instrument marks its face, in the frame of its coordinate list), and the
// family's placer (where that point lies on the drawing). The planar dials
// keep their own preview with the shadow of the rod
// (dials/planar/shadow_point.h).

struct ShadowMark {
  bool cast = false;         // the sun marks the instrument's face
  bool placed = false;       // and the mark lies on the drawing
  dials::Point mm{};         // the mark in the frame of the coordinate list
  dials::Point device{};     // on the target, device units from its top left
  double altitude_deg = 0;   // of the sun
  double azimuth_deg = 0;    // 0 south, west positive
  double apparent_time = 0;  // local apparent time, hours
};

// True when the model's family row has both a simulator and a placer.
bool HasPlacedShadow(const model::Model& model);

// The mark of the sun at `moment` on the drawing of the model's dial on
// `target`; nothing cast or placed for a family without a simulator and a
// placer.
ShadowMark ComputeShadowMark(const model::Model& model,
                             const dials::DrawTarget& target,
                             const dials::ShadowMoment& moment);

// The status line of a mark, in the model's language: "Sun's altitude
// 35.2°, azimuth -40.1°", followed by " - No shadow on the dial" when the
// sun casts none, or " - Shadow beyond the drawing" when it falls off the
// drawing.
std::string ShadowStatusText(const ShadowMark& mark, texts::Language language);

}  // namespace lumtar::app
