// The quadrant drawn onto a recording canvas of 1600 x 1000 with every
// line family on: clock hours every 15 minutes from 4 to 20 h in mean time
// of the zone meridian (two quadrants, one per half-year), and Gunter's
// quadrant with its parallels and the same hours in apparent time.
#include <benchmark/benchmark.h>

#include "dials/altitude/quadrant.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model EveryFamily(int layout, bool mean) {
  Model m;
  m.DialKind = 'q';
  m.options.DateCircleMode = static_cast<std::uint8_t>(layout);
  m.options.HourTimeKind = lumtar::model::kHourTimeZone;
  m.options.ConstructWithEoT = mean;
  m.times.HourLinesFrom = 4;
  m.times.HourLinesTo = 20;
  m.times.HourSubdivisions = 3;
  return m;
}

void DrawEveryFamily(benchmark::State& state, int layout, bool mean) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = EveryFamily(layout, mean);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawQuadrant(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_QuadrantDrawEveryFamily(benchmark::State& state) {
  DrawEveryFamily(state, 0, true);
}
BENCHMARK(BM_QuadrantDrawEveryFamily)->Unit(benchmark::kMillisecond);

void BM_GunterQuadrantDrawEveryFamily(benchmark::State& state) {
  DrawEveryFamily(state, 2, false);
}
BENCHMARK(BM_GunterQuadrantDrawEveryFamily)->Unit(benchmark::kMillisecond);

}  // namespace
