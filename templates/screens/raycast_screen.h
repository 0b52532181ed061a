#pragma once
// "Raycast": the input blocker, an invisible layer over every screen that takes all presses
// while a screen switch or a transition is pending.
namespace engine {
class SceneObject;
}

void buildRaycastScreen(engine::SceneObject& root);
