#include "autoplay/order_player.h"

#include <cstdio>
#include <string>

#include "autoplay/scene_reading.h"
#include "core/pre_loader.h"
#include "engine/platform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_leave.h"
#include "ui/ui_manager.h"
#include "ui/ui_menu.h"
#include "ui/ui_order.h"
#include "ui/ui_pause.h"
#include "ui/ui_result.h"
#include "ui/ui_settings.h"
#include "ui/ui_shop.h"
#include "ui/ui_win.h"

namespace {

constexpr double kLook = 0.25;          // how long a player looks before the next step
constexpr double kResumePatience = 6;  // seconds of real time the pause countdown may take

std::string Pixel(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", double(p.x), double(p.y));
  return text;
}

// A button a player can press now: shown and interactable.
const engine::ui::Button* Pressable(const engine::Ref<engine::ui::Button>& button) {
  return button && button->interactable && button->object().activeInScene() ? button.get() : nullptr;
}

const engine::ui::Button* FirstPressable(const std::vector<engine::Ref<engine::ui::Button>>& buttons) {
  for (const auto& button : buttons)
    if (const engine::ui::Button* b = Pressable(button)) return b;
  return nullptr;
}

std::string ProductName(const Item& item) { return item.object().name() + " (" + std::to_string(item.itemID) + ")"; }

}  // namespace

std::optional<std::string> OrderPlayer::next() {
  if (!queued_.empty()) {
    std::string line = std::move(queued_.front());
    queued_.erase(queued_.begin());
    says_.emplace_back();
    return line;
  }
  if (int(says_.size()) >= kStepLimit) return stop("no order was finished after " + std::to_string(kStepLimit) + " steps");
  // A finger found down (its own drag is queued) is lifted before anything else.
  const auto& input = engine::Engine::current().service<engine::Input>();
  if (input.pointerHeld()) return say("release " + Pixel(input.pointerPosition()), "lifts the finger left down");
  return decide();
}

std::string OrderPlayer::says(int line) const {
  return line >= 1 && size_t(line) <= says_.size() ? says_[size_t(line - 1)] : std::string();
}

std::optional<std::string> OrderPlayer::stop(std::string why) {
  failure_ = std::move(why);
  return std::nullopt;
}

std::string OrderPlayer::wait(double seconds) { return say("wait " + std::to_string(seconds), {}); }

std::string OrderPlayer::say(std::string command, std::string what) {
  says_.push_back(std::move(what));
  return command;
}

std::optional<std::string> OrderPlayer::tapWidget(const engine::ui::Button* button, std::string what) {
  if (!button) return wait(kLook);
  return say("click " + button->object().path(), std::move(what));
}

std::optional<std::string> OrderPlayer::decide() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!ui || !game) return stop("the game's managers are missing");
  if (ui->BootFailed()) return stop("the game could not start");
  // Nothing takes presses while a switch or a transition is pending.
  if (!ui->BootDone() || (ui->raycast && ui->raycast->activeInScene()) ||
      (ui->transition && ui->transition->activeInScene()))
    return wait(kLook);

  if (ui->currState != UISTATE::WIN) continued_ = false;
  if (ui->pause && ui->pause->activeInScene()) {
    // Resume once: its countdown puts the order back in play (a second press would start it
    // again); once more only if the dialog is still there long after.
    const double now = engine::clocks().realTime;
    if (resumedAt_ && now - *resumedAt_ < kResumePatience) return wait(kLook);
    resumedAt_ = now;
    UIPause* pause = ui->uiPause.get();
    return tapWidget(pause ? Pressable(pause->resume) : nullptr, "resumes the order");
  }
  resumedAt_.reset();
  switch (ui->currState) {
    case UISTATE::SETTINGS:
      return tapWidget(ui->uiSettings ? Pressable(ui->uiSettings->accept) : nullptr, "closes the settings");
    case UISTATE::LEAVE: {
      UILeave* leave = PreLoader::Get<UILeave>(ui->leave.get()).get();
      return tapWidget(leave ? Pressable(leave->cancel) : nullptr, "stays in the game");
    }
    case UISTATE::SHOP: {
      UIShop* shop = PreLoader::Get<UIShop>(ui->shop.get()).get();
      return tapWidget(shop ? Pressable(shop->backHome) : nullptr, "leaves the shop");
    }
    case UISTATE::MENU: {
      if (played_ >= orders_) return std::nullopt;
      UIMenu* menu = PreLoader::Get<UIMenu>(ui->mainMenu.get()).get();
      return tapWidget(menu ? Pressable(menu->play) : nullptr, "opens the order board");
    }
    case UISTATE::ORDER: {
      UIOrder* board = PreLoader::Get<UIOrder>(ui->order.get()).get();
      return tapWidget(board ? Pressable(board->next) : nullptr, "starts order " + std::to_string(game->LastOrder() + 1));
    }
    case UISTATE::INGAME:
      return playOrder();
    case UISTATE::WIN: {
      UIWin* win = PreLoader::Get<UIWin>(ui->win.get()).get();
      const engine::ui::Button* cont = win ? Pressable(win->cont) : nullptr;
      if (continued_ || !cont) return wait(kLook);
      continued_ = true;
      ++played_;
      return tapWidget(cont, "takes the reward and goes on");
    }
    case UISTATE::RESULT: {
      UIResult* result = PreLoader::Get<UIResult>(ui->result.get()).get();
      if (!result) return wait(kLook);
      // A perfect day offers no Retry, a day without a complete line no Continue.
      bool retry = afterDay_ == AfterDay::Retry;
      const engine::ui::Button* choice = FirstPressable(retry ? result->retry : result->cont);
      if (!choice) choice = FirstPressable((retry = !retry) ? result->retry : result->cont);
      return tapWidget(choice, retry ? "plays the day again" : "goes on to the next day");
    }
    default:
      return wait(kLook);
  }
}

