// The camera and cart moves of an order: shelf view to shelf view while picking, then the box.
//
// Moves are never cancelled, so several may be in flight (a re-aim on the same view, then the
// move to the next view). Each shelf move gets a generation; only the completion of the latest
// one shows the gameplay screen and lowers IsTransition, so an older move ending late cannot
// let presses through while the camera still travels.
#include "core/chronos.h"
#include "core/debug_log.h"
#include "core/screen_optimizer.h"
#include "engine/camera/view_angle_tween.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kShelfViewAngle = 56.5f;  // horizontal, views up to kLastNarrowView
constexpr float kWideShelfViewAngle = 73.f;
constexpr float kBoxViewAngle = 40.f;
constexpr int32_t kLastNarrowView = 8;
constexpr float kSwitchDelay = 1.f;      // the screen switches its lines while the camera goes
constexpr float kInstantMoveDelay = 0.3f;
constexpr float kMoveDuration = 0.5f;
constexpr float kBoxDelay = 1.f;

engine::Ref<UIGameplay> GameplayScreen() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  return ui ? ui->uiGameplay : nullptr;
}

// The cart of the level scene, set at once on `pose`.
void PutCart(const engine::Ref<GameManager>& game, const engine::Ref<engine::SceneObject>& pose) {
  if (!game || !pose || !game->levelController) return;
  engine::Ref<engine::SceneObject> cart = game->levelController->cart;
  if (!cart) return;
  cart->transform().setPosition(pose->transform().position());
  cart->transform().setRotation(pose->transform().rotation());
}

}  // namespace

void GameManager::NextPos(int32_t id, bool noAnim) {
  const size_t lines = CurrentOrder().size();
  if (id >= 0 && TempPhase() >= 0 && size_t(TempPhase()) <= lines)
    MoveToShelf(id, noAnim);
  else
    MoveToBox();
}

engine::SceneObject* GameManager::Pose(const std::vector<engine::Ref<engine::SceneObject>>& poses, int32_t id,
                                       const char* list) const {
  if (id >= 0 && size_t(id) < poses.size() && poses[size_t(id)]) return poses[size_t(id)].get();
  DebugLog::LogError("GameManager: camID " + std::to_string(id) + " has no pose in " + list + " (" +
                     std::to_string(poses.size()) + " entries); the move is skipped");
  return nullptr;
}

void GameManager::MoveToShelf(int32_t id, bool noAnim) {
  engine::Ref<GameManager> self(this);
  if (TempPhase() == 0) ScreenOptimizer::StartMeasuring();  // the start of an order

  float switchDelay = 0;
  if (id != latestCamID) {
    if (auto screen = GameplayScreen()) screen->UpdateWrong(true);
    switchDelay = noAnim ? 0.f : kSwitchDelay;
    Chronos::WaitOnSecond(
        [id] {
          engine::Ref<UIGameplay> screen = GameplayScreen();
          if (!screen) return;
          screen->object().setActive(false);
          screen->UpdateWrong(false);
          screen->NextPhaseUI(id);
        },
        switchDelay);
    IsTransition(true);
  }
  const float moveDelay = noAnim ? kInstantMoveDelay : switchDelay;
  engine::Ref<engine::SceneObject> cartPose = Pose(cartPos, id, "cartPos");
  Chronos::WaitOnSecond([self, cartPose] { PutCart(self, cartPose); }, moveDelay);

  latestCamID = id;
  PickPhase(true);
  TempPhase(TempPhase() + 1);

  const uint64_t generation = ++moveGeneration_;
  const float duration = noAnim ? 0.f : kMoveDuration;
  engine::SceneObject* camPose = Pose(camPos, id, "camPos");
  if (!cam || !camPose) {
    // Nothing to move: the move still ends when it would have, so the order goes on.
    Chronos::WaitOnSecond([self, generation] { if (self) self->Arrived(generation, true, true); }, moveDelay + duration);
    return;
  }
  auto& tweens = engine::tweens();
  engine::Camera& camera = *cam;
  const float angle = id <= kLastNarrowView ? kShelfViewAngle : kWideShelfViewAngle;
  engine::tweenViewAngle(camera, CalcVertivalFOV(angle, camera.aspect()), duration, {.delay = moveDelay});
  tweens.move(camera.object(), camPose->transform().position(), duration,
              {.delay = moveDelay, .whenDone = [self, generation] { if (self) self->Arrived(generation, true, false); }});
  tweens.rotate(camera.object(), camPose->transform().worldAngles(), duration, engine::Turn::Fast,
                {.delay = moveDelay, .whenDone = [self, generation] { if (self) self->Arrived(generation, false, true); }});
}

void GameManager::Arrived(uint64_t generation, bool showScreen, bool endTransition) {
  if (generation != moveGeneration_) return;  // a later move is under way
  if (showScreen)
    if (auto screen = GameplayScreen()) screen->object().setActive(true);
  if (endTransition) IsTransition(false);
}

void GameManager::MoveToBox() {
  engine::Ref<GameManager> self(this);
  engine::Ref<engine::SceneObject> camPose = Pose(camPos, 0, "camPos");
  if (cam && camPose) {
    auto& tweens = engine::tweens();
    engine::Camera& camera = *cam;
    tweens.move(camera.object(), camPose->transform().position(), kMoveDuration, {.delay = kBoxDelay});
    tweens.rotate(camera.object(), camPose->transform().worldAngles(), kMoveDuration, engine::Turn::Fast,
                  {.delay = kBoxDelay});
    engine::tweenViewAngle(camera, CalcVertivalFOV(kBoxViewAngle, camera.aspect()), kMoveDuration,
                           {.delay = kBoxDelay});
  }
  engine::Ref<engine::SceneObject> cartPose = Pose(cartPos, 0, "cartPos");
  Chronos::WaitOnSecond([self, cartPose] { PutCart(self, cartPose); }, kBoxDelay);
  if (auto screen = GameplayScreen()) screen->NextPhase(true);
  PickPhase(false);
}
