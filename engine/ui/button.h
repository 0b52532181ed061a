#pragma once
// A button: clicks when a press on it is released over it while it is interactable.
// Handlers wired by code (`onClick`) stay with this button; messages (`sendOnClick`) are
// part of its settings, so a template's button keeps them in its copies, pointed at the
// copied components.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/listeners.h"

namespace engine::ui {

class Button final : public Cloneable<Button> {
 public:
  bool interactable = true;
  Listeners<> onClick;

  // On click, calls `receive(operation)` on `target`.
  void sendOnClick(Component& target, std::string operation);

  // Runs the messages, then the handlers, if the button is interactable and shown.
  void click();

  void visitRefs(RefVisitor& visit) override;

 private:
  struct Message {
    Ref<Component> target;
    std::string operation;
  };
  std::vector<Message> messages_;
};

}  // namespace engine::ui
