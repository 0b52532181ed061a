#pragma once
// Makes an amount felt when it changes: the object it sits on (the money pill) swells a little
// and settles back each time its text takes a new value, as a coin lands. Read from the text
// each frame, so whatever writes the amount needs to know nothing of it.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/visual.h"

namespace kit {

class AmountPop final : public engine::Cloneable<AmountPop> {
 public:
  engine::Ref<engine::ui::Text> amount;
  float swell = 0.12f;     // of its size, at the top of the pop
  double seconds = 0.22;   // from the change back to rest

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(amount); }

 private:
  std::string shown_;
  bool seen_ = false;  // the first value is where it starts, not a change
  double since_ = 1e9;
};

}  // namespace kit
