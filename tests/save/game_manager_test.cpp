// GameManager's saved record: the preload, properties that write the record back at once, the
// unsaved order counters, and skin ownership kept beside the record.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/user_data.h"
#include "engine/platform.h"
#include "gameplay/game_manager.h"
#include "tests/save/fixture.h"

namespace {

class GameManagerTest : public SaveTest {
 protected:
  GameManager& Manager() { return *GameManager::Instance(); }

  // Runs the preload to its end; the fixed steps it took.
  int Preload() { return runToEnd(start(Manager().Preload())); }

  // The fallback text "null" parses to a JSON null, so a test that looks for a record before one
  // exists fails on a comparison, not on a parse error.
  nlohmann::json StoredRecord() { return nlohmann::json::parse(prefs().readString(UserData::kKey, "null")); }
};

TEST_F(GameManagerTest, PreloadOnAFirstStart) {
  EXPECT_GE(Preload(), 1);
  GameManager& gm = Manager();
  EXPECT_TRUE(gm.Sound());
  EXPECT_TRUE(gm.Vibrate());
  EXPECT_TRUE(gm.BGM());
  EXPECT_EQ(gm.Level(), 1);
  EXPECT_EQ(gm.CurrLevel(), 1);
  EXPECT_EQ(gm.Money(), 100);
  // Of the six cart skins only the first is owned at the start.
  EXPECT_EQ(gm.skinBought, (std::vector<bool>{true, false, false, false, false, false}));
  const auto& screen = engine_.service<engine::Screen>();
  EXPECT_EQ(screen.targetFrameRate, 60);
  EXPECT_FALSE(screen.multiTouch);
  EXPECT_TRUE(screen.keepAwake);
  // Nothing is stored until the first property change.
  EXPECT_TRUE(prefs().entries().empty());
  // entries() is the live store and writeCount() counts what went on to storage. Both are checked
  // because an entry can be set without being flushed, as the skin tests show.
  EXPECT_EQ(storage->writeCount(), 0);
}

TEST_F(GameManagerTest, PreloadReadsTheStoredRecord) {
  UserData stored;
  stored.money = 321;
  stored.lastOrder = 2;
  // Stored through UserData and not through the manager, so the values below can only come from
  // the preload reading the store.
  stored.Save();
  Preload();
  EXPECT_EQ(Manager().Money(), 321);
  EXPECT_EQ(Manager().LastOrder(), 2);
}

TEST_F(GameManagerTest, ADamagedRecordStartsFromTheDefaultsAndIsKept) {
  // The text is valid JSON, but money has the wrong type.
  prefs().writeString(UserData::kKey, R"({"money":"a lot"})");
  Preload();
  EXPECT_EQ(Manager().Money(), 100);
  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), R"({"money":"a lot"})");
  // After the damage the next setter must write a good record under the usual key again.
  Manager().Money(120);
  EXPECT_EQ(UserData::Load().money, 120);
}

TEST_F(GameManagerTest, ASelectedCartBeyondTheCartsAndADayZeroAreMended) {
  // Carts are numbered 0 to 5, so 6 is the first number with no cart. lastOrder is in range and
  // must come through the mending of the other two.
  prefs().writeString(UserData::kKey, R"({"skinUsed":6,"level":0,"lastOrder":2})");
  Preload();
  EXPECT_EQ(Manager().SkinUsed(), 0) << "there are six carts";
  EXPECT_EQ(Manager().Level(), 1) << "a day 0 is no day";
  EXPECT_EQ(Manager().LastOrder(), 2);
}

TEST_F(GameManagerTest, SettingMoneyStoresTheRecordAtOnce) {
  Preload();
  Manager().Money(250);
  // One setter call makes exactly one write, with no separate save call.
  EXPECT_EQ(storage->writeCount(), 1);
  EXPECT_EQ(StoredRecord()["money"], 250);
  EXPECT_EQ(UserData::Load().money, 250);
}

