#include "output/recording_canvas.h"

namespace lumtar::output {

using platform::Point;

void RecordingCanvas::Add(Kind kind, FigurePoints points, std::string text) {
  // Built in its place: a construction records tens of thousands of
  // figures, and a figure moved in would copy its strings once more.
  Figure& f = figures_.emplace_back();
  f.kind = kind;
  f.points = std::move(points);
  f.text = std::move(text);
  f.pen = pen_;
  f.brush = brush_;
  f.font = font_;
}

void RecordingCanvas::MoveTo(int x, int y) { position_ = {x, y}; }

void RecordingCanvas::LineTo(int x, int y) {
  Add(Kind::kLine, {position_, {x, y}});
  position_ = {x, y};
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Add(Kind::kRectangle, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Add(Kind::kEllipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  Add(Kind::kPolygon, FigurePoints(points));
}

void RecordingCanvas::Text(int x, int y, std::string_view text) {
  Add(Kind::kText, {{x, y}}, std::string(text));
}

}  // namespace lumtar::output
