#include "gameplay/pick_hop.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"
#include "gameplay/item.h"

PickHop::Pose PickHop::At(double t, engine::Vec3 from, engine::Vec3 to) {
  const float k = float(std::clamp(t, 0.0, 1.0));
  const float eased = k * k * (3.f - 2.f * k);  // it rises off the shelf before it heads for the cart
  const float bump = 4.f * k * (1.f - k);            // 0 at both ends, 1 half way
  return {(from - to) * (1.f - eased) + engine::Vec3(0.f, kArcHeight * bump, 0.f), 1.f + kSwell * bump};
}

void PickHop::onBegin() {
  const engine::SceneObject* shelf = object().parent();
  shelf_ = shelf ? shelf->transform().worldToLocal(transform().position()) : transform().position();
  shelfParent_ = engine::Ref<engine::SceneObject>(object().parent());
}

void PickHop::onPress() {
  const Item* item = object().get<Item>();
  if (picked_ || !item || !item->isClicked) return;
  picked_ = true;  // a product is picked once; later presses drag it
  const auto& parts = object().children();
  for (const auto& part : parts)
    if (auto* mesh = part->get<engine::MeshRenderer>()) mesh->castsShadow = false;  // else its blob would stay at the board's height
  if (parts.size() > kMaxParts) return;
  for (parts_ = 0; parts_ < parts.size(); ++parts_)
    rest_[parts_] = {parts[parts_]->transform().localPosition(), parts[parts_]->transform().localScale()};
  from_ = shelfParent_ ? shelfParent_->transform().localToWorld(shelf_) : shelf_;
  hopping_ = true;
  Show(At(0.0, from_, transform().position()));  // this frame is drawn with the look still on the shelf
  startRoutine(Hop());
}

void PickHop::onDeactivate() {
  if (hopping_) Settle();
}

engine::Routine PickHop::Hop() {
  double elapsed = 0.0;
  while (elapsed < kDuration) {
    co_await engine::nextFrame();
    elapsed += engine::clocks().frameDelta;
    Show(At(elapsed / kDuration, from_, transform().position()));
  }
  Settle();
}

void PickHop::Show(const Pose& pose) {
  const engine::Transform& t = transform();
  const engine::Vec3 offset = t.worldToLocal(t.position() + pose.offset);  // in the look's own space
  const auto& parts = object().children();
  for (std::size_t i = 0; i < parts_ && i < parts.size(); ++i) {
    parts[i]->transform().setLocalPosition(rest_[i].position * pose.scale + offset);
    parts[i]->transform().setLocalScale(rest_[i].scale * pose.scale);
  }
}

void PickHop::Settle() {
  const auto& parts = object().children();
  for (std::size_t i = 0; i < parts_ && i < parts.size(); ++i) {
    parts[i]->transform().setLocalPosition(rest_[i].position);
    parts[i]->transform().setLocalScale(rest_[i].scale);
  }
  hopping_ = false;
}

void PickHop::visitRefs(engine::RefVisitor& visit) { visit(shelfParent_); }
