// The Habermel altitude dials drawn onto a recording canvas of 1600 x 1000
// with every line family they have: clock hours from 4 to 20 h every 15
// minutes (as the shepherd's dial's benchmark) in mean time of the zone
// meridian, both halves of the day, 65 lines over the whole year; and
// temporal hours by quarters.
#include <benchmark/benchmark.h>

#include "dials/altitude/habermel_dials.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model EveryLine(int variant, bool temporal) {
  Model m;
  m.DialKind = 'q';
  m.selectors.AltitudeVariant = static_cast<std::uint8_t>(variant);
  m.parameters.HabermelGnomon = 40;
  m.parameters.HabermelDiameter = variant == 1 ? 120.8 : 198;
  m.options.HourTimeKind = temporal ? 2 : 1;
  m.options.ConstructWithEoT = true;
  m.times.HourLinesFrom = 4;
  m.times.HourLinesTo = 20;
  m.times.HourSubdivisions = 3;
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = 3;
  return m;
}

void Draw(benchmark::State& state, int variant, bool temporal) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = EveryLine(variant, temporal);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawHabermelDial(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_HabermelOneDrawEveryLine(benchmark::State& state) {
  Draw(state, 1, false);
}
BENCHMARK(BM_HabermelOneDrawEveryLine)->Unit(benchmark::kMillisecond);

void BM_HabermelTwoDrawEveryLine(benchmark::State& state) {
  Draw(state, 2, false);
}
BENCHMARK(BM_HabermelTwoDrawEveryLine)->Unit(benchmark::kMillisecond);

void BM_HabermelTwoDrawTemporal(benchmark::State& state) {
  Draw(state, 2, true);
}
BENCHMARK(BM_HabermelTwoDrawTemporal)->Unit(benchmark::kMillisecond);

}  // namespace
