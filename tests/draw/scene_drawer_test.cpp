// The scene drawer, headless: what one frame puts in the draw list for a small scene.
#include "engine/render/scene_drawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

using engine::Colour;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The helpers name each item after its object, in the label, sprite or text, so a test can compare
// what was drawn, and in what order, with a plain list of names.
class SceneDrawerTest : public UiTest {
 protected:
  // The returned reference is dropped: the call is made so that the drawer is in place before a
  // test builds its scene.
  SceneDrawerTest() { engine_.service<engine::SceneDrawer>(); }

  // The position is local, so under a parent it is relative to that parent. The label is what
  // meshLabels() reads back.
  engine::MeshRenderer& mesh(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = scene().create(name, parent);
    o.transform().setLocalPosition(at);
    auto& m = o.add<engine::MeshRenderer>();
    m.labelText = name;
    return m;
  }
  engine::ui::Image& image(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    auto& i = box(name, at, size, parent).add<engine::ui::Image>();
    i.sprite = name;  // names the item in the list
    return i;
  }
  engine::ui::Text& text(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    auto& t = box(name, at, size, parent).add<engine::ui::Text>();
    t.text = name;
    return t;
  }

  // Runs a whole frame on every call and returns the shared list itself, not a copy. The next call
  // refills that list, so a reference into an earlier result must be used before then, and a value
  // needed later must be copied.
  const engine::DrawList& drawn() {
    frame();
    return engine_.service<engine::FrameDrawList>().list;
  }
  // Copies the labels out, so the result stays good after later frames.
  std::vector<std::string> meshLabels() {
    std::vector<std::string> out;
    for (const auto& m : drawn().meshes) out.push_back(m.labelText);
    return out;
  }
  // The UI items back to front, by sprite (images) or text.
  std::vector<std::string> uiNames() {
    // Each item is either an image or a text, so one of the two lookups below gives null and adds
    // nothing.
    std::vector<std::string> out;
    for (const auto& item : drawn().ui) {
      if (const auto* i = std::get_if<engine::UiImage>(&item)) out.push_back(i->sprite);
      if (const auto* t = std::get_if<engine::UiText>(&item)) out.push_back(t->text);
    }
    return out;
  }
  // Throws because a fatal GoogleTest assertion cannot be used in a function that returns a value.
  // GoogleTest reports the exception as a failure of the test.
  const engine::UiImage& onlyImage() {
    const auto& ui = drawn().ui;
    if (ui.size() != 1 || !std::holds_alternative<engine::UiImage>(ui[0])) throw std::runtime_error("not one image");
    return std::get<engine::UiImage>(ui[0]);
  }
};

using Names = std::vector<std::string>;

// --- meshes ------------------------------------------------------------------------------------

TEST_F(SceneDrawerTest, MeshTakesItsLookAndItsPoseFromItsObject) {
  // The turned and shifted parent tells a world pose from a local one: the child at local (0, 0.5,
  // 0) ends up at (1, 0.5, 2). Its three scale factors differ, so mixed-up axes would show in the
  // lengths below.
  SceneObject& shelf = scene().create("shelf");
  shelf.transform().setPosition({1.f, 0.f, 2.f});
  shelf.transform().setWorldAngles({0.f, 90.f, 0.f});
  engine::MeshRenderer& m = mesh("cola", {0.f, 0.5f, 0.f}, &shelf);
  m.kind = engine::MeshKind::Cylinder;
  m.colour = {0.8f, 0.1f, 0.1f, 1.f};
  m.texture = engine::SurfaceTexture::Label;
  m.labelColour = {1.f, 1.f, 0.f, 1.f};
  m.roundness = 0.02f;
  m.castsShadow = false;
  m.transform().setLocalScale({0.2f, 0.3f, 0.4f});

  // This line and the next each draw a frame. The reference is taken from the second, and no
  // further frame is drawn while it is in use.
  ASSERT_EQ(drawn().meshes.size(), 1u);
  const engine::MeshDraw& d = drawn().meshes[0];
  EXPECT_EQ(d.kind, engine::MeshKind::Cylinder);
  EXPECT_EQ(d.colour, m.colour);
  EXPECT_EQ(d.texture, engine::SurfaceTexture::Label);
  EXPECT_EQ(d.labelText, "cola");
  EXPECT_EQ(d.labelColour, m.labelColour);
  EXPECT_EQ(d.roundness, 0.02f);
  EXPECT_FALSE(d.castsShadow);
  // The unit mesh lands where the object is, sized by its world scale, turned with it.
  const Vec3 centre(d.model * engine::Vec4(0.f, 0.f, 0.f, 1.f));
  EXPECT_NEAR(glm::distance(centre, m.transform().position()), 0.f, 1e-5f);
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(glm::length(Vec3(d.model[axis])), m.transform().worldScale()[axis], 1e-5f) << axis;
  // With w = 0 the position drops out and only the direction of the x axis is left. Normalising
  // then removes the scale of 0.2.
  const Vec3 side = glm::normalize(Vec3(d.model * engine::Vec4(1.f, 0.f, 0.f, 0.f)));
  EXPECT_NEAR(glm::distance(side, m.transform().right()), 0.f, 1e-5f);
  // Both ends of the unit mesh's z extent land on the object's front and back.
  const Vec3 front(d.model * engine::Vec4(0.f, 0.f, 0.5f, 1.f)), back(d.model * engine::Vec4(0.f, 0.f, -0.5f, 1.f));
  const Vec3 expectedFront = m.transform().localToWorld({0.f, 0.f, 0.5f});
  const Vec3 expectedBack = m.transform().localToWorld({0.f, 0.f, -0.5f});
  // Taking the nearer end lets the mesh's z run either way along the object's, so this checks
  // where the ends lie and not which is which.
  EXPECT_NEAR(std::min(glm::distance(front, expectedFront), glm::distance(front, expectedBack)), 0.f, 1e-5f);
  EXPECT_NEAR(std::min(glm::distance(back, expectedFront), glm::distance(back, expectedBack)), 0.f, 1e-5f);
}

