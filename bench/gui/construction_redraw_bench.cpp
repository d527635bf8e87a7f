// Redraw of the construction window's image: the heaviest planar
// construction (every line family, 10-minute hour lines, analemma marks,
// altitude, Babylonian, Italian and temporal hours, sunshine lines, lines
// to the foot point) drawn through QtCanvas into a 1600 x 1000 image, as on
// every zoom step and wheel turn; its two halves apart (the dial code, Qt's
// painting); and one zoom step of the window itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "../heaviest_planar.h"
#include "app/construction_dispatch.h"
#include "gui/construction_window.h"
#include "gui/construction_window_image.h"
#include "gui/qt_canvas.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

void BM_ConstructionRedraw1600x1000(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  Model m = HeaviestPlanarModel();
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    lumtar::gui::ClearVectorUpperState();  // as the window does
    QPainter painter(&image);
    lumtar::gui::QtCanvas qt_canvas(painter);
    lumtar::gui::VectorStateCanvas canvas(qt_canvas);
    benchmark::DoNotOptimize(
        lumtar::app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui));
  }
}
BENCHMARK(BM_ConstructionRedraw1600x1000)->Unit(benchmark::kMillisecond);

// The same construction recorded instead of painted, in the same process
// (the dial code alone, after Qt's start-up).
void BM_ConstructionLinesOnly1600x1000(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  Model m = HeaviestPlanarModel();
  std::size_t figures = 0;
  for (auto _ : state) {
    m = HeaviestPlanarModel();
    lumtar::gui::ClearVectorUpperState();
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::app::DrawConstruction(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_ConstructionLinesOnly1600x1000)->Unit(benchmark::kMillisecond);

// Draws the recorded figures again on `canvas`, setting pen, brush and font
// only where they change, as the drawing code does.
void Replay(const lumtar::output::RecordingCanvas& recorded,
            lumtar::platform::Canvas& canvas) {
  using K = lumtar::output::RecordingCanvas::Kind;
  for (const auto& f : recorded.figures()) {
    if (f.pen != canvas.pen()) canvas.SetPen(f.pen);
    if (f.brush != canvas.brush()) canvas.SetBrush(f.brush);
    if (f.kind == K::kText && f.font != canvas.font()) canvas.SetFont(f.font);
    const auto& p = f.points;
    switch (f.kind) {
      case K::kLine:
        canvas.MoveTo(p[0].x, p[0].y);
        canvas.LineTo(p[1].x, p[1].y);
        break;
      case K::kRectangle:
        canvas.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case K::kEllipse:
        canvas.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case K::kPolygon:
        canvas.Polygon(p);
        break;
      case K::kText:
        canvas.Text(p[0].x, p[0].y, f.text);
        break;
    }
  }
}

// Qt's part alone: the same construction, recorded once, painted into the
// image as the window paints it (what a zoom step would still cost if the
// construction were not computed again).
void BM_ConstructionPaintOnly1600x1000(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  Model m = HeaviestPlanarModel();
  lumtar::output::RecordingCanvas recorded;
  lumtar::app::DrawConstruction(recorded, m, {true, 1600, 1000}, ui);
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    lumtar::gui::ClearVectorUpperState();
    QPainter painter(&image);
    lumtar::gui::QtCanvas qt_canvas(painter);
    lumtar::gui::VectorStateCanvas canvas(qt_canvas);
    Replay(recorded, canvas);
  }
}
BENCHMARK(BM_ConstructionPaintOnly1600x1000)->Unit(benchmark::kMillisecond);

// One zoom step of the construction window on the same dial with its image
// at 1600 x 1000: the button's action and the repaint of the image on the
// screen, alternately in and out so that the zoom stays near 1.
void BM_ConstructionZoomStep1600x1000(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  Model m = HeaviestPlanarModel();
  lumtar::gui::ConstructionWindow window(m, ui);
  QWidget* image = window.image_widget();
  image->setFixedSize(1600, 1000);
  window.show();
  QApplication::processEvents();
  window.Redraw();
  if (window.image().size() != QSize(1600, 1000)) {
    state.SkipWithError("the image is not 1600 x 1000");
    return;
  }
  bool in = true;
  for (auto _ : state) {
    if (in)
      window.ZoomIn();
    else
      window.ZoomOut();
    in = !in;
    image->repaint();
  }
}
BENCHMARK(BM_ConstructionZoomStep1600x1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
