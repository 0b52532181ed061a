/*
 * Registers the driver command behind which a single player lives. The handler's shared pointer
 * keeps that player alive, so successive calls continue with the same object.
 */
#include "autoplay/autoplay_command.h"

#include <memory>

#include "autoplay/order_player.h"
#include "engine/app/driver_commands.h"
#include "engine/engine.h"

void addAutoplayCommand(engine::Engine& engine) {
  auto player = std::make_shared<OrderPlayer>(1);
  auto next = [player](const std::vector<std::string>& args) {
    nlohmann::json body = nlohmann::json::object();
    // Only the lone word state is answered here; other arguments are refused on the next line,
    // before next() is asked.
    if (args.size() == 1 && args[0] == "state") return engine::DriverReply::success({{"state", player->state()}});
    if (!args.empty()) return engine::DriverReply::failure("");
    const std::optional<std::string> command = player->next();
    body["next"] = command ? nlohmann::json(*command) : nlohmann::json(nullptr);
    if (!player->failure().empty()) body["failure"] = player->failure();
    return engine::DriverReply::success(std::move(body));
  };
  engine.service<engine::DriverCommands>().add("autoplay", "autoplay [state]", next);
}
