#pragma once
// A small world for the automation driver: a full-screen canvas (units are pixels) with a
// "Play" button in the lower left, and a main camera at the origin looking at a "Crate"
// collider in the middle of the screen. Scripts run through the real run loop, headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/driver.h"
#include "engine/app/headless_frontend.h"
#include "engine/app/run_app.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "tests/ui/ui_fixture.h"

// Records pointer hooks as "press", "drag" and "release".
struct PointerLog final : engine::Cloneable<PointerLog> {
  std::vector<std::string> events;
  void onPress() override { events.push_back("press"); }
  void onDrag() override { events.push_back("drag"); }
  void onRelease() override { events.push_back("release"); }
};

class DriverTest : public UiTest {
 protected:
  using Json = nlohmann::json;

  DriverTest() {
    auto& play = box("Play", {100, 100}, {100, 50});
    play.add<engine::ui::Image>();
    play.add<engine::ui::Button>().onClick.add([this] { ++clicks; });
    box("Play label", {0, 0}, {100, 50}, &play).add<engine::ui::Text>().text = "<b>Play</b>";

    auto& eye = scene().create("Eye");
    eye.setTag("PrimaryCamera");
    eye.add<engine::Camera>();
    crateLog = &thing("Crate", {0, 0, 5}).add<PointerLog>();
  }

  // A scene object with a unit box collider at `at`.
  engine::SceneObject& thing(const std::string& name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    auto& o = scene().create(name, parent);
    o.transform().setPosition(at);
    o.add<engine::BoxCollider>();
    return o;
  }

  // Runs the lines to their end; every answer, in order.
  std::vector<Json> run(std::vector<std::string> lines, engine::DriverOptions options = {}) {
    return run(std::make_unique<engine::ScriptLines>(std::move(lines)), std::move(options));
  }
  std::vector<Json> run(std::unique_ptr<engine::ScriptSource> source, engine::DriverOptions options = {}) {
    std::vector<Json> answers;
    engine::Driver driver(
        engine_, std::move(source),
        [&](const nlohmann::ordered_json& answer) { answers.push_back(Json::parse(answer.dump())); }, options);
    engine::HeadlessFrontend frontend{engine::LaunchOptions{}};
    loopEnd = engine::runLoop(engine_, frontend, &driver);
    failures = driver.failures();
    return answers;
  }
  // The one answer of a one-line script.
  Json runOne(const std::string& line, engine::DriverOptions options = {}) {
    auto answers = run({line}, std::move(options));
    EXPECT_EQ(answers.size(), 1u) << line;
    return answers.empty() ? Json() : answers.front();
  }
  uint64_t frameNumber() { return engine_.time().frameNumber; }

  int clicks = 0;
  PointerLog* crateLog = nullptr;  // owned by the scene
  int failures = 0;
  engine::LoopEnd loopEnd = engine::LoopEnd::Signal;
};
