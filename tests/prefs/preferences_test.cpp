#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"

namespace engine {
namespace {

// A store over in-memory storage that the test can still look at and reopen.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    Log::setEcho(false);
    Log::clear();
  }

  Preferences& open(std::optional<std::string> stored = std::nullopt) {
    auto storage = std::make_unique<MemoryPreferenceStorage>(std::move(stored));
    disk_ = storage.get();
    prefs_.emplace(std::move(storage));
    return *prefs_;
  }
  // The storage stays alive inside the store; this view is reset whenever the store is.
  MemoryPreferenceStorage& disk() { return *disk_; }

 private:
  std::optional<Preferences> prefs_;
  MemoryPreferenceStorage* disk_ = nullptr;
};

TEST_F(PreferencesTest, StartsEmptyWhenNothingIsStored) {
  Preferences& prefs = open();
  EXPECT_FALSE(prefs.contains("_data"));
  EXPECT_EQ(prefs.readInt("Stage"), 0);
  EXPECT_EQ(prefs.readInt("Stage", 7), 7);
  EXPECT_EQ(prefs.readString("_data"), "");
  EXPECT_EQ(prefs.readString("_data", "none"), "none");
  EXPECT_TRUE(prefs.entries().empty());
  EXPECT_EQ(disk().writeCount(), 0);
  EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, KeyHoldsOneTypeAtATime) {
  Preferences& prefs = open();
  prefs.writeInt("k", 5);
  EXPECT_TRUE(prefs.contains("k"));
  EXPECT_EQ(prefs.readInt("k", -1), 5);
  EXPECT_EQ(prefs.readString("k", "fallback"), "fallback");

  prefs.writeString("k", "text");
  EXPECT_EQ(prefs.readString("k"), "text");
  EXPECT_EQ(prefs.readInt("k", -1), -1);

  prefs.writeInt("k", 0);
  EXPECT_EQ(prefs.readInt("k", -1), 0);
  EXPECT_EQ(prefs.readString("k", "fallback"), "fallback");
  EXPECT_EQ(prefs.entries(), (PreferenceEntries{{"k", 0}}));
}

TEST_F(PreferencesTest, DeletesOneKeyOrAll) {
  Preferences& prefs = open();
  prefs.writeInt("SaveSkinBought0", 1);
  prefs.writeInt("SaveSkinBought1", 0);
  prefs.writeString("_data", "{}");

  prefs.erase("SaveSkinBought1");
  prefs.erase("missing");
  EXPECT_FALSE(prefs.contains("SaveSkinBought1"));
  EXPECT_EQ(prefs.entries().size(), 2u);

  prefs.clear();
  EXPECT_TRUE(prefs.entries().empty());
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(open(disk().bytes()).entries().size(), 0u);
}

TEST_F(PreferencesTest, FlushedEntriesReadBackAfterReopening) {
  Preferences& prefs = open();
  prefs.writeString("_data", R"({"sound":true,"money":250})");
  prefs.writeInt("SaveSkinBought0", 1);
  prefs.writeInt("Stage", -12);
  const PreferenceEntries written = prefs.entries();
  ASSERT_TRUE(prefs.flush());

  Preferences& reopened = open(disk().bytes());
  EXPECT_EQ(reopened.entries(), written);
  EXPECT_EQ(reopened.readString("_data"), R"({"sound":true,"money":250})");
  EXPECT_EQ(reopened.readInt("SaveSkinBought0"), 1);
}

TEST_F(PreferencesTest, FlushWritesUnlessStorageAlreadyHoldsTheSameBytes) {
  const std::string stored = encodePreferences({{"money", 100}});
  Preferences& prefs = open(stored);

  EXPECT_TRUE(prefs.flush());  // just loaded: nothing to write
  EXPECT_EQ(disk().writeCount(), 0);

  prefs.writeInt("money", 250);
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().writeCount(), 1);

  prefs.writeInt("money", 100);  // back to what was stored before: that is a change again
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().writeCount(), 2);
  EXPECT_EQ(disk().bytes(), stored);
}

TEST_F(PreferencesTest, FailedFlushKeepsOldContentsAndIsRetriedByTheNextOne) {
  Preferences& prefs = open();
  prefs.writeInt("money", 100);
  ASSERT_TRUE(prefs.flush());
  const auto before = disk().bytes();

  disk().failWrites(true);
  prefs.writeInt("money", 250);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(disk().bytes(), before);
  EXPECT_TRUE(Log::contains("cannot write in-memory preferences", LogLevel::Error));

  // Same entries as the failed flush, yet they have not reached storage: they must be written.
  disk().failWrites(false);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().bytes(), encodePreferences({{"money", 250}}));
}

TEST_F(PreferencesTest, DamagedContentsAreSetAsideAndTheStoreStartsEmpty) {
  Preferences& prefs = open("{\"money\": 1");
  EXPECT_TRUE(prefs.entries().empty());
  EXPECT_EQ(disk().setAsideBytes(), std::vector<std::string>{"{\"money\": 1"});
  EXPECT_TRUE(Log::contains("in-memory preferences is damaged", LogLevel::Error));

  // Nothing is stored any more, so even an empty store is written out.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().bytes(), "{}\n");
}

TEST_F(PreferencesTest, MissingStorageFallsBackToMemory) {
  Preferences prefs(nullptr);
  prefs.writeInt("k", 1);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(prefs.readInt("k"), 1);
  EXPECT_TRUE(Log::contains("no storage given", LogLevel::Error));
}

}  // namespace
}  // namespace engine
