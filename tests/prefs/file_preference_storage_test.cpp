/*
 * Exercises a file-backed preference store against a real temporary folder, partly through the
 * storage class alone and partly through Preferences on top of it. The tests put bytes on disk,
 * open a store, then compare the folder's names and contents, the log text and the saving status
 * with what they expect. Opening matters as much as flushing: it loads the file, sets damaged
 * bytes aside and decides whether saving is allowed for the run. Failures are produced by the
 * kernel itself, through permissions, over-long paths, size limits and missing folders, and one
 * group runs in a forked child that reports back as text.
 */
#include "engine/prefs/file_preference_storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "engine/log.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/user_data_dir.h"
#include "testkit/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::snapshot;
using test::writeFile;

// The log is shared by the whole process, so the constructor empties it; otherwise a message from
// an earlier test could satisfy or spoil a check here.
class FilePreferenceStorageTest : public ::testing::Test {
 protected:
  FilePreferenceStorageTest() {
    Log::setEcho(false);
    Log::clear();
  }

  // Loads from disk each time, so a second call shows what was really saved and not what an
  // earlier store still holds in memory.
  Preferences open() { return Preferences(std::make_unique<FilePreferenceStorage>(file_)); }
  // Names come out in sorted order, because the snapshot is a map keyed by name; the tests that
  // compare whole lists rely on that.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& [name, contents] : snapshot(folder_.path())) found.push_back(name);
    return found;
  }

  test::TempFolder folder_;
  // Must stay below folder_: members are initialised in declaration order and this path is built
  // from it.
  const fs::path file_ = folder_ / kPreferencesFileName;
};

TEST_F(FilePreferenceStorageTest, MissingFileReadsAsNothingStored) {
  FilePreferenceStorage storage(file_);
  // An absent file is told apart from an unreadable one: both give no bytes, but only the latter
  // fills in a reason.
  const StoredBytes read = storage.read();
  EXPECT_EQ(read.bytes, std::nullopt);
  EXPECT_EQ(read.unreadable, "");
  EXPECT_EQ(Log::count(LogLevel::Error), 0u);
  EXPECT_TRUE(names().empty());
}

TEST_F(FilePreferenceStorageTest, WriteReplacesTheFileWithTwoSyncsAndNothingLeftBeside) {
  FilePreferenceStorage storage(file_);
  // The first contents are the longer ones, so a write that reused the old file without cutting it
  // would leave a visible tail after "second".
  ASSERT_TRUE(storage.write("first, longer contents"));
  ASSERT_TRUE(storage.write("second"));
  // Two writes at two syncs each make 4.
  EXPECT_EQ(storage.syncCount(), 4u);
  EXPECT_EQ(readFile(file_), "second");
  EXPECT_EQ(FilePreferenceStorage(file_).read().bytes, "second");
  EXPECT_EQ(names(), std::vector<std::string>{kPreferencesFileName});
}

TEST_F(FilePreferenceStorageTest, StoreRoundTripsThroughTheFile) {
  {
    // The inner block ends this store before the file is opened again, so the values below can
    // only have come from disk.
    Preferences prefs = open();
    prefs.writeString("_data", R"({"money":250})");
    prefs.writeInt("SaveSkinBought3", 2);
    ASSERT_TRUE(prefs.flush());
  }
  // Keys are stored in byte order, not in the order written: 'S' (0x53) sorts before '_' (0x5F).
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
    EXPECT_EQ(readFile(file_), "{}\n") << "replaced by what could be read, once the copy was safe";
  }
  // Both were kept within the same second, so the names must differ and keep both.
  std::vector<std::string> kept;
  for (const auto& [name, contents] : snapshot(folder_.path())) {
    if (name == kPreferencesFileName) continue;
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
  // The three names are the preferences file and the two copies; the last opens found valid
  // contents and added none.
  EXPECT_EQ(names().size(), 3u) << "a sound file is not copied again";
}

TEST_F(FilePreferenceStorageTest, AnOddEntryIsLeftOutAndTheRestOfTheFileLoads) {
  const std::string stored = R"({"_data":"{\"money\":2500,\"currLevel\":31}","extra":1.5,"SaveSkinBought2":1})";
  writeFile(file_, stored);
  Preferences prefs = open();
  EXPECT_EQ(prefs.readString("_data"), R"({"money":2500,"currLevel":31})");
  EXPECT_EQ(prefs.readInt("SaveSkinBought2"), 1);
  EXPECT_FALSE(prefs.contains("extra"));
  EXPECT_TRUE(Log::contains("\"extra\" holds a number that is no 32-bit integer", LogLevel::Error));
  const auto files = snapshot(folder_.path());
  ASSERT_EQ(files.size(), 2u);
  // The copy is the last entry because "prefs.json" is a prefix of its name, and a prefix sorts
  // first.
  EXPECT_TRUE(files.rbegin()->first.starts_with("prefs.json.damaged-"));
  EXPECT_EQ(files.rbegin()->second, stored) << "a copy of the original, byte for byte";
  // The second open reads the rewritten file, so equal entries show that what survived the odd
  // value was saved back.
  EXPECT_EQ(open().entries(), prefs.entries());
}

