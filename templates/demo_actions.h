#pragma once
// What the demo's objects and widgets do through the game's managers, as the game's own
// products and screens will: sounds, effects and the vibration pulse, the rewarded video and
// the coins it pays, the sound switch. Each does nothing where its manager is gone.
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"

namespace engine {
class SceneObject;
}

inline constexpr int kDemoVideoReward = 100;

// A product leaves its shelf: the grab sound, and sparkles where it stood.
void demoProductPicked(const engine::SceneObject& product);
// It lands in the cart: the drop sound, and a puff where it lies.
void demoProductLanded(const engine::SceneObject& product);
// A press on any of the demo's buttons: the accept sound and a 25 ms vibration pulse.
void demoButtonPressed();
// On plays every sound, off silences them (the music keeps its place); stored in the record.
void demoSwitchSound(bool on);
// The shop's free-coins flow: "rv_attempt", and when a video is ready it is shown; watched
// to the end it sends "rv_rewarded" and pays kDemoVideoReward coins into the saved record.
void demoWatchVideo();

// Shows the saved coins as rich text, "<sprite=22> 100", whenever they change.
class DemoCoins final : public engine::Cloneable<DemoCoins> {
 public:
  engine::Ref<engine::ui::Text> text;

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(text); }

 private:
  std::optional<int32_t> shown_;
};

// Takes presses only while a video is ready, and looks faded while none is.
class DemoVideoButton final : public engine::Cloneable<DemoVideoButton> {
 public:
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> image;

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override {
    visit(button);
    visit(image);
  }
};