std::optional<std::string> OrderPlayer::playOrder() {
  GameManager& game = *GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game.cam) return stop("the scene has no main camera");
  const engine::Camera& camera = *game.cam;
  const auto lines = game.CurrentOrder();

  if (game.PickPhase()) {
    for (size_t n = 0; n < lines.size(); ++n) {
      const auto* picked = game.PickList(int(n) + 1);
      if (!picked || picked->size() >= size_t(lines[n].quantity)) continue;
      if (!cameraOn(game, lines[n].camID)) return wait(kLook);
      const auto& screen = engine::Engine::current().service<engine::Screen>();
      Item* item = wrongPick_ && wrongPick_()
                       ? nearestOtherShelfProduct(game, lines[n].itemID, engine::Vec2(float(screen.width), float(screen.height)))
                       : nullptr;
      const bool wrong = item != nullptr;
      if (!item) item = nearestShelfProduct(game, lines[n].itemID);
      if (!item) return stop("no product " + std::to_string(lines[n].itemID) + " is left on the shelf");
      const engine::Vec3 at = camera.worldToScreen(item->transform().position());
      return say("tap " + Pixel(engine::Vec2(at)), std::string(wrong ? "picks the wrong product, " : "picks ") +
                                                       ProductName(*item) + ", for line " + std::to_string(n + 1) + " (" +
                                                       std::to_string(picked->size() + 1) + " of " +
                                                       std::to_string(lines[n].quantity) + ")");
    }
    return wait(kLook);
  }

  if (!cameraOn(game, 0) || !game.levelController || !game.levelController->closeBox) return wait(kLook);
  const engine::SceneObject& box = game.levelController->closeBox->object();
  std::string hidden;  // a product no finger reaches
  for (Item* item : productsInCart(game)) {
    if (item->isDrag || item->object().parent() == &box) continue;
    const std::optional<engine::Vec2> grip = gripPoint(game, *item);
    if (!grip) {
      hidden = ProductName(*item);
      continue;
    }
    const std::optional<engine::Vec2> to = boxDropPoint(game, item->transform().position());
    if (!to) return wait(kLook);
    for (int i = 1; i <= kDragMoves; ++i) queued_.push_back("move " + Pixel(glm::mix(*grip, *to, float(i) / kDragMoves)));
    queued_.push_back("release " + Pixel(*to));
    queued_.push_back("wait 0.5");  // it falls in
    return say("press " + Pixel(*grip), "drags " + ProductName(*item) + " into the box");
  }
  UIGameplay* screen = ui ? ui->uiGameplay.get() : nullptr;
  if (screen && Pressable(screen->pack)) return tapWidget(Pressable(screen->pack), "packs the box");
  if (!hidden.empty()) return stop("no finger reaches " + hidden + " in the cart");
  return wait(kLook);
}
