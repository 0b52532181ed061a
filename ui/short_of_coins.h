#pragma once
// The shop's answer to a press on Buy that the money does not cover: the button, greyed as it
// is then, gives a short shake and a hint says why, then fades. The purchase itself stays
// refused, as the shop has it; a Buy that is greyed for another reason (a roulette under way,
// every skin sold) gets no answer.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"

class UIShop;

class ShortOfCoins final : public engine::Cloneable<ShortOfCoins> {
 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeWidth = 18.f;   // canvas units either side, at the start
  static constexpr float kShakesPerSecond = 14.f;
  static constexpr float kHintSeconds = 1.6f;  // shown, then faded over its last quarter

  engine::Ref<UIShop> shop;
  engine::Ref<engine::ui::Button> buy;
  engine::Ref<engine::SceneObject> hint;

  void onBegin() override;
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override {
    visit(shop);
    visit(buy);
    visit(hint);
  }

  bool Answering() const { return shaking_ < kShakeSeconds || showing_ < kHintSeconds; }

 private:
  bool ShortOfMoney() const;
  void Answer();

  engine::Vec2 rest_{0.f};
  // The hint's images and texts with their own alphas, gathered once: the fade allocates nothing.
  std::vector<engine::Ref<engine::ui::Visual>> hintLooks_;
  std::vector<float> hintAlpha_;
  float shaking_ = kShakeSeconds;
  float showing_ = kHintSeconds;
};
