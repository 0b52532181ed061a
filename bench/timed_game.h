#pragma once
// The built game started under /usr/bin/time, so that its peak memory can be read once it has
// ended. A child's peak as the system counts it is at least its parent's at the fork: a
// benchmark forking the game itself would report its own size; the small `time` in between
// keeps the figure the game's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testkit/running_game.h"
#include "testkit/temp_folder.h"

class TimedGame {
 public:
  // `options` as for RunningGame; the game uses `data` as its data folder.
  TimedGame(const std::filesystem::path& data, const std::vector<std::string>& options)
      : report_(data / "peak-memory.txt"), game_("/usr/bin/time", data, withTime(options)) {}

  std::string command(const std::string& line) { return game_.command(line); }
  // Ends the script and waits for the game to finish: its exit status.
  int end() { return game_.end(); }
  // After end(): the most memory the game held at once (resident, MiB); 0 when unknown.
  double peakMiB() const {
    std::ifstream in(report_);
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;  // a game ended by a signal has a line about it first
    try {
      return std::stod(last) / 1024.0;
    } catch (const std::exception&) {
      return 0;
    }
  }

 private:
  std::vector<std::string> withTime(const std::vector<std::string>& options) const {
    std::vector<std::string> words{"-f", "%M", "-o", report_.string(), RunningGame::built().string()};
    words.insert(words.end(), options.begin(), options.end());
    return words;
  }

  std::filesystem::path report_;
  RunningGame game_;
};

// Times the game started with `options` on a fresh data folder, each iteration: with
// `firstFrame` to the answer after its first frame, else to its end. The peak memory of the
// largest run goes in the counter "peak_MiB".
inline void measureGameStart(benchmark::State& state, const std::vector<std::string>& options, bool firstFrame) {
  using Clock = std::chrono::steady_clock;
  double peak = 0;
  for (auto _ : state) {
    engine::test::TempFolder data;
    const auto start = Clock::now();
    TimedGame game(data.path(), options);
    if (firstFrame && game.command("wait 0.001").empty()) return state.SkipWithError("the game showed no frame");
    const auto framed = Clock::now();
    if (game.end() != 0) return state.SkipWithError("the game failed");
    state.SetIterationTime(std::chrono::duration<double>((firstFrame ? framed : Clock::now()) - start).count());
    peak = std::max(peak, game.peakMiB());
  }
  state.counters["peak_MiB"] = peak;
}
