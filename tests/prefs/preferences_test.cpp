/*
 * Checks the store that holds preferences in memory and moves them to storage when flushed.
 * Contents are decoded while the store is being constructed, reads and writes then work on memory,
 * and flush encodes the entries and hands them to storage. The fixture keeps a pointer to the
 * in-memory storage inside the store, so a test can make it fail or look at its bytes, write count
 * and kept copies. One rule runs through the damage tests: stored contents are replaced only once
 * a copy of them has been put aside.
 */
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"

namespace engine {
namespace {

// A store over in-memory storage that the test can still look at and reopen.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    // The log is shared by the whole process. Without clearing it, a line left by an earlier test
    // could satisfy a check here or upset an error count.
    Log::setEcho(false);
    Log::clear();
  }

  // nullopt means that nothing was ever stored. The parameter is taken by value so that
  // open(disk().bytes()) has its own copy of the bytes before the old storage is destroyed.
  Preferences& open(std::optional<std::string> stored = std::nullopt) {
    auto storage = std::make_unique<MemoryPreferenceStorage>(std::move(stored));
    // Taken before the move, which leaves the unique_ptr empty. The storage object itself does not
    // move, so the pointer holds for as long as the store lives.
    disk_ = storage.get();
    // Emplacing destroys the former store together with its storage, so anything still needed from
    // either must be copied first.
    prefs_.emplace(std::move(storage));
    return *prefs_;
  }
  // The storage stays alive inside the store; this view is reset whenever the store is.
  MemoryPreferenceStorage& disk() { return *disk_; }

 private:
  std::optional<Preferences> prefs_;
  // Null until the first open, so disk() may only be called after it.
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
  // Having nothing stored is an ordinary first start: it is neither written out nor logged as an
  // error.
  EXPECT_EQ(disk().writeCount(), 0);
  EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, KeyHoldsOneTypeAtATime) {
  Preferences& prefs = open();
  prefs.writeInt("k", 5);
  EXPECT_TRUE(prefs.contains("k"));
  EXPECT_EQ(prefs.readInt("k", -1), 5);
  // A read of the other type gets the fallback; the integer is not turned into text.
  EXPECT_EQ(prefs.readString("k", "fallback"), "fallback");

  prefs.writeString("k", "text");
  EXPECT_EQ(prefs.readString("k"), "text");
  EXPECT_EQ(prefs.readInt("k", -1), -1);

  prefs.writeInt("k", 0);
  // A stored 0 is a value like any other and wins over the fallback of -1.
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
  // Erasing a key that is not there changes nothing: three entries less the one real erase leaves
  // two.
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
  // A copy, because the open below replaces the store these entries came from.
  const PreferenceEntries written = prefs.entries();
  ASSERT_TRUE(prefs.flush());

  Preferences& reopened = open(disk().bytes());
  EXPECT_EQ(reopened.entries(), written);
  EXPECT_EQ(reopened.readString("_data"), R"({"sound":true,"money":250})");
  EXPECT_EQ(reopened.readInt("SaveSkinBought0"), 1);
}

TEST_F(PreferencesTest, FlushWritesUnlessStorageAlreadyHoldsTheSameBytes) {
  // Made by the encoder itself, so the entries loaded from it encode to the very same bytes and
  // the first flush finds no difference.
  const std::string stored = encodePreferences({{"money", 100}});
  Preferences& prefs = open(stored);

  EXPECT_TRUE(prefs.flush());  // just loaded: nothing to write
  EXPECT_EQ(disk().writeCount(), 0);

  prefs.writeInt("money", 250);
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().writeCount(), 1);

  // The comparison is with the last bytes written, not with those first loaded: 100 is loaded, 250
  // is write 1, and 100 again is write 2.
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
  // A failed write leaves the earlier contents whole, so the player loses only what is new.
  EXPECT_EQ(disk().bytes(), before);
  EXPECT_TRUE(Log::contains("cannot write in-memory preferences", LogLevel::Error));

  // Same entries as the failed flush, yet they have not reached storage: they must be written.
  disk().failWrites(false);
  // Had the failed flush noted its bytes as stored, this one would see no difference and report
  // success with 100 still in storage.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().bytes(), encodePreferences({{"money", 250}}));
}

