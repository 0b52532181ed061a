/*
 * Puts together the object tree shown during the boot and hands its changing parts (bar, caption,
 * error panel and message) to the UILoading on the root. The parts are built first and the closing
 * animation last, because its tracks reach the brand and the cart by their names in the tree and
 * start from the cart's finished position.
 */
#include "templates/screens/loading_screen.h"

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "engine/ui/slider.h"
#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "ui/fade_out.h"
#include "ui/ui_loading.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kType;

constexpr Vec2 kBarSize{700.f, 40.f};
// Shared by the bar, its caption and the error panel, so that the panel comes up where the bar
// was.
constexpr float kBarHeight = 0.3f;    // of the screen, from the bottom
constexpr float kBrandHeight = 0.65f;
constexpr float kTrackRim = 6.f;      // the dark track shows around the gold
constexpr Vec2 kErrorSize{920.f, 440.f};

// "Close": the name grows and the cart drives off to the right while everything fades.
constexpr float kCloseLength = 0.6f;
// Shorter than kCloseLength, so the brand is still in motion when the fade ends.
constexpr float kCloseFade = 0.4f;  // the screen manager hides the screen 0.4 s into the closing
constexpr float kBrandGrowth = 1.2f;
constexpr float kCartDrive = 900.f;

// References into the scene's tree, not owned here; addClose needs the cart itself to read where
// it rests.
struct Brand {
  SceneObject& root;
  SceneObject& cart;
};

// The names and nesting form the path "Brand/Halo/Cart" used in addClose: renaming or moving one
// of these objects means changing the tracks there as well.
Brand addBrand(SceneObject& root) {
  const kit::Palette& p = kit::palette();
  SceneObject& brand = kit::addBox(root, "Brand", {{0.5f, kBrandHeight}, {1000.f, 480.f}, Vec2(0.f)});
  SceneObject& halo = kit::addBox(brand, "Halo", {{0.5f, 1.f}, Vec2(320.f), Vec2(0.f)});
  kit::addImage(halo, engine::Colour(1.f, 1.f, 1.f, 0.12f), 160.f);
  SceneObject& cart = kit::addBox(halo, "Cart", {Vec2(0.5f), Vec2(250.f), {0.f, -6.f}});
  kit::addImage(cart, p.surface, 0.f, "cart");
  kit::addHeading(brand, "Name", "SUPERMARKET", {{0.5f, 0.f}, {1000.f, 140.f}, Vec2(0.f)}, kit::HeadingSize::Headline);
  return {brand, cart};
}

engine::ui::Slider& addBar(SceneObject& root) {
  const kit::Palette& p = kit::palette();
  SceneObject& bar = kit::addBox(root, "loadingBar", {{0.5f, kBarHeight}, kBarSize, Vec2(0.f)});
  const float round = kBarSize.y * 0.5f;
  // The negative inset makes the track 6 units larger than the bar on each side. Its corner radius
  // grows by the same 6, from 20 to 26, so the rim stays even round the ends.
  auto& track = kit::addImage(kit::addFill(bar, "Track", -kTrackRim), engine::Colour(0.f, 0.f, 0.f, 0.28f), round + kTrackRim);
  SceneObject& fill = kit::addFill(bar, "Fill");
  auto& gold = kit::addImage(fill, p.gold, round);
  gold.topColour = glm::mix(p.gold, p.surface, 0.35f);
  track.takesPresses = false;
  gold.takesPresses = false;
  auto& slider = bar.add<engine::ui::Slider>();
  // A bar to look at: switched off, no finger can drag it and it is not drawn greyed out as a
  // control that is not interactable would be; its value is still set.
  slider.setEnabled(false);
  slider.setRange(0.f, 1.f);
  // The slider shows its value through this rect, so the gold fill has to exist before it is
  // hooked up; the bar then starts empty at 0.
  slider.fillRect = *fill.get<engine::ui::Rect>();
  slider.setValueQuietly(0.f);
  return slider;
}

SceneObject& addErrorPanel(SceneObject& root, UILoading& screen) {
  const kit::Palette& p = kit::palette();
  const kit::Panel panel =
      kit::addPanel(root, "Error", {{0.5f, kBarHeight}, kErrorSize, {0.f, -60.f}}, {p.surface, kit::kRadius.panel});
  const float inner = kErrorSize.x - 2.f * kit::kMargin;
  kit::addText(panel.root, "Title", "THE GAME COULD NOT START", {.size = kType.body, .colour = p.danger},
               {{0.5f, 1.f}, {inner, 90.f}, {0.f, -30.f}});
  // Starts without text: UILoading gets the label so that the reason can be written in when there
  // is one. It wraps within the panel's inner width.
  screen.error = kit::addText(panel.root, "Message", "",
                              {.size = kType.small, .colour = p.textOnSurface, .bold = false, .wrap = true},
                              {{0.5f, 1.f}, {inner, 200.f}, {0.f, -130.f}});
  kit::addText(panel.root, "Hint", "Reinstalling the game restores its files.",
               {.size = kType.small, .colour = glm::mix(p.textOnSurface, p.surface, 0.4f), .bold = false},
               {{0.5f, 0.f}, {inner, 70.f}, {0.f, 24.f}});
  // Hidden from the start, and reached again through screen.errorPanel.
  panel.root.setActive(false);
  return panel.root;
}

void addClose(SceneObject& root, const Brand& brand) {
  auto& fade = root.add<FadeOut>();
  fade.seconds = kCloseFade;
  auto& player = root.add<engine::AnimationPlayer>();
  engine::AnimationState& close = player.addState("Close", kCloseLength);
  // Fires at time 0, so that the fade starts together with the movement; its length comes from
  // fade.seconds above and not from the state's.
  close.events.push_back({0.f, std::string(FadeOut::kEvent)});
  close.tracks.push_back({"Brand", engine::TrackProperty::LocalScale,
                          {{0.f, Vec3(1.f)}, {kCloseLength, Vec3(kBrandGrowth)}}});
  // The track's keys are positions and not offsets, so they start from where the layout put the
  // cart. A first key of zero would make it jump by the 6 units it sits below the halo's centre.
  const Vec3 parked = brand.cart.transform().localPosition();
  close.tracks.push_back({"Brand/Halo/Cart", engine::TrackProperty::LocalPosition,
                          {{0.f, parked}, {kCloseLength, parked + Vec3(kCartDrive, 0.f, 0.f)}}});
}

}  // namespace

void buildLoadingScreen(SceneObject& root) {
  const kit::Palette& p = kit::palette();
  auto& screen = root.add<UILoading>();
  auto& background = kit::addImage(kit::addFill(root, "Background"), p.panel);
  // Gives the gradient's base colour full alpha, whatever the palette's panel colour carries, as
  // this image has to cover the whole screen.
  background.colour.w = 1.f;
  background.topColour = p.panelLight;

  const Brand brand = addBrand(root);
  screen.loadingBar = addBar(root);
  screen.loading = kit::addText(root, "Loading", "Loading", {.size = kType.body, .colour = p.textOnPanel},
                                {{0.5f, kBarHeight}, {kBarSize.x, 80.f}, {0.f, -90.f}});
  screen.errorPanel = addErrorPanel(root, screen);
  addClose(root, brand);
}
