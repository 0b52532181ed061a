#pragma once
// "MainMenu": the top bar with the money pill and the settings gear; a panel in the upper third
// with "Day N" and the row of order icons (a box for an open order, a check for a finished
// one); the store in 3D through the middle; the big green Play and the orange Shop with its badge
// at the bottom. The panel and the buttons spring in each time the menu shows.
namespace engine {
class SceneObject;
}

void buildMainMenuScreen(engine::SceneObject& root);
