// The game's three effects side by side in one picture: the pick-up sparkles over a product
// on a shelf, the dust puff in the packing box and the finish confetti, each started through
// the effect manager and run on the engine's clock; the frame's draw list, filled by the
// scene drawer and the particle system as in the game, is drawn by the desktop renderer.
//   vfx_shot [--out FILE] [--size WxH]   writes the frame as PNG (default vfx_shot.png)
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/particle_manager.h"
#include "engine/assets.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/screenshot.h"
#include "templates/products/product_looks.h"
#include "templates/vfx/effect_templates.h"
#include "tools/desktop/picture_window.h"

namespace {

using engine::Colour;
using engine::MeshKind;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

// Where each effect goes off, left to right as the camera sees them, and how long after the
// confetti it is started: the picture is taken when all three are at their fullest.
struct Shot {
  const char* effect;
  Vec3 at;
  double startAt;  // seconds after the first
  float time;      // the lifetime the game gives it
};
constexpr Shot kShots[] = {
    {"Conffeti", {2.2f, 0.6f, 0.f}, 0.0, 0.f},
    {"Item_Pickup", {-2.2f, 1.05f, 0.f}, 0.55, 2.f},
    {"Item_Drop_Box", {0.f, 0.4f, 0.f}, 0.55, 2.f},
};
constexpr double kShutterAt = 0.8;

engine::MeshRenderer& addMesh(engine::Scene& scene, MeshKind kind, Vec3 centre, Vec3 size, Colour colour,
                              engine::SurfaceTexture texture = engine::SurfaceTexture::None) {
  engine::SceneObject& o = scene.create("Mesh");
  o.transform().setPosition(centre);
  o.transform().setLocalScale(size);
  auto& mesh = o.add<engine::MeshRenderer>();
  mesh.kind = kind;
  mesh.colour = colour;
  mesh.texture = texture;
  return mesh;
}

// A product of the catalogue, life size, standing at `foot`.
void addProduct(engine::Scene& scene, const ProductMesh& look, Vec3 foot) {
  engine::MeshRenderer& mesh =
      addMesh(scene, look.kind, foot + Vec3(0.f, look.size.y * 0.5f, 0.f), look.size, look.colour, look.texture);
  mesh.labelText = look.label;
  mesh.labelColour = look.labelColour;
  mesh.roundness = 0.02f;
}

// A floor, a shelf with a box of corn flakes on it under the sparkles, an open box under the puff.
void buildStage(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  addMesh(scene, MeshKind::Plane, {0, 0, 0}, {14, 1, 10}, {0.86f, 0.84f, 0.8f, 1});
  addMesh(scene, MeshKind::Box, {-2.2f, 0.75f, 0.1f}, {1.1f, 0.06f, 0.5f}, {0.93f, 0.94f, 0.96f, 1});
  addMesh(scene, MeshKind::Box, {-2.2f, 0.375f, 0.3f}, {1.1f, 0.75f, 0.06f}, {0.32f, 0.5f, 0.72f, 1});
  constexpr std::array<std::int32_t, 1> kCornFlakes{401};
  for (const ProductMesh& look : productMeshes(catalogueAsset(engine.service<engine::Assets>()), kCornFlakes))
    addProduct(scene, look, {-2.2f, 0.78f, 0.05f});
  const float w = 0.9f, h = 0.4f, d = 0.6f, t = 0.03f;
  const struct {
    Vec3 centre, size;
  } panels[] = {{{0, t / 2, 0}, {w, t, d}},
                {{0, h / 2, d / 2}, {w, h, t}},
                {{0, h / 2, -d / 2}, {w, h, t}},
                {{w / 2, h / 2, 0}, {t, h, d}},
                {{-w / 2, h / 2, 0}, {t, h, d}}};
  for (const auto& p : panels)
    addMesh(scene, MeshKind::Box, p.centre, p.size, {0.78f, 0.58f, 0.36f, 1}, engine::SurfaceTexture::Cardboard);
}

void addCaptions(engine::DrawList& list, const engine::Camera& camera, int width) {
  for (const Shot& shot : kShots) {
    const Vec3 s = camera.worldToScreen({shot.at.x, 0.f, 0.f});
    engine::UiText label;
    label.rect = {{s.x - 150.f, 14.f}, {300.f, 40.f}};
    label.text = shot.effect;
    label.fontSize = width / 40.f;
    label.colour = {0.15f, 0.18f, 0.25f, 1};
    label.bold = true;
    list.ui.emplace_back(label);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "vfx_shot.png";
  engine::WindowOptions window = engine::WindowOptions::forPictures(1200, 600);
  window.title = "Effects";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &window.width, &window.height) != 2) return 2;
    } else {
      std::fprintf(stderr, "usage: %s [--out FILE] [--size WxH]\n", argv[0]);
      return 2;
    }
  }

  engine::Engine engine;
  auto pictures = openPictureWindow(window, engine);
  if (!pictures) return 1;
  const glm::ivec2 size = pictures->size;
  engine::GlRenderer* renderer = pictures->renderer.get();
  registerEffectTemplates(engine.service<engine::Assets>());
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;

  engine::SceneObject& eye = engine.scene().create("Camera");
  eye.transform().setPosition({0.f, 1.9f, -4.6f});
  eye.transform().lookAt({0.f, 0.75f, 0.f});
  eye.setTag("PrimaryCamera");
  auto& camera = eye.add<engine::Camera>();
  camera.viewAngle = 42.f;

  buildStage(engine);
  engine.service<engine::SceneDrawer>().clearColour = {0.62f, 0.78f, 0.92f, 1};

  // The scene drawer fills each frame's list and the particle system adds to it; the last
  // frame's list is the picture.
  double clock = 0;
  for (const Shot& shot : kShots) {
    for (; clock < shot.startAt; clock += kFrame) engine.step(kFrame);
    ParticleManager::Instance()->StartParticle(shot.effect, shot.at, shot.time);
  }
  for (; clock < kShutterAt; clock += kFrame) engine.step(kFrame);

  addCaptions(list, camera, size.x);
  renderer->render(list, size.x, size.y);
  std::printf("%zu particles\n", list.particles.size());
  return engine::saveScreenshot(*renderer, out) ? 0 : 1;
}
