#pragma once
// A fresh engine with one full-screen canvas whose units are screen pixels (540 × 960).
#include <string>

#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "testkit/fresh_engine_test.h"

class UiTest : public FreshEngineTest {
 protected:
  UiTest() : canvasObject_(scene().create("Canvas")) {
    canvas_ = &canvasObject_.add<engine::ui::Canvas>();
    canvas_->scaleMode = engine::ui::ScaleMode::FixedScale;
    canvas_->refresh();
  }

  engine::SceneObject& canvasObject() { return canvasObject_; }
  engine::ui::Canvas& canvas() { return *canvas_; }

  // A rectangle under `parent` (the canvas when none) with its lower-left corner at `at`
  // and the given size, in the parent's units from its lower-left corner.
  engine::SceneObject& box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                           engine::SceneObject* parent = nullptr) {
    auto& o = scene().create(name, parent ? parent : &canvasObject_);
    auto& r = o.add<engine::ui::Rect>();
    r.setAnchors(engine::Vec2(0.f), engine::Vec2(0.f));
    r.setOrigin(engine::Vec2(0.f));
    r.setSize(size);
    r.setAnchoredPosition(at);
    return o;
  }

 private:
  engine::SceneObject& canvasObject_;
  engine::ui::Canvas* canvas_ = nullptr;  // owned by canvasObject_, which the scene owns
};
