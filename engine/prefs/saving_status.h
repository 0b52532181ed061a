#pragma once
// Whether the player's progress still reaches storage. Whatever keeps it reports the outcome of
// each save here under a name of its own; the game shows the problem while any of them failed
// its last save, and stops once each has saved again.
//
// The preference store reports every flush as "preferences". A platform that keeps the bytes
// further reports its own outcome under its own name, as soon as it knows it, from the main
// thread; a browser's persistent storage, say:
//   engine::savingStatus().report("browser storage", "The browser's storage is full");
//   engine::savingStatus().report("browser storage", std::nullopt);  // stored again
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SavingStatus {
 public:
  // `problem` says, in a few words a player can read, why the save failed; nullopt: it worked.
  void report(std::string_view source, std::optional<std::string> problem);

  // Why progress cannot be saved: the problem of the first source, in the order they failed,
  // whose last save failed; nullopt while every last save worked.
  std::optional<std::string> problem() const;
  // Goes up whenever problem() changes, so that a screen can redraw only then.
  std::uint64_t changes() const { return changes_; }

 private:
  std::vector<std::pair<std::string, std::string>> failing_;  // source, problem
  std::uint64_t changes_ = 0;
};

// The status of the running engine's preference store.
SavingStatus& savingStatus();

}  // namespace engine
