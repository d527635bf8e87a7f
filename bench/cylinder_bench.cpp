// The hat dial and the radial-gnomon cylinder dial with every line family
// on, drawn onto a recording canvas of 1600 x 1000.
#include <benchmark/benchmark.h>

#include "dials/cylinder/cylinder_dial.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model HeaviestCylinderModel(int variant) {
  Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
  m.options.ShowHourLines = true;
  m.options.ShowTemporalHours = true;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.options.ShowAltitudeLines = true;
  m.options.HourLinesMeanTime = true;
  m.options.MeanHourSubdivisions = '1';
  m.times.HourLinesFrom = 5;
  m.times.HourLinesTo = 20;
  m.times.HourSubdivisions = 1;
  m.times.MeanHoursFrom = 6;
  m.times.MeanHoursTo = 18;
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = 1;
  m.times.BabylonianFrom = 1;
  m.times.BabylonianTo = 12;
  m.times.ItalianFrom = 12;
  m.times.ItalianTo = 23;
  return m;
}

void Draw(benchmark::State& state, int variant) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = HeaviestCylinderModel(variant);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawCylinderDial(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_HatDialDrawEveryFamily(benchmark::State& state) { Draw(state, 1); }
BENCHMARK(BM_HatDialDrawEveryFamily)->Unit(benchmark::kMillisecond);

void BM_RadialCylinderDrawEveryFamily(benchmark::State& state) {
  Draw(state, 2);
}
BENCHMARK(BM_RadialCylinderDrawEveryFamily)->Unit(benchmark::kMillisecond);

}  // namespace
