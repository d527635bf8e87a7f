// The shepherd's dial and the horizontal altitude dial drawn onto a
// recording canvas of 1600 x 1000 with every line family on, over the
// whole year: clock hours every 15 minutes from 4 to 20 h (mean time),
// temporal hours by halves, Babylonian and Italian hours 0 to 24, the
// altitude scale; 140 lines on the shepherd's dial.
#include <benchmark/benchmark.h>

#include "dials/altitude/shepherd_hidokei.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model EveryFamily(char kind, bool temporal) {
  Model m;
  m.DialKind = kind;
  m.options.FullYearScale = true;
  m.options.HourLinesMeanTime = true;
  m.options.ShowHourLines = true;
  m.options.ShowTemporalHours = true;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.options.ShowAltitudeLines = true;
  m.options.HourTimeKind = temporal ? 2 : 0;
  m.times.HourLinesFrom = 4;
  m.times.HourLinesTo = 20;
  m.times.HourSubdivisions = 3;
  m.times.TemporalHoursFrom = 0;
  m.times.TemporalHoursTo = 12;
  m.times.TemporalSubdivisions = 1;
  m.times.BabylonianFrom = 0;
  m.times.BabylonianTo = 24;
  m.times.BabylonianSubdivisions = 0;
  m.times.ItalianFrom = 0;
  m.times.ItalianTo = 24;
  m.times.ItalianSubdivisions = 0;
  return m;
}

template <bool (*Draw)(lumtar::platform::Canvas&, const Model&,
                       const lumtar::dials::DrawTarget&, lumtar::platform::Ui&)>
void DrawEveryFamily(benchmark::State& state, char kind, bool temporal) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = EveryFamily(kind, temporal);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(Draw(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_ShepherdDrawEveryFamily(benchmark::State& state) {
  DrawEveryFamily<&lumtar::dials::DrawShepherdDial>(state, 'z', false);
}
BENCHMARK(BM_ShepherdDrawEveryFamily)->Unit(benchmark::kMillisecond);

void BM_HidokeiDrawClockHours(benchmark::State& state) {
  DrawEveryFamily<&lumtar::dials::DrawHidokeiDial>(state, 'k', false);
}
BENCHMARK(BM_HidokeiDrawClockHours)->Unit(benchmark::kMillisecond);

void BM_HidokeiDrawTemporalHours(benchmark::State& state) {
  DrawEveryFamily<&lumtar::dials::DrawHidokeiDial>(state, 'k', true);
}
BENCHMARK(BM_HidokeiDrawTemporalHours)->Unit(benchmark::kMillisecond);

}  // namespace
