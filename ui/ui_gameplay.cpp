/*
 * Runs the order overlay as a phase counter plus a window onto the order's lines. EnableUI resets
 * both, NextPhase moves the counter one step and switches the widgets of the phase it reaches, and
 * NextPhaseUI brings up the lines of the next shelf view. tempCount ties the views together: it is
 * both the number of lines brought up and the index of the next one. UpdateUI recounts the lines
 * against the picks without touching the phase.
 */
#include "ui/ui_gameplay.h"

#include <span>
#include <string>

#include "core/audio_manager.h"
#include "core/auto_anchoring.h"
#include "core/chronos.h"
#include "core/debug_log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/rules.h"
#include "ui/screen_helpers.h"

namespace {

using screens::At;
using screens::PressFeedback;
using screens::SetActive;
using screens::SetAll;

constexpr int kTutorialOrders = 2;  // tutorials show for the first orders won
const char* const kPickTask = " - <color=#0AED40>PICK ITEM";
const char* const kArrangeTask = " - <color=#0AED40>ARRANGE";

bool ShowsTutorials() {
  engine::Ref<GameManager> game = GameManager::Instance();
  return game && game->TutorCount() < kTutorialOrders;
}

std::span<const ItemData> Lines() { return screens::CurrentLines(); }

}  // namespace

void UIGameplay::onBegin() {
  // The handlers test the reference when they run, so a press that arrives after the screen is
  // destroyed does nothing.
  engine::Ref<UIGameplay> self(this);
  if (done) done->onClick.add([self] { if (self) self->Done(); });
  if (pack) pack->onClick.add([self] { if (self) self->Pack(); });
}

void UIGameplay::Title(const char* task) {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (level && game) level->text = "ORDER " + std::to_string(game->LastOrder() + 1) + task;
}

// The slot is reached from its count text, two parents up. A missing text or parent ends in a null
// object, which SetActive ignores.
void UIGameplay::ShowSlot(size_t line, bool show) {
  engine::ui::Text* count = At(itemCount, line);
  engine::SceneObject* holder = count ? count->object().parent() : nullptr;
  SetActive(holder ? holder->parent() : nullptr, show);
}

void UIGameplay::SetCount(size_t line, int count) {
  if (engine::ui::Text* text = At(itemCount, line)) text->text = "x" + std::to_string(count);
}

void UIGameplay::FitRow(int slots) {
  if (!itemContent) return;
  // There is one gap fewer than there are slots: 3 slots take 263.34 plus 24, or 287.34.
  const float width = float(slots) * kSlotWidth + (kSlotGap * float(slots) - kSlotGap);
  // Once anchored, the row's size is its growth beyond the anchored span: aim at its real width.
  const float span = itemContent->actualSize().x - itemContent->size().x;
  itemContent->setSize(engine::Vec2(width - span, itemContent->size().y));
  AutoAnchoring::Anchoring(*itemContent);
}

void UIGameplay::EnableUI() {
  Title(kPickTask);
  // NextPhase increments before it switches, so starting from -1 lands on phase 0, which clears
  // the phase marks and shows the pick banner.
  currPhase = -1;
  tempCount = 0;
  tempCamID = 0;
  NextPhase(true);
  // Cleared for each order; otherwise the automatic step of the previous order would block this
  // one's.
  isArrange = false;
  SetActive(At(tutorials, 0), ShowsTutorials());
  SetActive(At(tutorials, 1), false);
  engine::Ref<GameManager> game = GameManager::Instance();
  if (hand && game && game->Level() != 1) hand->setAnchoredPosition({kLaterDaysHandX, hand->anchoredPosition().y});

  // The lists may differ in length, so the longest sets the range; ShowSlot skips an index that
  // has no count text.
  const size_t slots = std::max({itemCount.size(), doneItems.size(), wrongItems.size()});
  for (size_t i = 0; i < slots; ++i) ShowSlot(i, false);
  SetAll(doneItems, false);
  SetAll(wrongItems, false);

  // Only the lines of the first shelf view come up, each with its full quantity.
  const std::span<const ItemData> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) ShowSlot(i, true);
  if (!lines.empty()) {
    // The first line decides which view opens the order. With views 1, 1, 2, 3 the first two slots
    // stay up and tempCount ends at 2, the index where NextPhaseUI carries on.
    const int32_t view = lines.front().camID;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].camID != view) {
        ShowSlot(i, false);
        continue;
      }
      tempCamID = view;
      ++tempCount;
      SetCount(i, lines[i].quantity);
    }
  }
  // latestCount remembers the total before the next view, so that NextPhaseUI can size the row for
  // the new lines alone.
  latestCount = tempCount;
  FitRow(tempCount);
}

