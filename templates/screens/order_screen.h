#pragma once
// "Order": the order board. A rail of four clipboard cards, one per order of the day, in the
// lower part of the screen (the order's products stand in 3D above it): a white sheet under a
// clip, "ORDER k" on a blue band and up to five lines, each a swatch in the product's colours,
// its name and "xN". The current card stands in the middle, the others wait off screen to the
// right. The green Next at the bottom starts the order.
namespace engine {
class SceneObject;
}

void buildOrderScreen(engine::SceneObject& root);
