#pragma once
// "Settings": the dialog over the main menu with the sound, vibration and music switches and
// a green Accept.
namespace engine {
class SceneObject;
}

void buildSettingsScreen(engine::SceneObject& root);
