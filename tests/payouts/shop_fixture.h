#pragma once
// The shop on the booted game: opening it with some money, its cards and their looks, a
// purchase's roulette watched frame by frame, and the sounds played meanwhile.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/prefs/preference_service.h"
#include "engine/ui/toggle.h"
#include "gameplay/skin_preview.h"
#include "services/local_advertising.h"
#include "services/outside_services.h"
#include "templates/store/cart_models.h"
#include "tests/screens/screen_fixture.h"
#include "ui/skin_button.h"
#include "ui/ui_shop.h"

class ShopTest : public ScreenTest {
 protected:
  // The unlock order and the price of each purchase.
  static constexpr int kOrder[] = {2, 5, 1, 4, 3};
  static constexpr int kPrices[] = {4000, 6000, 8000, 10000, 12000};

  // Boots the game (unless it is booted), gives the player `money` and opens the shop.
  void OpenShop(int money) {
    if (!booted_) {
      ASSERT_TRUE(Boot());
      booted_ = true;
    }
    game().Money(money);
    ui().UIState(UISTATE::SHOP, 0);
    Seconds(0.1);
    ASSERT_TRUE(ui().shop && ui().shop->activeInScene());
  }

  UIShop& shop() { return *controller<UIShop>(ui().shop); }
  engine::SceneObject& card(int id) { return *shop().skin.at(size_t(id)); }
  bool Locked(int id) { return card(id).findChild("Locked")->activeFlag(); }
  bool Choosable(int id) { return card(id).get<engine::ui::Toggle>()->interactable; }
  engine::Colour Look(int id) { return card(id).get<engine::ui::Image>()->colour; }
  bool InUseLook(int id) { return Look(id) == shop().skinSpr[UIShop::IN_USE].colour; }
  bool Highlighted(int id) { return card(id).child(1).get<engine::ui::Image>()->colour == shop().selectedLockedSkin.colour; }
  engine::SceneObject* Widget(const std::string& path) { return ui().shop->findChild(path); }
  bool BuyInteractable() { return shop().buySkin->interactable; }
  std::string PriceText() { return shop().price->text; }
  std::string MoneyText() { return shop().money->text; }
  bool BlockerUp() { return ui().raycast && ui().raycast->activeFlag(); }

  // Sounds started since the test's last call of this, by clip name ("Accept", "Random").
  std::vector<std::string> SoundsSinceLastLook() {
    std::vector<std::string> out;
    auto* audio = dynamic_cast<engine::HeadlessAudioOutput*>(engine_.find<engine::AudioOutput>());
    if (!audio) return out;
    for (const engine::VoiceRecord& v : audio->voices())
      if (v.id > lastVoice_) out.push_back(v.clip), lastVoice_ = v.id;
    return out;
  }
  static int Count(const std::vector<std::string>& sounds, const std::string& clip) {
    return int(std::count(sounds.begin(), sounds.end(), clip));
  }

  struct Roll {
    int moves = 0;            // roll steps: the highlight moved (perhaps onto the same card)
    int landedOn = -1;        // the skin put into use
    double seconds = 0;       // from the tap to the landing
    bool blockerUpThroughout = true;
    bool purchasingThroughout = true;
    std::vector<int> candidates;  // the highlighted skins, in order (a repeat shows once)
  };

  // Taps Buy and follows the roulette until it has landed (at most 8 s).
  Roll Purchase() {
    Roll roll;
    const int before = game().SkinUsed();
    if (!Tap(Widget("Sheet/Content/Buy"))) return roll;
    int shown = -1;
    for (double t = 0; t < 8 && shop().Rolling(); t += kFrame) {
      roll.blockerUpThroughout = roll.blockerUpThroughout && BlockerUp();
      roll.purchasingThroughout = roll.purchasingThroughout && shop().purchasing->activeFlag();
      if (shop().Candidate() >= 0 && shop().Candidate() != shown) {
        shown = shop().Candidate();
        roll.candidates.push_back(shown);
      }
      roll.seconds = t + 2 * kFrame;  // the tap's two frames
      frame(kFrame);
    }
    roll.moves = shop().RollMoves();
    if (game().SkinUsed() != before) roll.landedOn = game().SkinUsed();
    return roll;
  }

  LocalAdvertising& ads() { return static_cast<LocalAdvertising&>(advertisingService()); }

 protected:
  bool booted_ = false;

 private:
  engine::VoiceId lastVoice_ = 0;
};
