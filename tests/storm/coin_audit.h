#pragma once
// The storm's check on coins: every change of the saved record's coins (its money plus what it
// owes for coin flights still in the air) must be explained by what the same change records or
// a rewarded video reported: a won order pays 50 and 50 for each complete line (the win
// screen's multiplier times that when its video was watched), a shop video pays 250, a skin
// costs 4000 and 2000 more for each skin bought before it. Nothing else may move coins, and
// neither money nor what is owed ever goes below zero. Its sums are written out here on purpose,
// apart from the game's rules, so that a changed rule shows up as a fault.
//
//   CoinAudit audit(storedRecord);
//   std::string fault = audit.next(storedRecordNow, {"get_coins"}, winMultiplier);
#include <string>
#include <vector>

#include "data/user_data.h"

class CoinAudit {
 public:
  explicit CoinAudit(const UserData& start) : last_(start) {}

  // A newly stored record, the places of the videos rewarded since the last one ("multiply",
  // "get_coins") and the multiplier the win screen offers now: empty when the change is
  // explained, else what is wrong.
  std::string next(const UserData& record, const std::vector<std::string>& rewarded, int multiplier);
  // Empty when no video reward is still waiting for its coins to be owed.
  std::string settled() const;

  long explained() const { return explained_; }  // changes of coins explained so far

 private:
  UserData last_;
  std::vector<std::string> waiting_;  // rewarded videos whose coins no stored record owes yet
  long explained_ = 0;
};
