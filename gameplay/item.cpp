#include "gameplay/item.h"

#include "core/audio_manager.h"
#include "core/chronos.h"
#include "core/debug_log.h"
#include "core/particle_manager.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "gameplay/box.h"
#include "gameplay/box_reach.h"
#include "gameplay/drop_shadow.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "gameplay/play_screens.h"

namespace {

constexpr int kDropPointChoices = 3;  // a picked product lands on one of the first three
constexpr float kCartSoundDelay = 0.4f;
constexpr float kEffectTime = 2.f;
const std::string kBoxTag = "Box";
const std::string kPlaceTag = "CheckInside";

void RefreshScreen() {
  if (auto screens = PlayScreens::Current()) screens->UpdateUI();
}

void PlaySFX(SFX sfx) {
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

void StartEffect(const std::string& name, engine::Vec3 at) {
  if (engine::Ref<ParticleManager> effects = ParticleManager::Instance()) effects->StartParticle(name, at, kEffectTime);
}

float FingerLift() {
  return Item::kFingerLift * float(engine::Engine::current().service<engine::Screen>().height);
}

}  // namespace

// The dragged product is held at kDragHeight (a plane above the box and the cart, below the box
// view's camera), where the ray through the point just above the finger meets that plane: on
// screen it stays by the finger wherever the drag began, rather than at the grip's depth, which
// put it far above the finger.
std::optional<engine::Vec3> Item::HeldAt(const engine::Camera& camera, engine::Vec2 finger) {
  const engine::Ray ray = camera.rayThrough(finger + engine::Vec2(0.f, FingerLift()));
  if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
  const float distance = (kDragHeight - ray.origin.y) / ray.direction.y;
  if (distance <= 0.f) return std::nullopt;
  return ray.at(distance);
}

engine::Vec2 Item::FingerFor(const engine::Camera& camera, engine::Vec3 held) {
  return engine::Vec2(camera.worldToScreen(held)) - engine::Vec2(0.f, FingerLift());
}

void Item::onBegin() {
  rb = object().get<engine::PhysicsBody>();
  if (rb)
    rb->setKinematic(true);
  else
    DebugLog::LogError("Item: " + describe() + " (itemID " + std::to_string(itemID) + ") has no PhysicsBody");
}

// The phase and isClicked together choose the action: an unpicked product reacts only in the pick
// phase, a picked one only outside it, and the other two pairings do nothing.
void Item::onPress() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game || !game->IsGameplay() || game->IsTransition()) return;
  if (isClicked) {
    if (game->PickPhase()) return;
    BeginDrag();
  } else if (game->PickPhase()) {
    Pick(*game);
  }
}

void Item::BeginDrag() {
  engine::Camera* camera = engine::Camera::primary();
  if (!camera) return;
  isDrag = true;
  if (rb) rb->setKinematic(true);
  firstPos = transform().position();
  PlaySFX(SFX::GRABITEM);
  screenPoint = camera->worldToScreen(firstPos);
  offset = engine::Vec3(0.f);
  if (auto screens = PlayScreens::Current()) screens->DisableTutorial();
  FollowFinger();
}

void Item::FollowFinger() {
  engine::Camera* camera = engine::Camera::primary();
  if (!camera) return;
  const auto held = HeldAt(*camera, engine::Engine::current().service<engine::Input>().pointerPosition());
  if (!held) return;
  engine::Vec3 to = *held + offset;
  to.y = kDragHeight;
  transform().setPosition(to);
  if (DropShadow* shadow = Shadow()) {
    const engine::Vec3 size = transform().worldScale();
    shadow->Follow(to, to.y - size.y * 0.5f, engine::Vec2(size.x, size.z));
  }
}

DropShadow* Item::Shadow() const {
  engine::Ref<GameManager> game = GameManager::Instance();
  return game && game->levelController ? game->levelController->dropShadow.get() : nullptr;
}

void Item::Pick(GameManager& game) {
  isClicked = true;
  if (rb) rb->setKinematic(false);  // physics carries it from now on
  StartEffect("Item_Pickup", transform().position());

  if (!PutInCart(game)) DebugLog::LogError("Item: no drop point in GameManager.spawnPos for itemID " + std::to_string(itemID));

  PlaySFX(SFX::GRABITEM);
  // Touches no product: it may fire after the level scene is gone.
  Chronos::WaitOnSecond([] { PlaySFX(SFX::CARTAPPEAR); }, kCartSoundDelay);

  // Recorded for the line being picked, whatever product it is.
  const int n = game.TempPhase();
  std::vector<engine::Ref<Item>>* list = game.PickList(n);
  if (!list) return RefreshScreen();
  list->push_back(engine::Ref<Item>(this));
  const std::span<const ItemData> lines = game.CurrentOrder();
  if (game.LastOrder() < 0 || game.LastOrder() > 3) return RefreshScreen();
  if (size_t(n) > lines.size()) {
    DebugLog::LogError("Item: line " + std::to_string(n) + " is picked but the order has " +
                       std::to_string(lines.size()) + " lines");
    return RefreshScreen();
  }
  if (list->size() < size_t(std::max(0, lines[size_t(n - 1)].quantity))) return RefreshScreen();
  if (n < OrderInPlay::kLines && lines.size() > size_t(n))
    game.NextPos(lines[size_t(n)].camID, false);
  else
    game.NextPos(-1, false);
  RefreshScreen();
}

