#pragma once
// Keeps the shown canvases fitted to the screen at the start of every frame, and holds the
// state of the pointer between its press and its release (see ui_input.h).
#include <vector>

#include "engine/object.h"
#include "engine/service.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

class UiSystem final : public System {
 public:
  int order() const override { return -150; }  // before input is routed to widgets
  void onInput() override { refreshCanvases(); }

  void refreshCanvases();
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // The pointer: held since a press that the UI took; `pressed` is the widget that will
  // act if the pointer is released over it (empty when a blocker took the press).
  struct Pointer {
    bool held = false;
    Ref<Component> pressed;
  };
  Pointer& pointer() { return pointer_; }

 private:
  std::vector<Ref<Canvas>> canvases_;  // enabled ones, in the order they were enabled
  Pointer pointer_;
};

}  // namespace engine::ui
