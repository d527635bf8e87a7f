#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace lumtar::output {

// The corners of a recorded figure. Lines, rectangles, ellipses and texts
// have one or two and keep them in place; only a polygon's go to the heap,
// so recording a construction's tens of thousands of lines allocates
// nothing per line.
class FigurePoints {
 public:
  using Point = platform::Point;
  FigurePoints() = default;
  FigurePoints(std::initializer_list<Point> points)
      : FigurePoints(std::span<const Point>(points.begin(), points.size())) {}
  explicit FigurePoints(std::span<const Point> points) : size_(points.size()) {
    if (size_ <= kInPlace)
      std::copy(points.begin(), points.end(), in_place_.begin());
    else
      more_.assign(points.begin(), points.end());
  }

  const Point* data() const {
    return size_ <= kInPlace ? in_place_.data() : more_.data();
  }
  const Point* begin() const { return data(); }
  const Point* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Point& operator[](std::size_t i) const { return data()[i]; }
  const Point& front() const { return data()[0]; }
  const Point& back() const { return data()[size_ - 1]; }
  operator std::span<const Point>() const { return {data(), size_}; }

  friend bool operator==(const FigurePoints& a, const FigurePoints& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const FigurePoints& a, const std::vector<Point>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr std::size_t kInPlace = 2;
  std::array<Point, kInPlace> in_place_{};
  std::vector<Point> more_;
  std::size_t size_ = 0;
};

// A canvas that keeps every figure with the pen, brush and font it was
// drawn with, so tests can assert on geometry.
class RecordingCanvas : public platform::Canvas {
 public:
  // Room for a whole construction from the start: the heaviest dial
  // records some 26 000 figures, and growing the list step by step would
  // move every figure again each time it doubles. Pages of the room not
  // written to are never touched.
  RecordingCanvas() { figures_.reserve(kInitialFigures); }
  enum class Kind { kLine, kRectangle, kEllipse, kPolygon, kText };

  struct Figure {
    Kind kind = Kind::kLine;
    // kLine: from, to; kRectangle, kEllipse: the two corners; kPolygon: the
    // vertices; kText: the reference point.
    FigurePoints points;
    std::string text;
    platform::Pen pen;
    platform::Brush brush;
    platform::Font font;
  };

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const platform::Point> points) override;
  void Text(int x, int y, std::string_view text) override;

  void SetPen(const platform::Pen& pen) override { pen_ = pen; }
  platform::Pen pen() const override { return pen_; }
  void SetBrush(const platform::Brush& brush) override { brush_ = brush; }
  platform::Brush brush() const override { return brush_; }
  void SetFont(const platform::Font& font) override { font_ = font; }
  platform::Font font() const override { return font_; }

  platform::Point position() const { return position_; }
  const std::vector<Figure>& figures() const { return figures_; }
  void Clear() { figures_.clear(); }

 private:
  static constexpr std::size_t kInitialFigures = 32768;

  void Add(Kind kind, FigurePoints points, std::string text = {});

  platform::Point position_{0, 0};
  platform::Pen pen_;
  platform::Brush brush_;
  platform::Font font_;
  std::vector<Figure> figures_;
};

}  // namespace lumtar::output
