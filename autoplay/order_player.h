#pragma once
// Plays the game's orders as a person would, one automation-driver command at a time, each
// decided from what the screens show when the automation driver asks for it: Play on the main menu, Next
// on the order board, taps on the wanted products on each shelf, drags from the cart into the
// box, Pack, Continue (or a rewarded video) on the win screen, a choice on the day's result, and
// now and then the shop; a dialog it finds open (settings, quit, pause) it closes first. It
// reaches the game only through input (taps at widget and product positions) and the local
// video stand-in's automation commands; it reads the scene to know where to tap.
//
//   OrderPlayer player(1);                      // the current order, then back to the menu
//   SelfPlay play{.generate = [&] { return player.next(); }};
//   OrderPlayer days({.days = 5, .choices = {.takeVideo = [&] { return coin(rng); }}});
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class Button;
}

class OrderPlayer {
 public:
  // What the player presses on the day's result screen.
  enum class AfterDay { Continue, Retry };

  // What the player decides as it goes; each is asked at the moment it matters, and an unset one
  // means no (or Continue).
  struct Choices {
    std::function<bool()> wrongPick = nullptr;        // before each pick: take a wrong product instead
    std::function<AfterDay()> afterDay = nullptr;     // on the day's result, when both are offered
    std::function<bool()> takeVideo = nullptr;        // on the win screen, once per order: a video instead of Continue
    std::function<bool()> visitShop = nullptr;        // on the menu, when the next skin is affordable: buy it
    std::function<bool()> freeCoinsVideo = nullptr;   // in the shop, once per visit: the free-coins video
  };

  // How far it plays: until `orders` orders are won or `days` days are left through the result
  // screen (whichever comes first; 0 means no bound), then it ends on the menu.
  struct Plan {
    int orders = 0;
    int days = 0;
    Choices choices = {};
  };

  // Something the player did that changes what the game owes or where it stands next.
  struct Move {
    enum class Kind {
      OrderVideo,      // a win screen's video was shown and watched to the end: it pays `coins` more
      FreeCoinsVideo,  // the shop's video was shown and watched to the end: it pays `coins`
      DayContinue,     // Continue on the day's result
      DayRetry,        // Retry on the day's result
      BuySkin,         // Buy in the shop, for `coins`
    };
    Kind kind;
    int coins = 0;
  };

  // Plays `orders` orders (from the current one), then ends. `wrongPick`, when given, is asked
  // before each pick whether to take a wrong product instead.
  explicit OrderPlayer(int orders = 1, std::function<bool()> wrongPick = nullptr, AfterDay afterDay = AfterDay::Continue);
  explicit OrderPlayer(Plan plan);

  // The next automation command, or none once the orders are played (or play cannot go on: see
  // failure()).
  std::optional<std::string> next();

  // What the command of script line `line` (from 1) does, for people; empty for plain waits and
  // for lines long past.
  std::string says(int line) const;
  int ordersPlayed() const { return played_; }
  int daysPlayed() const { return days_; }
  // Why play stopped early; empty when it did not.
  const std::string& failure() const { return failure_; }
  // What the player sees and is in the middle of now, for people finding out why play stands
  // still: the screen and what blocks it, the step count, a drag or video under way, the cart.
  std::string state() const;
  // The moves made since the last call, oldest first.
  std::vector<Move> takeMoves() { return std::exchange(moves_, {}); }

  static constexpr int kStepLimit = 4000;  // commands in one order before the player gives up
  static constexpr int kDragMoves = 8;     // pointer moves on the way from the cart to the box
  static constexpr size_t kSaysKept = 256;
  static constexpr int kVideoLooks = 40;   // looks for a requested video to show before going on without it
  static constexpr int kPressTries = 3;    // presses on Continue or Resume before the player gives up on them
  static constexpr size_t kDragTries = 20;  // drags a product in the cart, on average, before the player gives up

 private:
  std::optional<std::string> decide();
  std::optional<std::string> playOrder();
  std::optional<std::string> onMenu();
  std::optional<std::string> onWin();
  std::optional<std::string> onResult();
  std::optional<std::string> inShop();
  // While a requested video is awaited: the command that watches it to the end, or a look.
  std::optional<std::string> followVideo();
  std::optional<std::string> stop(std::string why);
  std::string wait(double seconds);
  std::string say(std::string command, std::string what);
  // A tap on the middle of a shown widget's object, by its path.
  std::optional<std::string> tapWidget(const engine::ui::Button* button, std::string what);
  bool goalReached() const;

  struct PendingVideo {
    Move move;
    int looks = 0;
  };

  std::vector<std::string> queued_;  // the rest of a drag
  // Per command given, for the latest kSaysKept lines (a long run keeps no more); the first is
  // of line saysFrom_.
  std::deque<std::string> says_;
  int saysFrom_ = 1;
  std::vector<Move> moves_;
  Plan plan_;
  int played_ = 0;
  int days_ = 0;
  int stepsThisOrder_ = 0;
  size_t dragsThisOrder_ = 0;
  bool continued_ = false;              // the win screen showing now has been left (Continue or video)
  std::optional<bool> videoChoice_;     // for the win screen showing now
  std::optional<PendingVideo> video_;   // a video asked for, not yet shown
  bool inShopVisit_ = false;            // the shop was opened by this player and not yet left
  bool boughtThisVisit_ = false;
  bool freeCoinsAsked_ = false;
  std::optional<double> resumedAt_;     // real time of the press on Resume of the pause dialog showing now
  int presses_ = 0;                     // on Continue of the win screen, or Resume of the pause dialog, showing now
  std::string failure_;
  std::string held_;  // why products of the cart could not be dragged into the box, at the last look
};
