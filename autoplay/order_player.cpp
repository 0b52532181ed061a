#include "autoplay/order_player.h"

#include <cstdio>
#include <string>
#include <utility>

#include "autoplay/scene_reading.h"
#include "core/pre_loader.h"
#include "engine/animation/animation_player.h"
#include "engine/platform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/rules.h"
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
#include "services/ads_manager.h"
#include "services/local_advertising.h"

namespace {

constexpr double kLook = 0.25;          // how long a player looks before the next step
constexpr double kAfterTap = 1.0 / 60;  // one frame
constexpr double kResumePatience = 6;  // seconds of real time the pause countdown may take

std::string Pixel(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", double(p.x), double(p.y));
  return text;
}

// Whether a screen is still opening around `object`: an animation that ends by itself plays on
// it or on a widget holding it. A press made then may be let go where the widget no longer is
// (the win screen's content grows as it opens), and the screen takes no press at all.
bool StillMoving(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->parent())
    if (const auto* player = o->get<engine::AnimationPlayer>(); player && player->playing() && !player->looping())
      return true;
  return false;
}

// A button a player can press now: shown, interactable and come to rest.
const engine::ui::Button* Pressable(const engine::Ref<engine::ui::Button>& button) {
  return button && button->interactable && button->object().activeInScene() && !StillMoving(button->object())
             ? button.get()
             : nullptr;
}

const engine::ui::Button* FirstPressable(const std::vector<engine::Ref<engine::ui::Button>>& buttons) {
  for (const auto& button : buttons)
    if (const engine::ui::Button* b = Pressable(button)) return b;
  return nullptr;
}

std::string ProductName(const Item& item) { return item.object().name() + " (" + std::to_string(item.itemID) + ")"; }

bool Asked(const std::function<bool()>& choice) { return choice && choice(); }

// The video stand-in shows its panel: a person sees it cover the screen.
bool VideoShowing() {
  const auto* ads = dynamic_cast<const LocalAdvertising*>(engine::Engine::current().find<AdvertisingService>());
  return ads && ads->showing();
}

bool VideoReady() {
  engine::Ref<AdsManager> ads = AdsManager::Instance();
  return ads && ads->IsRewardedVideoReady();
}

const char* StateName(UISTATE state) {
  static constexpr const char* kNames[] = {"menu", "leave dialog", "order in play", "settings", "win screen",
                                           "lose",  "shop",         "order board",   "day's result"};
  const size_t i = size_t(state);
  return i < std::size(kNames) ? kNames[i] : "unknown";
}

// The menu's badge on the shop button: the next skin is affordable.
bool SkinAffordable(const UIMenu& menu) { return menu.notif && menu.notif->activeInScene(); }

}  // namespace

// The fixed answer is wrapped in a function because a plan is asked afresh at each day's result.
OrderPlayer::OrderPlayer(int orders, std::function<bool()> wrongPick, AfterDay afterDay)
    : OrderPlayer(Plan{.orders = orders,
                       .choices = {.wrongPick = std::move(wrongPick), .afterDay = [afterDay] { return afterDay; }}}) {}

OrderPlayer::OrderPlayer(Plan plan) : plan_(std::move(plan)) {}

// A goal of zero is switched off; with both set, the first one reached ends play.
bool OrderPlayer::goalReached() const {
  return (plan_.orders > 0 && played_ >= plan_.orders) || (plan_.days > 0 && days_ >= plan_.days);
}

std::optional<std::string> OrderPlayer::next() {
  if (!queued_.empty()) {
    std::string line = std::move(queued_.front());
    queued_.erase(queued_.begin());
    // Queued commands add an empty text, because says() finds its text by counting one entry for
    // every command given.
    say({}, {});
    return line;
  }
  // Counts decisions, not queued commands, and starts again at each look at the menu, so an order
  // that cannot be finished ends the run instead of looping for ever.
  if (++stepsThisOrder_ > kStepLimit)
    return stop("no order was finished after " + std::to_string(kStepLimit) + " steps" +
                (held_.empty() ? std::string() : " (" + held_ + ")"));
  // A finger found down (its own drag is queued) is lifted before anything else.
  const auto& input = engine::Engine::current().service<engine::Input>();
  if (input.pointerHeld()) return say("release " + Pixel(input.pointerPosition()), "lifts the finger left down");
  return decide();
}

