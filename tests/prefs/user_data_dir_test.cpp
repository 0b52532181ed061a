/*
 * Checks which folder userDataDir picks for each mix of environment and explicit folder, and which
 * error it logs when it refuses. The fixture changes XDG_DATA_HOME and HOME for the whole process,
 * points them into its temporary folder, and puts the old values back in its destructor. The log
 * is shared too, so it is cleared when the fixture is built and again inside the loops that look
 * for a message; otherwise one case's error could satisfy the next.
 */
#include "engine/prefs/user_data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/log.h"
#include "testkit/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "supermarket";

// Sets the two variables the folder comes from, giving back their old values afterwards.
class UserDataDirTest : public ::testing::Test {
 protected:
  UserDataDirTest() {
    Log::setEcho(false);
    Log::clear();
  }
  ~UserDataDirTest() override {
    restore("XDG_DATA_HOME", savedDataHome_);
    restore("HOME", savedHome_);
  }

  // nullptr unsets; "@" at the start stands for the test's folder.
  void environment(const char* dataHome, const char* home) {
    set("XDG_DATA_HOME", dataHome);
    set("HOME", home);
  }
  // Replaces a leading "@" only: "@/xdg" becomes the folder's path plus "/xdg", while "xdg" and ""
  // pass through unchanged, as the relative and empty cases need.
  std::string at(const char* path) const {
    std::string text = path;
    if (text.starts_with("@")) text.replace(0, 1, root_.path().string());
    return text;
  }

  test::TempFolder root_;

 private:
  // Copies the text, since a later setenv may invalidate getenv's pointer. An unset variable gives
  // nullopt, distinct from an empty one, so restore can unset it again.
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  void set(const char* name, const char* value) {
    // An empty string sets the variable to empty, which is a different case from unsetting it. The
    // 1 overwrites a value already there.
    if (value) ::setenv(name, at(value).c_str(), 1);
    else ::unsetenv(name);
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }

  // These initialisers run during construction, before a test body can call environment().
  std::optional<std::string> savedDataHome_ = saved("XDG_DATA_HOME");
  std::optional<std::string> savedHome_ = saved("HOME");
};

TEST_F(UserDataDirTest, ChoosesTheFolderAndCreatesIt) {
  struct Case {
    const char* name;
    const char* explicitDir;  // nullptr: none given
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // The rows share one root_, so the last row finds the folder that the "data home" row created.
  const Case cases[] = {
      {"explicit folder wins", "@/mine/deep", "@/xdg", "@/home", "@/mine/deep"},
      {"data home", nullptr, "@/xdg", "@/home", "@/xdg/supermarket"},
      {"empty data home", nullptr, "", "@/home", "@/home/.local/share/supermarket"},
      {"relative data home is ignored", nullptr, "xdg", "@/home", "@/home/.local/share/supermarket"},
      {"no data home", nullptr, nullptr, "@/home", "@/home/.local/share/supermarket"},
      {"empty explicit folder counts as none", "", "@/xdg", "@/home", "@/xdg/supermarket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    environment(c.dataHome, c.home);
    // Null must not reach at(), which builds a string from it. An explicit "" becomes a present
    // but empty path, not nullopt.
    const auto explicitDir = c.explicitDir ? std::optional<fs::path>(at(c.explicitDir)) : std::nullopt;
    const auto folder = userDataDir(kGameFolder, explicitDir);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, fs::path(at(c.expected)));
    EXPECT_TRUE(fs::is_directory(*folder));
    EXPECT_EQ(userDataDir(kGameFolder, explicitDir), folder);  // an existing folder is fine too
  }
  EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(UserDataDirTest, ReportsWhenNoFolderCanBeChosen) {
  // A relative HOME does not count, so with XDG_DATA_HOME unset there is nothing left to choose.
  environment(nullptr, "relative/home");
  EXPECT_EQ(userDataDir(kGameFolder), std::nullopt);
  EXPECT_TRUE(Log::contains("neither XDG_DATA_HOME nor HOME", LogLevel::Error));
}

TEST_F(UserDataDirTest, ReportsAFolderThatCannotBeCreated) {
  test::writeFile(root_ / "file", "in the way");
  // A file stands where the folder, or its parent, would have to be. This fails even for root,
  // whom permission bits would not stop.
  for (const fs::path& blocked : {root_ / "file", root_ / "file" / "below"}) {
    Log::clear();
    EXPECT_EQ(userDataDir(kGameFolder, blocked), std::nullopt);
    EXPECT_TRUE(Log::contains("cannot create " + blocked.string(), LogLevel::Error)) << blocked;
  }
}

// The game names its folder; one that is not a single plain name would land outside the data
// home, or on it. A folder given explicitly needs no name.
TEST_F(UserDataDirTest, WantsAPlainFolderNameFromTheGame) {
  // Both variables are usable here, so only the name can cause the refusal.
  environment("@/xdg", "@/home");
  for (const char* name : {"", ".", "..", "../elsewhere", "a/b", "/abs"}) {
    Log::clear();
    EXPECT_EQ(userDataDir(name), std::nullopt) << name;
    EXPECT_TRUE(Log::contains("is not one plain name", LogLevel::Error)) << name;
  }
  EXPECT_FALSE(fs::exists(at("@/xdg"))) << "nothing is created for a bad name";
  // The explicit folder comes back as given, with no game name appended.
  EXPECT_EQ(userDataDir("", fs::path(at("@/mine"))), fs::path(at("@/mine")));
}

}  // namespace
}  // namespace engine
