// The automation driver on any script: each input is split into lines and run, command by
// command, on a fresh headless engine holding a button, a camera and a collider, with the
// local services' commands added. Every command line gets exactly one answer, in order, and
// every answer is a JSON object that can be written and read back as it is.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/driver.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "fuzz/check.h"
#include "fuzz/one_input.h"
#include "services/outside_services.h"

namespace {

using Json = nlohmann::ordered_json;

// A script longer than this is cut: what the fuzzer learns from more lines, it learns from these.
constexpr std::size_t kMostLines = 64;
// Frames a script may take; a long wait is abandoned when they run out, as a closed window would.
constexpr int kMostFrames = 240;
constexpr double kFrameSeconds = 1.0 / 60;

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at <= text.size() && out.size() < kMostLines;) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The world the commands act on: a "Play" button with a label on a pixel canvas, and a main
// camera looking at a "Crate" collider.
void buildWorld(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  auto& canvasObject = scene.create("Canvas");
  auto& canvas = canvasObject.add<engine::ui::Canvas>();
  canvas.scaleMode = engine::ui::ScaleMode::FixedScale;
  canvas.refresh();
  auto& play = scene.create("Play", &canvasObject);
  auto& rect = play.add<engine::ui::Rect>();
  rect.setAnchors(engine::Vec2(0.f), engine::Vec2(0.f));
  rect.setOrigin(engine::Vec2(0.f));
  rect.setSize({100, 50});
  rect.setAnchoredPosition({100, 100});
  play.add<engine::ui::Image>();
  play.add<engine::ui::Button>();
  scene.create("Play label", &play).add<engine::ui::Text>().text = "<b>Play</b>";
  auto& eye = scene.create("Eye");
  eye.setTag("PrimaryCamera");
  eye.add<engine::Camera>();
  auto& crate = scene.create("Crate");
  crate.transform().setPosition({0, 0, 5});
  crate.add<engine::BoxCollider>();
  advertisingService();  // each adds its driver commands
  socialSdk();
}

void checkAnswer(const Json& answer, std::size_t lineCount) {
  fuzz::check(answer.is_object(), "an answer is an object");
  fuzz::check(answer.contains("ok") && answer["ok"].is_boolean(), "an answer says whether it went well");
  fuzz::check(answer.contains("cmd") && answer["cmd"].is_string(), "an answer names its command");
  fuzz::check(answer.contains("line") && answer["line"].is_number_integer(), "an answer names its line");
  const auto line = answer["line"].get<std::int64_t>();
  fuzz::check(line >= 1 && std::size_t(line) <= lineCount, "an answer's line is one of the script's");
  if (!answer["ok"].get<bool>())
    fuzz::check(answer.contains("error") && answer["error"].is_string() && !answer["error"].get<std::string>().empty(),
                "a failed command says why");
  std::string written;
  try {
    written = answer.dump();  // throws on text that is not UTF-8
  } catch (const nlohmann::json::exception&) {
    fuzz::check(false, "an answer writes as JSON");
  }
  fuzz::check(Json::parse(written) == answer, "an answer reads back as written");
}

}  // namespace

void fuzz::testOne(std::string_view input) {
  const std::vector<std::string> script = lines(input);
  engine::Engine engine;
  buildWorld(engine);
  std::vector<Json> answers;
  const auto keep = [&answers](const Json& answer) { answers.push_back(answer); };
  engine::Driver driver(engine, std::make_unique<engine::ScriptLines>(script), keep);
  int frames = 0;
  for (; frames < kMostFrames; ++frames) {
    driver.beforeFrame(true);
    if (driver.finished()) break;
    engine.step(kFrameSeconds);
    driver.afterFrame(kFrameSeconds);
    if (driver.finished()) break;
  }
  if (!driver.finished()) driver.abandon("the fuzzer's frames ran out");
  fuzz::check(driver.finished(), "an abandoned script is finished");

  std::int64_t lastLine = 0;
  int failed = 0;
  for (const Json& answer : answers) {
    checkAnswer(answer, script.size());
    const auto line = answer["line"].get<std::int64_t>();
    fuzz::check(line > lastLine, "one answer a line, in the script's order");
    lastLine = line;
    failed += answer["ok"].get<bool>() ? 0 : 1;
  }
  fuzz::check(driver.answered() == int(answers.size()), "every answer reaches the sink");
  fuzz::check(driver.failures() >= failed, "every failed answer counts as a failure");
}