// A child process runs `check` and hands back the text it returns; as nobody, when asked to and
// when root, since root reads whatever the permission bits say.
std::string inChild(bool asNobody, const std::function<std::string()>& check) {
  // The pipe is the way back, since after the fork the child's log and variables are its own
  // copies and a failed expectation there would not reach the parent's test result.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    constexpr uid_t kNobody = 65534;
    std::string said = "cannot become nobody";
    // The group is given up first, because once the user is no longer root the process may not
    // change its group.
    if (!asNobody || ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)) said = check();
    const bool written = ::write(pipeFds[1], said.data(), said.size()) == ssize_t(said.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[512];
  // Reads until end of file, which comes only once the parent's own write end is closed as well.
  // Draining before waiting also keeps a child with a long text from blocking on a full pipe.
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(got));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "the child failed: " + said;
}

// Each case puts something in the file's place that cannot be read.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> spoil;
  // True for cases that rest on permission bits, which do not hold root back.
  bool asNobody;
  const char* why;
};

const UnreadableCase kUnreadable[] = {
    {"a folder in its place",
     [](const fs::path& file) {
       fs::create_directory(file);
       writeFile(file / "inside", "x");
     },
     false, "Is a directory"},
    {"no permission to read",
     [](const fs::path& file) {
       writeFile(file, R"({"Stage":3})");
       // Write permission alone remains for the owner, so it is the read that fails.
       fs::permissions(file, fs::perms::owner_write);
       // Nobody may write in the folder, so a write would not be stopped by the folder.
       fs::permissions(file.parent_path(), fs::perms::all);
     },
     true, "Permission denied"},
};

TEST_F(FilePreferenceStorageTest, AFileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
  for (const UnreadableCase& c : kUnreadable) {
    SCOPED_TRACE(c.name);
    // Clears whatever the previous case left, be it a folder with contents or a plain file.
    fs::remove_all(file_);
    c.spoil(file_);
    const auto before = snapshot(folder_.path());
    const std::string said = inChild(c.asNobody, [&] {
      Log::setEcho(false);
      Preferences prefs = open();
      prefs.writeInt("Stage", 1);
      const bool flushed = prefs.flush();
      // Joins the flush result, the reason saving is off and the first log entry into one line,
      // for the parent to check by its beginning.
      return std::string(flushed ? "flushed" : "not flushed") + "; " + prefs.savingDisabled().value_or("saving on") +
             "; logged: " + (Log::entries().empty() ? "" : Log::entries().front().text);
    });
    const std::string why = file_.string() + " cannot be read (" + c.why + ")";
    EXPECT_TRUE(said.starts_with("not flushed; " + why + "; logged: preferences: " + why)) << said;
    EXPECT_NE(said.find("Nothing will be saved this run"), std::string::npos) << said;
    EXPECT_EQ(snapshot(folder_.path()), before) << "neither moved, copied nor written";
  }
}

// A folder path as long as `length` bytes, made of names the system allows.
fs::path folderOfLength(const fs::path& base, std::size_t length) {
  fs::path folder = base;
  while (folder.string().size() < length) {
    // With one byte to go this is 0, and the clamp raises it to 1 so the loop still ends, one byte
    // past `length`. The upper bound of 200 keeps each name within the usual limit of 255.
    const std::size_t left = length - folder.string().size() - 1;  // one for the separator
    folder /= std::string(std::clamp<std::size_t>(left, 1, 200), 'd');
  }
  fs::create_directories(folder);
  return folder;
}

TEST_F(FilePreferenceStorageTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
  // Room for the file and its temporary files, but not for the longer name of a copy.
  constexpr std::size_t kPathMax = 4095;
  const std::string name = kPreferencesFileName;
  // "prefs.json" has 10 bytes, so the folder gets 4095 - 10 - 1 - 20 = 4064 and the file's path
  // 4075. That leaves 20 bytes for a suffix: ".tmp-" and six characters take 11, while ".damaged-"
  // and what follows it must not fit.
  const fs::path folder = folderOfLength(folder_.path(), kPathMax - name.size() - 1 - 20);
  const fs::path file = folder / name;
  // One file yields nothing and the other a usable entry; saving has to be off in both, since a
  // flush would destroy the bytes that were not understood.
  const std::pair<std::string, PreferenceEntries> cases[] = {
      {R"({"money": 25)", {}},
      {R"({"Stage":3,"extra":1.5})", {{"Stage", 3}}},
  };
  for (const auto& [stored, read] : cases) {
    SCOPED_TRACE(stored);
    Log::clear();
    writeFile(file, stored);
    Preferences prefs(std::make_unique<FilePreferenceStorage>(file));
    EXPECT_EQ(prefs.entries(), read);
    ASSERT_TRUE(prefs.savingDisabled());
    EXPECT_NE(prefs.savingDisabled()->find("no copy of it can be kept (File name too long"), std::string::npos)
        << *prefs.savingDisabled();
    prefs.writeInt("Stage", 4);
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{name, stored}}));
  }
}

