#pragma once
// Engine services: one instance of each type per engine, made on first use (or provided),
// destroyed with the engine. Systems are services that take part in the frame loop.
namespace engine {

class Service {
 public:
  virtual ~Service() = default;
};

class System : public Service {
 public:
  // Within one phase, systems run by ascending order, then by creation.
  virtual int order() const { return 0; }
  virtual void onInput() {}      // start of the frame, before any hook
  virtual void onFixedStep() {}  // each fixed step, after the onFixedStep hooks
  virtual void onFrame() {}      // after the frame hooks and routines
  virtual void onAfterFrame() {}  // after deferred destruction, before drawing
};

}  // namespace engine
