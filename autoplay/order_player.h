#pragma once
// Plays the game's orders as a person would, one automation-driver command at a time, each
// decided from what the screens show when the driver asks for it: Play on the main menu, Next
// on the order board, taps on the wanted products on each shelf, drags from the cart into the
// box, Pack, Continue on the win screen; a dialog it finds open (settings, quit, shop, pause)
// it closes first. It reaches the game only through input (taps at widget and product
// positions); it reads the scene to know where to tap.
//
//   OrderPlayer player(1);                      // the current order, then back to the menu
//   SelfPlay play{.generate = [&] { return player.next(); }};
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

class OrderPlayer {
 public:
  // What the player presses on the day's result screen.
  enum class AfterDay { Continue, Retry };

  // Plays `orders` orders (from the current one), then ends. `wrongPick`, when given, is asked
  // before each pick whether to take a wrong product instead.
  explicit OrderPlayer(int orders = 1, std::function<bool()> wrongPick = nullptr, AfterDay afterDay = AfterDay::Continue)
      : orders_(orders), wrongPick_(std::move(wrongPick)), afterDay_(afterDay) {}

  // The next driver command, or none once the orders are played (or play cannot go on: see
  // failure()).
  std::optional<std::string> next();

  // What the command of driver line `line` (from 1) does, for people; empty for plain waits.
  std::string says(int line) const;
  int ordersPlayed() const { return played_; }
  // Why play stopped early; empty when it did not.
  const std::string& failure() const { return failure_; }

  static constexpr int kStepLimit = 4000;  // commands before the player gives up
  static constexpr int kDragMoves = 8;     // pointer moves on the way from the cart to the box

 private:
  std::optional<std::string> decide();
  std::optional<std::string> playOrder();
  std::optional<std::string> stop(std::string why);
  std::string wait(double seconds);
  std::string say(std::string command, std::string what);
  // A tap on the middle of a shown widget's object, by its path.
  std::optional<std::string> tapWidget(const engine::ui::Button* button, std::string what);

  std::vector<std::string> queued_;  // the rest of a drag
  std::vector<std::string> says_;    // per command given, from line 1
  int orders_;
  std::function<bool()> wrongPick_;
  AfterDay afterDay_;
  int played_ = 0;
  bool continued_ = false;  // Continue was pressed on the win screen showing now
  std::optional<double> resumedAt_;  // real time of the press on Resume of the pause dialog showing now
  std::string failure_;
};
