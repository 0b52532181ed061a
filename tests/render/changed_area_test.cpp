/*
 * Checks how the part of a picture that must be drawn again is worked out from the draw lists
 * before and after a change. changedArea answers with nullopt for the whole target, an empty list
 * for nothing, or a few boxes; hiddenByUi and PartFilter then tell, for a given box or part,
 * whether the scene can be left out and which draws reach it. Most tests alter one thing in a copy
 * of scene(). A box too large only costs time while one too small leaves old pixels, so the tests
 * ask for containment and add loose upper limits.
 */
#include "engine/render/changed_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Half as wide as high, matching the aspect of 0.5 given to the projection in scene().
constexpr glm::ivec2 kTarget{200, 400};

// A box standing on the floor in view, a plain panel and a text.
DrawList scene() {
  // The tests reach into this list by index: ui[0] is the panel, ui[1] the text, and there is one
  // mesh and one particle. Keep that order when adding to it.
  DrawList list;
  list.camera.position = {0.0f, 2.0f, 6.0f};
  list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
  list.camera.projection = glm::perspective(glm::radians(50.0f), 0.5f, 0.1f, 50.0f);
  MeshDraw box;
  box.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f));
  list.meshes.push_back(box);
  UiImage panel;
  panel.rect = {{20, 20}, {40, 30}};
  list.ui.push_back(panel);
  UiText text;
  text.rect = {{0, 300}, {200, 50}};
  text.text = "Day 1";
  list.ui.push_back(text);
  ParticleQuad dot;
  dot.position = {0.0f, 1.5f, 0.0f};
  list.particles.push_back(dot);
  return list;
}

// Projects a world point to the pixel it lands on: dividing by w gives -1 to 1, halving and
// shifting gives 0 to 1, and the target's size makes it pixels, so the middle of the view lands on
// (100, 200). The point must lie in front of the eye, where w is positive.
PixelBox pixels(const DrawList& list, glm::vec3 world) {
  const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(world, 1.0f);
  const glm::ivec2 at(glm::round((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kTarget)));
  // One pixel, with the far edge exclusive.
  return {at, at + 1};
}

bool contains(const PixelBox& outer, const PixelBox& inner) {
  return glm::all(glm::lessThanEqual(outer.from, inner.from)) && glm::all(glm::greaterThanEqual(outer.to, inner.to));
}
// One box must hold all of inner; two boxes that cover it only together do not count.
bool contains(const std::vector<PixelBox>& boxes, const PixelBox& inner) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& box) { return contains(box, inner); });
}

TEST(ChangedArea, WholeTargetWhenTheChangeCannotBeBounded) {
  struct Case {
    const char* name;
    std::function<void(DrawList&)> change;
  };
  // Camera and light affect the whole scene, and lists of different length cannot be matched item
  // by item. The mesh moved to z = 6.2 spans 5.7 to 6.7 and so surrounds the eye at z = 6, where
  // projecting its corners gives no usable outline.
  const Case cases[] = {
      {"the camera moved", [](DrawList& l) { l.camera.position.x += 0.1f; }},
      {"the light turned", [](DrawList& l) { l.light.direction.x += 0.1f; }},
      {"a mesh came", [](DrawList& l) { l.meshes.push_back(l.meshes[0]); }},
      {"a UI item went", [](DrawList& l) { l.ui.pop_back(); }},
      {"a particle came", [](DrawList& l) { l.particles.push_back(l.particles[0]); }},
      {"a text changed", [](DrawList& l) { std::get<UiText>(l.ui[1]).text = "Day 2"; }},
      {"a label's text changed",
       [](DrawList& l) {
         l.meshes[0].texture = SurfaceTexture::Label;
         l.meshes[0].labelText = "Milk";
       }},
      {"a mesh reached behind the eye",
       [](DrawList& l) { l.meshes[0].model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.0f, 6.2f)); }},
      {"a mesh went wrong", [](DrawList& l) { l.meshes[0].model[3].x = NAN; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList after = scene();
    c.change(after);
    EXPECT_EQ(changedArea(scene(), after, kTarget), std::nullopt);
  }
}

TEST(ChangedArea, NothingWhenThePictureIsTheSame) {
  const auto area = changedArea(scene(), scene(), kTarget);
  ASSERT_TRUE(area);
  // An empty list means draw nothing again, the opposite of nullopt.
  EXPECT_TRUE(area->empty());

}

