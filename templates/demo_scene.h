#pragma once
// The demo scene, shown until the game runs: a shelf of products, a cart and a cardboard box
// on a floor, under a main camera, with a small UI panel (a title, a button that counts its
// presses, a toggle that shows or hides the product labels) and a bottom panel (the coins, a
// rewarded video that pays more, a sound switch). Pressing a product drops it
// into the cart. It proves input, physics, camera, drawing and automation end to end, and
// with its boot (demo_boot.h) the game's sound, effects, saved record and outside services.
//
// Objects are named for automation (`click PATH`):
//   "Product1" … "Product6"        the products; "Shelf/Product1" while on the shelf,
//                                  "Cart/Product1" once dropped into the cart
//   "Cart", "CardboardBox", "Shelf", "Floor", "Main Camera"
//   "DemoUI/Panel"                 the panel, "DemoUI/Panel/Title" its title
//   "DemoUI/Panel/CountButton"     the counting button, its text in ".../CountButton/Label"
//   "DemoUI/Panel/LabelsToggle"    the toggle, its mark in ".../LabelsToggle/Box/Checkmark"
//   "DemoUI/BottomPanel/Coins"     the saved coins, "<sprite=22> 100"
//   "DemoUI/BottomPanel/VideoButton"  a rewarded video that pays coins (pressable when one is ready)
//   "DemoUI/BottomPanel/SoundToggle"  sound on or off, kept in the saved record
//   "Managers"                     the game's managers (see demo_boot.h)
namespace engine {
class Engine;
}

inline constexpr int kDemoProductCount = 6;
inline constexpr const char* kDemoPanelPath = "DemoUI/Panel";
inline constexpr const char* kDemoCountButtonPath = "DemoUI/Panel/CountButton";
inline constexpr const char* kDemoCountLabelPath = "DemoUI/Panel/CountButton/Label";
inline constexpr const char* kDemoTogglePath = "DemoUI/Panel/LabelsToggle";
inline constexpr const char* kDemoCoinsPath = "DemoUI/BottomPanel/Coins";
inline constexpr const char* kDemoVideoButtonPath = "DemoUI/BottomPanel/VideoButton";
inline constexpr const char* kDemoSoundTogglePath = "DemoUI/BottomPanel/SoundToggle";

// Boots the demo's managers and adds the demo's objects to the engine's scene, and the scene
// drawer that shows them.
void buildDemoScene(engine::Engine& engine);
