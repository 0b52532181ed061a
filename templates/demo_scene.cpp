/*
 * Builds a small playable shop corner from primitive meshes and UI widgets, and defines the
 * components that give it behaviour. buildDemoScene boots the managers, then makes the shelf and
 * the cart before the products, because each product is created under the shelf and keeps a
 * reference to the cart. A press on a product moves it under the cart, takes the next slot from
 * DemoCart and runs tweens that end there. Listeners and components reach one another through Ref
 * handles, tested before use. Object names double as automation paths, so a renamed object needs
 * its path constant or script line changed too.
 */
#include "templates/demo_scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "templates/demo_actions.h"
#include "templates/demo_boot.h"
#include "templates/store/store_parts.h"
#include "templates/products/product_looks.h"

using engine::Colour;
using engine::MeshKind;
using engine::SceneObject;
using engine::SurfaceTexture;
using engine::Vec2;
using engine::Vec3;

namespace {

// --- looks ---------------------------------------------------------------------------------

// The shelf's products by catalogue id, Product1 to Product6: a cola, milk and corn flakes on the
// lower board, orange juice, tomato soup and iced tea on the upper one.
constexpr std::array<std::int32_t, kDemoProductCount> kStock{101, 301, 403, 201, 604, 207};

// Red, green, blue and alpha, each from 0 to 1.
const Colour kShelfWhite{0.93f, 0.94f, 0.96f, 1};
const Colour kShelfBlue{0.32f, 0.5f, 0.72f, 1};
const Colour kCartRed{0.86f, 0.22f, 0.2f, 1};
const Colour kCartGrey{0.55f, 0.58f, 0.62f, 1};
const Colour kCardboard{0.78f, 0.58f, 0.36f, 1};
const Colour kPanelColour{0.13f, 0.25f, 0.55f, 1};
const Colour kButtonColour{0.98f, 0.62f, 0.12f, 1};
const Colour kVideoButtonColour{0.16f, 0.7f, 0.35f, 1};
const Colour kWhite{1, 1, 1, 1};
const Colour kInk{0.17f, 0.19f, 0.24f, 1};

// Where things stand: the camera looks over the cart and the box at the shelf behind them.
const Vec3 kCameraAt{0.f, 2.1f, -2.8f};
// z grows away from the camera: it stands at -2.8, the cart at 0.1 and the shelf at 1.5, so the
// front of the shelf, the cart and the box is the side with the smaller z.
const Vec3 kCameraLooksAt{0.f, 0.66f, 0.75f};
const Vec3 kShelfAt{0.f, 0.f, 1.5f};
const Vec3 kCartAt{-0.42f, 0.f, 0.1f};
const Vec3 kBoxAt{0.5f, 0.f, 0.f};
// Centres of the boards above the shelf's foot; half of kBoardThickness lies above each. The
// lowest board stays empty, as addProducts starts at index 1.
constexpr std::array<float, 3> kBoardHeights{0.1f, 0.55f, 1.0f};
constexpr float kShelfWidth = 1.5f, kShelfDepth = 0.42f, kShelfHeight = 1.5f, kBoardThickness = 0.03f;
// Centre to centre, three in a row: -0.45, 0 and 0.45. A product gets at most 0.4 of width, so the
// outer ones end at 0.65, inside the side panels at 0.75.
constexpr float kProductSpacing = 0.45f;
// Room left above a product, so that the camera, looking down over the cart, sees its top under
// the board above.
constexpr float kHeadroom = 0.07f;

// The cart's basket, in the cart's own space.
constexpr float kBasketBottom = 0.4f, kBasketHeight = 0.3f;
const Vec3 kBasketSize{0.62f, kBasketHeight, 0.46f};

// --- building blocks -------------------------------------------------------------------------

SceneObject& addGroup(engine::Scene& scene, const char* name, Vec3 at) {
  // The group's scale is left alone, so the parts under it are sized in plain scene units and
  // placed relative to this point.
  SceneObject& o = scene.create(name);
  o.transform().setPosition(at);
  return o;
}

// --- behaviour -------------------------------------------------------------------------------

// Hands out places on the basket's floor, a layer higher once it is covered.
class DemoCart final : public engine::Cloneable<DemoCart> {
 public:
  // Gives the point a product stands on, in the cart's space, not the product's centre. A layer
  // has three places across and two deep: the eighth caller has i = 7, so layer 1, column 1, row 0
  // and the point {0, 0.61, -0.1}.
  Vec3 takeSlot() {
    constexpr int kPerLayer = 6;
    // The count only rises, so no place is handed out twice.
    const int i = loaded_++;
    const int layer = i / kPerLayer, column = i % 3, row = (i % kPerLayer) / 3;
    // The basket floor is 0.02 thick and centred on kBasketBottom, so the extra 0.01 reaches its
    // upper face.
    return {-0.19f + 0.19f * float(column), kBasketBottom + 0.01f + 0.2f * float(layer), -0.1f + 0.2f * float(row)};
  }
  int loaded() const { return loaded_; }

