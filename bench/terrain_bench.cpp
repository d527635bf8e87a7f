// The horizon of a site from a one-arc-second tile of 3601 x 3601 heights
// (64 MB of text) with a 60 km radius: the whole `lumtar-cli horizon`
// (reading the grid, computing the skyline, writing the profile file)
// should take at most 0.3 s on two cores and less than 93 MB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/silent_ui.h"
#include "terrain/elevation_grid.h"
#include "terrain/horizon_profile.h"

extern char** environ;

namespace lumtar::terrain {
namespace {

constexpr int kTile = 3601;

// Heights of a deterministic relief: a few ranges and valleys (sines of
// different wavelengths, 200..3600 m) with a little roughness.
int ReliefHeight(int r, int c) {
  const double y = r / 3600.0, x = c / 3600.0;
  double h = 1500 + 700 * std::sin(7.1 * x + 1.3) * std::cos(5.3 * y) +
             450 * std::sin(23.0 * x + 17.0 * y) +
             180 * std::cos(61.0 * x - 43.0 * y + 0.7) + 900 * y;
  const std::uint32_t noise = (static_cast<std::uint32_t>(r) * 2654435761u) ^
                              (static_cast<std::uint32_t>(c) * 2246822519u);
  h += static_cast<int>((noise >> 7) % 25) - 12;
  return static_cast<int>(std::lround(h));
}

// The tile as a file in the temporary folder, written once per run.
const std::filesystem::path& TileFile() {
  static const std::filesystem::path path = [] {
    const auto p =
        std::filesystem::temp_directory_path() / "lumtar_bench_N47E009.asc";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fprintf(f,
                 "ncols        %d\nnrows        %d\n"
                 "xllcorner    8.999861111111\nyllcorner    46.999861111111\n"
                 "cellsize     0.000277777777778\nNODATA_value -9999\n",
                 kTile, kTile);
    std::string line;
    for (int r = 0; r < kTile; ++r) {
      line.clear();
      for (int c = 0; c < kTile; ++c) {
        line += std::to_string(ReliefHeight(r, c));
        line += c + 1 < kTile ? ' ' : '\n';
      }
      std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

ProfileParameters Site() {
  ProfileParameters p;
  p.latitude = 47.43;
  p.longitude = -9.57;  // east
  p.max_distance_km = 60;
  return p;
}

void BM_HorizonParseAndCompute(benchmark::State& state) {
  const auto& file = TileFile();
  state.counters["MB"] = std::filesystem::file_size(file) / 1e6;
  platform::SilentUi ui;
  for (auto _ : state) {
    const auto grid = ReadElevationGrid(file, ui, texts::Language::kEnglish);
    const auto r =
        ComputeHorizonProfile(*grid, Site(), ui, texts::Language::kEnglish);
    benchmark::DoNotOptimize(r->profile.entries[0].elevation_deg);
  }
}
// Wall time, and the CPU time of every thread of the process (on a loaded
// machine the wall time says little; half the CPU time is what two idle
// cores would take when the work splits evenly).
BENCHMARK(BM_HorizonParseAndCompute)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The command as a user runs it: lumtar-cli started as a process of its
// own on the tile, the site given, the profile file written; the wall time
// of each run (process start included) and, as peak_MB, the largest
// resident size the command reached.
void BM_HorizonCommand(benchmark::State& state) {
  const std::string tile = TileFile().string();
  const std::string ele =
      (std::filesystem::temp_directory_path() / "lumtar_bench_site.ele")
          .string();
  std::vector<std::string> words = {LUMTAR_CLI_PATH, "horizon", tile,
                                    "--lat",         "47.43",   "--lon",
                                    "9.57E",         "-o",      ele};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The missing sides of the search area go to stderr: not here.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  long peak_kb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) !=
        0) {
      state.SkipWithError("lumtar-cli could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("lumtar-cli horizon failed");
      break;
    }
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["peak_MB"] = peak_kb / 1024.0;
  std::filesystem::remove(ele);
}
BENCHMARK(BM_HorizonCommand)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GridParse(benchmark::State& state) {
  const auto& file = TileFile();
  platform::SilentUi ui;
  for (auto _ : state) {
    const auto grid = ReadElevationGrid(file, ui, texts::Language::kEnglish);
    benchmark::DoNotOptimize(grid->cells_stored());
  }
}
BENCHMARK(BM_GridParse)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_HorizonCompute(benchmark::State& state) {
  platform::SilentUi ui;
  const auto grid =
      ReadElevationGrid(TileFile(), ui, texts::Language::kEnglish);
  for (auto _ : state) {
    const auto r =
        ComputeHorizonProfile(*grid, Site(), ui, texts::Language::kEnglish);
    benchmark::DoNotOptimize(r->profile.entries[0].elevation_deg);
  }
}
BENCHMARK(BM_HorizonCompute)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace lumtar::terrain
