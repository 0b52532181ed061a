/*
 * Runs a one-order player through the engine's self-play hooks and prints what it does. The hooks
 * share the player: generate asks for the next command, narrate looks up the player's words for
 * the line just answered, and summary prints the outcome from the player, the GameManager and the
 * engine's time.
 */
#include "autoplay/first_order_run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/order_player.h"
#include "engine/engine.h"
#include "gameplay/game_manager.h"

engine::SelfPlay firstOrderSelfPlay() {
  auto player = std::make_shared<OrderPlayer>(1);
  engine::SelfPlay play;
  play.generate = [player] { return player->next(); };
  play.narrate = [player](const nlohmann::ordered_json& answer) {
    // Empty for waits and drag moves, which are therefore not printed unless they fail.
    const std::string what = player->says(answer.value("line", 0));
    if (!answer.value("ok", true))
      std::printf("  %6.2f s  failed: %s\n", answer.value("time", 0.0), answer.value("error", std::string()).c_str());
    else if (!what.empty())
      std::printf("  %6.2f s  %s\n", answer.value("time", 0.0), what.c_str());
    // Flushed at each answer so the lines show as play goes on, even through a pipe.
    std::fflush(stdout);
  };
  play.summary = [player](engine::Engine& engine, const engine::RunSaving& saving) {
    engine::Ref<GameManager> game = GameManager::Instance();
    if (!player->failure().empty()) std::printf("The player stopped: %s.\n", player->failure().c_str());
    if (game)
      std::printf("%d order played in %.1f s on the virtual clock (%llu frames): day %d, %d of the day's orders done, "
                  "%d coins%s.\n",
                  player->ordersPlayed(), engine.time().gameTime,
                  static_cast<unsigned long long>(engine.time().frameNumber), game->CurrLevel(), game->LastOrder(),
                  game->Money(), saving.preferences ? ", saved" : ", NOT saved");
    std::printf("Run it with a display to play it in the window, or drive it with --script FILE|-.\n");
  };
  return play;
}
