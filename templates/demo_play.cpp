#include "templates/demo_play.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "templates/demo_boot.h"
#include "templates/demo_scene.h"

namespace {

// A few seconds of the demo played through the automation driver, as a person would: pick
// two products, press the button twice, switch the labels off, read the button back; then
// watch a rewarded video to its end (the script decides the outcome) and read the coins.
std::vector<std::string> demoCommands() {
  return {
      "wait 0.5",
      "click Product1",
      "wait 0.8",
      "click Product5",
      "wait 0.8",
      std::string("click ") + kDemoCountButtonPath,
      std::string("click ") + kDemoCountButtonPath,
      std::string("click ") + kDemoTogglePath,
      "wait 0.5",
      std::string("dump ") + kDemoCountLabelPath,
      "ads ready on",
      "wait 0.2",
      std::string("click ") + kDemoVideoButtonPath,
      "wait 1",
      "ads complete",
      "wait 0.3",
      std::string("dump ") + kDemoCoinsPath,
  };
}

void narrate(const nlohmann::ordered_json& answer) {
  const std::string cmd = answer.value("cmd", std::string());
  std::string what = cmd;
  if (!answer.value("ok", true)) {
    what = "failed: " + answer.value("error", std::string());
  } else if (cmd == "wait") {
    what = "waited";
  } else if (cmd == "click") {
    what = "clicked " + answer.value("path", std::string());
    if (const auto hit = answer.find("hit"); hit != answer.end() && hit->is_object())
      what += hit->contains("ui") ? " (a UI widget)" : " (in the 3D scene)";
  } else if (cmd == "ads") {
    // The answer does not repeat the words; the script line does.
    const auto commands = demoCommands();
    const auto line = size_t(answer.value("line", 0));
    if (line >= 1 && line <= commands.size()) what = commands[line - 1];
  } else if (cmd == "dump") {
    const auto& objects = answer["objects"];
    if (!objects.empty() && objects[0].contains("texts")) {
      std::string text = objects[0]["texts"][0].get<std::string>();
      text.erase(0, text.find_first_not_of(' '));  // a sprite reads as nothing
      what = objects[0].value("path", std::string()) + " reads \"" + text + "\"";
    }
  }
  std::printf("  %6.2f s  %s\n", answer.value("time", 0.0), what.c_str());
}

void summarise(engine::Engine& engine, const engine::RunSaving& saving) {
  int inCart = 0;
  if (engine::SceneObject* cart = engine.scene().find("Cart"))
    for (const auto& child : cart->children()) inCart += child->name().rfind("Product", 0) == 0;
  std::printf("Demo over: %llu frames, %.2f s on the virtual clock; %d of %d products in the cart.\n",
              static_cast<unsigned long long>(engine.time().frameNumber), engine.time().gameTime, inCart, kDemoProductCount);
  std::printf("Managers: %s.\n", demoManagersReport(engine, saving.preferences).c_str());
  std::printf("Run it with a display to see the window, or drive it with --script FILE|-.\n");
}

}  // namespace

engine::SelfPlay demoSelfPlay() { return engine::SelfPlay{.commands = demoCommands(), .narrate = narrate, .summary = summarise}; }
