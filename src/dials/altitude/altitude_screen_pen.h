#pragma once

#include <cstddef>
#include <vector>

#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "model/palette.h"
#include "platform/canvas.h"

namespace lumtar::dials {

// Draws the traced lines of the altitude dials (the shepherd's dial, the
// Hidokei, the Habermel dials) on the screen or the printer, each in its
// colour (AltitudeScreenColor). Points come in sheet mm and go to device
// units as origin + units_per_mm * (x, y). Points within a third of a
// device unit of the straight run through their neighbours are left out,
// at most `run_points` in a row: the run drawn in integer device units is
// the same line.
struct AltitudeScreenPenStyle {
  int width = 1;        // of the hour lines
  int scale_width = 1;  // of the scale lines (LineRole::kScale)
  std::size_t run_points = 24;
};

class AltitudeScreenPen : public PenSink {
 public:
  AltitudeScreenPen(platform::Canvas& c, Point origin, double units_per_mm,
                    const model::ColorTable& colors,
                    const AltitudeScreenPenStyle& style)
      : c_(c), o_(origin), u_(units_per_mm), colors_(colors), style_(style) {}
  ~AltitudeScreenPen() override { Flush(); }
  void BeginLine(LineRole role, double value, const char* label) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void Mark(double, double, bool) override {}
  // Draws the run that is still held back.
  void Flush();

 private:
  // Whether every pending point lies near the run from the anchor to p.
  bool Straight(Point p) const;

  platform::Canvas& c_;
  Point o_;
  double u_;
  const model::ColorTable& colors_;
  AltitudeScreenPenStyle style_;
  bool drawing_ = false;
  Point anchor_{};
  std::vector<Point> pending_;
};

}  // namespace lumtar::dials
