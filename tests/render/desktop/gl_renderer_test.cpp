// Draws real frames with OpenGL when a display is there (./test provides one with xvfb-run).
#include "engine/backends/desktop/gl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/backends/desktop/gl_api.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/log.h"
#include "templates/products/product_label.h"
#include "templates/sample_frame.h"
#include "tests/gl_driver_pin.h"
#include "templates/sprites/game_sprites.h"
#include "testkit/display.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 480;
const Colour kSky{0.2f, 0.3f, 0.4f, 1.0f};
const Colour kPanel{0.1f, 0.8f, 0.3f, 1.0f};
const Colour kBox{0.9f, 0.1f, 0.1f, 1.0f};

class GlRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testkit::HasDisplay()) return;
    Log::setEcho(false);
    window_ = SdlWindow::open(WindowOptions::forPictures(kWidth, kHeight));
    if (window_) renderer_ = GlRenderer::create({.paintLabel = paintProductLabel, .paintPicture = {}, .atlases = gameAtlases()});
    Log::setEcho(true);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(window_) << "a display is set but no GL window opens";
    ASSERT_TRUE(renderer_);
  }

  // A red box on a grey floor, a green panel at the bottom-left and a text on a dark bar.
  static DrawList smallScene() {
    DrawList list;
    list.camera.position = {0.0f, 2.0f, 4.0f};
    list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
    list.camera.projection = glm::perspective(glm::radians(50.0f), float(kWidth) / kHeight, 0.1f, 50.0f);
    list.camera.clearColour = kSky;
    MeshDraw floor;
    floor.kind = MeshKind::Plane;
    floor.model = glm::scale(glm::mat4(1.0f), glm::vec3(20.0f));
    floor.colour = {0.6f, 0.6f, 0.6f, 1};
    list.meshes.push_back(floor);
    MeshDraw box;
    box.kind = MeshKind::Box;
    box.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f));
    box.colour = kBox;
    list.meshes.push_back(box);

    UiImage panel;
    panel.rect = {{10, 10}, {100, 60}};
    panel.colour = kPanel;
    panel.cornerRadius = 20;
    list.ui.push_back(panel);
    UiImage bar;
    bar.rect = {{0, 400}, {320, 80}};
    bar.colour = {0, 0, 0, 1};
    list.ui.push_back(bar);
    UiText text;
    text.rect = bar.rect;
    text.text = "<b>HELLO</b> <sprite=22>";
    text.fontSize = 48;
    text.colour = {1, 1, 1, 1};
    list.ui.push_back(text);
    return list;
  }

  // Pixel at x, y counted from the bottom-left, like screen rectangles.
  static glm::ivec3 pixel(const Image& frame, int x, int y) {
    const int row = frame.height - 1 - y;
    return {frame.at(x, row, 0), frame.at(x, row, 1), frame.at(x, row, 2)};
  }
  static bool near(glm::ivec3 actual, Colour expected, int tolerance = 3) {
    const glm::ivec3 want = glm::ivec3(glm::round(glm::vec3(expected) * 255.0f));
    return glm::all(glm::lessThanEqual(glm::abs(actual - want), glm::ivec3(tolerance)));
  }

  static std::unique_ptr<SdlWindow> window_;
  static std::unique_ptr<GlRenderer> renderer_;
};
std::unique_ptr<SdlWindow> GlRendererTest::window_;
std::unique_ptr<GlRenderer> GlRendererTest::renderer_;