TEST_F(PreferencesTest, DamagedContentsAreSetAsideAndTheStoreStartsEmpty) {
  Preferences& prefs = open("{\"money\": 1");
  EXPECT_TRUE(prefs.entries().empty());
  // The text is cut short, so no entry can be used, but it is kept byte for byte.
  EXPECT_EQ(disk().keptCopies(), std::vector<std::string>{"{\"money\": 1"});
  EXPECT_TRUE(Log::contains("in-memory preferences is damaged", LogLevel::Error));

  // Nothing is stored any more, so even an empty store is written out.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(disk().bytes(), "{}\n");
}

TEST_F(PreferencesTest, OneOddEntryCostsThatEntryAlone) {
  const char* const odd[] = {R"("extra":1.5)", R"("flag":true)", R"("gone":null)", R"("deep":[[[]]])"};
  for (const char* entry : odd) {
    SCOPED_TRACE(entry);
    Log::clear();
    // The odd entry is spliced between two good ones, which must both survive it.
    const std::string stored = std::string(R"({"_data":"{\"money\":2500}",)") + entry + R"(,"Stage":4})";
    Preferences& prefs = open(stored);
    EXPECT_EQ(prefs.entries(), (PreferenceEntries{{"_data", std::string(R"({"money":2500})")}, {"Stage", 4}}));
    EXPECT_EQ(disk().keptCopies(), std::vector<std::string>{stored}) << "the damaged contents are kept whole";
    // The key keeps its quotes, as the message prints them: "extra":1.5 cut at the colon gives
    // "extra" with quotes.
    const std::string key = std::string(entry).substr(0, std::string(entry).find(':'));
    EXPECT_TRUE(Log::contains("in-memory preferences is damaged (entries neither an integer nor a string: " + key +
                                  " holds ",
                              LogLevel::Error));
    EXPECT_TRUE(Log::contains("loaded the other 2 entries", LogLevel::Error));
    // What was read replaces the damage at once.
    EXPECT_EQ(disk().bytes(), encodePreferences(prefs.entries()));
    // savingDisabled holds a reason only when saving is off. Here the copy was kept, so replacing
    // the contents loses nothing.
    EXPECT_FALSE(prefs.savingDisabled());
  }
}

TEST_F(PreferencesTest, AKeyGivenTwiceIsDamageKeptAsideAndNamed) {
  // Resolved silently, the last copy won: 8650 coins became 1.
  const std::string stored = R"({"_data":"{\"money\":8650}","Stage":4,"_data":"{\"money\":1}"})";
  Preferences& prefs = open(stored);
  EXPECT_EQ(prefs.readString("_data"), R"({"money":8650})");
  EXPECT_EQ(disk().keptCopies(), std::vector<std::string>{stored});
  // The expected text stops before the name of the copy, which this test leaves open.
  EXPECT_TRUE(Log::contains("in-memory preferences is damaged (keys given more than once, their first copy read: "
                            "\"_data\"); kept it as ",
                            LogLevel::Error));
  EXPECT_EQ(disk().bytes(), encodePreferences(prefs.entries())) << "the repeat is gone from the file";
}

// Each case leaves storage that must never be overwritten, and what the store still reads from it.
struct UntouchableCase {
  const char* name;
  // Runs before the store is built, since loading happens in the store's constructor and a failure
  // set later would come too late for it.
  std::function<void(MemoryPreferenceStorage&)> spoil;
  PreferenceEntries read;
  const char* why;  // the reason saving is off
};

