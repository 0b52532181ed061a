#pragma once
// The demo scene, shown until the game runs: a shelf of products, a cart and a cardboard box
// on a floor, under a main camera, with a small UI panel (a title, a button that counts its
// presses, a toggle that shows or hides the product labels). Pressing a product drops it
// into the cart. It proves input, physics, camera, drawing and automation end to end.
//
// Objects are named for automation (`click PATH`):
//   "Product1" … "Product6"        the products; "Shelf/Product1" while on the shelf,
//                                  "Cart/Product1" once dropped into the cart
//   "Cart", "CardboardBox", "Shelf", "Floor", "Main Camera"
//   "DemoUI/Panel"                 the panel, "DemoUI/Panel/Title" its title
//   "DemoUI/Panel/CountButton"     the counting button, its text in ".../CountButton/Label"
//   "DemoUI/Panel/LabelsToggle"    the toggle, its mark in ".../LabelsToggle/Box/Checkmark"
namespace engine {
class Engine;
}

inline constexpr int kDemoProductCount = 6;
inline constexpr const char* kDemoPanelPath = "DemoUI/Panel";
inline constexpr const char* kDemoCountButtonPath = "DemoUI/Panel/CountButton";
inline constexpr const char* kDemoCountLabelPath = "DemoUI/Panel/CountButton/Label";
inline constexpr const char* kDemoTogglePath = "DemoUI/Panel/LabelsToggle";

// Adds the demo's objects to the engine's scene, and the scene drawer that shows them.
void buildDemoScene(engine::Engine& engine);
