#pragma once
// The built game started from a benchmark, quietly; and started under /usr/bin/time, so that
// its peak memory can be read once it has ended. A child's peak as the system counts it is at
// least its parent's at the fork: a benchmark forking the game itself would report its own
// size; the small `time` in between keeps the figure the game's own. It also costs a few
// milliseconds of its own, so starts are timed without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "testkit/running_game.h"
#include "testkit/temp_folder.h"

// The game's log would fill the benchmark's report: while one of these lives, standard error
// points nowhere, and a game started then inherits that.
class QuietErrors {
 public:
  QuietErrors() : saved_(::dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere < 0) return;
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
  }
  ~QuietErrors() { restore(); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  void restore() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(std::exchange(saved_, -1));
  }

 private:
  int saved_;
};

class TimedGame {
 public:
  // `options` as for RunningGame; the game uses `data` as its data folder.
  TimedGame(const std::filesystem::path& data, const std::vector<std::string>& options)
      : report_(data / "peak-memory.txt"), quiet_(), game_("/usr/bin/time", data, withTime(options)) {
    quiet_.restore();
  }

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
  QuietErrors quiet_;
  RunningGame game_;
};

// Takes a started game to its first frame (with `firstFrame`) or to its end, and ends it: the
// seconds since `start`, or a negative number when the game failed.
// Answered after the game's first frame: a wait shorter than half a frame is answered before any.
inline constexpr const char* kOneFrame = "wait 0.01";

template <class Game>
double runGameStart(Game& game, bool firstFrame, std::chrono::steady_clock::time_point start) {
  if (firstFrame && game.command(kOneFrame).empty()) return -1;
  const auto framed = std::chrono::steady_clock::now();
  if (game.end() != 0) return -1;
  return std::chrono::duration<double>((firstFrame ? framed : std::chrono::steady_clock::now()) - start).count();
}

// Times the game started with `options` on a fresh data folder, each iteration: with
// `firstFrame` to the answer after its first frame, else to its end. One run more, under
// `time`, gives the counter "peak_MiB".
inline void measureGameStart(benchmark::State& state, const std::vector<std::string>& options, bool firstFrame) {
  for (auto _ : state) {
    engine::test::TempFolder data;
    const auto start = std::chrono::steady_clock::now();
    QuietErrors quiet;
    RunningGame game(RunningGame::built(), data.path(), options);
    quiet.restore();
    const double seconds = runGameStart(game, firstFrame, start);
    if (seconds < 0) return state.SkipWithError("the game failed");
    state.SetIterationTime(seconds);
  }
  engine::test::TempFolder data;
  TimedGame game(data.path(), options);
  if (runGameStart(game, firstFrame, std::chrono::steady_clock::now()) < 0) return state.SkipWithError("the game failed");
  state.counters["peak_MiB"] = game.peakMiB();
}