TEST_F(PreferencesTest, StorageThatCannotBeReadOrKeptAsideIsNeverOverwritten) {
  const std::string stored = R"({"_data":"{}","odd":true})";
  const UntouchableCase cases[] = {
      {"unreadable", [](MemoryPreferenceStorage& s) { s.failReads("Permission denied"); }, {},
       "in-memory preferences cannot be read (Permission denied)"},
      {"damaged, no room for a copy", [](MemoryPreferenceStorage& s) { s.failCopies(true); },
       {{"_data", std::string("{}")}},
       "in-memory preferences is damaged (entries neither an integer nor a string: \"odd\" holds a boolean) and no "
       "copy of it can be kept (no room for a copy)"},
  };
  // The store is built by hand here because open() leaves no moment between making the storage and
  // loading from it in which to spoil it.
  for (const UntouchableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear();
    auto storage = std::make_unique<MemoryPreferenceStorage>(stored);
    c.spoil(*storage);
    // Stays valid after the move below, as only ownership passes to the store.
    const MemoryPreferenceStorage& disk = *storage;
    Preferences prefs(std::move(storage));
    // Being unable to keep a copy does not stop the reading: the second case still gets "_data",
    // and only saving is given up.
    EXPECT_EQ(prefs.entries(), c.read);
    EXPECT_EQ(prefs.savingDisabled(), c.why);
    EXPECT_TRUE(Log::contains(std::string(c.why) + "; ", LogLevel::Error));
    EXPECT_TRUE(Log::contains("Nothing will be saved this run", LogLevel::Error));

    // The game goes on in memory; nothing reaches storage, however often it flushes.
    prefs.writeInt("Stage", 9);
    EXPECT_EQ(prefs.readInt("Stage"), 9);
    // Every flush must return false; a true would tell the caller that progress is stored when it
    // is not.
    EXPECT_FALSE(prefs.flush());
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(disk.bytes(), stored);
    EXPECT_EQ(disk.writeCount(), 0);
    EXPECT_TRUE(disk.keptCopies().empty());
    EXPECT_EQ(prefs.savingStatus().problem(), Preferences::kUnreadableProblem) << "the player is told";
  }
}

// Each flush tells the saving status how it went; so can anything else that keeps the player's
// progress. The problem shows while any last save failed, and goes once each has worked.
TEST_F(PreferencesTest, EachFlushReportsItsOutcomeToTheSavingStatus) {
  using Problem = std::optional<std::string>;
  // Declares two values: full holds the text of the disk's problem, and none is an empty optional,
  // meaning no problem.
  const Problem full = MemoryPreferenceStorage::kFullDisk, none;
  const Problem browserFull = "The browser's storage is full";
  struct Step {
    const char* name;
    std::function<void(Preferences&, MemoryPreferenceStorage&)> act;
    Problem shown;
    bool changed;
  };
  // The inner function captures by value because it runs long after flushWith has returned. Each
  // step passes a different amount, since a flush with unchanged entries would skip storage and
  // never meet the failure.
  const auto flushWith = [](bool failing, int money) {
    return [=](Preferences& prefs, MemoryPreferenceStorage& disk) {
      disk.failWrites(failing);
      prefs.writeInt("money", money);
      EXPECT_EQ(prefs.flush(), !failing);
    };
  };
  // Reports under a name of its own, so that it neither overwrites nor clears the outcome of the
  // store's flushes.
  const auto browser = [](Problem problem) {
    return [=](Preferences& prefs, MemoryPreferenceStorage&) { prefs.savingStatus().report("browser storage", problem); };
  };
  // When the disk fills as well, the browser's problem stays on show, so nothing changes for the
  // player. Once the browser recovers, the disk's problem is still there and takes its place,
  // which does count as a change.
  const Step steps[] = {
      {"a save that works", flushWith(false, 100), none, false},
      {"the disk fills", flushWith(true, 150), full, true},
      {"still full at the next save point", flushWith(true, 200), full, false},
      {"room again", flushWith(false, 250), none, true},
      {"the browser refuses its copy", browser(browserFull), browserFull, true},
      {"the store's own save works meanwhile", flushWith(false, 300), browserFull, false},
      {"the disk fills as well", flushWith(true, 350), browserFull, false},
      {"the browser takes it again", browser(none), full, true},
      {"and the disk", flushWith(false, 400), none, true},
  };
  Preferences& prefs = open();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Only compared for being different, so a step may raise it by more than one.
    const auto before = prefs.savingStatus().changes();
    step.act(prefs, disk());
    EXPECT_EQ(prefs.savingStatus().problem(), step.shown);
    EXPECT_EQ(prefs.savingStatus().changes() != before, step.changed);
  }
}

TEST_F(PreferencesTest, MissingStorageFallsBackToMemory) {
  // A null storage is allowed: the error is logged, and reads, writes and flushes go on working.
  Preferences prefs(nullptr);
  prefs.writeInt("k", 1);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(prefs.readInt("k"), 1);
  EXPECT_TRUE(Log::contains("no storage given", LogLevel::Error));
}

}  // namespace
}  // namespace engine
