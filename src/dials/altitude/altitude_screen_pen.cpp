/*
 * Maps traced points from sheet mm to device units and draws them on the canvas, merging points
 * that lie near one straight run into a single segment. BeginLine and MoveTo flush the held run
 * first; LineTo queues points behind an anchor and draws a run when it breaks.
 */
#include "dials/altitude/altitude_screen_pen.h"

#include <algorithm>
#include <cmath>

#include "dials/altitude/altitude_dials.h"

namespace lumtar::dials {

void AltitudeScreenPen::BeginLine(LineRole role, double value, const char*) {
  Flush();
  // The 1e-9 lets a value such as 8.9999999999 count as full hour 9.
  const int full = static_cast<int>(std::floor(value + 1e-9));
  c_.SetPen({colors_[AltitudeScreenColor(role, value, full)],
             role == LineRole::kScale ? style_.scale_width : style_.width,
             platform::PenMode::kCopy, platform::PenStyle::kSolid});
}

void AltitudeScreenPen::MoveTo(double x, double y) {
  Flush();
  anchor_ = {o_.x + u_ * x, o_.y + u_ * y};
  c_.MoveTo(ToDevice(anchor_.x), ToDevice(anchor_.y));
  drawing_ = true;
}

void AltitudeScreenPen::LineTo(double x, double y) {
  if (!drawing_) {
    MoveTo(x, y);
    return;
  }
  const Point p{o_.x + u_ * x, o_.y + u_ * y};
  // A full or bent run is drawn to its last pending point, which becomes the anchor for p.
  if (!pending_.empty() &&
      (pending_.size() >= style_.run_points || !Straight(p))) {
    const Point last = pending_.back();
    c_.LineTo(ToDevice(last.x), ToDevice(last.y));
    anchor_ = last;
    pending_.clear();
  }
  pending_.push_back(p);
}

void AltitudeScreenPen::Flush() {
  if (!pending_.empty())
    c_.LineTo(ToDevice(pending_.back().x), ToDevice(pending_.back().y));
  pending_.clear();
  drawing_ = false;
}

bool AltitudeScreenPen::Straight(Point p) const {
  const double dx = p.x - anchor_.x, dy = p.y - anchor_.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  // A run of zero length has no direction, so it counts as bent.
  if (len < 1e-9) return false;
  for (const Point& q : pending_) {
    const double t = ((q.x - anchor_.x) * dx + (q.y - anchor_.y) * dy) / len;
    // A point projecting before the anchor or past p means the line turned back.
    if (t < 0 || t > len) return false;
    if (std::fabs((q.x - anchor_.x) * dy - (q.y - anchor_.y) * dx) / len >
        1.0 / 3)
      return false;
  }
  return true;
}

}  // namespace lumtar::dials