// Hides one mesh by each route: b through its parent, c through its renderer and d through its own
// object. Only d stays hidden to the end, so it is missing from every later list.
TEST_F(SceneDrawerTest, OnlyShownMeshesAreDrawn) {
  SceneObject& shelf = scene().create("shelf");
  mesh("a", Vec3(0.f));
  engine::MeshRenderer& b = mesh("b", Vec3(0.f), &shelf);
  engine::MeshRenderer& c = mesh("c", Vec3(0.f));
  engine::MeshRenderer& d = mesh("d", Vec3(0.f));
  EXPECT_EQ(meshLabels(), (Names{"a", "b", "c", "d"}));

  shelf.setActive(false);      // a hidden parent hides its children
  c.setEnabled(false);         // a disabled renderer draws nothing
  d.object().setActive(false);
  EXPECT_EQ(meshLabels(), (Names{"a"}));

  c.setEnabled(true);
  shelf.setActive(true);
  // c was switched on before the shelf, so it now comes ahead of b, though b was made first. a was
  // never hidden and keeps its place in front.
  EXPECT_EQ(meshLabels(), (Names{"a", "c", "b"}));  // in the order they were shown again

  // b goes with its whole object, c only by its renderer, and both must leave the list.
  scene().destroy(b.object());
  scene().destroy(c);
  EXPECT_EQ(meshLabels(), (Names{"a"}));
}

// The label goes from short to long and back to short. The list is refilled every frame, so
// leftovers of the long text would show up in "tea".
TEST_F(SceneDrawerTest, MeshChangesShowInTheNextFrame) {
  engine::MeshRenderer& m = mesh("milk", Vec3(0.f));
  EXPECT_EQ(drawn().meshes.at(0).labelText, "milk");
  m.labelText = "a much longer label than before, past any small-string buffer";
  m.transform().setPosition({3.f, 0.f, 0.f});
  const engine::MeshDraw& d = drawn().meshes.at(0);
  EXPECT_EQ(d.labelText, m.labelText);
  // The fourth column of the model matrix holds the position.
  EXPECT_EQ(d.model[3], engine::Vec4(3.f, 0.f, 0.f, 1.f));
  m.labelText = "tea";
  EXPECT_EQ(drawn().meshes.at(0).labelText, "tea");
}

// --- camera, light, the list itself ---------------------------------------------------------------

