#include "engine/prefs/file_preference_storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

#include "engine/log.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/user_data_dir.h"
#include "tests/prefs/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::snapshot;
using test::writeFile;

class FilePreferenceStorageTest : public ::testing::Test {
 protected:
  FilePreferenceStorageTest() {
    Log::setEcho(false);
    Log::clear();
  }

  Preferences open() { return Preferences(std::make_unique<FilePreferenceStorage>(file_)); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& [name, contents] : snapshot(folder_.path())) found.push_back(name);
    return found;
  }

  test::TempFolder folder_;
  const fs::path file_ = folder_ / kPreferencesFileName;
};

TEST_F(FilePreferenceStorageTest, MissingFileReadsAsNothingStored) {
  FilePreferenceStorage storage(file_);
  EXPECT_EQ(storage.read(), std::nullopt);
  EXPECT_EQ(Log::count(LogLevel::Error), 0u);
  EXPECT_TRUE(names().empty());
}

TEST_F(FilePreferenceStorageTest, WriteReplacesTheFileWithTwoSyncsAndNothingLeftBeside) {
  FilePreferenceStorage storage(file_);
  ASSERT_TRUE(storage.write("first, longer contents"));
  ASSERT_TRUE(storage.write("second"));
  EXPECT_EQ(storage.syncCount(), 4u);
  EXPECT_EQ(readFile(file_), "second");
  EXPECT_EQ(FilePreferenceStorage(file_).read(), "second");
  EXPECT_EQ(names(), std::vector<std::string>{kPreferencesFileName});
}

TEST_F(FilePreferenceStorageTest, StoreRoundTripsThroughTheFile) {
  {
    Preferences prefs = open();
    prefs.writeString("_data", R"({"money":250})");
    prefs.writeInt("SaveSkinBought3", 2);
    ASSERT_TRUE(prefs.flush());
  }
  EXPECT_EQ(readFile(file_), "{\"SaveSkinBought3\":2,\"_data\":\"{\\\"money\\\":250}\"}\n");
  Preferences reopened = open();
  EXPECT_EQ(reopened.readString("_data"), R"({"money":250})");
  EXPECT_EQ(reopened.readInt("SaveSkinBought3"), 2);
}

TEST_F(FilePreferenceStorageTest, DamagedFilesAreKeptAsideWithoutReplacingEarlierOnes) {
  const std::string damaged[] = {"{\"money\": 25", "\x00\x01garbage"};
  for (const std::string& bytes : damaged) {
    writeFile(file_, bytes);
    Preferences prefs = open();
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_TRUE(Log::contains(file_.string() + " is damaged", LogLevel::Error));
    EXPECT_TRUE(Log::contains("kept it as " + file_.string() + ".damaged-", LogLevel::Error));
    EXPECT_FALSE(fs::exists(file_));
  }
  // Both were set aside within the same second, so the names must differ and keep both.
  std::vector<std::string> kept;
  for (const auto& [name, contents] : snapshot(folder_.path())) {
    EXPECT_TRUE(name.starts_with("prefs.json.damaged-")) << name;
    kept.push_back(contents);
  }
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_NE(std::find(kept.begin(), kept.end(), damaged[0]), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), damaged[1]), kept.end());

  Preferences fresh = open();
  fresh.writeInt("Stage", 1);
  EXPECT_TRUE(fresh.flush());
  EXPECT_EQ(open().readInt("Stage"), 1);
}

TEST_F(FilePreferenceStorageTest, UnreadableFileIsKeptAside) {
  fs::create_directory(file_);
  writeFile(file_ / "inside", "x");
  FilePreferenceStorage storage(file_);
  EXPECT_EQ(storage.read(), std::nullopt);
  EXPECT_TRUE(Log::contains(file_.string() + " cannot be read (Is a directory)", LogLevel::Error));
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(storage.write("new"));
  EXPECT_EQ(readFile(file_), "new");
}

