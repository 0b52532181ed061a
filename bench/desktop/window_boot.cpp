// The game started in a window, measured from outside, with its peak memory
// (bench/timed_game.h). To its first frame: from starting the process to the answer after
// that frame (SDL2 and GL loaded, the window open, the main scene built). To the menu: to the
// first frame that shows the main menu, the boot's own waits included (its fixed steps, 1 s and
// 0.4 s, which take about 2.5 s of the game's clock; compare bench_boot for the work); the game
// is asked every frame, through its automation script, whether the menu is up. Needs a display
// (xvfb-run -a).
//   xvfb-run -a build/release/bench_window_boot
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/timed_game.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int kPatienceFrames = 60 * 20;
const std::vector<std::string> kWindow{"--size", "540x960"};

void BM_WindowToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run -a");
  measureGameStart(state, kWindow, true);
}
BENCHMARK(BM_WindowToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_WindowStartToMenu(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run -a");
  double peak = 0;
  for (auto _ : state) {
    engine::test::TempFolder data;
    const auto start = std::chrono::steady_clock::now();
    TimedGame game(data.path(), kWindow);
    bool up = false;
    for (int frame = 0; frame < kPatienceFrames && !up; ++frame) {
      game.command(kOneFrame);
      const std::string answer = game.command("dump Main/Canvas/MainMenu");
      if (answer.empty()) break;
      // The menu exists from early in the boot; it counts once it shows.
      up = answer.find("\"objects\":[{\"active\":true") != std::string::npos;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game.end();
    if (!up) return state.SkipWithError("the main menu never came up");
    state.SetIterationTime(seconds);
    peak = std::max(peak, game.peakMiB());
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_WindowStartToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