std::string OrderPlayer::state() const {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!ui) add("no screens");
  if (ui) {
    add(std::string("screen: ") + StateName(ui->currState) + (ui->BootDone() ? "" : " (booting)"));
    if (ui->raycast && ui->raycast->activeInScene()) add("input blocker up");
    if (ui->transition && ui->transition->activeInScene()) add("transition showing");
    if (ui->pause && ui->pause->activeInScene()) add("pause dialog showing");
    if (UIWin* win = PreLoader::Get<UIWin>(ui->win.get()).get(); win && ui->currState == UISTATE::WIN)
      add(std::string("Continue ") + (Pressable(win->cont) ? "pressable" : "not pressable") +
          (win->Paying() ? ", paying" : ", not paying") + (continued_ ? ", left already" : ""));
  }
  const auto& input = engine::Engine::current().service<engine::Input>();
  if (input.pointerHeld()) add("finger down at " + Pixel(input.pointerPosition()));
  add("step " + std::to_string(stepsThisOrder_) + " of this order (gives up after " + std::to_string(kStepLimit) + ")");
  add(std::to_string(played_) + " orders played");
  if (!queued_.empty()) add(std::to_string(queued_.size()) + " commands of a drag or tap queued");
  if (video_) add("a video awaited (" + std::to_string(video_->looks) + " looks)");
  if (!held_.empty()) add("cart: " + held_);
  for (auto said = says_.rbegin(); said != says_.rend(); ++said)
    if (!said->empty()) {
      add("last did: " + *said);
      break;
    }
  if (!failure_.empty()) add("stopped: " + failure_);
  return out;
}

std::string OrderPlayer::says(int line) const {
  // saysFrom_ is the driver line of the oldest text kept; lines before it or not yet given yield
  // an empty text.
  return line >= saysFrom_ && size_t(line - saysFrom_) < says_.size() ? says_[size_t(line - saysFrom_)] : std::string();
}

// Ends play like reaching the goal does, but leaves a reason in failure().
std::optional<std::string> OrderPlayer::stop(std::string why) {
  failure_ = std::move(why);
  return std::nullopt;
}

std::string OrderPlayer::wait(double seconds) { return say("wait " + std::to_string(seconds), {}); }

std::string OrderPlayer::say(std::string command, std::string what) {
  says_.push_back(std::move(what));
  if (says_.size() > kSaysKept) says_.pop_front(), ++saysFrom_;
  return command;
}

std::optional<std::string> OrderPlayer::tapWidget(const engine::ui::Button* button, std::string what) {
  // A null button is one that cannot be pressed yet, so callers pass Pressable()'s result on
  // without checking it.
  if (!button) return wait(kLook);
  // A frame passes before the next look: a press the screen ignores (its button is latched, say)
  // would otherwise be pressed again and again within one frame.
  queued_.push_back("wait " + std::to_string(kAfterTap));
  return say("click " + button->object().path(), std::move(what));
}

std::optional<std::string> OrderPlayer::decide() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!ui || !game) return stop("the game's managers are missing");
  if (ui->BootFailed()) return stop("the game could not start");
  if (video_) return followVideo();
  // Nothing takes presses while a switch or a transition is pending.
  if (!ui->BootDone() || (ui->raycast && ui->raycast->activeInScene()) ||
      (ui->transition && ui->transition->activeInScene()))
    return wait(kLook);

  if (ui->currState != UISTATE::WIN && continued_) continued_ = false, videoChoice_.reset(), presses_ = 0;
  if (ui->currState != UISTATE::SHOP) inShopVisit_ = boughtThisVisit_ = freeCoinsAsked_ = false;
  if (ui->pause && ui->pause->activeInScene()) {
    // Resume once: its countdown puts the order back in play (a second press would start it
    // again); once more only if the dialog is still there long after.
    const double now = engine::clocks().realTime;
    if (resumedAt_ && now - *resumedAt_ < kResumePatience) return wait(kLook);
    UIPause* pause = ui->uiPause.get();
    const engine::ui::Button* resume = pause ? Pressable(pause->resume) : nullptr;
    if (!resume) return wait(kLook);
    if (presses_ >= kPressTries)
      return stop("the pause dialog stayed through " + std::to_string(presses_) + " presses on Resume");
    ++presses_;
    resumedAt_ = now;
    return tapWidget(resume, "resumes the order");
  }
  if (resumedAt_) resumedAt_.reset(), presses_ = 0;
  switch (ui->currState) {
    case UISTATE::SETTINGS:
      return tapWidget(ui->uiSettings ? Pressable(ui->uiSettings->accept) : nullptr, "closes the settings");
    case UISTATE::LEAVE: {
      UILeave* leave = PreLoader::Get<UILeave>(ui->leave.get()).get();
      return tapWidget(leave ? Pressable(leave->cancel) : nullptr, "stays in the game");
    }
    case UISTATE::MENU:
      // The menu does not hide an order board left open (the screens' state table says so):
      // what a person then sees on top is the board, and its Next starts the order.
      if (!ui->order || !ui->order->activeInScene()) return onMenu();
      [[fallthrough]];
    case UISTATE::ORDER: {
      UIOrder* board = PreLoader::Get<UIOrder>(ui->order.get()).get();
      return tapWidget(board ? Pressable(board->next) : nullptr, "starts order " + std::to_string(game->LastOrder() + 1));
    }
    case UISTATE::INGAME:
      return playOrder();
    case UISTATE::WIN:
      return onWin();
    case UISTATE::RESULT:
      return onResult();
    case UISTATE::SHOP:
      return inShop();
    default:
      return wait(kLook);
  }
}