TEST_F(GameManagerTest, AFullDiskCostsNoProgressOnceItHasRoomAgain) {
  Preload();
  storage->failWrites(true);
  Manager().Money(5);
  EXPECT_EQ(Manager().Money(), 5);  // the game goes on with the live record
  // No write has succeeded yet, so storage holds nothing at all, not an older record.
  EXPECT_FALSE(storage->bytes().has_value());
  EXPECT_GE(engine::Log::count(engine::LogLevel::Error), 1u);
  storage->failWrites(false);
  // A different property is set on purpose. Each save writes the whole record, so this one also
  // has to carry the money whose own write failed.
  Manager().TutorCount(1);
  ASSERT_TRUE(storage->bytes().has_value());
  // The new engine becomes the current one, so UserData::Load() below reads from its store and not
  // from the fixture's.
  engine::Engine next;
  InstallStore(next, storage->bytes());
  const UserData stored = UserData::Load();
  EXPECT_EQ(stored.money, 5);
  EXPECT_EQ(stored.tutorCount, 1);
}

// Each saved property, the record member behind it, and a value that differs from the default.
struct SavedProperty {
  const char* member;
  // Setter and getter are wrapped in std::function, and the value is JSON, so that bool and
  // integer properties fit in one table.
  std::function<void(GameManager&)> set;
  std::function<nlohmann::json(const GameManager&)> get;
  nlohmann::json value;
};

// Getter and setter share one overloaded name, and the two parameter types choose between them:
// with V as bool, &G::Sound means the const getter in one place and the setter taking a bool in
// the other.
template <class V>
SavedProperty Property(const char* member, V (GameManager::*get)() const, void (GameManager::*set)(V), V value) {
  // The lambdas capture by copy because they outlive this call.
  return {member, [=](GameManager& gm) { (gm.*set)(value); }, [=](const GameManager& gm) { return nlohmann::json((gm.*get)()); },
          value};
}

std::vector<SavedProperty> SavedProperties() {
  using G = GameManager;
  // Each value must differ from the default and lie within the member's range, or the test could
  // not tell a working setter from one that does nothing. The names are those in the stored text,
  // so TotalAllItem goes with "totalItem".
  return {
      Property<bool>("sound", &G::Sound, &G::Sound, false),
      Property<bool>("vibrate", &G::Vibrate, &G::Vibrate, false),
      Property<bool>("BGM", &G::BGM, &G::BGM, false),
      Property<bool>("tutorial", &G::Tutorial, &G::Tutorial, false),
      Property<int32_t>("skinUsed", &G::SkinUsed, &G::SkinUsed, 3),
      Property<int32_t>("skinUsedBox", &G::SkinUsedBox, &G::SkinUsedBox, 4),
      Property<int32_t>("level", &G::Level, &G::Level, 17),
      Property<int32_t>("currLevel", &G::CurrLevel, &G::CurrLevel, 120),
      Property<int32_t>("money", &G::Money, &G::Money, 9999),
      Property<int32_t>("totalSkin", &G::TotalSkin, &G::TotalSkin, 2),
      Property<int32_t>("totalSkinBox", &G::TotalSkinBox, &G::TotalSkinBox, 5),
      Property<int32_t>("lastOrder", &G::LastOrder, &G::LastOrder, 3),
      Property<int32_t>("totalItem", &G::TotalAllItem, &G::TotalAllItem, 11),
      Property<int32_t>("itemMatch", &G::ItemMatch, &G::ItemMatch, 9),
      Property<int32_t>("totalEarning", &G::TotalEarning, &G::TotalEarning, 450),
      Property<int32_t>("tutorCount", &G::TutorCount, &G::TutorCount, 7),
      Property<int32_t>("pendingReward", &G::PendingReward, &G::PendingReward, 150),
  };
}

TEST_F(GameManagerTest, EverySavedPropertyWritesItsOwnMemberAtOnce) {
  Preload();
  const std::vector<SavedProperty> properties = SavedProperties();
  // A member added to the default record without a row in the table makes this fail. Members
  // stored only while set are not in that text and so are not counted.
  ASSERT_EQ(properties.size(), nlohmann::json::parse(UserData{}.ToJson()).size());
  int writes = storage->writeCount();
  for (const SavedProperty& property : properties) {
    // Before the first setter nothing is stored, so the defaults stand in for the earlier record.
    // Later rounds build on the changes of the rounds before.
    const nlohmann::json before = prefs().contains(UserData::kKey) ? StoredRecord() : nlohmann::json::parse(UserData{}.ToJson());
    property.set(Manager());
    EXPECT_EQ(storage->writeCount(), ++writes) << property.member;
    nlohmann::json expected = before;
    expected[property.member] = property.value;
    EXPECT_EQ(StoredRecord(), expected) << property.member;  // that member and no other changed
    EXPECT_EQ(property.get(Manager()), property.value) << property.member;
  }
}

