#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "dials/kit/drawn_sheet.h"
#include "model/model.h"

namespace lumtar::app {

struct DialFamily;

// VerifyCoordinateList with a simulator bound to what it needs beyond the
// model and the moment (an instrument set up from the list).
VerifyReport VerifyCoordinateList(const model::Model& model,
                                  const std::vector<ListBlock>& blocks,
                                  const dials::ShadowCaster& simulate,
                                  std::optional<DayRange> days = std::nullopt,
                                  SecondFace second = {});

// How the family's instrument is set up from the drawing as its maker
// sets it for the date (the ring dial's movable pin hole in its drawn
// slot): nullptr where its simulator needs nothing from the sheet.
// Beside the family table, in dial_families.cpp.
dials::SheetSetUp SheetSetUpOf(const DialFamily& family);

// The instrument of the model's dial family set up from the list as its
// maker sets it from the sheet (SheetSetUpOf), else its simulator; no
// caster for a family without one. The note says what the list lacked.
dials::SheetInstrument InstrumentFromList(const model::Model& model,
                                          const ListReading& list);

// The other way round from VerifyCoordinateList: every drawn point, and
// the middle of every chord between two, is measured against the true
// shadows of its line, so that a piece of line where no shadow ever falls
// shows, and a chord too long for its curve. The true shadows of a line
// (the marks of its moments, in their order) are joined into the curve
// the sun draws; the curve is broken where the sun casts no mark, where
// the mark passes to another part of the instrument (the fixed ring's two
// bands, the quadrant's two quadrants) and where two marks in a row lie
// much farther apart than its steps do elsewhere (a mantle's seam). A
// reading that a second part shows at the same moment (the noon line of
// both quadrants) draws a curve of its own.
struct DrawnFigures {
  LineFamily family;
  std::string face;  // as FamilyFigures::face
  // The points nearer what the line stands for where the sun never
  // stands in the year: a scale's altitude circle or azimuth line all
  // round, a temporal hour continued past the solstices. Measured against
  // that, and reported apart from the shadow paths.
  bool not_a_shadow_path = false;
  long points = 0;  // drawn points measured
  double largest_mm = 0;
  std::string worst_line;
  // Line ends that do not lie on the sheet's edge: how far the farthest
  // one lies from the true curve (a line that runs on past its last real
  // shadow ends that far beyond it).
  long ends = 0;
  double overshoot_mm = 0;
  std::string overshoot_line;
  // Lines of the family that are scales across the face, not a path of
  // the sun (DialFamily::declination_lines_are_scales): their drawn points
  // are not measured against one day's path; their shadows are measured
  // true to drawn.
  long scale_lines = 0;
  // Lines whose true shadows all fall on one point (within 0.02 mm: the
  // compressed dial's apparent-time hours, a tick across the hour ellipse
  // where the shadow of the rod set for the day falls all year): no path
  // to measure them against; their shadows are measured true to drawn.
  long point_lines = 0;
};

// Per line family (the analemma marks, measured both ways already, are
// left out; a family's scale lines are counted, not measured), in the
// order of VerifyCoordinateList's families.
std::vector<DrawnFigures> MeasureDrawnAgainstTrue(
    const model::Model& model, const std::vector<ListBlock>& blocks,
    const dials::ShadowCaster& simulate,
    std::optional<DayRange> days = std::nullopt, SecondFace second = {});

}  // namespace lumtar::app
