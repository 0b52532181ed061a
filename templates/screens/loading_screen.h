#pragma once
// "Loading": the screen over the boot. A full-screen blue gradient; the game's name with its cart
// at two thirds of the height; the gold bar the boot fills with the cycling "Loading" under it;
// a panel that takes their place if the boot cannot go on; and the "Close" animation, in which
// the name grows, the cart drives off and the whole screen fades.
namespace engine {
class SceneObject;
}

void buildLoadingScreen(engine::SceneObject& root);