// Each counter of the record with its setter, adder and getter.
struct Counter {
  const char* member;
  // The set and get types pick the right overload where the table names the same method twice.
  void (GameManager::*set)(int32_t);
  void (GameManager::*add)(int32_t);
  int32_t (GameManager::*get)() const;
};

const Counter kCounters[] = {
    {"money", &GameManager::Money, &GameManager::AddMoney, &GameManager::Money},
    {"currLevel", &GameManager::CurrLevel, &GameManager::AddCurrLevel, &GameManager::CurrLevel},
    {"totalSkin", &GameManager::TotalSkin, &GameManager::AddTotalSkin, &GameManager::TotalSkin},
    {"totalItem", &GameManager::TotalAllItem, &GameManager::AddTotalAllItem, &GameManager::TotalAllItem},
    {"itemMatch", &GameManager::ItemMatch, &GameManager::AddItemMatch, &GameManager::ItemMatch},
    {"totalEarning", &GameManager::TotalEarning, &GameManager::AddTotalEarning, &GameManager::TotalEarning},
    {"tutorCount", &GameManager::TutorCount, &GameManager::AddTutorCount, &GameManager::TutorCount},
};

TEST_F(GameManagerTest, CountersSaturateInsteadOfWrappingAndNeverGoBelowZero) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  Preload();
  GameManager& gm = Manager();
  for (const Counter& c : kCounters) {
    SCOPED_TRACE(c.member);
    // Checks the live value and the stored one together, so a limit applied to only one of them
    // shows.
    const auto expect = [&](int32_t value) {
      EXPECT_EQ((gm.*c.get)(), value);
      EXPECT_EQ(StoredRecord()[c.member], value);  // saved at once
    };
    (gm.*c.set)(2147483600);
    (gm.*c.add)(100);  // an order's reward on a nearly full purse
    // 2147483600 + 100 is 2147483700, which is above the largest value 2147483647, so the counter
    // stops there.
    expect(kMax);
    (gm.*c.add)(kMax);
    // Adding the maximum to the maximum must not wrap to a negative number either.
    expect(kMax);
    (gm.*c.add)(-50);
    // The excess is not remembered: taking 50 from a full counter gives 2147483597.
    expect(kMax - 50);
    (gm.*c.add)(std::numeric_limits<int32_t>::min());
    // 2147483597 - 2147483648 is -51, which is held at 0.
    expect(0);
    (gm.*c.add)(-1);
    expect(0);
    (gm.*c.set)(-5);
    // The setter applies the same lower limit as the adder.
    expect(0);
    (gm.*c.add)(7);
    // The -5 was not kept behind the scenes, or this would give 2.
    expect(7);
  }
}

TEST_F(GameManagerTest, UnsavedCountersNeverTouchTheStore) {
  Preload();
  GameManager& gm = Manager();
  gm.TempMoney(50);
  gm.TempPhase(2);
  gm.TotalItem(6);
  gm.TempItem(4);
  gm.IsGameplay(true);
  gm.PickPhase(true);
  gm.IsTransition(true);
  EXPECT_EQ(gm.TempMoney(), 50);
  EXPECT_EQ(gm.TempPhase(), 2);
  EXPECT_EQ(gm.TotalItem(), 6);
  EXPECT_EQ(gm.TempItem(), 4);
  EXPECT_TRUE(gm.IsGameplay() && gm.PickPhase() && gm.IsTransition());
  EXPECT_EQ(gm.TotalAllItem(), 0);  // the saved day total is a different number
  EXPECT_TRUE(prefs().entries().empty());
  EXPECT_EQ(storage->writeCount(), 0);
}