TEST_F(GlRendererTest, DrawsTheSceneAndTheUiWhereTheyBelong) {
  const DrawList list = smallScene();
  renderer_->render(list, kWidth, kHeight);
  const Image frame = renderer_->readBack();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);

  // The panel: its colour inside, the scene behind its rounded-off corner.
  EXPECT_TRUE(near(pixel(frame, 60, 40), kPanel)) << glm::to_string(pixel(frame, 60, 40));
  EXPECT_FALSE(near(pixel(frame, 11, 11), kPanel, 40)) << "corner should be rounded off";
  // The sky above the floor's horizon but below the bar.
  EXPECT_TRUE(near(pixel(frame, 5, 390), kSky)) << glm::to_string(pixel(frame, 5, 390));

  // The box: red where its centre projects, and lit (not black).
  const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::ivec2 at = glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight));
  const glm::ivec3 box = pixel(frame, at.x, at.y);
  EXPECT_GT(box.x, 100) << glm::to_string(box);
  EXPECT_GT(box.x, box.y + 60) << glm::to_string(box);
  EXPECT_GT(box.x, box.z + 60) << glm::to_string(box);
  // The floor beside the box is grey, and darker right under it (its shadow).
  const glm::ivec3 floor = pixel(frame, 20, 120);
  EXPECT_NEAR(floor.x, floor.z, 12) << glm::to_string(floor);

  // The text: white glyph pixels and a gold coin on the black bar.
  int white = 0, gold = 0;
  for (int y = 400; y < 480; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::ivec3 p = pixel(frame, x, y);
      white += p.x > 230 && p.y > 230 && p.z > 230 ? 1 : 0;
      gold += p.x > 180 && p.y > 110 && p.z < 90 ? 1 : 0;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(gold, 300);

  const RenderStats stats = renderer_->lastStats();
  EXPECT_EQ(stats.meshInstances, 2);
  EXPECT_EQ(stats.uiQuads, 2 + 6);  // two images, five glyphs and one sprite
}

// Shaders built after the start (a page's boot) draw the same frame, whether they were all
// built ahead in undrawn frames, only some of them, or none until the first draw.
TEST_F(GlRendererTest, ShadersBuiltLaterDrawTheSameFrame) {
  const DrawList list = smallScene();
  auto atOnce = GlRenderer::create({.paintLabel = paintProductLabel, .paintPicture = {}, .atlases = gameAtlases()});
  ASSERT_TRUE(atOnce);
  EXPECT_FALSE(atOnce->buildAhead()) << "built at the start, none is left to build";
  atOnce->render(list, kWidth, kHeight);
  const Image expected = atOnce->readBack();
  const RenderStats expectedStats = atOnce->lastStats();
  for (const int ahead : {0, 3, 1000}) {
    auto later = GlRenderer::create({.paintLabel = paintProductLabel, .paintPicture = {}, .atlases = gameAtlases(),
                                     .programsLater = true});
    ASSERT_TRUE(later);
    int built = 0;
    while (built < ahead && later->buildAhead()) ++built;
    if (ahead == 1000) {
      EXPECT_GT(built, 3) << "every program is built one at a time, then none is left";
    }
    later->render(list, kWidth, kHeight);
    EXPECT_FALSE(later->buildAhead()) << "the first draw builds whatever it needs";
    const Image frame = later->readBack();
    ASSERT_EQ(frame.pixels.size(), expected.pixels.size());
    EXPECT_TRUE(frame.pixels == expected.pixels) << ahead << " built ahead";
    EXPECT_EQ(later->lastStats().drawCalls, expectedStats.drawCalls);
  }
}

TEST_F(GlRendererTest, ShadowDarkensTheFloorUnderTheBox) {
  DrawList list = smallScene();
  list.ui.clear();
  list.camera.position = {0.0f, 6.0f, 0.01f};  // straight down
  list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f), glm::vec3(0, 0, -1));
  list.meshes[1].model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.4f, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.6f));
  renderer_->render(list, kWidth, kHeight);
  const Image shadowed = renderer_->readBack();
  list.meshes[1].castsShadow = false;
  renderer_->render(list, kWidth, kHeight);
  const Image plain = renderer_->readBack();
  int darker = 0, lighter = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int difference = pixel(plain, x, y).x - pixel(shadowed, x, y).x;
      darker += difference > 10 ? 1 : 0;
      lighter += difference < 0 ? 1 : 0;
    }
  EXPECT_GT(darker, 200);  // a soft blob around the box's outline
  EXPECT_EQ(lighter, 0);
}

