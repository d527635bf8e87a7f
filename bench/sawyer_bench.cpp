// The screen constructions of the Sawyer page onto a recording canvas of
// 1600 x 1000: the Sawyer decliner in each time mode with quarter-hour
// lines and three date lines a month (the curved mean-time lines of mode
// 2 are the heaviest), and the Peaucellier dial with quarter hours.
#include <benchmark/benchmark.h>

#include "dials/sawyer/sawyer_peaucellier.h"
#include "output/recording_canvas.h"
#include "platform/silent_ui.h"

namespace {

using lumtar::model::Model;

Model SawyerModel(char kind, int mode, bool every_line) {
  Model m;
  m.DialKind = kind;
  m.parameters.SawyerTimeMode = static_cast<std::uint8_t>(mode);
  if (every_line) {
    m.times.HourSubdivisions = 3;
    m.window.SawyerDateLines = 2;
  }
  return m;
}

void Draw(benchmark::State& state, char kind, int mode,
          bool every_line = true) {
  lumtar::platform::SilentUi ui;
  std::size_t figures = 0;
  for (auto _ : state) {
    Model m = SawyerModel(kind, mode, every_line);
    lumtar::output::RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        kind == 'w'
            ? lumtar::dials::DrawSawyerDial(canvas, m, {true, 1600, 1000}, ui)
            : lumtar::dials::DrawPeaucellierDial(canvas, m, {true, 1600, 1000},
                                                 ui));
    figures = canvas.figures().size();
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_SawyerDrawApparent(benchmark::State& state) { Draw(state, 'w', 0); }
BENCHMARK(BM_SawyerDrawApparent)->Unit(benchmark::kMillisecond);

void BM_SawyerDrawCurvedMeanTime(benchmark::State& state) {
  Draw(state, 'w', 2);
}
BENCHMARK(BM_SawyerDrawCurvedMeanTime)->Unit(benchmark::kMillisecond);

void BM_SawyerDrawTurnableDisc(benchmark::State& state) { Draw(state, 'w', 3); }
BENCHMARK(BM_SawyerDrawTurnableDisc)->Unit(benchmark::kMillisecond);

// The built-in options: full hours, zodiac date lines and their legend.
void BM_SawyerDrawCurvedMeanTimeDefaults(benchmark::State& state) {
  Draw(state, 'w', 2, false);
}
BENCHMARK(BM_SawyerDrawCurvedMeanTimeDefaults)->Unit(benchmark::kMillisecond);

void BM_PeaucellierDraw(benchmark::State& state) { Draw(state, 'p', 0); }
BENCHMARK(BM_PeaucellierDraw)->Unit(benchmark::kMillisecond);

}  // namespace