 private:
  int loaded_ = 0;
};

// A press drops the product into the cart: it becomes part of the cart, rises above its
// place in the basket and settles into it.
class DemoProduct final : public engine::Cloneable<DemoProduct> {
 public:
  // Set by addProducts once the component exists. While it points to nothing, a press is ignored
  // and the product stays where it is.
  engine::Ref<DemoCart> cart;

  bool inCart() const { return picked_; }

  void onPress() override {
    DemoCart* target = cart.get();
    // picked_ is set before anything moves, so a second press, in flight or in the cart, cannot
    // take another slot.
    if (picked_ || !target) return;
    picked_ = true;
    SceneObject& self = object();
    // Called while the product still hangs under the shelf; attachTo then changes its path.
    demoProductPicked(self);
    self.attachTo(&target->object());
    // The slot marks the underside while the mesh is placed by its centre: a product 0.3 high in
    // the first layer aims for y = 0.41 + 0.15 = 0.56.
    const Vec3 slot = target->takeSlot() + Vec3(0.f, self.transform().localScale().y * 0.5f, 0.f);
    auto& tweens = engine::tweens();
    // The turn and the rise start together. The rise takes 0.35 s and the fall 0.25 s, so the 0.5
    // s turn is over before the landing at 0.6 s. At the top the underside is at 0.41 + 0.45 =
    // 0.86, clear of the basket's rim at 0.7.
    tweens.rotateLocal(self, Vec3(0.f), 0.5);
    tweens.moveLocal(self, slot + Vec3(0.f, 0.45f, 0.f), 0.35,
                     {.whenDone = [ref = engine::Ref<SceneObject>(self), slot] {
                        // These callbacks run later, when the product may be gone, so they hold a
                        // Ref and test it instead of keeping the plain reference.
                        const auto landed = [ref] {
                          if (SceneObject* o = ref.get()) demoProductLanded(*o);
                        };
                        // The fall starts from the callback of the rise, so the two moves never
                        // compete for the position.
                        if (SceneObject* o = ref.get())
                          engine::tweens().moveLocal(*o, slot, 0.25, {.ease = engine::Ease::InQuad, .whenDone = landed});
                      }});
  }

  // Hands the component's one Ref to the visitor; a further Ref member would need its own visit
  // call here.
  void visitRefs(engine::RefVisitor& visit) override { visit(cart); }

 private:
  bool picked_ = false;
};

// Makes both the button's first text, with 0, and the text after each press, so the two keep the
// same form.
std::string countText(int presses) { return "Pressed " + std::to_string(presses); }

// Counts the presses of its button and shows the count on the button's label.
class DemoCounter final : public engine::Cloneable<DemoCounter> {
 public:
  engine::Ref<engine::ui::Text> label;

  // The press counts even when the label is gone. The text is rebuilt from the total, not from
  // what the label showed before.
  void count() {
    ++presses_;
    if (engine::ui::Text* text = label.get()) text->text = countText(presses_);
  }
  int presses() const { return presses_; }

  void visitRefs(engine::RefVisitor& visit) override { visit(label); }