TEST_F(FilePreferenceStorageTest, NeverWritesAFileItsReaderWouldRefuse) {
  Preferences prefs = open();
  prefs.writeInt("Stage", 2);
  ASSERT_TRUE(prefs.flush());
  const std::string before = readFile(file_);

  // {"k":"..."} and a newline: exactly as large as the reader takes, then one byte more.
  const std::size_t overhead = encodePreferences({{"k", std::string()}}).size();
  prefs.clear();
  prefs.writeString("k", std::string(FilePreferenceStorage::kMaxBytes - overhead + 1, 'x'));
  EXPECT_FALSE(prefs.flush());
  EXPECT_TRUE(Log::contains("cannot write " + file_.string() + ": the contents are 16777217 bytes, more than the 16 MiB",
                            LogLevel::Error));
  EXPECT_EQ(readFile(file_), before);

  prefs.writeString("k", std::string(FilePreferenceStorage::kMaxBytes - overhead, 'x'));
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(fs::file_size(file_), FilePreferenceStorage::kMaxBytes);
  EXPECT_EQ(open().entries(), prefs.entries());
}

TEST_F(FilePreferenceStorageTest, ReadingRemovesTemporaryFilesOfInterruptedWrites) {
  writeFile(file_, "kept");
  writeFile(folder_ / "prefs.json.tmp-Ab12Cd", "half");
  writeFile(folder_ / "other.json.tmp-Ab12Cd", "not ours");
  EXPECT_EQ(FilePreferenceStorage(file_).read(), "kept");
  EXPECT_EQ(names(), (std::vector<std::string>{"other.json.tmp-Ab12Cd", "prefs.json"}));
}

TEST_F(FilePreferenceStorageTest, FailedRenameRemovesTheTemporaryFile) {
  // A non-empty folder where the file goes: the new bytes are written and synced, then the rename fails.
  fs::create_directory(file_);
  writeFile(file_ / "inside", "x");
  const auto before = snapshot(folder_.path());
  FilePreferenceStorage storage(file_);
  EXPECT_FALSE(storage.write("new"));
  EXPECT_TRUE(Log::contains("cannot write " + file_.string(), LogLevel::Error));
  EXPECT_TRUE(Log::contains("(renaming " + file_.string() + ".tmp-", LogLevel::Error));
  EXPECT_EQ(snapshot(folder_.path()), before);
}

// Each case breaks the disk under a store that has flushed once, and returns what mends it.
struct WriteFailure {
  const char* name;
  const char* step;  // where the write is expected to stop
  std::function<std::shared_ptr<void>(const fs::path& folder)> breakDisk;
};

// Root ignores permission bits, so a read-only folder proves nothing here; these failures are real.
const WriteFailure kWriteFailures[] = {
    {"disk full: short write, then no more space", "writing",
     [](const fs::path&) {
       // A file size limit makes the kernel cut the write short and then refuse the rest.
       rlimit old{};
       getrlimit(RLIMIT_FSIZE, &old);
       rlimit tight = old;
       tight.rlim_cur = 8;
       const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
       setrlimit(RLIMIT_FSIZE, &tight);
       return std::shared_ptr<void>(nullptr, [old, oldHandler](void*) {
         setrlimit(RLIMIT_FSIZE, &old);
         std::signal(SIGXFSZ, oldHandler);
       });
     }},
    {"folder gone", "creating",
     [](const fs::path& folder) {
       const fs::path away = folder.string() + ".away";
       fs::rename(folder, away);
       return std::shared_ptr<void>(nullptr, [folder, away](void*) { fs::rename(away, folder); });
     }},
};

TEST_F(FilePreferenceStorageTest, FailedFlushReportsFailureAndLeavesTheOldFileUntouched) {
  for (const WriteFailure& failure : kWriteFailures) {
    SCOPED_TRACE(failure.name);
    fs::remove_all(file_);
    Log::clear();
    Preferences prefs = open();
    prefs.writeString("_data", R"({"money":100})");
    ASSERT_TRUE(prefs.flush());
    const auto before = snapshot(folder_.path());

    prefs.writeString("_data", R"({"money":250,"a much longer record than before":true})");
    {
      const auto mend = failure.breakDisk(folder_.path());
      EXPECT_FALSE(prefs.flush());
    }
    EXPECT_EQ(snapshot(folder_.path()), before);
    EXPECT_TRUE(Log::contains("cannot write " + file_.string(), LogLevel::Error));
    EXPECT_TRUE(Log::contains("(" + std::string(failure.step) + " ", LogLevel::Error));

    // Mended, the next flush writes the same entries, which never reached the disk.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(open().entries(), prefs.entries());
  }
}

}  // namespace
}  // namespace engine