// A blob lies on the surface its mesh names (a board under it, not the floor that the board
// hides) and falls the way the light travels.
TEST_F(GlRendererTest, ShadowLiesOnItsSurfaceAndFallsWithTheLight) {
  DrawList list = smallScene();
  list.ui.clear();
  list.camera.position = {0.0f, 6.0f, 0.01f};  // straight down: world +x is the screen's right
  list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f), glm::vec3(0, 0, -1));
  MeshDraw board;
  board.kind = MeshKind::Box;
  board.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.15f, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(4.0f, 0.3f, 4.0f));
  board.colour = {0.8f, 0.8f, 0.8f, 1};
  board.castsShadow = false;
  list.meshes.push_back(board);
  list.meshes[1].model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.6f, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  // The darkened pixels against the same frame without the blob, and their mean x.
  const auto darkened = [&](float surface, glm::vec3 light) {
    list.light.direction = light;
    list.meshes[1].shadowFloor = surface;
    list.meshes[1].castsShadow = true;
    renderer_->render(list, kWidth, kHeight);
    const Image shadowed = renderer_->readBack();
    list.meshes[1].castsShadow = false;
    renderer_->render(list, kWidth, kHeight);
    const Image plain = renderer_->readBack();
    int count = 0;
    double sumX = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixel(plain, x, y).x - pixel(shadowed, x, y).x > 10) ++count, sumX += x;
    return std::pair{count, count ? sumX / count : 0.0};
  };
  const glm::vec3 fromTheLeft{1.0f, -1.0f, 0.0f}, fromTheRight{-1.0f, -1.0f, 0.0f};
  EXPECT_EQ(darkened(0.0f, fromTheLeft).first, 0) << "a blob on the floor shows through the board";
  const auto [rightCount, rightX] = darkened(0.3f, fromTheLeft);
  const auto [leftCount, leftX] = darkened(0.3f, fromTheRight);
  EXPECT_GT(rightCount, 200) << "no blob on the board";
  EXPECT_GT(leftCount, 200) << "no blob on the board";
  EXPECT_GT(rightX, leftX + 4.0) << "the blob does not fall the way the light goes";
}

TEST_F(GlRendererTest, BatchesAFullFrameIntoAFewDraws) {
  SampleFrameOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.products = 600;
  const DrawList list = sampleFrame(options);
  renderer_->render(list, kWidth, kHeight);
  const RenderStats stats = renderer_->lastStats();
  EXPECT_EQ(stats.meshInstances, static_cast<int>(list.meshes.size()));
  EXPECT_EQ(stats.particles, static_cast<int>(list.particles.size()));
  EXPECT_GT(stats.uiQuads, static_cast<int>(list.ui.size()));
  // Meshes: one draw per kind, surface texture and layer (opaque or see-through); shadows and
  // particles one each; the UI one per run of quads of one mode, at most two per item. Never
  // one per mesh or per quad.
  EXPECT_LE(stats.drawCalls, kMeshKindCount * 3 * 2 + 2 + 2 * static_cast<int>(list.ui.size()));
  EXPECT_LT(stats.drawCalls, stats.uiQuads);
}