void UIGameplay::NextPhaseUI(int camID) {
  // A repeated call for the view already shown must stop here, or it would bring up the following
  // view's lines too early.
  if (camID == tempCamID) return;
  tempCamID = camID;
  for (size_t i = 0; i < itemCount.size(); ++i) ShowSlot(i, false);
  engine::Ref<GameManager> game = GameManager::Instance();
  if (game && game->LastOrder() == 0) DebugLog::LogWarning(std::to_string(tempCount));
  // The lines of the view of the first line not yet brought up.
  const std::span<const ItemData> lines = Lines();
  if (size_t(tempCount) < lines.size()) {
    const int32_t view = lines[size_t(tempCount)].camID;
    for (size_t i = size_t(tempCount); i < lines.size(); ++i) {
      if (lines[i].camID != view) {
        ShowSlot(i, false);
        continue;
      }
      ++tempCount;
      ShowSlot(i, true);
      SetCount(i, lines[i].quantity);
    }
  }
  // Only the slots just brought up count towards the width: going from 2 lines to 3 fits the row
  // to one slot.
  FitRow(tempCount - latestCount);
  latestCount = tempCount;
}

void UIGameplay::UpdateUI() {
  SetActive(At(tutorials, 0), false);
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  const std::span<const ItemData> lines = game->Order().lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Every pick list counts: a product picked for one line serves any line wanting it.
    const int64_t remaining = int64_t{lines[i].quantity} - rules::PickedOf(game->Order().AllPicks(), lines[i].itemID);
    // A line wanting 3 with 1 picked reads "x2". At zero or below the text is left alone and the
    // done mark takes over.
    if (remaining >= 1) {
      SetCount(i, int(remaining));
      continue;
    }
    engine::SceneObject* mark = At(doneItems, i);
    // The mark doubles as the record that the line was already finished, so the punch and the
    // sound play on the change and not on every recount. It must be tested before it is switched
    // on below.
    if (mark && !mark->activeFlag()) {
      if (engine::SceneObject* slot = At(items, i)) engine::tweens().punchScale(*slot, {0.4f, 0.4f, 0.f}, 0.3, 10, 1.f);
      if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::FINISH);
    }
    SetActive(mark, true);
  }
}

void UIGameplay::NextPhase(bool act) {
  if (!act) {
    // The automatic step acts once per order, and not once the phase has left arranging
    // (Done moved it on): it would skip the packing and leave the box open for good.
    if (isArrange || currPhase > 1) return;
    isArrange = true;
  }
  // From phase 1 a step leads to 2, which swaps Done for Pack, and the next to 3, which hides
  // Pack. Steps past 3 change no widget, and the counter starts over in EnableUI.
  switch (++currPhase) {
    case 0:
      SetAll(donePhase, false);
      SetActive(pickItem, true);
      break;
    case 1: {
      Title(kArrangeTask);
      SetActive(At(donePhase, 0), true);
      engine::Ref<UIGameplay> self(this);
      // The banner stays up for 1.5 s before the arranging tutorial replaces it; the screen may be
      // destroyed in that time, hence the check of self.
      Chronos::WaitOnSecond(
          [self] {
            if (!self) return;
            SetActive(At(self->tutorials, 1), ShowsTutorials());
            SetActive(self->pickItem, false);
          },
          kArrangeTutorialDelay);
      break;
    }
    case 2:
      SetActive(At(donePhase, 1), true);
      if (done) done->object().setActive(false);
      if (pack) pack->object().setActive(true);
      break;
    case 3:
      SetActive(At(donePhase, 2), true);
      if (pack) pack->object().setActive(false);
      break;
    default:
      break;
  }
}

void UIGameplay::UpdateWrong(bool act) { SetAll(wrongItems, act); }

void UIGameplay::DisableTutorial() { SetActive(At(tutorials, 1), false); }

// A press steps the phase with act true, so the guard for the automatic step does not apply to it.
void UIGameplay::Done() {
  PressFeedback();
  isArrange = true;  // the box filling up later must not step the phase again
  NextPhase(true);
}

void UIGameplay::Pack() {
  PressFeedback();
  NextPhase(true);
  engine::Ref<GameManager> game = GameManager::Instance();
  // The order is packed only while the game is in play, but the box closes whenever there is a
  // level controller.
  if (game && game->IsGameplay()) game->PackOrder();
  if (game && game->levelController) game->levelController->CloseBox();
}

void UIGameplay::visitRefs(engine::RefVisitor& visit) {
  visit(level);
  visit(itemCount);
  visit(items);
  visit(hand);
  visit(donePhase);
  visit(wrongItems);
  visit(doneItems);
  visit(tutorials);
  visit(pickItem);
  visit(done);
  visit(pack);
  visit(itemContent);
}
