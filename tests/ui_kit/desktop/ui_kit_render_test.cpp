// The kit's settings sample through the OpenGL renderer, in this process (needs a display;
// ./test provides one with xvfb-run): switches, buttons, shadows and the veil show in their
// colours where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/canvas.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/png.h"
#include "engine/ui/ui_input.h"
#include "templates/ui_kit/gallery.h"
#include "templates/ui_kit/palette.h"
#include "tests/draw/desktop/picture_checks.h"
#include "tests/gl_driver_pin.h"
#include "templates/sprites/game_sprites.h"
#include "testkit/display.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 540, kHeight = 960;

class KitRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    engine::Log::setEcho(false);
    window_ = engine::SdlWindow::open(engine::WindowOptions::forPictures(kWidth, kHeight));
    ASSERT_TRUE(window_) << "a display is set but no GL window opens";
    engine::GlRendererOptions rendering;
    rendering.atlases = gameAtlases();
    renderer_ = engine::GlRenderer::create(std::move(rendering));
    ASSERT_TRUE(renderer_);
    for (const kit::GallerySample& sample : kit::gallerySamples())
      if (sample.name == "settings") sample.build(engine_);
    engine_.frames(30);
    renderer_->render(engine_.service<engine::FrameDrawList>().list, kWidth, kHeight);
    shot_ = renderer_->readBack();
    // KIT_PICTURES=folder keeps the picture for a look.
    if (const char* folder = std::getenv("KIT_PICTURES")) engine::writePng(std::string(folder) + "/settings.png", shot_);
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
    engine::Log::setEcho(true);
  }

  engine::ScreenRect rectOf(const std::string& path) {
    engine::SceneObject* o = engine_.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *engine::uiScreenRect(*o);
  }
  engine::Colour at(Vec2 p) { return pixelAt(shot_, p); }

  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  engine::Engine engine_{[] {
    engine::EngineOptions o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    return o;
  }()};
  engine::Image shot_;
};

TEST_F(KitRenderTest, SettingsDialogShowsWhereItsLayoutPutsIt) {
  ASSERT_FALSE(shot_.empty());
  const kit::Palette& p = kit::palette();
  // Switches: on is a green track with the knob to the right, off a white one with it left.
  const engine::ScreenRect sound = rectOf("Settings/Dialog/Panel/Sound/Track");
  const engine::ScreenRect music = rectOf("Settings/Dialog/Panel/Music/Track");
  EXPECT_LT(colourDistance(at({sound.position.x + sound.size.x * 0.2f, sound.position.y + sound.size.y * 0.5f}), p.action), 0.06f);
  EXPECT_LT(colourDistance(at({music.position.x + music.size.x * 0.8f, music.position.y + music.size.y * 0.5f}), p.surface), 0.06f);
  EXPECT_LT(colourDistance(at({music.position.x + music.size.x * 0.25f, music.position.y + music.size.y * 0.5f}), p.panelLight), 0.08f)
      << "the off knob sits at the left";

  // The green button's face at its lower edge, in its colour; below it, its shadow darkens
  // the panel, which shows unshadowed far to its side.
  const engine::ScreenRect resume = rectOf("Settings/Dialog/Panel/Resume");
  const float right = resume.position.x + resume.size.x;
  EXPECT_LT(colourDistance(at({right - 12.f, resume.position.y + 4.f}), p.action), 0.07f);
  const engine::ScreenRect panel = rectOf("Settings/Dialog/Panel");
  const engine::Colour underShadow = at({resume.position.x + resume.size.x * 0.5f, resume.position.y - 4.f});
  const engine::Colour bare = at({panel.position.x + 12.f, resume.position.y - 4.f});
  EXPECT_LT(underShadow.x + underShadow.y + underShadow.z, bare.x + bare.y + bare.z - 0.05f) << "no soft shadow";
  EXPECT_LT(colourDistance(at({panel.position.x + 12.f, resume.position.y - 4.f}), at({panel.position.x + 12.f, panel.position.y + 40.f})), 0.02f);

  // The veil dims the store beside the dialog to less than half its light.
  const engine::Colour floor = engine::rgb(0xECE4D6);
  const engine::Colour dimmed = at({panel.position.x * 0.5f, panel.position.y + 20.f});
  EXPECT_LT(colourDistance(dimmed, floor * (1.f - p.dim.w)), 0.04f);
}

}  // namespace