TEST_F(SceneDrawerTest, ViewComesFromTheMainCamera) {
  // The clear colour belongs to the drawer, not to a camera, so it must reach the list both before
  // a camera exists and after.
  engine_.service<engine::SceneDrawer>().clearColour = {0.1f, 0.2f, 0.3f, 1.f};
  EXPECT_EQ(drawn().camera.view, engine::Mat4(1.f));  // no camera yet: nothing to look through
  EXPECT_EQ(drawn().camera.clearColour, Colour(0.1f, 0.2f, 0.3f, 1.f));

  SceneObject& other = scene().create("other");
  other.add<engine::Camera>();
  SceneObject& eye = scene().create("eye");
  // The tag decides, not the order of creation: "other" was made first but is used only once this
  // object is switched off.
  eye.setTag("PrimaryCamera");
  eye.transform().setPosition({0.f, 2.f, -3.f});
  eye.transform().lookAt(Vec3(0.f));
  auto& camera = eye.add<engine::Camera>();
  camera.viewAngle = 45.f;
  engine_.service<engine::Screen>().width = 1080;
  engine_.service<engine::Screen>().height = 1920;

  const engine::CameraView& view = drawn().camera;
  EXPECT_EQ(view.view, camera.viewMatrix());
  EXPECT_EQ(view.projection, camera.projectionMatrix());
  EXPECT_EQ(view.position, Vec3(0.f, 2.f, -3.f));
  // In a perspective projection the y factor divided by the x factor is width / height, here 1080
  // / 1920 = 0.5625.
  EXPECT_NEAR(view.projection[1][1] / view.projection[0][0], 1080.f / 1920.f, 1e-5f);  // aspect from the screen
  EXPECT_EQ(view.clearColour, Colour(0.1f, 0.2f, 0.3f, 1.f));

  eye.setActive(false);
  EXPECT_EQ(drawn().camera.view, other.get<engine::Camera>()->viewMatrix());
}

TEST_F(SceneDrawerTest, FrameStartsFromAnEmptyListAndEffectsAddAfterIt) {
  auto& list = engine_.service<engine::FrameDrawList>().list;
  // One stale entry of each kind is put in by hand. After the frame the particles must be gone,
  // and the meshes and UI must hold one entry each, from the scene and not from here.
  list.particles.emplace_back();
  list.meshes.emplace_back();
  list.ui.emplace_back(engine::UiText{});
  mesh("only", Vec3(0.f));
  image("panel", Vec2(0.f), Vec2(10.f));
  frame();
  EXPECT_TRUE(list.particles.empty());
  EXPECT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.ui.size(), 1u);
  // The drawer empties the list, so it has to run before the particles are added, or it would wipe
  // them out.
  EXPECT_LT(engine_.service<engine::SceneDrawer>().order(), engine::kParticleDrawOrder);
}

// --- UI -----------------------------------------------------------------------------------------

TEST_F(SceneDrawerTest, UiIsDrawnBackToFrontInHierarchyOrder) {
  // Items come depth first: a parent, then its children in order, then its next sibling. So the
  // footer lies over the panel's icon and label, not just over the panel.
  SceneObject& panel = image("panel", Vec2(0.f), Vec2(200.f)).object();
  image("icon", Vec2(10.f), Vec2(20.f), &panel);
  text("label", Vec2(40.f), Vec2(100.f, 20.f), &panel);
  image("footer", Vec2(0.f), Vec2(50.f));
  // A second canvas made later lies on top of the first.
  SceneObject& popup = scene().create("Popup");
  popup.add<engine::ui::Canvas>().scaleMode = engine::ui::ScaleMode::FixedScale;
  image("dialog", Vec2(0.f), Vec2(50.f), &popup);
  EXPECT_EQ(uiNames(), (Names{"panel", "icon", "label", "footer", "dialog"}));

  // The children move along with the panel, but it stays within its own canvas, so the dialog of
  // the later canvas is still on top.
  panel.moveToLast();  // last among its siblings: on top of them
  EXPECT_EQ(uiNames(), (Names{"footer", "panel", "icon", "label", "dialog"}));
}

TEST_F(SceneDrawerTest, HiddenUiIsNotDrawn) {
  // Disabling a visual hides that item alone, while deactivating its object hides everything below
  // it too. The checks below keep the two apart by way of the icon.
  SceneObject& panel = image("panel", Vec2(0.f), Vec2(200.f)).object();
  image("icon", Vec2(10.f), Vec2(20.f), &panel);
  engine::ui::Image& faded = image("faded", Vec2(0.f), Vec2(20.f));
  engine::ui::Text& off = text("off", Vec2(0.f), Vec2(20.f));
  SceneObject& outside = scene().create("outside");  // not under a canvas
  outside.add<engine::ui::Rect>();
  outside.add<engine::ui::Image>();

  faded.setAlpha(0.f);
  off.setEnabled(false);
  panel.get<engine::ui::Image>()->setEnabled(false);  // its children still show
  EXPECT_EQ(uiNames(), (Names{"icon"}));
  panel.setActive(false);
  EXPECT_EQ(uiNames(), (Names{}));
  panel.setActive(true);
  // The panel is active again by now, so it is the disabled canvas alone that empties the list.
  canvas().setEnabled(false);
  EXPECT_EQ(uiNames(), (Names{}));
}

