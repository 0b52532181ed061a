/*
 * Wraps an AutoplayRun in the callbacks of a self-play. They share ownership of the run, which
 * therefore outlives this function. Commands come from generate, and each answer goes through
 * narrate, which prints failures and newly broken invariants; order lines go to standard output,
 * faults to standard error.
 */
#include "autoplay/autoplay_self_play.h"

#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/autoplay_run.h"
#include "engine/engine.h"

engine::SelfPlay autoplaySelfPlay(const AutoplayOptions& options) {
  auto run = std::make_shared<AutoplayRun>(AutoplaySettings{.days = options.days.value_or(0),
                                                            .mistakes = options.mistakes,
                                                            .videos = options.videos,
                                                            .seed = options.seed});
  run->report = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  engine::SelfPlay play;
  play.inWindow = true;
  play.generate = [run] { return run->next(); };
  // Counts the broken invariants already printed: if it stands at 2 and a third appears, only the
  // third is told. It is shared so that copies of the callback keep one count.
  auto told = std::make_shared<size_t>(0);
  play.narrate = [run, told](const nlohmann::ordered_json& answer) {
    if (!answer.value("ok", true))
      std::fprintf(stderr, "failed: %s\n", answer.value("error", std::string()).c_str());
    run->answered(engine::Engine::current(), answer);
    // An invariant is told the moment it breaks, not only in the summary.
    for (; *told < run->broken().size(); ++*told)
      std::fprintf(stderr, "INVARIANT BROKEN %s\n", run->broken()[*told].c_str());
  };
  play.summary = [run](engine::Engine& engine, const engine::RunSaving& saving) {
    std::printf("%s%s", run->summary(engine).c_str(), saving.preferences ? "" : "The progress was NOT saved.\n");
  };
  play.failed = [run] { return !run->broken().empty() || !run->failure().empty() || run->failedCommands(); };
  return play;
}