 private:
  int presses_ = 0;
};

// --- the 3D scene ------------------------------------------------------------------------------

void addFloor(engine::Scene& scene) {
  SceneObject& root = addGroup(scene, "Floor", Vec3(0.f));
  SceneObject& tiles = addPart(root, {"Tiles", MeshKind::Plane, Vec3(0.f), {10.f, 1.f, 10.f}, {0.72f, 0.7f, 0.66f, 1}}).object();
  tiles.add<engine::BoxCollider>().setCenter({0.f, -0.5f, 0.f});  // a slab whose top is the floor
  addPart(root, {"Wall", MeshKind::Box, {0.f, 1.5f, 2.4f}, {10.f, 3.f, 0.2f}, {0.95f, 0.9f, 0.8f, 1}});
}

SceneObject& addShelf(engine::Scene& scene) {
  SceneObject& shelf = addGroup(scene, "Shelf", kShelfAt);
  const float half = kShelfWidth * 0.5f;
  const std::array<Part, 3> frame{{
      {"Back", MeshKind::Box, {0.f, kShelfHeight * 0.5f, kShelfDepth * 0.5f}, {kShelfWidth, kShelfHeight, 0.04f}, kShelfBlue},
      {"SideLeft", MeshKind::Box, {-half, kShelfHeight * 0.5f, 0.f}, {0.04f, kShelfHeight, kShelfDepth}, kShelfBlue},
      {"SideRight", MeshKind::Box, {half, kShelfHeight * 0.5f, 0.f}, {0.04f, kShelfHeight, kShelfDepth}, kShelfBlue},
  }};
  for (const Part& p : frame) addPart(shelf, p);
  for (size_t b = 0; b < kBoardHeights.size(); ++b) {
    const std::string name = "Board" + std::to_string(b + 1);
    addPart(shelf, {name.c_str(), MeshKind::Box, {0.f, kBoardHeights[b], 0.f}, {kShelfWidth, kBoardThickness, kShelfDepth},
                           kShelfWhite, SurfaceTexture::None, b == 0});
  }
  return shelf;
}

// Three products on each of the upper two boards, labels towards the camera, each at its
// showcase size as far as the room under the board above allows.
void addProducts(SceneObject& shelf, DemoCart& cart, const std::vector<ProductMesh>& looks) {
  // looks may be shorter than the stock, as productMeshes leaves out unknown ids; names and places
  // then close up without a gap. The cap at six keeps b at 1 or 2, inside kBoardHeights.
  for (size_t i = 0; i < looks.size() && i < size_t(kDemoProductCount); ++i) {
    const ProductMesh& look = looks[i];
    const size_t b = 1 + i / 3;
    const float board = kBoardHeights[b] + kBoardThickness * 0.5f;
    // The top board has no board above it, so its room ends at the shelf's top. The height left is
    // 0.985 - 0.565 - 0.07 = 0.35 on the middle board and 1.5 - 1.015 - 0.07 = 0.415 on the top
    // one.
    const float ceiling = b + 1 < kBoardHeights.size() ? kBoardHeights[b + 1] - kBoardThickness * 0.5f : kShelfHeight;
    const Vec3 room{kProductSpacing - 0.05f, ceiling - board - kHeadroom, kShelfDepth * 0.5f};
    // One factor serves all three axes, so the product keeps its proportions; kShowcaseScale is
    // the upper limit.
    const Vec3 size = look.size * scaleToFit(look.size, room, kShowcaseScale);
    const std::string name = "Product" + std::to_string(i + 1);
    engine::MeshRenderer& mesh = addPart(
        shelf,
        {name.c_str(), look.kind, {kProductSpacing * (float(i % 3) - 1.f), board + size.y * 0.5f, -0.04f}, size, look.colour,
         look.texture, false});
    mesh.labelText = look.label;
    mesh.labelColour = look.labelColour;
    SceneObject& product = mesh.object();
    product.add<engine::BoxCollider>();
    product.add<DemoProduct>().cart = engine::Ref<DemoCart>(cart);
  }
}

// Returns the component rather than the object, since that is what the products refer to.
DemoCart& addCart(engine::Scene& scene) {
  SceneObject& cart = addGroup(scene, "Cart", kCartAt);
  // With mid at 0.55 the walls reach from the basket floor at 0.4 to the rim at 0.7.
  const float t = 0.02f, mid = kBasketBottom + kBasketHeight * 0.5f;
  const Vec3 b = kBasketSize;
  const std::array<Part, 13> parts{{
      {"BasketFloor", MeshKind::Box, {0.f, kBasketBottom, 0.f}, {b.x, t, b.z}, kCartGrey},
      {"BasketFront", MeshKind::Box, {0.f, mid, -b.z * 0.5f}, {b.x, b.y, t}, kCartRed},
      {"BasketBack", MeshKind::Box, {0.f, mid, b.z * 0.5f}, {b.x, b.y, t}, kCartRed},
      {"BasketLeft", MeshKind::Box, {-b.x * 0.5f, mid, 0.f}, {t, b.y, b.z}, kCartRed},
      {"BasketRight", MeshKind::Box, {b.x * 0.5f, mid, 0.f}, {t, b.y, b.z}, kCartRed},
      {"HandlePostLeft", MeshKind::Box, {-b.x * 0.45f, kBasketBottom + b.y + 0.06f, b.z * 0.5f + 0.05f}, {0.025f, 0.14f, 0.1f}, kCartGrey},
      {"HandlePostRight", MeshKind::Box, {b.x * 0.45f, kBasketBottom + b.y + 0.06f, b.z * 0.5f + 0.05f}, {0.025f, 0.14f, 0.1f}, kCartGrey},
      {"Handle", MeshKind::Cylinder, {0.f, kBasketBottom + b.y + 0.12f, b.z * 0.5f + 0.1f}, {0.04f, b.x, 0.04f}, kCartGrey},
      {"Frame", MeshKind::Box, {0.f, 0.22f, 0.f}, {b.x * 0.8f, 0.03f, b.z * 0.9f}, kCartGrey, SurfaceTexture::None, true},
      {"WheelFrontLeft", MeshKind::Sphere, {-0.28f, 0.06f, -0.2f}, {0.12f, 0.12f, 0.12f}, kInk},
      {"WheelFrontRight", MeshKind::Sphere, {0.28f, 0.06f, -0.2f}, {0.12f, 0.12f, 0.12f}, kInk},
      {"WheelBackLeft", MeshKind::Sphere, {-0.28f, 0.06f, 0.2f}, {0.12f, 0.12f, 0.12f}, kInk},
      {"WheelBackRight", MeshKind::Sphere, {0.28f, 0.06f, 0.2f}, {0.12f, 0.12f, 0.12f}, kInk},
  }};
  for (const Part& p : parts) addPart(cart, p);
  // The handle bar lies across the cart.
  if (SceneObject* handle = cart.findChild("Handle")) handle->transform().setLocalAngles({0.f, 0.f, 90.f});
  return cart.add<DemoCart>();
}

void addCardboardBox(engine::Scene& scene) {
  SceneObject& box = addGroup(scene, "CardboardBox", kBoxAt);
  const Vec3 s{0.5f, 0.34f, 0.4f};
  const float t = 0.02f;
  // Scales the colour channels and leaves alpha at 1, so the box's faces differ in shade and its
  // edges can be told apart.
  const auto shade = [](float f) { return Colour(kCardboard.x * f, kCardboard.y * f, kCardboard.z * f, 1.f); };
  const std::array<Part, 5> parts{{
      {"Bottom", MeshKind::Box, {0.f, t * 0.5f, 0.f}, {s.x, t, s.z}, shade(0.8f), SurfaceTexture::Cardboard, true},
      {"Front", MeshKind::Box, {0.f, s.y * 0.5f, -s.z * 0.5f}, {s.x, s.y, t}, shade(1.f), SurfaceTexture::Cardboard, false},
      {"Back", MeshKind::Box, {0.f, s.y * 0.5f, s.z * 0.5f}, {s.x, s.y, t}, shade(0.9f), SurfaceTexture::Cardboard, false},
      {"Left", MeshKind::Box, {-s.x * 0.5f, s.y * 0.5f, 0.f}, {t, s.y, s.z}, shade(0.95f), SurfaceTexture::Cardboard, false},
      {"Right", MeshKind::Box, {s.x * 0.5f, s.y * 0.5f, 0.f}, {t, s.y, s.z}, shade(0.95f), SurfaceTexture::Cardboard, false},
  }};
  for (const Part& p : parts) addPart(box, p);
  // One collider on the group covers the whole box. The group's origin lies on the floor, so the
  // centre goes up by half the height, 0.17.
  box.add<engine::BoxCollider>();
  box.get<engine::BoxCollider>()->setSize(s);
  box.get<engine::BoxCollider>()->setCenter({0.f, s.y * 0.5f, 0.f});
}

void addCamera(engine::Scene& scene) {
  SceneObject& o = scene.create("Main Camera");
  o.setTag("PrimaryCamera");
  // The position comes first: lookAt works out the turn from where the object stands.
  o.transform().setPosition(kCameraAt);
  o.transform().lookAt(kCameraLooksAt);
  auto& camera = o.add<engine::Camera>();
  camera.viewAngle = 50.f;
  camera.nearPlane = 0.1f;
  camera.farPlane = 60.f;
}

// --- the UI panel ------------------------------------------------------------------------------

engine::ui::Rect& placeRect(SceneObject& o, Vec2 anchor, Vec2 origin, Vec2 size, Vec2 at) {
  auto& r = o.add<engine::ui::Rect>();
  // Both anchors are the same point, so the rect does not stretch with its parent and size is its
  // full extent.
  r.setAnchors(anchor, anchor);
  r.setOrigin(origin);
  r.setSize(size);
  r.setAnchoredPosition(at);
  return r;
}

engine::ui::Image& addImage(SceneObject& o, Colour colour, float cornerRadius, std::string sprite = {}) {
  auto& image = o.add<engine::ui::Image>();
  image.colour = colour;
  image.cornerRadius = cornerRadius;
  image.sprite = std::move(sprite);
  return image;
}

engine::ui::Text& addText(engine::Scene& scene, SceneObject& parent, const char* name, std::string value, float size,
                          Colour colour) {
  SceneObject& o = scene.create(name, &parent);
  // Filling the parent makes the text area follow the widget's size, so callers give no size for
  // it.
  o.add<engine::ui::Rect>().stretch();
  auto& text = o.add<engine::ui::Text>();
  text.text = std::move(value);
  text.fontSize = size;
  text.colour = colour;
  text.bold = true;
  return text;
}

// A widget anchored and pivoted at the same point of its parent.
struct Place {
  // A fraction of the parent, from {0, 0} at the lower left to {1, 1} at the upper right. It
  // serves as the widget's own origin too, so at is simply the margin from that edge or corner.
  Vec2 anchor;
  Vec2 size;
  // Points inward from the anchor: positive x from a left edge, negative from a right one.
  Vec2 at;
};

// References to components that belong to objects in the scene, meant for wiring during the build.
// Whatever is kept for later takes a Ref made from them.
struct ButtonParts {
  engine::ui::Button& button;
  engine::ui::Image& image;
  engine::ui::Text& label;
};

// A rounded button with a centred label.
ButtonParts addButton(engine::Scene& scene, SceneObject& parent, const char* name, Place place, Colour colour,
                      std::string label, float fontSize) {
  SceneObject& o = scene.create(name, &parent);
  placeRect(o, place.anchor, place.anchor, place.size, place.at);
  auto& image = addImage(o, colour, 22.f);
  auto& text = addText(scene, o, "Label", std::move(label), fontSize, kWhite);
  return {o.add<engine::ui::Button>(), image, text};
}

// A white box with a tick, its caption to the right of it.
engine::ui::Toggle& addToggle(engine::Scene& scene, SceneObject& parent, const char* name, Place place,
                              const char* caption) {
  constexpr float kBox = 64.f, kGap = 10.f;
  SceneObject& toggleObject = scene.create(name, &parent);
  placeRect(toggleObject, place.anchor, place.anchor, place.size, place.at);
  SceneObject& box = scene.create("Box", &toggleObject);
  placeRect(box, {0.f, 0.5f}, {0.f, 0.5f}, {kBox, kBox}, {0.f, 0.f});
  addImage(box, kWhite, 14.f);
  SceneObject& mark = scene.create("Checkmark", &box);
  // Inset by 6 on every side, which leaves a tick of 52 in the box of 64.
  mark.add<engine::ui::Rect>().stretch({6.f, 6.f}, {-6.f, -6.f});
  auto& tick = addImage(mark, {0.16f, 0.75f, 0.3f, 1}, 0.f, "tick");
  // The tick lies over the box, so it must not take the presses meant for the toggle.
  tick.takesPresses = false;
  SceneObject& captionObject = scene.create("Caption", &toggleObject);
  // Anchored to the right edge and given the width that the box and the gap leave: 190 - 64 - 10 =
  // 116 for the labels toggle.
  placeRect(captionObject, {1.f, 0.5f}, {1.f, 0.5f}, {place.size.x - kBox - kGap, kBox}, {0.f, 0.f});
  auto& captionText = captionObject.add<engine::ui::Text>();
  captionText.text = caption;
  captionText.fontSize = 30.f;
  captionText.bold = true;
  captionText.hAlign = engine::HAlign::Left;
  captionText.wrap = false;  // one word: a break would split it

  auto& toggle = toggleObject.add<engine::ui::Toggle>();
  toggle.checkmark = engine::Ref<engine::ui::Visual>(tick);
  // Callers add their onChange listeners to the returned toggle, so none of them hears of this
  // first setting.
  toggle.setOnQuietly(true);
  return toggle;
}

// The saved coins, the rewarded video that pays more, and the sound switch.
void addBottomPanel(engine::Scene& scene, SceneObject& root) {
  SceneObject& panel = scene.create("BottomPanel", &root);
  // The row is tightly packed: the coins take 20 to 130 of the 500 units, the video button 135 to
  // 290 and the switch 300 to 480. Widening one means moving its neighbour.
  placeRect(panel, {0.5f, 0.f}, {0.5f, 0.f}, {500.f, 110.f}, {0.f, 20.f});
  addImage(panel, kPanelColour, 24.f);

  SceneObject& coins = scene.create("Coins", &panel);
  placeRect(coins, {0.f, 0.5f}, {0.f, 0.5f}, {110.f, 64.f}, {20.f, 0.f});
  // Gets no text here; DemoCoins receives the reference to it below.
  auto& coinText = coins.add<engine::ui::Text>();
  coinText.fontSize = 30.f;
  coinText.bold = true;
  coinText.hAlign = engine::HAlign::Left;
  coins.add<DemoCoins>().text = engine::Ref<engine::ui::Text>(coinText);

  ButtonParts video = addButton(scene, panel, "VideoButton", {{0.f, 0.5f}, {155.f, 80.f}, {135.f, 0.f}},
                                kVideoButtonColour, "Watch video", 26.f);
  video.button.onClick.add([] {
    demoButtonPressed();
    demoWatchVideo();
  });
  auto& fading = video.button.object().add<DemoVideoButton>();
  fading.button = engine::Ref<engine::ui::Button>(video.button);
  fading.image = engine::Ref<engine::ui::Image>(video.image);

  addToggle(scene, panel, "SoundToggle", {{1.f, 0.5f}, {180.f, 80.f}, {-20.f, 0.f}}, "Sound")
      .onChange.add(demoSwitchSound);
}

void addPanel(engine::Scene& scene) {
  SceneObject& root = scene.create("DemoUI");
  auto& canvas = root.add<engine::ui::Canvas>();
  // The sizes below are in these units: a width of 540 leaves 20 on either side of the panels,
  // which are 500 wide.
  canvas.designSize = {540.f, 960.f};
  canvas.widthHeightWeight = 0.5f;
  canvas.rect();

  SceneObject& panel = scene.create("Panel", &root);
  placeRect(panel, {0.5f, 1.f}, {0.5f, 1.f}, {500.f, 210.f}, {0.f, -20.f});
  addImage(panel, kPanelColour, 24.f);

  SceneObject& title = scene.create("Title", &panel);
  // Measured from the panel's foot, the title ends at 210 - 14 - 70 = 126 and the count button's
  // top is at 26 + 90 = 116, which leaves 10 between them.
  placeRect(title, {0.5f, 1.f}, {0.5f, 1.f}, {460.f, 70.f}, {0.f, -14.f});
  auto& titleText = title.add<engine::ui::Text>();
  titleText.text = "Supermarket <color=#FFD23F>demo</color>";
  titleText.fontSize = 40.f;
  titleText.bold = true;

  ButtonParts count = addButton(scene, panel, "CountButton", {{0.f, 0.f}, {250.f, 90.f}, {24.f, 26.f}},
                                kButtonColour, countText(0), 32.f);
  auto& counter = count.button.object().add<DemoCounter>();
  counter.label = engine::Ref<engine::ui::Text>(count.label);
  // The listener holds a Ref, so a press that outlives the counter still reports the button press
  // and just skips the count.
  count.button.onClick.add([ref = engine::Ref<DemoCounter>(counter)] {
    demoButtonPressed();
    if (DemoCounter* c = ref.get()) c->count();
  });

  auto& labels = addToggle(scene, panel, "LabelsToggle", {{1.f, 0.f}, {190.f, 90.f}, {-24.f, 26.f}}, "Labels");
  // The scene is captured by plain reference and has to outlive this listener, whose toggle lives
  // in that scene.
  labels.onChange.add([&scene](bool on) {
    // Products are looked up by component at the moment of the switch, so those already in the
    // cart change along with those on the shelf.
    scene.forEachLive<DemoProduct>([on](DemoProduct& p) {
      if (auto* mesh = p.object().get<engine::MeshRenderer>())
        mesh->texture = on ? SurfaceTexture::Label : SurfaceTexture::None;
      return true;
    });
  });

  addBottomPanel(scene, root);
}

}  // namespace

void buildDemoScene(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  // The managers have to exist before the panel adds the components and listeners that call the
  // demo's actions.
  bootDemo(engine);
  engine.service<engine::SceneDrawer>().clearColour = {0.62f, 0.78f, 0.92f, 1};
  addFloor(scene);
  SceneObject& shelf = addShelf(scene);
  DemoCart& cart = addCart(scene);
  addProducts(shelf, cart, productMeshes(catalogueAsset(engine.service<engine::Assets>()), kStock));
  addCardboardBox(scene);
  addCamera(scene);
  addPanel(scene);
}
