// The advisory lock: one holder at a time, free again once the holder is gone.
#include "engine/files/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "testkit/temp_folder.h"

namespace {

// Takes one lock path from several FileLock objects in turn, so a second holder is refused while
// the first lives, and checks that a missing folder reports ENOENT, not another holder.
TEST(FileLock, OneHolderAtATimeAndFreeAgainAfterIt) {
  engine::test::TempFolder folder;
  const auto file = folder / "lock";
  // The optional lets reset() end the first holder mid-test, before the third attempt.
  std::optional<engine::FileLock> first(std::in_place, file);
  ASSERT_TRUE(first->held()) << first->error();
  {
    const engine::FileLock second(file);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
  }
  first.reset();
  EXPECT_TRUE(engine::FileLock(file).held());
}

TEST(FileLock, AFolderThatIsNotThereIsAnErrorNotAnotherHolder) {
  engine::test::TempFolder folder;
  const engine::FileLock lock(folder / "absent" / "lock");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.heldElsewhere());
  EXPECT_EQ(lock.error(), ENOENT);
}

}  // namespace
