#pragma once
// Pointer routing for the UI, called by the input module with screen pixels (origin
// bottom-left, y up), and what an automation driver needs to see of the UI.
//
// A press goes to the topmost widget under the point that takes presses: a button, a
// toggle, a slider, or an image or text with `takesPresses` (an input blocker takes the
// press and does nothing with it). From there it goes up to the nearest button, toggle or
// slider on that object or above it, up to the canvas. A button clicks, and a toggle
// flips, when the pointer is released over the same widget it was pressed on and the
// widget is interactable.
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class SceneObject;

// True when the UI took the press; the input module then keeps it from the 3D scene.
bool uiPointerDown(Vec2 screenPx);
// True while the UI holds the pointer; drags a slider that was pressed.
bool uiPointerMove(Vec2 screenPx);
// True when the UI had the press.
bool uiPointerUp(Vec2 screenPx);
// Forgets a press without acting on it (the pointer left the window).
void uiPointerCancel();

struct UiWidgetInfo {
  Ref<SceneObject> object;
  ScreenRect rect;
  std::string text;           // the plain text of its Text, if it has one
  bool takesPresses = false;  // a press here stops at this object or goes up from it
  bool interactable = false;  // it has a button, toggle or slider that acts on presses now
};

// Every shown object with a rect transform, back to front.
std::vector<UiWidgetInfo> uiWidgets();
// Those whose rectangle holds the point, topmost first.
std::vector<UiWidgetInfo> uiWidgetsAt(Vec2 screenPx);
// The object that a press at the point would reach: the button, toggle or slider it goes
// to, or the widget that swallows it; empty when the press would pass through the UI.
Ref<SceneObject> uiPressTargetAt(Vec2 screenPx);
// The screen rectangle of an object with a rect transform.
std::optional<ScreenRect> uiScreenRect(const SceneObject& object);

}  // namespace engine