std::optional<std::string> OrderPlayer::onMenu() {
  stepsThisOrder_ = dragsThisOrder_ = 0;
  if (goalReached()) return std::nullopt;
  engine::Ref<UIManager> ui = UIManager::Instance();
  UIMenu* menu = PreLoader::Get<UIMenu>(ui->mainMenu.get()).get();
  if (!menu) return wait(kLook);
  if (SkinAffordable(*menu) && Pressable(menu->shop) && Asked(plan_.choices.visitShop)) {
    inShopVisit_ = true;
    return tapWidget(Pressable(menu->shop), "opens the shop to buy the next skin");
  }
  return tapWidget(Pressable(menu->play), "opens the order board");
}

std::optional<std::string> OrderPlayer::onWin() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  UIWin* win = PreLoader::Get<UIWin>(ui->win.get()).get();
  const engine::ui::Button* cont = win ? Pressable(win->cont) : nullptr;
  // Paying, the screen leaves by itself.
  if (!cont || win->Paying()) return wait(kLook);
  if (continued_) {
    // The press before took nothing (a video that never came, a press the screen did not
    // take): Continue again, a few times at most.
    if (presses_ >= kPressTries)
      return stop("the win screen took none of " + std::to_string(presses_) + " presses on Continue");
    ++presses_;
    return tapWidget(cont, "presses Continue again");
  }
  if (!videoChoice_) videoChoice_ = Asked(plan_.choices.takeVideo);
  // The offer shown: entry 0 doubles the reward, entry 1 triples it.
  for (size_t i = 0; *videoChoice_ && i < win->watchAds.size(); ++i) {
    const engine::ui::Button* offer = Pressable(win->watchAds[i]);
    if (!offer || !VideoReady()) continue;
    const int base = GameManager::Instance()->TempMoney();
    continued_ = true;
    ++played_;
    video_ = PendingVideo{{Move::Kind::OrderVideo, base * (int(i) + 1)}};
    return tapWidget(offer, "watches a video for " + std::to_string(int(i) + 2) + " times the reward");
  }
  continued_ = true;
  ++played_;
  ++presses_;
  return tapWidget(cont, "takes the reward and goes on");
}

std::optional<std::string> OrderPlayer::onResult() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  UIResult* result = PreLoader::Get<UIResult>(ui->result.get()).get();
  if (!result) return wait(kLook);
  // A perfect day offers no Retry, a day without a complete line no Continue.
  bool retry = plan_.choices.afterDay && plan_.choices.afterDay() == AfterDay::Retry;
  const engine::ui::Button* choice = FirstPressable(retry ? result->retry : result->cont);
  // Flipping `retry` with the fallback keeps the recorded move and the text true to the button
  // pressed.
  if (!choice) choice = FirstPressable((retry = !retry) ? result->retry : result->cont);
  if (!choice) return wait(kLook);
  ++days_;
  moves_.push_back({retry ? Move::Kind::DayRetry : Move::Kind::DayContinue});
  return tapWidget(choice, retry ? "plays the day again" : "goes on to the next day");
}

std::optional<std::string> OrderPlayer::inShop() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  UIShop* shop = PreLoader::Get<UIShop>(ui->shop.get()).get();
  if (!shop || shop->Rolling()) return wait(kLook);
  // The buy button takes presses only while the money covers the price it shows.
  if (inShopVisit_ && !boughtThisVisit_ && Pressable(shop->buySkin)) {
    boughtThisVisit_ = true;
    moves_.push_back({Move::Kind::BuySkin, shop->Price()});
    return tapWidget(Pressable(shop->buySkin), "buys the next skin for " + std::to_string(shop->Price()));
  }
  if (inShopVisit_ && !freeCoinsAsked_ && Pressable(shop->watchAds) && VideoReady()) {
    freeCoinsAsked_ = true;
    if (Asked(plan_.choices.freeCoinsVideo)) {
      video_ = PendingVideo{{Move::Kind::FreeCoinsVideo, rules::kFreeCoins}};
      return tapWidget(Pressable(shop->watchAds), "watches a video for free coins");
    }
  }
  return tapWidget(Pressable(shop->backHome), "goes back to the menu");
}

