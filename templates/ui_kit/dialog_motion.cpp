/*
 * Gives a dialog its opening and closing motion. addDialogMotion puts a DialogFade and an
 * animation player on the root; the player scales the panel, and its closing state fires an event
 * that DialogFade::receive answers with fadeOut. From there a tween drives show, which scales the
 * saved alphas by level_, and hides the content at the end. restore undoes all of it when the
 * component is deactivated.
 */
#include "templates/ui_kit/dialog_motion.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene_object.h"
#include "engine/tween/ease.h"

namespace kit {

namespace {

constexpr int kKeysPerCurve = 8;  // a track is linear between keys: enough of them to look eased

// The panel's scale from `from` to `to` over `seconds`, shaped by `ease`.
engine::AnimationTrack scaleTrack(std::string path, float from, float to, float seconds, engine::Ease ease) {
  engine::AnimationTrack track{std::move(path), engine::TrackProperty::LocalScale, {}};
  // Nine keys for eight spans, so both ends are exact. Closing from 1 to 0.8 in 0.2 s with a
  // quadratic ease-in, key 4 sits at 0.1 s with scale 0.95.
  for (int i = 0; i <= kKeysPerCurve; ++i) {
    const float t = float(i) / kKeysPerCurve;
    track.keys.push_back({t * seconds, engine::Vec3(from + (to - from) * engine::applyEase(ease, t))});
  }
  return track;
}

// `object`'s path below `root`, as animation tracks name their targets.
std::string pathBelow(const engine::SceneObject& root, const engine::SceneObject& object) {
  std::string path;
  // Walks up from the object and puts each name in front: "Panel" inside "Dialog" gives
  // "Dialog/Panel". The root's own name is left out, and the object being the root gives an empty
  // path.
  for (const engine::SceneObject* o = &object; o != &root; o = o->parent()) {
    if (!o) throw std::logic_error("UI kit: \"" + object.name() + "\" is not below \"" + root.name() + "\"");
    path = path.empty() ? o->name() : o->name() + "/" + path;
  }
  return path;
}

}  // namespace

bool DialogFade::receive(std::string_view operation) {
  if (operation != kFadeEvent) return false;
  fadeOut();
  return true;
}

void DialogFade::fadeOut() {
  engine::SceneObject* target = content.get();
  if (!target) return;
  // A second close while one fades goes on from where the first has got to.
  const bool fresh = faded_.empty();
  // Alphas are saved once per fade; saving them again halfway would make the half-faded values the
  // ones restored.
  if (fresh)
    for (engine::ui::Visual* v : target->findAllInChildren<engine::ui::Visual>()) {
      const auto* image = dynamic_cast<const engine::ui::Image*>(v);
      const float top = image && image->topColour ? image->topColour->w : 1.f;
      faded_.push_back({engine::Ref<engine::ui::Visual>(v), v->alpha(), top});
    }
  engine::tweens().stop(tween_);
  const float from = fresh ? 1.f : level_;
  level_ = from;
  // The callback holds a Ref and tests it, as the content may be gone by the time the fade ends.
  engine::Ref<engine::SceneObject> hide(target);
  tween_ = engine::tweens().value(
      *this, [this] { return level_; }, [this](float share) { show(share); }, 0.f, seconds,
      {.ease = engine::Ease::Linear, .unscaled = true, .whenDone = [hide] {
         if (hide) hide->setActive(false);
       }});
}

void DialogFade::show(float share) {
  level_ = share;
  for (const Before& b : faded_) {
    engine::ui::Visual* v = b.visual.get();
    if (!v) continue;
    // Computed from the saved alpha, not the current one, so repeated calls don't compound: 0.8 at
    // a share of 0.5 is 0.4.
    v->setAlpha(b.alpha * share);
    if (auto* image = dynamic_cast<engine::ui::Image*>(v); image && image->topColour)
      image->topColour->w = b.topAlpha * share;
  }
}

void DialogFade::restore() {
  // The tween must stop first, or it would go on dimming what is put back here. Clearing faded_
  // afterwards makes the next close save the alphas afresh.
  engine::tweens().stop(tween_);
  if (!faded_.empty()) show(1.f);
  faded_.clear();
  level_ = 1.f;
  if (engine::SceneObject* target = content.get()) target->setActive(true);
}

void DialogFade::onDeactivate() { restore(); }

engine::AnimationPlayer& addDialogMotion(engine::SceneObject& root, const Dialog& dialog, bool keepVeil) {
  // Throws when the panel is not below `root`, before anything has been added to it.
  const std::string panel = pathBelow(root, dialog.panel.root);
  auto fade = std::make_unique<DialogFade>();
  fade->content = keepVeil ? engine::Ref<engine::SceneObject>(dialog.panel.root) : engine::Ref<engine::SceneObject>(dialog.root);
  root.add(std::move(fade));

  // Made whole before it is added: on a shown screen it opens at once.
  auto player = std::make_unique<engine::AnimationPlayer>();
  player->unscaledTime = true;
  player->defaultState = kDialogOpen;
  player->addState(kDialogOpen, kDialogOpenSeconds)
      .tracks.push_back(scaleTrack(panel, kDialogSmallScale, 1.f, kDialogOpenSeconds, engine::Ease::OutBack));
  engine::AnimationState& close = player->addState(kDialogClose, kDialogCloseSeconds);
  close.tracks.push_back(scaleTrack(panel, 1.f, kDialogSmallScale, kDialogCloseSeconds, engine::Ease::InQuad));
  // Fired at the start of the state; the fade's default length equals the state's, so scaling and
  // fading end together.
  close.events.push_back({0.f, std::string(DialogFade::kFadeEvent)});
  return static_cast<engine::AnimationPlayer&>(root.add(std::move(player)));
}

}  // namespace kit
