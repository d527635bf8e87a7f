// The azimuthal dial's screen construction onto a recording canvas of
// 1600 x 1000: the date-circle dial and the stereographic altitude dial,
// each with every hour system and the sunshine lines, and the date-circle
// dial with the clock hours alone.
#include <benchmark/benchmark.h>

#include "dials/azimuthal/azimuthal_dial.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model AzimuthalModel(int circles, int spacing, bool every_system = true) {
  Model m;
  m.DialKind = 'a';
  m.selectors.AzimuthCircles = static_cast<std::uint8_t>(circles);
  m.selectors.AzimuthScale = static_cast<std::uint8_t>(spacing);
  m.options.ShowTemporalHours = every_system;
  m.options.ShowBabylonianHours = every_system;
  m.options.ShowItalianHours = every_system;
  m.window.ShowSunshineLines = every_system;
  return m;
}

void DrawAzimuthal(benchmark::State& state, int circles, int spacing,
                   bool every_system = true) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = AzimuthalModel(circles, spacing, every_system);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawAzimuthalDial(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_AzimuthalDrawDateCircles(benchmark::State& state) {
  DrawAzimuthal(state, 0, 0);
}
BENCHMARK(BM_AzimuthalDrawDateCircles)->Unit(benchmark::kMillisecond);

void BM_AzimuthalDrawStereographic(benchmark::State& state) {
  DrawAzimuthal(state, 1, 2);
}
BENCHMARK(BM_AzimuthalDrawStereographic)->Unit(benchmark::kMillisecond);

// The built-in options: clock hours only.
void BM_AzimuthalDrawDateCirclesClockHours(benchmark::State& state) {
  DrawAzimuthal(state, 0, 0, false);
}
BENCHMARK(BM_AzimuthalDrawDateCirclesClockHours)->Unit(benchmark::kMillisecond);

}  // namespace
