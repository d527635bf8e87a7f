#pragma once

#include <functional>

#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"

namespace lumtar::dials {

// Pens that pass line work on to other pens.

// Cuts every segment at a rectangle before it reaches `inner`, so that no
// output sees a point beyond the page: a pen move is passed on only when a
// segment starts somewhere else than where the last one ended. Marks
// outside the rectangle are dropped.
class ClipPen : public PenSink {
 public:
  ClipPen(PenSink& inner, const Rect& rect) : inner_(inner), rect_(rect) {}
  void BeginLine(LineRole role, double value, const char* label) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void Mark(double x, double y, bool filled) override;
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

 private:
  PenSink& inner_;
  Rect rect_;
  Point at_{0, 0};        // where the traced line stands
  Point inner_at_{0, 0};  // where the inner pen stands
  bool inner_valid_ = false;
};

// Leaves out the line work inside an area that something covers (the
// footprint of a shadow caster standing on the face): `hidden` tells a
// point inside. A segment that crosses the area's border is cut where it
// crosses it, found along the segment to 1e-9 of its length; marks inside
// are dropped. The area must be wider than a segment of the line work: a
// segment with both ends outside is passed on whole.
class HidePen : public PenSink {
 public:
  HidePen(PenSink& inner, std::function<bool(Point)> hidden)
      : inner_(inner), hidden_(std::move(hidden)) {}
  void BeginLine(LineRole role, double value, const char* label) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void Mark(double x, double y, bool filled) override;
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

 private:
  // The point of the segment from `outside` to `inside` on the border.
  Point Border(Point outside, Point inside) const;

  PenSink& inner_;
  std::function<bool(Point)> hidden_;
  Point at_{0, 0};
  bool at_valid_ = false;
  bool at_hidden_ = false;
};

// Sends the same line work to two pens.
class TeePen : public PenSink {
 public:
  TeePen(PenSink& a, PenSink& b) : a_(a), b_(b) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    a_.BeginLine(role, value, label);
    b_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override {
    a_.MoveTo(x, y);
    b_.MoveTo(x, y);
  }
  void LineTo(double x, double y) override {
    a_.LineTo(x, y);
    b_.LineTo(x, y);
  }
  void Mark(double x, double y, bool filled) override {
    a_.Mark(x, y, filled);
    b_.Mark(x, y, filled);
  }
  void BeginCutOutline() override {
    a_.BeginCutOutline();
    b_.BeginCutOutline();
  }
  void EndCutOutline() override {
    a_.EndCutOutline();
    b_.EndCutOutline();
  }

 private:
  PenSink& a_;
  PenSink& b_;
};

// Passes line work on with (x, y) mapped to (ox + sx x, oy + sy y).
class MapPen : public PenSink {
 public:
  MapPen(PenSink& inner, double ox, double oy, double sx, double sy)
      : inner_(inner), ox_(ox), oy_(oy), sx_(sx), sy_(sy) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    inner_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override {
    inner_.MoveTo(ox_ + sx_ * x, oy_ + sy_ * y);
  }
  void LineTo(double x, double y) override {
    inner_.LineTo(ox_ + sx_ * x, oy_ + sy_ * y);
  }
  void Mark(double x, double y, bool filled) override {
    inner_.Mark(ox_ + sx_ * x, oy_ + sy_ * y, filled);
  }
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

 private:
  PenSink& inner_;
  double ox_, oy_, sx_, sy_;
};

}  // namespace lumtar::dials
