#pragma once
// "Shop": the skin shop. The top bar with the money and Home; the upper half left clear for the
// turning 3D cart preview of the main scene; below it a sheet with three sliding pages of two
// skin cards each (in the order they are unlocked), the page dots between two arrows, the
// orange Buy button with the price, and the green free-coins video button.
namespace engine {
class SceneObject;
}

void buildShopScreen(engine::SceneObject& root);