TEST_F(FilePreferenceStorageTest, NeverWritesAFileItsReaderWouldRefuse) {
  Preferences prefs = open();
  prefs.writeInt("Stage", 2);
  ASSERT_TRUE(prefs.flush());
  const std::string before = readFile(file_);

  // {"k":"..."} and a newline: exactly as large as the reader takes, then one byte more.
  const std::size_t overhead = encodePreferences({{"k", std::string()}}).size();
  // Drops "Stage", which would otherwise add to the size worked out from "k" alone.
  prefs.clear();
  // The overhead is 9 bytes, {"k":""} and the newline, so the value has 16777216 - 9 + 1 =
  // 16777208 characters and the whole comes to 16777217.
  prefs.writeString("k", std::string(FilePreferenceStorage::kMaxBytes - overhead + 1, 'x'));
  EXPECT_FALSE(prefs.flush());
  EXPECT_TRUE(Log::contains("cannot write " + file_.string() + ": the contents are 16777217 bytes, more than the 16 MiB",
                            LogLevel::Error));
  EXPECT_EQ(prefs.savingStatus().problem(), "The progress is larger than the 16 MiB a save may hold");
  EXPECT_EQ(readFile(file_), before);

  prefs.writeString("k", std::string(FilePreferenceStorage::kMaxBytes - overhead, 'x'));
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(fs::file_size(file_), FilePreferenceStorage::kMaxBytes);
  EXPECT_EQ(open().entries(), prefs.entries());
}

TEST_F(FilePreferenceStorageTest, ReadingRemovesTemporaryFilesOfInterruptedWrites) {
  writeFile(file_, "kept");
  writeFile(folder_ / "prefs.json.tmp-Ab12Cd", "half");
  // Shares the suffix but not the file name in front of it, so the clean-up must pass it by.
  writeFile(folder_ / "other.json.tmp-Ab12Cd", "not ours");
  EXPECT_EQ(FilePreferenceStorage(file_).read().bytes, "kept");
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
  const char* step;     // where the write is expected to stop
  const char* problem;  // what the player is told
  // The returned pointer holds null and exists for its deleter, which a shared_ptr runs even then;
  // the disk is mended when the pointer goes out of scope.
  std::function<std::shared_ptr<void>(const fs::path& folder)> breakDisk;
};

// Root ignores permission bits, so a read-only folder proves nothing here; these failures are real.
const WriteFailure kWriteFailures[] = {
    {"disk full: short write, then no more space", "writing", "File too large",
     [](const fs::path&) {
       // A file size limit makes the kernel cut the write short and then refuse the rest.
       rlimit old{};
       getrlimit(RLIMIT_FSIZE, &old);
       rlimit tight = old;
       // Only the soft limit is lowered. An unprivileged process may raise that again up to the
       // hard limit, but could not restore a lowered hard limit.
       tight.rlim_cur = 8;
       // By default this signal ends the process; ignored, the write returns an error that the
       // storage can report.
       const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
       setrlimit(RLIMIT_FSIZE, &tight);
       return std::shared_ptr<void>(nullptr, [old, oldHandler](void*) {
         setrlimit(RLIMIT_FSIZE, &old);
         std::signal(SIGXFSZ, oldHandler);
       });
     }},
    {"folder gone", "creating", "No such file or directory",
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
    // Both cases expect the same "cannot write" text, so the first one's messages must not count
    // for the second.
    Log::clear();
    Preferences prefs = open();
    prefs.writeString("_data", R"({"money":100})");
    ASSERT_TRUE(prefs.flush());
    const auto before = snapshot(folder_.path());

    prefs.writeString("_data", R"({"money":250,"a much longer record than before":true})");
    {
      // Held in its own block so that the disk is mended before the snapshot below, which needs
      // the folder back under its old name.
      const auto mend = failure.breakDisk(folder_.path());
      EXPECT_FALSE(prefs.flush());
    }
    EXPECT_EQ(snapshot(folder_.path()), before);
    EXPECT_TRUE(Log::contains("cannot write " + file_.string(), LogLevel::Error));
    EXPECT_TRUE(Log::contains("(" + std::string(failure.step) + " ", LogLevel::Error));
    EXPECT_EQ(prefs.savingStatus().problem(), failure.problem);

    // Mended, the next flush writes the same entries, which never reached the disk.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(prefs.savingStatus().problem(), std::nullopt);
    EXPECT_EQ(open().entries(), prefs.entries());
  }
}

}  // namespace
}  // namespace engine
