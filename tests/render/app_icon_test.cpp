// The web page's committed icons are what the icon tool paints now from the cart sprite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testkit/temp_folder.h"

namespace fs = std::filesystem;
using engine::test::readFile;

TEST(AppIcon, TheCommittedIconsAreWhatTheToolPaints) {
  const char* build = std::getenv("SUPERMARKET_BUILD");
  // The variable replaces the compiled-in folder only when it is set and not empty.
  const fs::path tool = fs::path(build && *build ? build : TEST_BINARY_DIR) / "app_icon";
  ASSERT_TRUE(fs::exists(tool)) << "build the 'app_icon' target (a full build does)";
  engine::test::TempFolder out;
  // The quotes keep a path with spaces as one argument; only standard output is dropped, so the
  // tool's errors still show.
  const std::string command = "'" + tool.string() + "' '" + out.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"icon-192.png", "icon-512.png"}) {
    SCOPED_TRACE(name);
    const std::string painted = readFile(out.path() / name);
    // Checked first, because two empty results would compare as equal.
    ASSERT_FALSE(painted.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
    EXPECT_TRUE(painted == readFile(fs::path(TEST_SOURCE_DIR) / "web" / "page" / name))
        << "web/page/" << name << " differs from what app_icon paints now; run app_icon web/page";
  }
}