TEST_F(GameManagerTest, StoredSkinEntriesOverrideTheFreshOnesAndOnlyOneMeansOwned) {
  // Skins 1 and 5 get no entry and keep their fresh value, not owned.
  prefs().writeInt("SaveSkinBought0", 0);  // stored wins, also for the starting cart
  prefs().writeInt("SaveSkinBought2", 1);
  prefs().writeInt("SaveSkinBought3", 2);
  prefs().writeInt("SaveSkinBought4", -1);
  prefs().writeInt("SaveSkinBought9", 1);  // beyond the six skins: not read
  Preload();
  EXPECT_EQ(Manager().skinBought, (std::vector<bool>{false, false, true, false, false, false}));
}

TEST_F(GameManagerTest, LoadKeepsPresentValuesForSkinsWithoutEntries) {
  GameManager& gm = Manager();
  // Four skins, not six: loading must keep the vector's length and change only skin 1, which has
  // an entry.
  gm.skinBought = {true, true, false, true};
  prefs().writeInt("SaveSkinBought1", 0);
  gm.LoadSkinBought();
  EXPECT_EQ(gm.skinBought, (std::vector<bool>{true, false, false, true}));
}

TEST_F(GameManagerTest, SavingSkinsWritesOneAndZeroWithoutFlushing) {
  Preload();
  GameManager& gm = Manager();
  gm.skinBought.at(4) = true;
  gm.SaveSkinBought();
  for (int i = 0; i < GameManager::kCartSkins; ++i) {
    const std::string key = "SaveSkinBought" + std::to_string(i);
    ASSERT_TRUE(prefs().contains(key)) << key;
    EXPECT_EQ(prefs().readInt(key), i == 0 || i == 4 ? 1 : 0) << key;
  }
  // The entries are in the live store only; saving skins does not write to storage by itself.
  EXPECT_EQ(storage->writeCount(), 0);
  gm.Money(10);  // the next saved property change takes them to storage
  ASSERT_TRUE(storage->bytes().has_value());
  // A flush writes the whole store, so the skin entries travel with the record.
  EXPECT_NE(storage->bytes()->find("SaveSkinBought4"), std::string::npos);
}

TEST_F(GameManagerTest, BoxSkinsUseTheirOwnKeysAndTheSizeTheSceneGives) {
  GameManager& gm = Manager();
  // The vector's length decides how many keys are written: three here, so key 3 must not appear
  // below.
  gm.skinBoughtBox = {true, false, true};
  gm.SaveSkinBoughtBox();
  EXPECT_EQ(prefs().readInt("SaveSkinBoughtBox0"), 1);
  EXPECT_EQ(prefs().readInt("SaveSkinBoughtBox1"), 0);
  EXPECT_EQ(prefs().readInt("SaveSkinBoughtBox2"), 1);
  // The cart skins' key has no "Box" in it, so saving box skins must leave it alone.
  EXPECT_FALSE(prefs().contains("SaveSkinBought0"));
  EXPECT_FALSE(prefs().contains("SaveSkinBoughtBox3"));

  prefs().writeInt("SaveSkinBoughtBox1", 1);
  // Any number but 1 means not owned, so this box goes from owned to not owned.
  prefs().writeInt("SaveSkinBoughtBox2", 5);
  gm.LoadSkinBoughtBox();
  EXPECT_EQ(gm.skinBoughtBox, (std::vector<bool>{true, true, false}));
}

TEST_F(GameManagerTest, ProgressAndSkinsSurviveARestart) {
  Preload();
  Manager().skinBought.at(2) = true;
  Manager().SaveSkinBought();
  // The order matters: SaveSkinBought() does not flush, so a setter has to follow it or the skins
  // would not be in the bytes taken below.
  Manager().CurrLevel(12);  // flushes the record and the skins
  const std::optional<std::string> stored = storage->bytes();

  engine::Engine next;  // the next run, current while it lives
  // The store goes in before the preload runs, since the preload reads the record and the skins
  // from it.
  InstallStore(next, stored);
  GameManager& again = *GameManager::Instance();
  auto& host = next.scene().create("host").add<RoutineHost>();
  const engine::RoutineHandle preload = host.startRoutine(again.Preload());
  // The limit of 10 steps turns a preload that does not end into failed checks instead of an
  // endless loop.
  for (int i = 0; i < 10 && preload.running(); ++i) next.step(1.0 / 60);
  EXPECT_EQ(again.CurrLevel(), 12);
  EXPECT_EQ(again.skinBought, (std::vector<bool>{true, false, true, false, false, false}));
}

}  // namespace
