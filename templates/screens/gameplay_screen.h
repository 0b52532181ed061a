#pragma once
// "Gameplay": the overlay of an order in play. A slim top bar (the phase steps, the title, the
// pause button); under it a tray with one slot per line of the shelf view in sight (the
// product's swatch and name, the count still wanted, a check or a cross) and the pick
// banner; the tutorials' hints over the store; Done and Pack at the bottom. The middle of
// the screen stays clear: the shelves and the products are pressed there.
namespace engine {
class SceneObject;
}

void buildGameplayScreen(engine::SceneObject& root);
