/*
 * Registers one driver command around a single shared player: each call asks that player for its
 * next command and answers with the text, or null when it has none, plus the failure reason when
 * one is set.
 */
#include "autoplay/autoplay_command.h"

#include <memory>

#include "autoplay/order_player.h"
#include "engine/app/driver_commands.h"
#include "engine/engine.h"

void addAutoplayCommand(engine::Engine& engine) {
  auto player = std::make_shared<OrderPlayer>(1);
  auto next = [player](const std::vector<std::string>&) {
    nlohmann::json body = nlohmann::json::object();
    const std::optional<std::string> command = player->next();
    body["next"] = command ? nlohmann::json(*command) : nlohmann::json(nullptr);
    if (!player->failure().empty()) body["failure"] = player->failure();
    return engine::DriverReply::success(std::move(body));
  };
  engine.service<engine::DriverCommands>().add("autoplay", "autoplay", next);
}
