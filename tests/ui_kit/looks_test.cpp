// What the kit's pieces put in the frame's draw list: soft shadows, the faces' gradient, and
// a button's pressed and disabled looks on everything it is drawn with.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "tests/ui_kit/kit_fixture.h"

namespace {

using engine::Colour;
using engine::Vec2;
using engine::Vec3;

// One button, drawn once before each test body so that its rect can be measured. The lookups below
// tell its parts apart by how they are drawn, and each lookup runs a frame of its own.
class KitLooks : public KitTest {
 protected:
  KitLooks() : play_(kit::addButton(root(), "Play", Vec2(0.5f), Vec2(0.f), {.label = "PLAY", .icon = "play"})) { frame(); }

  // A sprite rules an image out as the face, and any softness marks it as a shadow; the first
  // plain, sharp image is taken.
  const engine::UiImage& face() { return item<engine::UiImage>([](const engine::UiImage& i) { return i.sprite.empty() && i.softness == 0.f; }); }
  const engine::UiImage& shadow() { return item<engine::UiImage>([](const engine::UiImage& i) { return i.softness > 0.f; }); }
  const engine::UiText& label() { return item<engine::UiText>([](const engine::UiText&) { return true; }); }

  // Returns the first match in draw order, as a reference into the engine's list, so tests copy it
  // before looking up another part. A missing part throws, since there is no reference to return.
  template <class T, class Pick>
  const T& item(Pick pick) {
    for (const auto& i : drawn().ui)
      if (const T* found = std::get_if<T>(&i); found && pick(*found)) return *found;
    throw std::runtime_error("not drawn");
  }

  kit::KitButton play_;
};

TEST_F(KitLooks, ShadowIsSoftAndBelowTheFaceWhichShadesUpwards) {
  const float scale = 0.5f;  // 540 × 960 shows the 1080 × 1920 design at half size
  // Copies, because face() runs another frame after shadow() has returned.
  const engine::UiImage s = shadow(), f = face();
  EXPECT_EQ(s.colour, kit::palette().shadow);
  EXPECT_FLOAT_EQ(s.softness, kit::kShadow.blur * scale);
  EXPECT_FLOAT_EQ(s.rect.position.y, f.rect.position.y + kit::kShadow.offset.y * scale);
  EXPECT_FLOAT_EQ(f.cornerRadius, kit::kRadius.button * scale);
  EXPECT_EQ(f.colour, kit::palette().action);
  // ASSERT rather than EXPECT, as the next line dereferences the optional.
  ASSERT_TRUE(f.topColour);
  EXPECT_GT(f.topColour->y, f.colour.y) << "the face is lighter at its top";
}

TEST_F(KitLooks, PressedButtonDarkensAndShrinksUntilReleased) {
  const engine::UiImage rest = face();
  const Colour labelRest = label().colour;
  auto& input = engine_.service<engine::Input>();
  // Measured before the press. The button shrinks about this point, so it serves for the release
  // too.
  const Vec2 middle = centreOf(play_.button.object());
  input.pointerDown(middle);
  engine_.frames(10);  // longer than the press takes
  const engine::UiImage held = face();
  // Darkening multiplies the colour channels and leaves alpha as it was: a channel of 0.5 becomes
  // 0.44.
  EXPECT_NEAR(held.colour.x, rest.colour.x * 0.88f, 1e-4f);
  EXPECT_NEAR(held.colour.y, rest.colour.y * 0.88f, 1e-4f);
  EXPECT_EQ(held.colour.w, rest.colour.w);
  // A face 200 wide is drawn 190 wide; with the centre fixed, each side moves in by 5.
  EXPECT_NEAR(held.rect.size.x, rest.rect.size.x * 0.95f, 0.01f);
  EXPECT_NEAR(glm::distance(held.rect.position + held.rect.size * 0.5f, rest.rect.position + rest.rect.size * 0.5f), 0.f, 0.01f)
      << "it shrinks in place";
  EXPECT_LT(label().colour.x, labelRest.x) << "the label darkens with its button";

  input.pointerUp(middle);
  engine_.frames(10);
  EXPECT_EQ(face().colour, rest.colour);
  EXPECT_NEAR(face().rect.size.x, rest.rect.size.x, 0.01f);
}

TEST_F(KitLooks, DisabledButtonGreysHalfwayAndFades) {
  play_.button.interactable = false;
  const Colour c = kit::palette().action;
  // The weights add up to 1, so a colour that is already grey keeps its value. Pure red has a grey
  // of 0.299; half way there its red is 0.6495 and its green 0.1495.
  const float grey = glm::dot(Vec3(c), Vec3(0.299f, 0.587f, 0.114f));
  const Colour f = face().colour;
  EXPECT_NEAR(f.x, (grey + c.x) * 0.5f, 1e-4f);
  EXPECT_NEAR(f.y, (grey + c.y) * 0.5f, 1e-4f);
  EXPECT_NEAR(f.w, c.w * 0.7f, 1e-4f);
  // The fade multiplies each part's own alpha; the label's is 1, so 0.7 is left.
  EXPECT_NEAR(label().colour.w, 0.7f, 1e-4f);
  EXPECT_NEAR(shadow().colour.w, kit::palette().shadow.w * 0.7f, 1e-4f);

  // A press on it neither clicks nor shrinks it.
  int clicks = 0;
  play_.button.onClick.add([&clicks] { ++clicks; });
  auto& input = engine_.service<engine::Input>();
  // Taken with the button already disabled, so only the press could make a difference.
  const engine::UiImage before = face();
  input.pointerDown(centreOf(play_.button.object()));
  engine_.frames(10);
  EXPECT_EQ(face().rect.size, before.rect.size);
  input.pointerUp(centreOf(play_.button.object()));
  frame();
  EXPECT_EQ(clicks, 0);
  // The disabled look exists only in the draw list, so the widget's colour is not lost while it is
  // greyed.
  EXPECT_EQ(play_.face->colour, c) << "the widget's own colour is left alone";
}

}  // namespace
