/*
 * Builds the rewarded video panel as a small tree of scene objects and updates it from the playing
 * time it is given. The constructor makes one root with a canvas and hangs the backdrop, title,
 * picture, countdown, bar and close button under it. It keeps references to the parts that change,
 * and show() writes the time left and the progress into them. The panel holds no clock, so it
 * stands still until show() is called again. Since other code may destroy the root, the references
 * are tested before use.
 */
#include "services/rewarded_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace {

using engine::Vec2;
using engine::ui::Rect;

// Layout in canvas units of a 720 × 1280 portrait reference screen.
constexpr Vec2 kReference{720.f, 1280.f};
constexpr engine::Colour kBackdrop{0.04f, 0.05f, 0.08f, 0.94f};
constexpr engine::Colour kPictureFrom{0.16f, 0.36f, 0.72f, 1.f};
constexpr engine::Colour kPictureTo{0.58f, 0.22f, 0.62f, 1.f};
constexpr engine::Colour kBarBack{0.25f, 0.27f, 0.32f, 1.f};
constexpr engine::Colour kBarFill{0.24f, 0.82f, 0.38f, 1.f};
constexpr engine::Colour kCloseBack{0.9f, 0.9f, 0.92f, 0.9f};
constexpr engine::Colour kInk{0.1f, 0.1f, 0.12f, 1.f};

// A rectangle of `size` whose centre sits at `at` from its anchor (a fraction of the parent).
Rect& placed(engine::SceneObject& o, Vec2 anchor, Vec2 at, Vec2 size) {
  // Both anchors are the same point, so the size is absolute and does not stretch with the parent.
  auto& r = o.add<Rect>();
  r.setAnchors(anchor, anchor);
  r.setOrigin(Vec2(0.5f));
  r.setSize(size);
  r.setAnchoredPosition(at);
  return r;
}

engine::ui::Text& label(engine::SceneObject& o, std::string text, float size, engine::Colour colour) {
  auto& t = o.add<engine::ui::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.colour = colour;
  t.bold = true;
  // The text is shown as it is written, with no markup read from it.
  t.richText = false;
  return t;
}

engine::ui::Image& panel(engine::SceneObject& o, engine::Colour colour, float corner = 0.f) {
  auto& i = o.add<engine::ui::Image>();
  i.colour = colour;
  i.cornerRadius = corner;
  return i;
}

}  // namespace

RewardedVideoOverlay::RewardedVideoOverlay(engine::Scene& scene, std::function<void()> onClose) {
  engine::SceneObject& root = scene.create(kRootName);
  root.keepOnSceneLoad = true;  // a scene load while the video plays must not cut it off
  auto& canvas = root.add<engine::ui::Canvas>();
  canvas.designSize = kReference;
  canvas.widthHeightWeight = 0.5f;
  canvas.refresh();
  root_ = root;

  auto& backdrop = scene.create("Backdrop", &root);
  backdrop.add<Rect>().stretch();
  // Covers the whole canvas and takes the presses that the picture and the bar let through.
  panel(backdrop, kBackdrop).takesPresses = true;

  auto& title = scene.create("Title", &root);
  placed(title, Vec2(0.5f, 1.f), Vec2(0.f, -170.f), Vec2(640.f, 80.f));
  label(title, "Rewarded video", 52.f, engine::Colour(1.f));

  auto& picture = scene.create("Picture", &root);
  // Measured from the centre, the picture spans -120 to 240, the countdown -230 to -170 and the
  // bar -283 to -257, so the three do not overlap. Moving or resizing one means checking its
  // neighbours.
  placed(picture, Vec2(0.5f), Vec2(0.f, 60.f), Vec2(620.f, 360.f));
  picture_ = panel(picture, kPictureFrom, 18.f);
  picture_->takesPresses = false;  // the backdrop takes them all
  auto& caption = scene.create("Caption", &picture);
  caption.add<Rect>().stretch();
  label(caption, "Your video is playing", 36.f, engine::Colour(1.f, 1.f, 1.f, 0.85f));

  auto& countdown = scene.create("Countdown", &root);
  placed(countdown, Vec2(0.5f), Vec2(0.f, -200.f), Vec2(620.f, 60.f));
  countdown_ = label(countdown, "", 40.f, engine::Colour(1.f));

  auto& bar = scene.create("Progress", &root);
  placed(bar, Vec2(0.5f), Vec2(0.f, -270.f), Vec2(560.f, 26.f));
  panel(bar, kBarBack, 13.f).takesPresses = false;
  auto& slider = bar.add<engine::ui::Slider>();
  // The slider is for display; the player must not be able to drag the progress.
  slider.interactable = false;
  auto& fill = scene.create("Fill", &bar);
  auto& fillRect = fill.add<Rect>();
  fillRect.stretch();
  panel(fill, kBarFill, 13.f).takesPresses = false;
  slider.fillRect = fillRect;
  slider.setValueQuietly(0.f);
  progress_ = slider;

  auto& close = scene.create("Close", &root);
  // The centre is 80 units in from both edges and half the size is 52, which leaves a margin of
  // 28. The corner radius of 52 makes the square a circle.
  placed(close, Vec2(1.f, 1.f), Vec2(-80.f, -80.f), Vec2(104.f, 104.f));
  panel(close, kCloseBack, 52.f);
  auto& button = close.add<engine::ui::Button>();
  // An empty onClose is not added, which leaves a button that does nothing when pressed.
  if (onClose) button.onClick.add(std::move(onClose));
  close_ = button;
  auto& cross = scene.create("Label", &close);
  cross.add<Rect>().stretch();
  label(cross, "X", 48.f, kInk);
}

RewardedVideoOverlay::~RewardedVideoOverlay() {
  // The root may already be gone, or no longer be in a scene; then there is nothing to take down.
  if (engine::SceneObject* root = root_.get(); root && root->scene()) root->scene()->destroy(*root);
}

// At 3.2 of 5 seconds, 1.8 are left, which rounds up to "Reward in 2 s", and the bar stands at
// 0.64. Past the end the time left stays 0 and the bar 1. A duration of 0 gives an empty bar
// instead of a division by zero.
void RewardedVideoOverlay::show(double elapsed, double duration) {
  const double left = std::max(0.0, duration - elapsed);
  const float done = duration > 0 ? float(std::clamp(elapsed / duration, 0.0, 1.0)) : 0.f;
  if (auto* t = countdown_.get()) t->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
  if (auto* s = progress_.get()) s->setValueQuietly(done);
  // A straight blend by progress: halfway, red is 0.16 + 0.42 * 0.5 = 0.37.
  if (auto* p = picture_.get()) p->colour = kPictureFrom + (kPictureTo - kPictureFrom) * done;
}

void RewardedVideoOverlay::keepOnTop() {
  engine::SceneObject* root = root_.get();
  if (!root || !root->scene()) return;
  const auto& roots = root->scene()->roots();
  // The order is left alone when the panel is already the last root.
  if (!roots.empty() && roots.back().get() != root) root->moveToLast();
}
