#pragma once
// The set of touching collider pairs, step to step: what began and what ended. Buffers are
// kept between steps, so a steady world allocates nothing here.
#include <cstdint>
#include <vector>

namespace engine {

class TriggerContacts {
 public:
  using Key = uint64_t;
  // Order-free: key(a, b) == key(b, a).
  static Key key(uint32_t a, uint32_t b);
  static uint32_t first(Key k) { return uint32_t(k >> 32); }
  static uint32_t second(Key k) { return uint32_t(k); }

  struct Changes {
    std::vector<Key> began;
    std::vector<Key> ended;
  };
  // `now` holds the pairs touching in this step, in any order, repeats allowed. It is taken
  // over and comes back empty, holding the previous step's buffer for the caller to refill.
  // The changes stay valid until the next call.
  const Changes& update(std::vector<Key>& now);
  // Drops the pairs of collider `id` without reporting them.
  void forget(uint32_t id);

  const std::vector<Key>& touching() const { return touching_; }

 private:
  std::vector<Key> touching_;  // sorted, unique
  Changes changes_;
};

}  // namespace engine
