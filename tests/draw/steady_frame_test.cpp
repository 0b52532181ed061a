// Drawing a scene that does not change allocates nothing: the draw list's vectors and the
// strings in it keep their storage from frame to frame. Counted with a replaced global
// operator new (this test program's only one). Not under the address sanitizer, which has
// its own operator new that the GL driver's libraries reach past ours.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/address_checker.h"
#include "engine/camera/camera.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/visual.h"
#include "tests/ui/ui_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Under the address checker the program's new and delete are the checker's own.
#if ENGINE_ADDRESS_CHECKER
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;

// These operators are the program's new and delete: malloc and free are their pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

using engine::SceneObject;

class SteadyFrameTest : public UiTest {};

TEST_F(SteadyFrameTest, RedrawingAnUnchangedSceneAllocatesNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  const std::string longName = "a product name longer than any small-string buffer";
  SceneObject& eye = scene().create("eye");
  eye.add<engine::Camera>();
  for (int i = 0; i < 50; ++i) {
    auto& mesh = scene().create("product").add<engine::MeshRenderer>();
    mesh.texture = engine::SurfaceTexture::Label;
    mesh.labelText = longName + std::to_string(i);
  }
  for (int i = 0; i < 20; ++i) {
    auto& image = box("icon", engine::Vec2(float(i)), engine::Vec2(10.f)).add<engine::ui::Image>();
    image.sprite = i % 2 ? "coin" : "a sprite name past the small-string buffer";
    auto& text = box("label", engine::Vec2(float(i)), engine::Vec2(10.f), &image.object()).add<engine::ui::Text>();
    text.text = "<color=#0AED40>" + longName + "</color>";
  }
  auto& drawer = engine_.service<engine::SceneDrawer>();
  engine::DrawList& list = engine_.service<engine::FrameDrawList>().list;
  drawer.fill(list);
  drawer.fill(list);

  const long before = gAllocations.load();
  drawer.fill(list);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(list.meshes.size(), 50u);
  EXPECT_EQ(list.ui.size(), 40u);
}

}  // namespace
