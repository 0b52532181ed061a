#pragma once
// The overlay of an order in play: the title with the order number and the task, one slot per
// line of the shelf view in sight with its remaining count or a done mark, the phase marks,
// the pick banner, the tutorials and the Done and Pack buttons. It is told what happened by the
// camera staging and the products; within an order it passes through picking (0), arranging
// (1), arranged (2) and packed (3). Every widget may be missing: the screen then skips it.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"

class UIGameplay final : public engine::Cloneable<UIGameplay> {
 public:
  static constexpr float kSlotWidth = 87.78f;
  static constexpr float kSlotGap = 12.f;
  static constexpr float kLaterDaysHandX = -171.3f;
  static constexpr float kArrangeTutorialDelay = 1.5f;

  engine::Ref<engine::ui::Text> level;                  // title line
  std::vector<engine::Ref<engine::ui::Text>> itemCount;  // per slot "x<remaining>"; its grandparent is the slot
  std::vector<engine::Ref<engine::SceneObject>> items;   // per slot: what is punched when the line is done
  engine::Ref<engine::ui::Rect> hand;                   // tutorial hand pointer
  std::vector<engine::Ref<engine::SceneObject>> donePhase;   // marks of arranging, arranged, packed
  std::vector<engine::Ref<engine::SceneObject>> wrongItems;  // per slot
  std::vector<engine::Ref<engine::SceneObject>> doneItems;   // per slot
  std::vector<engine::Ref<engine::SceneObject>> tutorials;   // 0 pick, 1 arrange
  engine::Ref<engine::SceneObject> pickItem;            // pick banner
  engine::Ref<engine::ui::Button> done;
  engine::Ref<engine::ui::Button> pack;
  engine::Ref<engine::ui::Rect> itemContent;  // the row of slots
  int tempCount = 0;                         // lines brought up so far in this order

  // The start of an order: title, phase 0, the slots of the first shelf view.
  void EnableUI();
  // One phase on; `act` false is the automatic step when the box is full, which acts once per
  // order and never after the phase has left arranging.
  void NextPhase(bool act);
  // The lines of the next shelf view come up.
  void NextPhaseUI(int camID);
  // Recounts every line against the picked products.
  void UpdateUI();
  void UpdateWrong(bool act);
  void DisableTutorial();
  void Done();
  void Pack();

  int CurrentPhase() const { return currPhase; }
  int ShownCamID() const { return tempCamID; }

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  void ShowSlot(size_t line, bool show);
  void SetCount(size_t line, int count);
  void FitRow(int slots);
  void Title(const char* task);

  bool isArrange = false;  // the automatic step has acted, or Done was pressed
  int tempCamID = 0;
  int latestCount = 0;
  int currPhase = -1;
};
