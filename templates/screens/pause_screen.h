#pragma once
// "Pause": the dialog over the order with the sound, music and vibration switches, a red Home
// and a green Resume side by side, and the countdown's huge digit in the middle of the screen,
// over the veil once the panel has gone.
namespace engine {
class SceneObject;
}

void buildPauseScreen(engine::SceneObject& root);
