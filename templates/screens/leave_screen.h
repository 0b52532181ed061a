#pragma once
// "Leave": the small question over the main menu, a red Leave (the dialog's Confirm) and a
// green Cancel side by side.
namespace engine {
class SceneObject;
}

void buildLeaveScreen(engine::SceneObject& root);
