#pragma once
// The live saved record as the game holds it: each saved property reads a member of the record,
// and each setter stores the new value and writes the whole record back at once (UserData::Save,
// which flushes), so the stored record never lags behind the game. The game driver is one
// (GameManager derives from it), so every property keeps its name there: gm->Money().
//
// Counters (coins, days, tallies) stay between 0 and the largest value the record holds; add to
// them with their Add... operation, which saturates instead of wrapping around.
//
// Changes that belong together go out in one write: between BeginBatch and the matching
// EndBatch the setters change the record in memory only, and the end of the outermost batch
// saves it once, so a kill leaves all or none (GameManager::SaveBatch is the scoped form).
#include <cstdint>

#include "data/user_data.h"

class SavedRecord {
 public:
  virtual ~SavedRecord() = default;

  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  // Something outside the record (a skin entry of the store) was written: the running batch's
  // flush takes it along.
  void MarkWritten();

  // --- Saved properties: every setter and adder writes the record back at once (or at the end
  // of the running batch).
  bool Sound() const { return userData.sound; }
  void Sound(bool on) { Store(&UserData::sound, on); }
  bool Vibrate() const { return userData.vibrate; }
  void Vibrate(bool on) { Store(&UserData::vibrate, on); }
  bool BGM() const { return userData.BGM; }
  void BGM(bool on) { Store(&UserData::BGM, on); }
  bool Tutorial() const { return userData.tutorial; }
  void Tutorial(bool on) { Store(&UserData::tutorial, on); }
  int32_t SkinUsed() const { return userData.skinUsed; }
  void SkinUsed(int32_t index) { Store(&UserData::skinUsed, index); }
  int32_t SkinUsedBox() const { return userData.skinUsedBox; }
  void SkinUsedBox(int32_t index) { Store(&UserData::skinUsedBox, index); }
  int32_t Level() const { return userData.level; }
  void Level(int32_t day) { Store(&UserData::level, day); }
  int32_t CurrLevel() const { return userData.currLevel; }
  void CurrLevel(int32_t day) { Count(&UserData::currLevel, day); }
  void AddCurrLevel(int32_t days) { Add(&UserData::currLevel, days); }
  int32_t Money() const { return userData.money; }
  void Money(int32_t coins) { Count(&UserData::money, coins); }
  void AddMoney(int32_t coins) { Add(&UserData::money, coins); }
  int32_t TotalSkin() const { return userData.totalSkin; }
  void TotalSkin(int32_t count) { Count(&UserData::totalSkin, count); }
  void AddTotalSkin(int32_t count) { Add(&UserData::totalSkin, count); }
  int32_t TotalSkinBox() const { return userData.totalSkinBox; }
  void TotalSkinBox(int32_t count) { Store(&UserData::totalSkinBox, count); }
  int32_t LastOrder() const { return userData.lastOrder; }
  void LastOrder(int32_t orders) { Store(&UserData::lastOrder, orders); }
  // Backed by the record field totalItem; not the unsaved TotalItem below.
  int32_t TotalAllItem() const { return userData.totalItem; }
  void TotalAllItem(int32_t lines) { Count(&UserData::totalItem, lines); }
  void AddTotalAllItem(int32_t lines) { Add(&UserData::totalItem, lines); }
  int32_t ItemMatch() const { return userData.itemMatch; }
  void ItemMatch(int32_t lines) { Count(&UserData::itemMatch, lines); }
  void AddItemMatch(int32_t lines) { Add(&UserData::itemMatch, lines); }
  int32_t TotalEarning() const { return userData.totalEarning; }
  void TotalEarning(int32_t coins) { Count(&UserData::totalEarning, coins); }
  void AddTotalEarning(int32_t coins) { Add(&UserData::totalEarning, coins); }
  int32_t TutorCount() const { return userData.tutorCount; }
  void TutorCount(int32_t orders) { Count(&UserData::tutorCount, orders); }
  void AddTutorCount(int32_t orders) { Add(&UserData::tutorCount, orders); }
  // Coins owed and not yet paid (a coin flight that has not landed); see ui/coin_flight.h.
  int32_t PendingReward() const { return userData.pendingReward; }
  void PendingReward(int32_t coins) { Count(&UserData::pendingReward, coins); }
  // The day's result offered Continue and has not been answered (see ShowDayResult).
  bool DayPassed() const { return userData.dayPassed; }


 protected:
  // The stored record (the defaults when there is none), read as the game starts; a skin in use
  // must be one of the `carts` cart models.
  void LoadRecord(int32_t carts) { userData = UserData::Load(carts); }

  template <class V>
  void Store(V UserData::*field, V value) {
    userData.*field = value;
    Saved();
  }
  void Count(int32_t UserData::*field, int64_t count) { Store(field, ClampCount(count)); }
  void Add(int32_t UserData::*field, int64_t delta) { Count(field, int64_t{userData.*field} + delta); }
  // Writes the record now, or at the end of the running batch.
  void Saved();

  UserData userData;  // the live saved record

 private:
  int batchDepth_ = 0;       // batch nesting
  bool batchDirty_ = false;  // something changed inside the running batch
};
