// The screen constructions of the compressed gnomonic dial (both planes,
// every hour at ten minutes, the analemma marks) and of the mean-time dial
// with its cone (mean-time lines every ten minutes, date lines, analemma)
// onto a recording canvas of 1600 x 1000.
#include <benchmark/benchmark.h>

#include "dials/compressed/compressed_dial.h"
#include "dials/mean_time/mean_time_dial.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

void BM_CompressedDrawBothPlanes(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m;
    m.DialKind = 'c';
    m.parameters.ConeAxisInclination = 70;
    m.options.SecondPlaneEnabled = true;
    m.parameters.WallDeclination2 = 20;
    m.options.MeanHourSubdivisions = '4';
    m.times.MeanHoursFrom = 6;
    m.times.MeanHoursTo = 18;
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawCompressedDial(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_CompressedDrawBothPlanes)->Unit(benchmark::kMillisecond);

void BM_MeanTimeDraw(benchmark::State& state) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m;
    m.DialKind = 'm';
    m.options.MeanHourSubdivisions = '4';
    lumtar::model::SetDateLines(m.options,
                                lumtar::model::DateLines::kSeventhTwentySecond);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        lumtar::dials::DrawMeanTimeDial(canvas, m, {true, 1600, 1000}, ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}
// Its face is a planar drawing traced on two threads: wall-clock time, and
// the CPU time of both threads.
BENCHMARK(BM_MeanTimeDraw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
