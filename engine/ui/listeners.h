#pragma once
// Handlers that game code wires to a widget at run time. They belong to one live widget:
// a copied widget (a screen made from a template) starts without them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/guard.h"

namespace engine::ui {

template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  void add(Handler handler) {
    if (handler) handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }
  void clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  // Runs every handler in the order they were added; a handler may add or clear handlers
  // while they run, which takes effect on the next call. The snapshot shares the handlers
  // rather than copying them, so state a handler keeps (a counter in a lambda) lasts.
  void invoke(const Component& owner, Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (const auto& h : snapshot)
      guarded("ui handler", [&owner] { return owner.describe(); }, [&] { (*h)(args...); });
  }

 private:
  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine::ui
