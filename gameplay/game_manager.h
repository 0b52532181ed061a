#pragma once
// The game driver: start-up, level loading, finishing an order, and the hub the gameplay pieces
// share (the scene's camera, poses, drop and spawn points, cart models).
//
// Its other jobs live apart, each reached through it by the name the game gives it:
//   - the live saved record, its properties and batching: data/saved_record.h (GameManager is
//     one, so gm->Money() and gm->AddMoney(50) are its own);
//   - the order in play (lines, picks, box count, grade, reward): gameplay/order_in_play.h, Order();
//   - the camera and cart staging: gameplay/staging.h, NextPos.
// The order counters (TempMoney, TotalItem, TempItem, ...) are plain values that never touch the
// store. Cart-skin ownership is kept apart from the record, one integer entry per skin.
//
//   GameManager::Instance()->AddMoney(50);  // saved at once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "data/stage_data.h"
#include "data/saved_record.h"
#include "data/user_data.h"
#include "engine/camera/camera.h"
#include "engine/assets.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "gameplay/order_in_play.h"
#include "gameplay/staging.h"

class Item;
class SpawnItem;
class LevelController;
class SkinPreview;

class GameManager final : public SingletonComponent<GameManager>, public SavedRecord {
 public:
  static constexpr int kCartSkins = 6;
  static inline const std::string kSkinBoughtKey = "SaveSkinBought";        // followed by the skin index
  static inline const std::string kSkinBoughtBoxKey = "SaveSkinBoughtBox";  // followed by the skin index

  // --- Settings and references that come with the scene; the code reads them, never makes them.
  engine::Ref<engine::Camera> cam;
  engine::Ref<::LevelController> levelController;  // of the loaded level scene
  engine::Ref<engine::SceneObject> environment;     // the loaded instance of the level template
  engine::Ref<engine::SceneObject> objectParent;    // where that instance is made
  std::vector<engine::Ref<SpawnItem>> spawnItem;     // one per line of the current order
  engine::Ref<SkinPreview> skinPreview;              // the turning cart preview of the shop
  engine::Ref<SkinPreview> skinPreviewBox;           // its box-skin counterpart; not used
  // The products picked for lines 1 to 5 of the current order (the order in play's pick lists).
  std::vector<engine::Ref<Item>>& item1() { return *order_.Picks(1); }
  std::vector<engine::Ref<Item>>& item2() { return *order_.Picks(2); }
  std::vector<engine::Ref<Item>>& item3() { return *order_.Picks(3); }
  std::vector<engine::Ref<Item>>& item4() { return *order_.Picks(4); }
  std::vector<engine::Ref<Item>>& item5() { return *order_.Picks(5); }
  // One cart model per cart skin, indexed by skin id.
  std::vector<std::shared_ptr<engine::Template>> cartSkins;
  // Camera and cart pose of each shelf view, indexed by camID; entry 0 is the box view.
  std::vector<engine::Ref<engine::SceneObject>> camPos;
  std::vector<engine::Ref<engine::SceneObject>> cartPos;
  engine::Ref<engine::SceneObject> defaultCamPos;  // outside play (menus)
  engine::Ref<engine::SceneObject> camPacking;     // where the packed box is shown
  bool isShowItem = false;                         // every product stays visible, whatever the order
  float height = 40;                               // horizontal view angle in degrees
  std::vector<engine::Ref<engine::SceneObject>> spawnPos;  // drop points in the cart, one holder
  int32_t latestCamID = -1;  // the shelf view the camera was last sent to; -1: none since loading

  // Skin ownership, one entry per skin. skinBought is made at start (6 entries, skin 0 owned);
  // skinBoughtBox comes with the scene.
  std::vector<bool> skinBought;
  std::vector<bool> skinBoughtBox;

  // Frame rate 60, one finger, no screen sleep; the saved record; cart-skin ownership. Spans one
  // fixed step; the boot waits on it.
  engine::Routine Preload();

  // The vertical view angle, in degrees, that keeps the horizontal one on a screen of this shape.
  static float CalcVertivalFOV(float hFOVInDeg, float aspectRatio);
  // Rebuilds the level scene for the next order; spans three fixed steps. `next` changes nothing.
  engine::Routine LoadLevel(bool next);
  // Whether the current day is over.
  bool CheckResult() const;
  // Clears the day's counters and its order count in one saved change: the day's result has
  // been read (the result screen shows it as it does this).
  void ClearDay();
  void AddLatestLevel();

