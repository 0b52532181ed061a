#pragma once
// What the player sees while a rewarded video plays: a full-screen panel over the game with
// a picture, a countdown to the reward, a progress bar and a close button. It swallows every
// press, so the game below cannot be played meanwhile. It is only a view: the advertising
// stand-in says how far the video is and hears about the close button.
#include <functional>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"

class RewardedVideoOverlay {
 public:
  static constexpr const char* kRootName = "[ADS]RewardedVideo";

  // Built as the last root of `scene`, so that it is drawn over everything else.
  RewardedVideoOverlay(engine::Scene& scene, std::function<void()> onClose);
  ~RewardedVideoOverlay();  // takes the panel off the screen
  RewardedVideoOverlay(const RewardedVideoOverlay&) = delete;
  RewardedVideoOverlay& operator=(const RewardedVideoOverlay&) = delete;

  // `elapsed` of `duration` seconds have played.
  void show(double elapsed, double duration);
  // Keeps the panel over roots made after it (a level scene rebuilt meanwhile).
  void keepOnTop();
  // Something else destroyed the panel.
  bool gone() const { return !root_; }

  engine::Ref<engine::SceneObject> root() const { return root_; }
  engine::Ref<engine::ui::Text> countdown() const { return countdown_; }
  engine::Ref<engine::ui::Slider> progress() const { return progress_; }
  engine::Ref<engine::ui::Button> closeButton() const { return close_; }

 private:
  engine::Ref<engine::SceneObject> root_;
  engine::Ref<engine::ui::Text> countdown_;
  engine::Ref<engine::ui::Slider> progress_;
  engine::Ref<engine::ui::Button> close_;
  engine::Ref<engine::ui::Image> picture_;
};
