// The game's entry point: reads the command line, picks the frontend (the desktop window,
// or headless when there is no display) and runs the app with the demo scene.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/headless_frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"
#include "engine/app/standard_streams.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "services/outside_services.h"
#include "templates/demo_boot.h"
#include "templates/demo_scene.h"
#if HAVE_DESKTOP
#include "engine/app/desktop/desktop_frontend.h"
#include "templates/products/product_label.h"
#endif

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

int main(int argc, char** argv) {
  engine::openClosedStandardStreams();
  const std::string program = argc > 0 ? argv[0] : "supermarket";
  engine::LaunchParse parsed = engine::parseLaunchOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), engine::launchUsage(program).c_str());
    return 2;
  }
  engine::LaunchOptions options = *parsed.options;
  options.title = "Supermarket";
  options.dataFolderName = "supermarket";
  if (options.help) {
    std::printf("%s", engine::launchUsage(program).c_str());
    return 0;
  }

  std::unique_ptr<engine::Frontend> frontend;
  if (!options.headless) {
    std::string whyNot = "this build has no desktop backend";
#if HAVE_DESKTOP
    frontend = engine::DesktopFrontend::open(options, paintProductLabel, whyNot);
#endif
    if (!frontend) {
      options.headless = true;
      // A script's answers own standard output; the note then goes with the other messages.
      std::FILE* note = options.script ? stderr : stdout;
      std::fprintf(note, "No window: %s. Running headless on the virtual clock.\n", whyNot.c_str());
    }
  }
  if (!frontend) frontend = std::make_unique<engine::HeadlessFrontend>(options);

  engine::AppSetup setup;
  setup.buildScene = buildDemoScene;
  setup.persistentPreferences = true;
  setup.selfPlay = engine::SelfPlay{demoCommands(), narrate, summarise};
  setup.unwritten = outsideServicesUnwritten;
  if (options.headless && !options.script && !options.screenshot)
    std::printf("Playing the demo for a few seconds:\n");
  return engine::runApp(options, *frontend, std::move(setup));
}
