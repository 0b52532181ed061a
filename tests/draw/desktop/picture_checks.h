#pragma once
// Checks on a screenshot of the demo scene, shared by the in-process render and the
// screenshot of the built game: the panel shows in its own colour where the UI placed it,
// and the 3D scene below it has more in it than the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/scene_drawer.h"

// RGB of the pixel at screen point `p` (origin bottom-left, y up); rows of `image` run top first.
inline engine::Colour pixelAt(const engine::Image& image, engine::Vec2 p) {
  const int x = std::clamp(int(p.x), 0, image.width - 1);
  const int y = std::clamp(image.height - 1 - int(p.y), 0, image.height - 1);
  const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * size_t(image.channels);
  return {image.pixels[i] / 255.f, image.pixels[i + 1] / 255.f, image.pixels[i + 2] / 255.f, 1.f};
}

inline float colourDistance(engine::Colour a, engine::Colour b) {
  return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

inline void checkScreenshot(const engine::Image& shot, const engine::ScreenRect& panel, engine::Colour panelColour,
                            engine::Colour sky) {
  ASSERT_FALSE(shot.empty());
  ASSERT_GE(shot.channels, 3);
  // The panel's left margin, halfway up: clear of its title, button and toggle.
  const engine::Vec2 margin{panel.position.x + 10.f, panel.position.y + panel.size.y * 0.5f};
  EXPECT_LT(colourDistance(pixelAt(shot, margin), panelColour), 0.06f) << "no panel at its place";
  // Just outside the panel's left edge is the scene, not the panel.
  EXPECT_GT(colourDistance(pixelAt(shot, {panel.position.x - 6.f, margin.y}), panelColour), 0.1f);

  // Below the panel: many colours (shelf, products, cart, floor), far from a flat sky.
  std::set<unsigned> colours;
  int sky_like = 0, samples = 0;
  for (float y = 10.f; y < panel.position.y - 10.f; y += 17.f)
    for (float x = 10.f; x < float(shot.width) - 10.f; x += 13.f) {
      const engine::Colour c = pixelAt(shot, {x, y});
      colours.insert(unsigned(c.x * 15.f) << 8 | unsigned(c.y * 15.f) << 4 | unsigned(c.z * 15.f));
      sky_like += colourDistance(c, sky) < 0.04f;
      ++samples;
    }
  EXPECT_GE(colours.size(), 20u) << "the scene looks blank";
  EXPECT_LT(sky_like, samples / 2) << "mostly sky: the scene is not in view";
}
