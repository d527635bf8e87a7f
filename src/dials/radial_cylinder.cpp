/*
 * Composes nothing: ComposeRadialDial ignores all its arguments and always returns false.
 */
#include "dials/cylinder_page.h"

namespace lumtar::dials {

bool ComposeRadialDial(CylinderSheet&, model::Model&, platform::Ui&,
                       CoordinateRecorder*, std::optional<Point>) {
  return false;
}

}  // namespace lumtar::dials