// With the fixture's canvas left as it is, positions, sizes and the corner radius reach the list
// with the same numbers; the scaled case has its own test.
TEST_F(SceneDrawerTest, ImageKeepsItsColourAlphaAndShape) {
  auto& panel = image("panel", {30.f, 40.f}, {200.f, 100.f});
  panel.colour = {0.2f, 0.4f, 0.6f, 0.5f};
  panel.cornerRadius = 12.f;
  const engine::UiImage& item = onlyImage();
  EXPECT_EQ(item.rect.position, Vec2(30.f, 40.f));
  EXPECT_EQ(item.rect.size, Vec2(200.f, 100.f));
  EXPECT_EQ(item.colour, panel.colour);
  EXPECT_EQ(item.cornerRadius, 12.f);
  EXPECT_EQ(item.sprite, "panel");
}

// The tags stay in the string, and the flag tells whoever draws it not to read them as markup.
TEST_F(SceneDrawerTest, PlainTextStaysPlainInTheList) {
  auto& label = text("<b>name</b>", {0.f, 0.f}, {200.f, 50.f});
  label.richText = false;
  const auto& ui = drawn().ui;
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_FALSE(std::get<engine::UiText>(ui[0]).rich);
}

// At scale 2 every length doubles: the panel goes from (10, 10) to (20, 20), its radius from 8 to
// 16 and the letters from 30 to 60. The label sits at 10 inside a panel at 10, so it lands at (10
// + 10) * 2 = 40.
TEST_F(SceneDrawerTest, CanvasScaleTurnsCanvasUnitsIntoPixels) {
  canvas().fixedScale = 2.f;
  canvas().refresh();
  auto& panel = image("panel", {10.f, 10.f}, {100.f, 50.f});
  panel.cornerRadius = 8.f;
  auto& label = text("label", {10.f, 10.f}, {100.f, 50.f}, &panel.object());
  label.fontSize = 30.f;
  label.colour = {1.f, 0.f, 0.f, 0.75f};
  label.hAlign = engine::HAlign::Right;
  label.vAlign = engine::VAlign::Top;
  label.bold = true;
  label.wrap = false;
  label.text = "REWARD: +<sprite=22>100";

  const auto& ui = drawn().ui;
  ASSERT_EQ(ui.size(), 2u);
  const auto& img = std::get<engine::UiImage>(ui[0]);
  EXPECT_EQ(img.rect.position, Vec2(20.f, 20.f));
  EXPECT_EQ(img.rect.size, Vec2(200.f, 100.f));
  EXPECT_EQ(img.cornerRadius, 16.f);
  const auto& txt = std::get<engine::UiText>(ui[1]);
  EXPECT_EQ(txt.rect.position, Vec2(40.f, 40.f));
  EXPECT_EQ(txt.fontSize, 60.f);
  EXPECT_EQ(txt.text, "REWARD: +<sprite=22>100");  // rich text goes as written; the renderer reads the tags
  EXPECT_EQ(txt.colour, label.colour);
  EXPECT_EQ(txt.hAlign, engine::HAlign::Right);
  EXPECT_EQ(txt.vAlign, engine::VAlign::Top);
  EXPECT_TRUE(txt.bold);
  EXPECT_FALSE(txt.wrap);

  // A scale tween on the panel grows its label's letters with it.
  panel.transform().setLocalScale(Vec3(1.5f));
  // The object's scale multiplies the canvas scale: 30 * 2 * 1.5 = 90.
  EXPECT_EQ(std::get<engine::UiText>(drawn().ui.at(1)).fontSize, 90.f);
}

// --- controls -------------------------------------------------------------------------------------

TEST_F(SceneDrawerTest, ButtonImageShowsWhetherItIsPressedOrDisabled) {
  auto& face = image("face", {100.f, 100.f}, {100.f, 50.f});
  face.colour = {1.f, 0.5f, 0.f, 1.f};
  auto& button = face.object().add<engine::ui::Button>();
  // The baseline: a button that is neither pressed nor disabled leaves its image's colour as it
  // is.
  EXPECT_EQ(onlyImage().colour, face.colour);

  auto& input = engine_.service<engine::Input>();
  // Inside the face, which spans (100, 100) to (200, 150).
  input.pointerDown({150.f, 120.f});
  // A copy, because the next frame overwrites the item in the list.
  const Colour pressed = onlyImage().colour;
  EXPECT_LT(pressed.x, face.colour.x);
  EXPECT_EQ(pressed.w, 1.f);
  input.pointerUp({150.f, 120.f});
  EXPECT_EQ(onlyImage().colour, face.colour);

  button.interactable = false;
  // A disabled button is darkened like a pressed one but also turns partly transparent, which
  // tells the two states apart.
  const Colour disabled = onlyImage().colour;
  EXPECT_LT(disabled.x, face.colour.x);
  EXPECT_LT(disabled.w, 1.f);
  EXPECT_EQ(face.colour, Colour(1.f, 0.5f, 0.f, 1.f));  // the widget's own colour is left alone

  button.setEnabled(false);  // no longer a control: a plain image
  EXPECT_EQ(onlyImage().colour, face.colour);
}

