#pragma once
// Fades a whole screen out from its animation: on the animation event "FadeOut" every image and
// text below its object (shaded images' tops too) goes to transparent over `seconds`, each from
// its own alpha. Animation tracks move and scale; this lends them the fade.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/visual.h"

class FadeOut final : public engine::Cloneable<FadeOut> {
 public:
  static constexpr std::string_view kEvent = "FadeOut";

  double seconds = 0.3;

  bool receive(std::string_view operation) override;

 private:
  struct Faded {
    engine::Ref<engine::ui::Visual> visual;
    float alpha = 1.f;
    float topAlpha = 1.f;
  };
  // Every visual at `share` of the alpha it had when the fade began.
  void Show(float share);

  std::vector<Faded> faded_;
  float share_ = 1.f;
};
