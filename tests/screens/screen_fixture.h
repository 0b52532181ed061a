#pragma once
// The real game on a portrait phone (1080 x 1920): the main scene with every screen template,
// booted by the screen manager as the game boots, on the virtual clock; and a finger that taps
// widgets where they are drawn.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/pre_loader.h"
#include "data/stage_data.h"
#include "data/stage_manager.h"
#include "data/user_data.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/preference_service.h"
#include "engine/scene.h"
#include "engine/ui/rect.h"
#include "gameplay/game_manager.h"
#include "templates/store/main_scene.h"
#include "testkit/fresh_engine_test.h"
#include "testkit/store_session.h"
#include "ui/ui_manager.h"
#include "testkit/stored_record.h"

class ScreenTest : public FreshEngineTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ScreenTest() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = 1080;
    screen.height = 1920;
  }

  // Builds the main scene and boots it to the main menu; false if the boot never ends. The
  // store is in memory, where StoredRecord reads it, unless the test has put one in place.
  bool Boot() {
    if (!engine_.find<engine::PreferenceService>()) UseMemoryStore();
    buildMainScene(engine_);
    return bootStore(engine_);
  }

  // The preference store in memory, holding `bytes` (nullopt: nothing stored yet), where
  // StoredRecord reads it. Before the main scene is built.
  void UseMemoryStore(std::optional<std::string> bytes = std::nullopt) {
    auto memory = std::make_unique<engine::MemoryPreferenceStorage>(std::move(bytes));
    storage_ = memory.get();
    engine_.install(std::make_unique<engine::PreferenceService>(std::move(memory)));
  }

  GameManager& game() { return *GameManager::Instance(); }
  UIManager& ui() { return *UIManager::Instance(); }

  // The controller of type T on a screen (or on the object at `path` below it), or nullptr.
  template <class T>
  T* controller(const engine::Ref<engine::SceneObject>& screen) {
    return screen ? screen->get<T>() : nullptr;
  }

  // Frames of 1/60 s for `seconds` (game and real time advance together at time scale 1).
  void Seconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) frame(kFrame);
  }

  // Frames until `done` holds, at most `seconds`; whether it came to hold.
  template <class Done>
  bool SecondsUntil(double seconds, Done done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame(kFrame);
    }
    return done();
  }

  // Frames until `done` holds, at most `seconds`: the time they took, or -1 if it never held.
  template <class Done>
  double TimeUntil(double seconds, Done done) {
    int frames = 0;
    for (; frames * kFrame < seconds; ++frames) {
      if (done()) return frames * kFrame;
      frame(kFrame);
    }
    return done() ? frames * kFrame : -1.0;
  }

  // The current day (stage entry Level - 1) holds these orders, 0 to 3; an empty list is an
  // order with no lines, std::nullopt (or no entry) an absent order.
  void SetDay(std::initializer_list<ItemList> orders) {
    OrderData& day = StageManager::Instance()->data.orderData.at(size_t(game().Level() - 1));
    const ItemList* given = orders.begin();
    for (ItemList* order : OrderLists(day)) *order = given != orders.end() ? *given++ : std::nullopt;
  }

  // A tap (press and release, a frame apart) at the middle of a shown widget, as a finger
  // would: it reaches whatever is drawn on top there. False when the widget is not shown.
  bool Tap(const engine::SceneObject* widget) {
    if (!widget || !widget->activeInScene()) return false;
    const auto* rect = widget->get<engine::ui::Rect>();
    if (!rect) return false;
    const engine::ScreenRect r = rect->screenRect();
    TapAt(r.position + r.size * 0.5f);
    return true;
  }
  void TapAt(engine::Vec2 at) {
    auto& input = engine_.service<engine::Input>();
    input.pointerDown(at);
    frame(kFrame);
    input.pointerUp(at);
    frame(kFrame);
  }
  // The saved record as storage holds it now: what a game killed at this moment starts from.
  UserData StoredRecord() const {
    if (!storage_) {
      ADD_FAILURE() << "the test put a store of its own in place";
      return {};
    }
    return ReadStoredPrefs(storage_->bytes()).record.value_or(UserData{});
  }
  // Writes of the preference store to storage so far.
  int StoredWrites() const { return storage_ ? storage_->writeCount() : 0; }
  // The memory store in place (null when the test put a store of its own there), whose writes
  // a test can make fail.
  engine::MemoryPreferenceStorage* Storage() const { return storage_; }

  void Back() {
    engine_.service<engine::Input>().pressBack();
    frame(kFrame);
  }

 private:
  engine::MemoryPreferenceStorage* storage_ = nullptr;  // owned by the engine's preference service
};
