/*
 * Checks DrawThinPolyline against Qt's own raster engine by drawing the same polyline both ways on
 * white RGB32 images of equal size and comparing them pixel for pixel. It covers polylines inside
 * the image, polylines running far outside it, the inputs it declines by returning false, and
 * which painter states CanDrawThinLinesItself accepts. WhiteImage gives both drawings the same
 * background, so DrawnByQt and DrawnHere differ only in what sets the pixels.
 */
#include "gui/image_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>
#include <vector>

namespace lumtar::gui {
namespace {

QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The polyline drawn by Qt's own raster engine with a one-pixel pen.
QImage DrawnByQt(const std::vector<QPoint>& points, int w, int h) {
  QImage image = WhiteImage(w, h);
  QPainter painter(&image);
  QPen pen(QColor(200, 0, 0));
  // Width 0 is Qt's cosmetic one-pixel pen, the pen whose pixels DrawThinPolyline must match.
  pen.setWidth(0);
  painter.setPen(pen);
  painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  return image;
}

QImage DrawnHere(const std::vector<QPoint>& points, int w, int h) {
  QImage image = WhiteImage(w, h);
  // The true is expected, so every polyline the callers pass must be one it draws itself; closed
  // ones are skipped before they get here.
  EXPECT_TRUE(DrawThinPolyline(image, points, qRgb(200, 0, 0)));
  return image;
}

// Second opinion: Qt's raster engine on random polylines inside the image
// (short strokes as a dial's curves are drawn, long ones, turns back,
// repeated points) must set exactly the same pixels.
TEST(DrawThinPolyline, SetsThePixelsQtsRasterEngineSets) {
  std::mt19937 random(20261213);
  const int w = 120, h = 90;
  for (int trial = 0; trial < 4000; ++trial) {
    // Trials cycle through three step sizes: up to 4 pixels, then up to 30, then up to 200.
    // Clamping the large steps to the 120 x 90 image turns many of them into runs along its edges.
    const int spread = trial % 3 == 0 ? 4 : trial % 3 == 1 ? 30 : 200;
    std::uniform_int_distribution<int> step(-spread, spread);
    std::uniform_int_distribution<int> start(0, 119);
    // The start row is scaled by 3/4 so that 0..119 maps into the 90 rows; for example 119 * 3 / 4
    // = 89.
    std::vector<QPoint> points{{start(random), start(random) * 3 / 4}};
    // The point count cycles from 2 to 8 as the trial number goes round.
    const int count = 2 + trial % 7;
    while (static_cast<int>(points.size()) < count) {
      const QPoint next = points.back() + QPoint(step(random), step(random));
      points.emplace_back(std::clamp(next.x(), 0, w - 1),
                          std::clamp(next.y(), 0, h - 1));
    }
    // Polylines of three or more points that end where they began are left out, since
    // DrawThinPolyline returns false for such closed shapes; a two-point line on one repeated
    // point is still compared.
    if (points.size() > 2 && points.front() == points.back()) continue;
    const QImage expected = DrawnByQt(points, w, h);
    const QImage drawn = DrawnHere(points, w, h);
    ASSERT_EQ(drawn, expected)
        << "polyline " << trial << " from (" << points[0].x() << ","
        << points[0].y() << ") with " << count << " points";
  }
}

// A polyline running out of the image sets the pixels Qt sets when the
// image is large enough to hold the whole of it.
TEST(DrawThinPolyline, LinesLeavingTheImageKeepTheirPixelsInside) {
  std::mt19937 random(7);
  const int w = 100, h = 80;
  struct Spread {
    int low, high, margin, trials;
  };
  for (const Spread spread :
       {Spread{-150, 250, 200, 500}, Spread{-1000, 1100, 1000, 40}}) {
    std::uniform_int_distribution<int> coordinate(spread.low, spread.high);
    const int margin = spread.margin;
    for (int trial = 0; trial < spread.trials; ++trial) {
      std::vector<QPoint> points;
      for (int k = 0; k < 2 + trial % 4; ++k)
        points.emplace_back(coordinate(random), coordinate(random));
      if (points.front() == points.back()) continue;
      std::vector<QPoint> shifted;
      for (const QPoint& p : points)
        shifted.push_back(p + QPoint(margin, margin));
      // Qt draws the shifted polyline on an image larger by margin on every side, and the middle
      // is cut back out as the expected pixels. For the first spread, coordinates -150..250 become
      // 50..450 on a 500 x 480 image, so Qt sees every point inside it.
      const QImage whole = DrawnByQt(shifted, w + 2 * margin, h + 2 * margin);
      const QImage expected = whole.copy(margin, margin, w, h);
      ASSERT_EQ(DrawnHere(points, w, h), expected)
          << "polyline " << trial << " of spread " << spread.high;
    }
  }
  QImage image = WhiteImage(50, 50);
  // Both ends lie millions of pixels outside, yet the row is drawn and reaches both edges of the
  // image.
  const std::vector<QPoint> long_line{{-9'000'000, 20}, {9'000'000, 20}};
  EXPECT_TRUE(DrawThinPolyline(image, long_line, qRgb(0, 0, 0)));
  EXPECT_EQ(image.pixel(0, 20), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(49, 20), qRgb(0, 0, 0));
}

TEST(DrawThinPolyline, LeavesToQtWhatItDoesNotDrawAlike) {
  QImage image = WhiteImage(50, 50);
  // This call and the closed one return false, and the final comparison with a fresh white image
  // shows that neither of them set a pixel.
  const std::vector<QPoint> far{{10, 10}, {40'000'000, 49}};
  EXPECT_FALSE(DrawThinPolyline(image, far, qRgb(0, 0, 0)));
  const std::vector<QPoint> closed{{10, 10}, {30, 10}, {30, 30}, {10, 10}};
  EXPECT_FALSE(DrawThinPolyline(image, closed, qRgb(0, 0, 0)));
  EXPECT_EQ(image, WhiteImage(50, 50));
}

// Each step changes one painter state and restores it before the next, so each false is due to the
// one state its message names.
TEST(CanDrawThinLinesItself, OnlyForAPlainOnePixelPenOnAnImage) {
  QImage image = WhiteImage(20, 20);
  QPainter painter(&image);
  QPen pen(Qt::black);
  pen.setWidth(0);
  painter.setPen(pen);
  EXPECT_TRUE(CanDrawThinLinesItself(painter));
  pen.setWidth(2);
  painter.setPen(pen);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "wide pen";
  pen.setWidth(0);
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "dotted pen";
  pen.setStyle(Qt::SolidLine);
  painter.setPen(pen);
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "not-xor";
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.scale(2, 2);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "scaled";
  painter.resetTransform();
  painter.setClipRect(0, 0, 5, 5);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "clipped";
  painter.setClipping(false);
  painter.setRenderHint(QPainter::Antialiasing);
  EXPECT_FALSE(CanDrawThinLinesItself(painter)) << "antialiased";
}

}  // namespace
}  // namespace lumtar::gui
