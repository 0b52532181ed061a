/*
 * Compares the sorted pair lists of successive steps to find the contacts that began or ended.
 */
#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <iterator>

namespace engine {

// The smaller id goes in the high half: key(7, 3) and key(3, 7) both give (3 << 32) | 7.
TriggerContacts::Key TriggerContacts::key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (Key(a) << 32) | b;
}

const TriggerContacts::Changes& TriggerContacts::update(std::vector<Key>& now) {
  // set_difference needs both lists sorted. With {A, B} touching before and {C, B, B} now, C began
  // and A ended.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  changes_.began.clear();
  changes_.ended.clear();
  std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                      std::back_inserter(changes_.began));
  std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                      std::back_inserter(changes_.ended));
  touching_.swap(now);
  now.clear();
  return changes_;
}

void TriggerContacts::forget(uint32_t id) {
  // Erasing keeps the sorted order that the next update relies on.
  std::erase_if(touching_, [id](Key k) { return first(k) == id || second(k) == id; });
}

}  // namespace engine