std::optional<std::string> OrderPlayer::followVideo() {
  if (VideoShowing()) {
    // Recorded only now that the video is really up: a move noted at the offer would have the
    // ledger await coins that never come if no video showed.
    moves_.push_back(video_->move);
    video_.reset();
    return say("ads complete", "watches the video to the end");
  }
  // Not shown (yet): the screen goes on as without a video once the player stops waiting.
  if (++video_->looks > kVideoLooks) video_.reset();
  return wait(kLook);
}

std::optional<std::string> OrderPlayer::playOrder() {
  GameManager& game = *GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game.cam) return stop("the scene has no main camera");
  const engine::Camera& camera = *game.cam;
  const auto lines = game.Order().lines();

  if (game.PickPhase()) {
    for (size_t n = 0; n < lines.size(); ++n) {
      const auto* picked = game.PickList(int(n) + 1);
      if (!picked || picked->size() >= size_t(lines[n].quantity)) continue;
      if (!cameraOn(game, lines[n].camID)) return wait(kLook);
      std::optional<ProductReach> pick;
      if (Asked(plan_.choices.wrongPick))
        pick = reachableOtherShelfProduct(game, lines[n].itemID);
      bool wrong = pick.has_value();
      if (!pick) pick = reachableShelfProduct(game, lines[n].itemID);
      // Wrong picks may have taken every product of the line: the line stays short.
      bool none = !pick && !nearestShelfProduct(game, lines[n].itemID);
      if (none) pick = reachableOtherShelfProduct(game, lines[n].itemID);
      if (!pick)
        return stop("no product " + std::to_string(lines[n].itemID) + " on the shelf can be reached: " +
                    (none ? "none is left" : "something stands before each"));
      wrong = wrong || none;
      return say("tap " + Pixel(pick->at), std::string(wrong ? "picks the wrong product, " : "picks ") +
                                              ProductName(*pick->item) + ", for line " + std::to_string(n + 1) + " (" +
                                              std::to_string(picked->size() + 1) + " of " +
                                              std::to_string(lines[n].quantity) + ")");
    }
    return wait(kLook);
  }

  if (!cameraOn(game, 0) || !game.levelController || !game.levelController->closeBox) return wait(kLook);
  held_.clear();
  auto hold = [this](const Item& item, const char* why) {
    const engine::Vec3 p = item.transform().position();
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f %.2f %.2f", double(p.x), double(p.y), double(p.z));
    held_ += (held_.empty() ? "" : "; ") + ProductName(item) + at + " " + why;
  };
  for (Item* item : productsInCart(game)) {
    if (item->isDrag || restsInBox(game, *item)) continue;
    // Products can lie over each other or behind a wall of the cart: a finger takes the one it
    // reaches, where it shows.
    engine::Vec2 grip(camera.worldToScreen(item->transform().position()));
    if (const std::optional<engine::Vec2> shows = visiblePointOf(game, *item)) {
      grip = *shows;
    } else if (Item* onTop = productUnder(game, grip); onTop && onTop->isClicked && !restsInBox(game, *onTop) &&
                                                         visiblePointOf(game, *onTop)) {
      item = onTop;
      grip = *visiblePointOf(game, *onTop);
    } else {
      hold(*item, "shows nowhere a finger can take it");  // it may roll back into view
      continue;
    }
    const engine::Vec3 from = item->transform().position();
    const std::optional<engine::Vec2> to = boxDropPoint(game, from);
    if (!to) {
      hold(*item, "lies where no drag ends over the box");
      continue;
    }
    // Products bounce out and roll (the long runs need up to seven drags a product), but a drag
    // that cannot land one keeps failing: past kDragTries a product, play stops.
    if (++dragsThisOrder_ > kDragTries * productsInCart(game).size())
      return stop(std::to_string(dragsThisOrder_ - 1) + " drags did not put the cart into the box; the last was of " +
                  ProductName(*item) + (held_.empty() ? std::string() : " (" + held_ + ")"));
    for (int i = 1; i <= kDragMoves; ++i)
      queued_.push_back("move " + Pixel(glm::mix(engine::Vec2(grip), *to, float(i) / kDragMoves)));
    queued_.push_back("release " + Pixel(*to));
    queued_.push_back("wait 0.5");  // it falls in
    return say("press " + Pixel(grip), "drags " + ProductName(*item) + " into the box");
  }
  UIGameplay* screen = ui ? ui->uiGameplay.get() : nullptr;
  if (screen && Pressable(screen->pack)) return tapWidget(Pressable(screen->pack), "packs the box");
  return wait(kLook);
}