  // Counts the packed order, once: LastOrder + 1, its reward owed to the coin flight
  // (rules::Owe), and the day's counters (lines, complete lines, earnings, orders won), all in one
  // saved change that also clears the record's packed order. From Pack on the order is the
  // player's: the record holds it as packed until it is counted, and a start that finds it so
  // counts and pays it as the win screen would. The finishing routine counts it 1 s after the
  // win screen shows; the win screen's Continue or video counts it sooner when pressed sooner,
  // and a level load (Home before the win screen came) counts and pays it. Whether this call
  // counted it.
  bool CountOrder();
  // Settles what an earlier run left under way (Preload does, after loading): pays the coins a
  // coin flight left owing, counts and pays an order packed but never counted, and takes a day
  // whose result offered Continue on to the next day.
  void SettleEarlierRun();
  void PayPendingReward();
  // The order in play: its lines, picks, box count, grade and reward.
  OrderInPlay& Order() { return order_; }
  const OrderInPlay& Order() const { return order_; }
  // The day's result is up: its counters are cleared, and whether Continue is offered is stored
  // with them in one saved change, for a start after a kill to settle as Continue would.
  void ShowDayResult(bool offersContinue);
  // The player's answer to the day's result: on to the next day (Continue) or the same day again.
  void AnswerDayResult(bool nextDay);
  // Finishes the order in play, once: analytics, the win screen 2 s later, LastOrder 1 s after.
  void FinishGame(bool win);
  // Grades the order and stores it as packed, in one saved change: from Pack on the order is the
  // player's, so a run that ends while the box is still closing pays it too.
  void PackOrder();
  // Stages the camera and the cart: to shelf view `id`, or to the box for -1 (gameplay/staging.h).
  void NextPos(int32_t id, bool noAnim) { staging_.NextPos(*this, id, noAnim); }

  // Spawn point i shows the product of line i of the current order (the boot and the order
  // board); a line beyond the spawn points is reported and skipped.
  void SpawnOrderItems();
  // Starts the order in play as the current order of the stage data (day Level, order
  // LastOrder), with no lines when there is none: the level load does, once the stage file is read.
  void SetUpOrder();
  // The pick list of line n, 1 to 5; nullptr for any other n.
  std::vector<engine::Ref<Item>>* PickList(int n);
  // The holder of the cart's drop points (the parent of the first drop point), or nullptr.
  engine::SceneObject* DropPointHolder() const;
  // The drop points outlive the carts: taken off a cart that goes, they keep their place in it,
  // and are hung on the next cart at that place, wherever either cart stands. The first time
  // they hang where the scene put them.
  void TakeDropPointsOffCart();
  void HangDropPointsOn(engine::SceneObject& cart);

  // Groups saved-property changes that belong together into one write: inside a batch the
  // setters change the record in memory only, and the end of the outermost batch saves it once
  // (skin entries written meanwhile go out with that flush), so a kill leaves all or none.
  //   { GameManager::SaveBatch batch; gm->Money(m - price); gm->TotalSkin(n + 1); }
  class SaveBatch {
   public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    engine::Ref<GameManager> manager_;
  };

  void onBegin() override;

  // --- The order in play; never stored.
  int32_t TempMoney() const { return order_.reward; }  // the current order's reward
  void TempMoney(int32_t coins) { order_.reward = coins; }
  // The staging's step, not a screen phase: shelf views visited; while picking, the line (from 1).
  int32_t TempPhase() const { return shelfStep_; }
  void TempPhase(int32_t step) { shelfStep_ = step; }
  int32_t TotalItem() const { return order_.wanted; }  // products the order wants, its quantities summed
  void TotalItem(int32_t count) { order_.wanted = count; }
  int32_t TempItem() const { return order_.boxed; }  // products inside the box
  void TempItem(int32_t count) { order_.boxed = count; }
  bool IsGameplay() const { return isGameplay_; }
  void IsGameplay(bool on) { isGameplay_ = on; }
  bool PickPhase() const { return pickPhase_; }
  void PickPhase(bool on) { pickPhase_ = on; }
  bool IsTransition() const { return isTransition_; }
  void IsTransition(bool on) { isTransition_ = on; }
  engine::Ref<::LevelController> LevelController() const { return levelController; }

  // --- Skin ownership: entry i under the prefix followed by i, 1 owned, 0 not. Saving does not
  // flush (the next saved property change does); loading reads 1 as owned, any other stored value
  // as not owned, and leaves entries without a stored value as they are.
  void SaveSkinBought();
  void LoadSkinBought();
  void SaveSkinBoughtBox();
  void LoadSkinBoughtBox();

  void visitRefs(engine::RefVisitor& visit) override;

 private:
  engine::Routine _FinishGame(bool win);
  // The day LoadLevel sets up when none is under way (LastOrder 0).
  void ChooseDay();
  // A day whose orders are all counted but whose result was never shown: settled at the load.
  void SettleUnshownDay();
  // Counts and pays at once an order packed in a run that ended before counting it.
  void CountStoredPackedOrder();
  // A won order into the day's counters and LastOrder, the record's packed order cleared.
  void CountWon(int32_t lines, int32_t matched, int32_t reward);
  void StorePacked(int32_t reward, int32_t lines, int32_t matched);


  engine::RoutineHandle IFinishGame;  // the running finishing routine, if any
  Staging staging_;
  OrderInPlay order_;
  bool orderToCount_ = false;  // a won order waits to be counted
  bool dropPointsHung_ = false;  // the drop points' holder has hung on a cart: its pose is the cart's
  int32_t shelfStep_ = 0;
  bool isGameplay_ = false;
  bool pickPhase_ = false;
  bool isTransition_ = false;
};