// A control's state shows on everything drawn with it: its label and icon below it too,
// but not on what lies beside it.
TEST_F(SceneDrawerTest, ControlStateShowsOnWhatItIsDrawnWith) {
  // The button's object has no image of its own, so the list holds just the label and the image
  // beside it.
  SceneObject& b = box("button", {100.f, 100.f}, {100.f, 50.f});
  auto& button = b.add<engine::ui::Button>();
  auto& label = text("label", Vec2(0.f), {100.f, 50.f}, &b);
  auto& beside = image("beside", {300.f, 100.f}, {50.f, 50.f});
  button.interactable = false;
  const auto& ui = drawn().ui;
  ASSERT_EQ(ui.size(), 2u);
  // The label's own colour is opaque white, as the last check confirms, so the disabled state
  // takes its alpha from 1 to 0.7 in the list only.
  EXPECT_NEAR(std::get<engine::UiText>(ui[0]).colour.w, 0.7f, 1e-5f);
  EXPECT_EQ(std::get<engine::UiImage>(ui[1]).colour, beside.colour);
  EXPECT_EQ(label.colour, Colour(1.f));
}

TEST_F(SceneDrawerTest, SoftEdgeAndGradientReachTheList) {
  canvas().fixedScale = 2.f;
  auto& card = image("card", {10.f, 10.f}, {100.f, 50.f});
  card.softness = 12.f;
  card.topColour = Colour(0.f, 0.f, 1.f, 0.5f);
  const engine::UiImage& item = onlyImage();
  EXPECT_EQ(item.softness, 24.f) << "canvas units become pixels";
  ASSERT_TRUE(item.topColour);
  EXPECT_EQ(*item.topColour, Colour(0.f, 0.f, 1.f, 0.5f));
  // Alpha 0 hides an image only when it has no top colour. Here the top still has alpha 0.5, so
  // the card is drawn until the gradient is reset below.
  card.colour.w = 0.f;  // a gradient fading to nothing at the bottom still shows
  EXPECT_TRUE(onlyImage().topColour);
  card.topColour.reset();
  EXPECT_TRUE(drawn().ui.empty());
}

TEST_F(SceneDrawerTest, ToggleMarkShowsOnlyWhileOn) {
  // The toggle's object has no image, so the tick is the only thing that can appear in the list.
  SceneObject& t = box("toggle", Vec2(0.f), Vec2(40.f));
  auto& toggle = t.add<engine::ui::Toggle>();
  auto& mark = image("tick", Vec2(0.f), Vec2(40.f), &t);
  toggle.checkmark = engine::Ref<engine::ui::Visual>(mark);
  toggle.setOn(true);
  EXPECT_EQ(uiNames(), (Names{"tick"}));
  toggle.setOn(false);
  EXPECT_EQ(uiNames(), (Names{}));
}

TEST_F(SceneDrawerTest, SliderFillFollowsTheValue) {
  SceneObject& bar = image("bar", Vec2(0.f), {200.f, 20.f}).object();
  auto& slider = bar.add<engine::ui::Slider>();
  auto& fill = image("fill", Vec2(0.f), Vec2(0.f), &bar);
  // Stretched over the bar, the fill takes its size from its parent, so the zero size it was made
  // with does not matter.
  fill.object().get<engine::ui::Rect>()->stretch();
  slider.fillRect = engine::Ref<engine::ui::Rect>(*fill.object().get<engine::ui::Rect>());
  slider.setValue(0.25f);
  // Every call draws a new frame and returns a copy of the rectangle. The bar is the parent and
  // comes first, so the fill is at index 1.
  const auto fillRect = [&] { return std::get<engine::UiImage>(drawn().ui.at(1)).rect; };
  // A quarter of the bar's width, 0.25 * 200 = 50, at its full height.
  EXPECT_EQ(fillRect().size, Vec2(50.f, 20.f));
  slider.setValue(1.f);
  EXPECT_EQ(fillRect().size, Vec2(200.f, 20.f));
}

}  // namespace
