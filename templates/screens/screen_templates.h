#pragma once
// The screens' templates, by asset path: Const::UI_PATH followed by each screen's name
// ("Loading", "MainMenu", ... "Raycast", the pause dialog "Pause" and the layer of the banner
// shown while progress cannot be saved, "SavingBanner"). Each template's root
// fills the canvas it is made under and carries the screen's controller.
namespace engine {
class Assets;
class SceneObject;
}  // namespace engine

void registerScreenTemplates(engine::Assets& assets);

// A screen's root: a rectangle that fills its parent (the canvas).
void makeScreenRoot(engine::SceneObject& root, const char* name);
