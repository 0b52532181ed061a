/*
 * Carries out the moves of an order by scheduling delayed actions and camera tweens that share one
 * start delay. NextPos picks a shelf move or the box move, and both look up their targets through
 * Pose and place the cart through PutCart. Progress lives in the GameManager (view id, phase,
 * picking and transition marks); only the handle of the pending arrival is kept here. The marks
 * and the phase change during the call, mostly ahead of the movement they belong to.
 */
#include "gameplay/staging.h"

#include "core/debug_log.h"
#include "core/screen_optimizer.h"
#include "engine/camera/view_angle_tween.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "gameplay/play_screens.h"

namespace {

constexpr float kShelfViewAngle = 56.5f;  // horizontal, views up to kLastNarrowView
constexpr float kWideShelfViewAngle = 73.f;
constexpr float kBoxViewAngle = 40.f;
constexpr int32_t kLastNarrowView = 8;
constexpr float kSwitchDelay = 1.f;      // the screen switches its lines while the camera goes
constexpr float kInstantMoveDelay = 0.3f;
constexpr float kMoveDuration = 0.5f;
constexpr float kBoxDelay = 1.f;

// The cart of the level scene, set at once on `pose`.
void PutCart(const engine::Ref<GameManager>& game, const engine::Ref<engine::SceneObject>& pose) {
  // Runs from a delayed action, so the game, the pose and the level are tested when it fires, not
  // when it was scheduled.
  if (!game || !pose || !game->levelController) return;
  engine::Ref<engine::SceneObject> cart = game->levelController->cart;
  if (!cart) return;
  cart->transform().setPosition(pose->transform().position());
  cart->transform().setRotation(pose->transform().rotation());
}

}  // namespace

void Staging::NextPos(GameManager& game, int32_t id, bool noAnim) {
  const size_t lines = game.CurrentOrder().size();
  // Equality counts as a shelf move: with 3 lines, phases 0 to 3 go to a shelf and 4 goes to the
  // box, as does a negative id or phase.
  if (id >= 0 && game.TempPhase() >= 0 && size_t(game.TempPhase()) <= lines)
    MoveToShelf(game, id, noAnim);
  else
    MoveToBox(game);
}

engine::SceneObject* Staging::Pose(const std::vector<engine::Ref<engine::SceneObject>>& poses, int32_t id,
                                   const char* list) {
  // The sign is tested before the cast, since -1 as size_t would be a huge index. An empty entry
  // counts as missing too.
  if (id >= 0 && size_t(id) < poses.size() && poses[size_t(id)]) return poses[size_t(id)].get();
  DebugLog::LogError("Staging: camID " + std::to_string(id) + " has no pose in " + list + " (" +
                     std::to_string(poses.size()) + " entries); the move is skipped");
  return nullptr;
}

void Staging::MoveToShelf(GameManager& game, int32_t id, bool noAnim) {
  engine::Ref<GameManager> self(&game);
  if (game.TempPhase() == 0) ScreenOptimizer::StartMeasuring();  // the start of an order

  float switchDelay = 0;
  // Aiming again at the current view skips the screen switch and the transition mark, and leaves
  // the delay at 0.
  if (id != game.latestCamID) {
    if (auto screens = PlayScreens::Current()) screens->UpdateWrong(true);
    switchDelay = noAnim ? 0.f : kSwitchDelay;
    Chronos::WaitOnSecond(
        [id] {
          engine::Ref<PlayScreens> screens = PlayScreens::Current();
          if (!screens) return;
          screens->ShowGameplay(false);
          screens->UpdateWrong(false);
          screens->NextPhaseUI(id);
        },
        switchDelay);
    game.IsTransition(true);
  }
  // An animated move to a new view waits 1 s and arrives at 1.5 s; on the same view it starts at
  // once and arrives at 0.5 s; without animation it jumps at 0.3 s.
  const float moveDelay = noAnim ? kInstantMoveDelay : switchDelay;
  engine::Ref<engine::SceneObject> cartPose = Pose(game.cartPos, id, "cartPos");
  Chronos::WaitOnSecond([self, cartPose] { PutCart(self, cartPose); }, moveDelay);

  // Stored only after the comparison above, which needs the previous view's id.
  game.latestCamID = id;
  game.PickPhase(true);
  game.TempPhase(game.TempPhase() + 1);

  const float duration = noAnim ? 0.f : kMoveDuration;
  // The camera is there, its turn done: the screen comes back and presses count again. A later
  // shelf move replaces this arrival with its own.
  Chronos::Cancel(arrival_);
  arrival_ = Chronos::WaitOnSecond(
      [self] {
        if (!self) return;
        if (auto screens = PlayScreens::Current()) screens->ShowGameplay(true);
        self->IsTransition(false);
      },
      moveDelay + duration);
  engine::SceneObject* camPose = Pose(game.camPos, id, "camPos");
  if (!game.cam || !camPose) return;  // nothing to move: the arrival still comes when it would have
  auto& tweens = engine::tweens();
  engine::Camera& camera = *game.cam;
  // View 8 still gets 56.5 degrees, view 9 gets 73.
  const float angle = id <= kLastNarrowView ? kShelfViewAngle : kWideShelfViewAngle;
  engine::tweenViewAngle(camera, GameManager::CalcVertivalFOV(angle, camera.aspect()), duration, {.delay = moveDelay});
  tweens.move(camera.object(), camPose->transform().position(), duration, {.delay = moveDelay});
  tweens.rotate(camera.object(), camPose->transform().worldAngles(), duration, engine::Turn::Fast, {.delay = moveDelay});
}

// Uses entry 0 of both pose lists and leaves latestCamID, the phase count and arrival_ as they
// are.
void Staging::MoveToBox(GameManager& game) {
  engine::Ref<GameManager> self(&game);
  engine::Ref<engine::SceneObject> camPose = Pose(game.camPos, 0, "camPos");
  if (game.cam && camPose) {
    auto& tweens = engine::tweens();
    engine::Camera& camera = *game.cam;
    tweens.move(camera.object(), camPose->transform().position(), kMoveDuration, {.delay = kBoxDelay});
    tweens.rotate(camera.object(), camPose->transform().worldAngles(), kMoveDuration, engine::Turn::Fast,
                  {.delay = kBoxDelay});
    engine::tweenViewAngle(camera, GameManager::CalcVertivalFOV(kBoxViewAngle, camera.aspect()), kMoveDuration,
                           {.delay = kBoxDelay});
  }
  engine::Ref<engine::SceneObject> cartPose = Pose(game.cartPos, 0, "cartPos");
  Chronos::WaitOnSecond([self, cartPose] { PutCart(self, cartPose); }, kBoxDelay);
  // The screen and the picking mark change at once, while camera and cart wait for kBoxDelay, even
  // if there was no camera or pose to move.
  if (auto screens = PlayScreens::Current()) screens->NextPhase(true);
  game.PickPhase(false);
}