// Labels are the game's: the renderer prints what its painter paints, here a band over the whole
// label, in the label's colour. Without a painter, or when the painter fails or paints the wrong
// size, the surface keeps its own colour and the frame goes on.
TEST_F(GlRendererTest, PrintsWhatTheGamesLabelPainterPaints) {
  const Colour kBand{0.1f, 0.2f, 0.9f, 1.0f};
  DrawList list = smallScene();
  list.ui.clear();
  MeshDraw& box = list.meshes.at(1);
  box.texture = SurfaceTexture::Label;
  box.labelText = "COLA";
  box.labelColour = kBand;
  const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f);
  const glm::ivec2 front = glm::ivec2((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight));

  const LabelPainter allBand = [](std::string_view, const FontAtlas&) {
    Image label(kLabelWidth, kLabelHeight, 4);
    for (int y = 0; y < label.height; ++y)
      for (int x = 0; x < label.width; ++x) label.at(x, y, 0) = label.at(x, y, 3) = 255;
    return label;
  };
  // Fails on the blank label, painted before the first named one, and paints named ones too small.
  const LabelPainter faulty = [](std::string_view text, const FontAtlas&) {
    if (text.empty()) throw std::runtime_error("out of ink");
    return Image(8, 8, 4);
  };
  struct Logged {
    LogLevel level;
    const char* text;
  };
  struct Case {
    const char* name;
    LabelPainter paint;
    bool banded;
    std::vector<Logged> logged;
  };
  const Case cases[] = {
      {"the game's painter", allBand, true, {}},
      {"no painter", {}, false, {}},
      {"a faulty painter", faulty, false,
       {{LogLevel::Error, "painting failed on label \"\": out of ink"},
        {LogLevel::Warning, "the painter gave a 8x8 picture for \"COLA\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear();
    Log::setEcho(false);
    auto renderer = GlRenderer::create({.paintLabel = c.paint, .paintPicture = {}, .atlases = gameAtlases()});
    ASSERT_TRUE(renderer);
    renderer->render(list, kWidth, kHeight);
    const glm::ivec3 p = pixel(renderer->readBack(), front.x, front.y);
    Log::setEcho(true);
    if (c.banded) EXPECT_GT(p.z, p.x + 60) << glm::to_string(p);
    else EXPECT_GT(p.x, p.z + 60) << glm::to_string(p);
    for (const Logged& l : c.logged) EXPECT_TRUE(Log::contains(l.text, l.level)) << l.text;
    EXPECT_EQ(Log::count(LogLevel::Warning) + Log::count(LogLevel::Error), c.logged.size());
  }
}

// A UI image names a picture the game paints: the renderer asks the painter once, keeps the
// picture in its atlas and draws it; a name the painter does not know falls back to the plain
// rectangle and is not asked for again.
TEST_F(GlRendererTest, DrawsTheGamesPicturesByNameAskingOnce) {
  int asked = 0;
  const PicturePainter paint = [&asked](std::string_view name, int size, const FontAtlas&) {
    ++asked;
    if (name != "picture:blue") return Image();
    Image picture(size, size, 4);
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) picture.pixels[i + 2] = 255, picture.pixels[i + 3] = 255;
    return picture;
  };
  auto renderer = GlRenderer::create({.paintLabel = {}, .paintPicture = paint, .atlases = gameAtlases()});
  ASSERT_TRUE(renderer);
  DrawList list;
  list.camera.clearColour = kSky;
  for (const char* sprite : {"picture:blue", "picture:unknown"}) {
    UiImage image;
    image.rect = {{sprite[8] == 'b' ? 20.0f : 180.0f, 200.0f}, {100.0f, 100.0f}};
    image.colour = Colour(1.0f);
    image.sprite = sprite;
    list.ui.emplace_back(image);
  }
  // Far smaller than painted: drawn from the atlas's smaller levels, which must hold it too.
  UiImage small;
  small.rect = {{150.0f, 100.0f}, {8.0f, 8.0f}};
  small.colour = Colour(1.0f);
  small.sprite = "picture:blue";
  list.ui.emplace_back(small);
  Log::setEcho(false);
  for (int frame = 0; frame < 3; ++frame) renderer->render(list, kWidth, kHeight);
  Log::setEcho(true);
  EXPECT_EQ(asked, 2) << "each name is painted once";
  const Image shot = renderer->readBack();
  const glm::ivec3 tiny = pixel(shot, 154, 104);
  EXPECT_GT(tiny.z, 200) << glm::to_string(tiny);
  EXPECT_LT(tiny.x, 60) << glm::to_string(tiny);
  const glm::ivec3 blue = pixel(shot, 70, 250), plain = pixel(shot, 230, 250);
  EXPECT_GT(blue.z, 200) << glm::to_string(blue);
  EXPECT_LT(blue.x, 60) << glm::to_string(blue);
  EXPECT_GT(plain.x, 200) << "the unknown name shows as its plain white rectangle: " << glm::to_string(plain);
}

// With MSAA, a frame shown at the window's own size goes to the window only; the picture read
// back afterwards (the screenshot, taken after the swap) must still be that frame, with its UI,
// the same as one drawn off-screen -- not the frame before, nor the scene without the UI.
TEST_F(GlRendererTest, ReadsBackTheFrameAsShownWhereverItWasComposed) {
  const DrawList first = smallScene();
  DrawList second = smallScene();
  second.meshes[1].colour = {0.1f, 0.2f, 0.9f, 1.0f};
  std::get<UiImage>(second.ui[0]).rect.position = {150, 200};

  auto offscreen = GlRenderer::create({.msaaSamples = 4, .presentToWindow = false, .paintLabel = {}, .paintPicture = {}, .atlases = gameAtlases()});
  ASSERT_TRUE(offscreen);
  offscreen->render(second, kWidth, kHeight);
  const Image expected = offscreen->readBack();

  struct Case {
    const char* name;
    glm::ivec2 window;  // {0, 0}: the target's own size
    glm::ivec2 frameOrigin{0}, frameSize{0};  // where in the window; {0, 0}: all of it
  };
  const Case cases[] = {{"shown at the target's size", {0, 0}},
                        {"stretched over a larger window", {kWidth * 2, kHeight * 2}},
                        {"framed in the middle of a wide window", {kWidth * 3, kHeight}, {kWidth, 0}, {kWidth, kHeight}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = GlRenderer::create({.msaaSamples = 4, .presentToWindow = true, .paintLabel = {}, .paintPicture = {}, .atlases = gameAtlases()});
    ASSERT_TRUE(shown);
    shown->setWindowSize(c.window);
    shown->setFrame(c.frameOrigin, c.frameSize);
    shown->render(first, kWidth, kHeight);
    window_->present();
    shown->render(second, kWidth, kHeight);
    window_->present();
    for (int read = 0; read < 2; ++read) {  // a second read finds the picture already composed
      const Image frame = shown->readBack();
      ASSERT_EQ(frame.width, expected.width);
      ASSERT_EQ(frame.height, expected.height);
      EXPECT_TRUE(frame.pixels == expected.pixels) << "read " << read;
    }
    EXPECT_TRUE(near(pixel(shown->readBack(), 200, 230), kPanel));
  }
}

// A frame that changes little is drawn again only where it changed, over the picture kept from
// the frame before; what it shows is what the whole frame drawn afresh shows.
TEST_F(GlRendererTest, DrawsOnlyWhatChangedAndShowsTheWholeFrame) {
  DrawList first = smallScene();
  MeshDraw ball;  // small and far off, casting its shadow
  ball.kind = MeshKind::Sphere;
  ball.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 0.3f, -3.0f)), glm::vec3(0.3f));
  first.meshes.push_back(ball);
  DrawList moved = first;
  std::get<UiImage>(moved.ui[0]).rect.position = {20, 30};
  DrawList second = moved;
  std::get<UiImage>(second.ui[0]).rect.position = {30, 40};
  second.meshes[2].model = glm::translate(second.meshes[2].model, glm::vec3(0.5f, 0.0f, 0.0f));
  second.meshes[2].colour = {0.1f, 0.2f, 0.9f, 1.0f};

  struct Case {
    const char* name;
    int samples;
    bool present;
  };
  const Case cases[] = {{"multisampled, shown", 4, true}, {"multisampled, off-screen", 4, false}, {"single-sampled, shown", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GlRendererOptions options{.msaaSamples = c.samples, .presentToWindow = c.present, .paintLabel = {}, .paintPicture = {}, .atlases = gameAtlases()};
    auto whole = GlRenderer::create(options);
    ASSERT_TRUE(whole);
    whole->render(second, kWidth, kHeight);
    const Image expected = whole->readBack();

    auto kept = GlRenderer::create(options);
    ASSERT_TRUE(kept);
    int redrawn = kWidth * kHeight;
    for (const DrawList* frame : {&first, &moved, &second}) {
      kept->render(*frame, kWidth, kHeight);
      redrawn = kept->lastStats().pixelsRedrawn;
      window_->present();
    }
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, kWidth * kHeight / 2);  // only the part that changed
    const Image frame = kept->readBack();
    ASSERT_EQ(frame.width, expected.width);
    ASSERT_EQ(frame.height, expected.height);
    EXPECT_TRUE(frame.pixels == expected.pixels);
    EXPECT_TRUE(near(pixel(frame, 60, 60), kPanel));
  }
}

