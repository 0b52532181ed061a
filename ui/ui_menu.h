#pragma once
// The main menu: the player's money, the day ("Day N"), one icon per order of the day with the
// finished ones marked, a badge on the shop button when the next skin is affordable; Play opens
// the order board, the gear the settings dialog, Shop the skin shop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"

class UIMenu final : public engine::Cloneable<UIMenu> {
 public:
  // The icon row's measures, in the row's own units.
  static constexpr float kIconWidth = 28.197f;
  static constexpr float kIconGap = 15.f;
  // The skin shop's prices: the next skin costs this much more for every skin bought.
  static constexpr int kSkinsToBuy = 5;

  engine::Ref<engine::ui::Text> money;
  engine::Ref<engine::ui::Text> level;  // "Day N"
  engine::Ref<engine::ui::Button> settings;
  engine::Ref<engine::ui::Button> play;
  engine::Ref<engine::ui::Button> shop;
  std::vector<engine::Ref<engine::ui::Image>> orders;  // one icon per order of a day, four
  std::vector<std::string> orderSpr;                   // 0: an open order's icon, 1: a finished one's
  engine::Ref<engine::ui::Rect> orderContainer;        // the icons' row, as wide as the icons shown
  engine::Ref<engine::SceneObject> notif;              // the badge on the shop button

  static float RowWidth(int icons) { return float(icons) * kIconWidth + float(icons - 1) * kIconGap; }
  // Wide: a saved count of any size gives a price, not an overflow.


  // Reads the shared state: money, day, the day's orders, the badge.
  void EnableUI();
  void Play();
  void Setting();
  void Shop();

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  // Icons for the day's orders, those below `done` finished; the row fitted to them.
  void ShowIcons(int done);

  engine::Ref<engine::AnimationPlayer> anim;  // the menu's own entrance, played when it shows
};
