#pragma once
// What a run loop needs of the platform it runs on: the screen it starts with, the clock,
// the events of each frame, and drawing. Headless runs and the desktop window each supply
// one; the loop itself (run_app.h) is the same for both.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Engine;

class Frontend {
 public:
  virtual ~Frontend() = default;

  virtual const char* name() const = 0;
  // The screen in pixels the engine starts with.
  virtual glm::ivec2 screenSize() const = 0;
  // Nothing else happens while the script waits for a line (headless), so it may block.
  virtual bool scriptMayBlock() const = 0;
  virtual double framesPerSecond() const { return 60; }
  // Whether frames are drawn at all: when not, no draw list is made.
  virtual bool draws() const { return true; }

  // Services only this platform has, installed before the scene is built.
  virtual void installServices(Engine&) {}
  // The start of a frame: platform events go to the engine. The frame's real seconds, or
  // nullopt when the platform ends the run (the window was closed).
  virtual std::optional<double> beginFrame(Engine& engine) = 0;
  // After the frame: draws the frame's draw list, then waits out the frame time if it paces.
  virtual void endFrame(Engine& engine) = 0;
  // In place of endFrame for a frame that is not shown (a page's loading cover hides it): a
  // moment for what the first drawn frame will need.
  virtual void prepareToDraw() {}

  // Saves the last drawn frame as a PNG: "" when done, else why not. Empty when this
  // platform cannot take screenshots.
  virtual std::function<std::string(const std::string& file)> screenshots() { return {}; }
};

}  // namespace engine