// Where the window system shows parts without a swap, a frame that changed little copies only
// its parts into the window's back buffer (or finishes them there), which then holds what the
// whole frame drawn afresh shows; and the scene under an opaque UI picture is not drawn again.
TEST_F(GlRendererTest, TheWindowHoldsTheWholeFrameWhenOnlyPartsAreCopied) {
  DrawList first = smallScene();
  UiImage badge;  // on the opaque bar, over the scene
  badge.rect = {{40, 420}, {20, 20}};
  badge.colour = kBox;
  first.ui.push_back(badge);
  DrawList second = first;
  std::get<UiImage>(second.ui[0]).rect.position = {30, 40};
  std::get<UiImage>(second.ui.back()).rect.position = {80, 430};
  DrawList third = second;  // three changes apart: the panel, the box and the badge
  third.meshes[1].colour = {0.1f, 0.2f, 0.9f, 1.0f};
  std::get<UiImage>(third.ui[0]).rect.position = {20, 50};
  std::get<UiImage>(third.ui.back()).rect.position = {200, 430};

  for (const int samples : {4, 0}) {
    SCOPED_TRACE(samples ? "multisampled" : "single-sampled");
    const GlRendererOptions options{.msaaSamples = samples, .presentToWindow = true, .paintLabel = {}, .paintPicture = {}, .atlases = gameAtlases()};
    auto whole = GlRenderer::create(options);
    ASSERT_TRUE(whole);
    whole->render(third, kWidth, kHeight);
    const Image expected = whole->readBack();
    window_->present();

    auto kept = GlRenderer::create(options);
    ASSERT_TRUE(kept);
    for (const DrawList* frame : {&first, &second, &third}) {
      kept->setBackBufferAge(window_->backBufferAge());
      kept->render(*frame, kWidth, kHeight);
      window_->present(kept->windowChange());
    }
    ASSERT_TRUE(kept->windowChange()) << "the last frame changed in parts";
    if (window_->backBufferAge() != 1) GTEST_SKIP() << "this window system shows no parts without a swap";
    Image shown(kWidth, kHeight, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);  // a double-buffered window reads its back buffer
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.pixels.data());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixel(expected, x, y) != glm::ivec3(shown.at(x, y, 0), shown.at(x, y, 1), shown.at(x, y, 2))) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(kept->readBack().pixels == expected.pixels) << "and the picture read back";
  }
}

