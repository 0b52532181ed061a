#pragma once
// "SavingBanner": a layer over every screen with the banner that says progress cannot be
// saved, and why; hidden while saves work.
namespace engine {
class SceneObject;
}

void buildSavingBannerScreen(engine::SceneObject& root);
