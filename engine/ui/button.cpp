/*
 * Delivers a click in two rounds, first the stored messages by operation name, then the handlers
 * wired in code, and logs messages that cannot be delivered.
 */
#include "engine/ui/button.h"

#include "engine/log.h"

namespace engine::ui {

void Button::sendOnClick(Component& target, std::string operation) {
  messages_.push_back({Ref<Component>(target), std::move(operation)});
}

void Button::click() {
  // A click that is not allowed is dropped, not kept for later.
  if (!interactable || !running()) return;
  const std::vector<Message> messages = messages_;  // a receiver may rewire the button
  for (const Message& m : messages) {
    Component* target = m.target.get();
    if (!target) {
      Log::warning("button " + describe() + " sends '" + m.operation + "' to a destroyed component");
      continue;
    }
    bool taken = false;
    const bool ran =
        guarded("button message", [&] { return target->describe(); }, [&] { taken = target->receive(m.operation); });
    // A receiver that failed is not also reported as lacking the operation.
    if (ran && !taken) Log::warning("button " + describe() + ": " + target->describe() + " has no '" + m.operation + "'");
  }
  onClick.invoke(*this);
}

void Button::visitRefs(RefVisitor& visit) {
  for (Message& m : messages_) visit(m.target);
}

}  // namespace engine::ui