TEST(ChangedArea, AMovedPanelCoversWhereItWasAndWhereItIs) {
  DrawList after = scene();
  UiImage& panel = std::get<UiImage>(after.ui[0]);
  panel.rect.position = {100, 200};
  panel.softness = 8;  // its edge fades 4 pixels past the outline
  const auto area = changedArea(scene(), after, kTarget);
  ASSERT_TRUE(area);
  ASSERT_EQ(area->size(), 1u);  // one thing's move is one box
  EXPECT_TRUE(contains(*area, {{20, 20}, {60, 50}}));
  // The 40x30 panel now runs from (100, 200) to (140, 230); the fade adds 4 pixels on each side.
  EXPECT_TRUE(contains(*area, {{96, 196}, {144, 234}}));
  EXPECT_GT((*area)[0].from.x, 10);  // a few pixels' margin, no more
  EXPECT_LT((*area)[0].to.y, 245);
}

// Things changing apart are drawn again apart, up to a few boxes; overlapping ones as one.
TEST(ChangedArea, KeepsApartWhatChangesApart) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> panels;  // 10x10 panels, each nudged by one pixel
    std::size_t boxes;
  };
  // In the last case the two middle panels do not overlap but are the closest pair, so joining
  // them adds the least area.
  const Case cases[] = {
      {"two corners", {{10, 10}, {180, 380}}, 2},
      {"overlapping", {{10, 10}, {15, 15}}, 1},
      {"more than the boxes kept", {{10, 10}, {180, 10}, {10, 380}, {180, 380}, {100, 200}, {105, 215}}, kMaxChangedBoxes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList before, after;
    for (const glm::vec2 at : c.panels) {
      UiImage panel;
      panel.rect = {at, {10, 10}};
      before.ui.push_back(panel);
      panel.rect.position.x += 1;
      after.ui.push_back(panel);
    }
    const auto area = changedArea(before, after, kTarget);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->size(), c.boxes);
    // A 10 pixel panel nudged by 1 touches 11 columns: from x = 10 it covers 10 to 21 across both
    // lists.
    for (const glm::vec2 at : c.panels) EXPECT_TRUE(contains(*area, {glm::ivec2(at), glm::ivec2(at) + glm::ivec2(11, 10)}));
    for (std::size_t i = 0; i < area->size(); ++i)
      for (std::size_t j = i + 1; j < area->size(); ++j) {
        const PixelBox &a = (*area)[i], &b = (*area)[j];
        // Boxes overlap when each begins before the other ends on both axes; sharing an edge is
        // allowed. Overlapping boxes would have the same pixels drawn twice.
        EXPECT_FALSE(glm::all(glm::lessThan(a.from, b.to)) && glm::all(glm::lessThan(b.from, a.to))) << i << " overlaps " << j;
      }
    // 3600 pixels at most. A single box around two opposite corners would already take 181 x 380,
    // almost 69000.
    EXPECT_LT(engine::area(*area), 60 * 60);  // the corners' boxes join the nearest, not across the target
  }
}

TEST(ChangedArea, AMovedMeshCoversItselfAndItsShadowAsItWasAndIs) {
  DrawList after = scene();
  after.meshes[0].model = glm::translate(glm::mat4(1.0f), glm::vec3(0.8f, 0.5f, 0.0f));
  const auto area = changedArea(scene(), after, kTarget);
  ASSERT_TRUE(area);
  // The box spans x from -0.5 to 0.5 before and from 0.3 to 1.3 after, so the first two corners
  // belong to the old place and the last two to the new. One camera serves for both because it did
  // not move.
  for (const glm::vec3 corner : {glm::vec3(-0.5f, 1.0f, 0.5f), glm::vec3(-0.5f, 0.0f, 0.5f), glm::vec3(1.2f, 1.0f, 0.5f),
                                 glm::vec3(1.2f, 0.0f, -0.5f)})
    EXPECT_TRUE(contains(*area, pixels(after, corner))) << corner.x << " " << corner.y << " " << corner.z;
  // Its blob reached past its foot on the floor, the way the light travels.
  EXPECT_TRUE(contains(*area, pixels(after, {-0.68f, 0.0f, -0.135f})));
  EXPECT_LT(engine::area(*area), kTarget.x * kTarget.y / 2);  // not the whole picture
}