// Multisampling is kept for coarse pixels only: at 2 device pixels a point and more (the
// target's pixels as the window shows them) the picture is drawn without it, and is then the
// same as one asked to draw without it.
TEST_F(GlRendererTest, MultisamplesOnlyBelowTwoPixelsAPoint) {
  const DrawList list = smallScene();
  const auto picture = [&](int samples, float ratio, glm::ivec2 window) {
    auto r = GlRenderer::create({.msaaSamples = samples, .presentToWindow = false, .paintLabel = {}, .pixelRatio = ratio, .paintPicture = {}, .atlases = gameAtlases()});
    if (!r) throw std::runtime_error("no renderer");
    r->setWindowSize(window);
    r->render(list, kWidth, kHeight);
    return std::pair(r->samplesFor(kWidth), r->readBack());
  };
  const Image smooth = picture(4, 1.f, {0, 0}).second, plain = picture(0, 1.f, {0, 0}).second;
  ASSERT_FALSE(smooth.pixels == plain.pixels) << "multisampling changes no pixel of the test scene";

  struct Case {
    const char* name;
    float ratio;
    glm::ivec2 window;  // {0, 0}: the target's own size
    int samples;
  };
  const Case cases[] = {
      {"a monitor", 1.f, {0, 0}, 4},
      {"just under two", 1.9f, {0, 0}, 4},
      {"two", 2.f, {0, 0}, 0},
      {"a phone", 3.f, {0, 0}, 0},
      {"a phone, the target stretched over three times its width", 3.f, {kWidth * 3, kHeight * 3}, 4},
      {"a monitor, the target shown at half its size", 1.f, {kWidth / 2, kHeight / 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [samples, frame] = picture(4, c.ratio, c.window);
    EXPECT_EQ(samples, c.samples);
    EXPECT_TRUE(frame.pixels == (c.samples > 0 ? smooth : plain).pixels);
  }
}

TEST_F(GlRendererTest, FollowsTheTargetSize) {
  const DrawList list = smallScene();
  renderer_->render(list, 64, 48);
  EXPECT_EQ(renderer_->readBack().width, 64);
  renderer_->render(list, 100, 80);
  const Image frame = renderer_->readBack();
  EXPECT_EQ(frame.width, 100);
  EXPECT_EQ(frame.height, 80);
}

}  // namespace
}  // namespace engine
