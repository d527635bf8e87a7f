// The ring dial with every line family on and correction mode 2 (each
// hour line uncorrected and corrected), drawn onto a recording canvas of
// 1600 x 1000: the fixed ring's two bands and the movable pin hole's one.
// The drawing traces half of the hour lines on a second thread: the time
// is the wall time, the CPU time that of both threads; the one-thread
// figure beside it for comparison.
#include <benchmark/benchmark.h>

#include "dials/ring/ring_dial.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model HeaviestRingModel(bool movable) {
  Model m;
  m.DialKind = 'r';
  m.parameters.RingDiameter = 110;
  m.parameters.RingWidth = 50;
  m.parameters.RingHolePosition = 50;
  m.options.OneHourLineBand = movable;
  m.options.NoonLineHorizontal = true;
  m.options.LightOffsetCorrection = lumtar::model::kBothLines;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.times.HourLinesFrom = 4;
  m.times.HourLinesTo = 20;
  m.times.HourSubdivisions = 3;
  m.times.BabylonianFrom = 1;
  m.times.BabylonianTo = 15;
  m.times.BabylonianSubdivisions = 1;
  m.times.ItalianFrom = 9;
  m.times.ItalianTo = 23;
  m.times.ItalianSubdivisions = 1;
  return m;
}

void Draw(benchmark::State& state, bool movable, bool parallel = true) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = HeaviestRingModel(movable);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(lumtar::dials::DrawRingDial(
        canvas, m, {true, 1600, 1000}, ui, parallel));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_RingDialFixedDrawEveryFamilyCorrectionTwo(benchmark::State& state) {
  Draw(state, false);
}
BENCHMARK(BM_RingDialFixedDrawEveryFamilyCorrectionTwo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_RingDialMovableDrawEveryFamilyCorrectionTwo(benchmark::State& state) {
  Draw(state, true);
}
BENCHMARK(BM_RingDialMovableDrawEveryFamilyCorrectionTwo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_RingDialMovableDrawOneThread(benchmark::State& state) {
  Draw(state, true, false);
}
BENCHMARK(BM_RingDialMovableDrawOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