TEST(ChangedArea, AMovedParticleCoversItsTurnedSquare) {
  DrawList after = scene();
  after.particles[0].position.y = 1.0f;
  after.particles[0].size = 0.4f;
  const auto area = changedArea(scene(), after, kTarget);
  ASSERT_TRUE(area);
  // A square of side 0.4 reaches 0.2 from its centre when upright but about 0.283 along its
  // diagonal, so 0.28 is covered only if the turn is allowed for.
  EXPECT_TRUE(contains(*area, pixels(after, {0.28f, 1.0f, 0.0f})));
  EXPECT_TRUE(contains(*area, pixels(after, {0.0f, 1.5f, 0.0f})));
}

TEST(ChangedArea, StaysWithinTheTarget) {
  DrawList after = scene();
  // These edges are far outside the range of int, so they have to be limited to the target before
  // they become pixel numbers.
  std::get<UiImage>(after.ui[0]).rect = {{-1e30f, -50}, {2e30f, 1e6f}};
  const auto area = changedArea(scene(), after, kTarget);
  ASSERT_TRUE(area);
  EXPECT_EQ(*area, (std::vector<PixelBox>{PixelBox{{0, 0}, kTarget}}));
}

// The scene is left out only where an opaque UI picture paints every pixel of the box.
TEST(ChangedArea, HiddenByUiOnlyInsideAPlainOpaquePicturesSolidPart) {
  const PixelBox box{{40, 40}, {60, 60}};
  struct Case {
    const char* name;
    std::function<void(UiImage&)> change;
    bool hidden;
  };
  // The cover spans 30 to 70, leaving 10 pixels around the box. A corner radius of 15 and the fade
  // of a softness of 30 reach in further than that, and a cover starting at x = 45 leaves columns
  // 40 to 44 open. The answer false is the cautious one: it only means that the scene is drawn.
  const Case cases[] = {
      {"plain and opaque around it", [](UiImage&) {}, true},
      {"see-through", [](UiImage& i) { i.colour.w = 0.99f; }, false},
      {"fading to see-through at the top", [](UiImage& i) { i.topColour = Colour(1, 1, 1, 0.5f); }, false},
      {"a sprite, with clear pixels of its own", [](UiImage& i) { i.sprite = "coin"; }, false},
      {"the box reaching a rounded corner", [](UiImage& i) { i.cornerRadius = 15; }, false},
      {"the box reaching the faded edge", [](UiImage& i) { i.softness = 30; }, false},
      {"off to the side", [](UiImage& i) { i.rect.position.x = 45; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list = scene();
    UiImage cover;
    cover.rect = {{30, 30}, {40, 40}};
    c.change(cover);
    list.ui.push_back(cover);
    EXPECT_EQ(hiddenByUi(list, box), c.hidden);
  }
  EXPECT_FALSE(hiddenByUi(scene(), box)) << "the text and the small panel cover nothing there";
}

TEST(ChangedArea, PartFilterKeepsWhatMeetsAPartWithItsShadow) {
  const DrawList list = scene();
  const PixelBox mesh = pixels(list, {0.0f, 0.5f, 0.0f});
  const PixelBox shadow = pixels(list, {-0.7f, 0.0f, 0.3f});  // the blob reaches past the box
  const auto filter = [&](PixelBox part) { return PartFilter(list, kTarget, {part}); };
  EXPECT_TRUE(filter(mesh).reaches(list.meshes[0]));
  EXPECT_TRUE(filter(shadow).reaches(list.meshes[0]));
  EXPECT_FALSE(filter({{0, 0}, {10, 10}}).reaches(list.meshes[0]));
  MeshDraw behind = list.meshes[0];  // around the eye: its picture may cover anything
  behind.model = glm::translate(glm::mat4(1.0f), list.camera.position);
  // A mesh around the eye cannot be bounded on the target, so it counts as reaching every part;
  // leaving it out could leave a hole in the picture.
  EXPECT_TRUE(filter({{0, 0}, {10, 10}}).reaches(behind));

  EXPECT_TRUE(filter({{0, 0}, {10, 10}}).reaches({9, 9}, {30, 30}));
  // 11 is just past the part's edge at 10 and still counts, while 20 in the next check lies beyond
  // the margin.
  EXPECT_TRUE(filter({{0, 0}, {10, 10}}).reaches({11, 11}, {30, 30})) << "the margin reaches a pixel or two";
  EXPECT_FALSE(filter({{0, 0}, {10, 10}}).reaches({20, 20}, {30, 30}));
}

}  // namespace
}  // namespace engine
