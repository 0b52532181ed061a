// The size limit of the shared reader is exact, also when the file is read in several chunks.
#include "engine/files/read_regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testkit/temp_folder.h"

namespace {

TEST(ReadRegularFile, ReadsUpToTheLimitAndRefusesOneByteMore) {
  engine::test::TempFolder folder;
  const std::string bytes(200000, 'x');  // several reads
  engine::test::writeFile(folder / "file", bytes);

  const engine::FileRead atLimit = engine::readRegularFile(folder / "file", bytes.size());
  ASSERT_TRUE(atLimit.ok()) << atLimit.problem;
  EXPECT_EQ(atLimit.bytes, bytes);

  const engine::FileRead over = engine::readRegularFile(folder / "file", bytes.size() - 1);
  EXPECT_EQ(over.error, EFBIG);
  EXPECT_EQ(over.problem, "larger than 199999 bytes");
  EXPECT_TRUE(over.bytes.empty());

  for (const char* absent : {"absent", "file/below"}) {
    const engine::FileRead missing = engine::readRegularFile(folder / absent, 100);
    EXPECT_TRUE(missing.missing()) << absent << ": " << missing.problem;
  }
}

}  // namespace