// Hangs the product on the cart even when no drop point was found; the result tells only whether
// it was moved to one.
bool Item::PutInCart(GameManager& game) {
  const size_t choices = std::min<size_t>(kDropPointChoices, game.spawnPos.size());
  engine::SceneObject* drop = nullptr;
  if (choices > 0) {
    const int pick = engine::Engine::current().service<engine::Random>().range(0, int(choices));
    drop = game.spawnPos[size_t(pick)].get();
  }
  if (drop) transform().setPosition(drop->transform().position());
  engine::Ref<LevelController> level = game.levelController;
  if (level && level->cart) object().attachTo(level->cart.get(), true);
  return drop != nullptr;
}

bool Item::ReturnIfFallen(GameManager& game) {
  const engine::SceneObject* holder = game.DropPointHolder();
  if (!isClicked || isDrag || inBox_ || !holder || game.spawnPos.empty() || !game.spawnPos[0]) return false;
  const engine::Vec3 at = transform().position(), drop = game.spawnPos[0]->transform().position();
  const engine::Vec3 middle = holder->transform().position();
  const float sideways = glm::length(engine::Vec2(at.x - middle.x, at.z - middle.z));
  // Through the floor, it falls for ever; on the floor beside the cart, it has come to rest
  // (while it falls or rolls it may yet land in the box or the cart).
  const bool throughFloor = at.y < drop.y - kFallThrough;
  const bool resting = !rb || glm::length(rb->velocity()) <= kRestingSpeed;
  // Below the basket's floor (pushed through it by a product dropped on top, or lying under the
  // cart), it is out of every finger's reach, however near the cart.
  const engine::SceneObject* basketFloor =
      game.levelController && game.levelController->cart ? game.levelController->cart->findChild(kBasketFloor) : nullptr;
  const bool underBasket = resting && basketFloor && at.y < basketFloor->transform().position().y;
  // Seen from the box, at rest where no drag ends over the box (on the cart's handle, say), while
  // the drop points are not: there it would stay for good.
  const bool beyondDrag = resting && !game.PickPhase() && cameraOn(game, 0) && !boxDropPoint(game, at) &&
                          boxDropPoint(game, drop);
  if (!throughFloor && !underBasket && !beyondDrag && (at.y >= drop.y || sideways <= kCartReach || !resting))
    return false;
  if (!PutInCart(game)) return false;
  if (rb) rb->setVelocity(engine::Vec3(0.f)), rb->setAngularVelocity(engine::Vec3(0.f));
  return true;
}

void Item::onDrag() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game || !isClicked || !isDrag || game->PickPhase()) return;
  FollowFinger();
}

void Item::onRelease() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game || !isClicked || !isDrag || game->PickPhase()) return;
  isDrag = false;
  if (DropShadow* shadow = Shadow()) shadow->Hide();
  if (!canPlace) {
    transform().setPosition(firstPos);  // back where the drag began, still held by code
    return;
  }
  if (scale == engine::Vec3(0.f)) scale = transform().localScale();
  transform().setLocalScale(scale * kPlacedShrink);  // shrunk once, however often it is placed
  PlaySFX(SFX::ITEMDROP);
  StartEffect("Item_Drop_Box", transform().position());
  if (rb) rb->setKinematic(false);  // falls into the box
}

void Item::onTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.object().tag();
  if (tag == kBoxTag) {
    inBox_ = true;
    engine::Ref<GameManager> game = GameManager::Instance();
    if (!game) return;
    game->TempItem(game->TempItem() + 1);
    engine::Ref<LevelController> level = game->levelController;
    if (game->TempItem() <= game->TotalItem() && level && level->closeBox) {
      object().attachTo(&level->closeBox->object(), true);  // packed with the box
      if (Box* box = level->closeBox->object().get<Box>()) box->Bounce();
    }
    if (game->TempItem() >= game->TotalItem())
      if (auto screens = PlayScreens::Current()) screens->NextPhase(false);
  } else if (tag == kPlaceTag) {
    canPlace = true;
  }
}

// Takes back the count and the flags set on entering, but leaves the product hanging on its
// parent.
void Item::onTriggerExit(engine::Collider& other) {
  const std::string& tag = other.object().tag();
  if (tag == kBoxTag) {
    inBox_ = false;
    if (engine::Ref<GameManager> game = GameManager::Instance()) game->TempItem(game->TempItem() - 1);
  } else if (tag == kPlaceTag) {
    canPlace = false;
  }
}

void Item::visitRefs(engine::RefVisitor& visit) { visit(rb); }
