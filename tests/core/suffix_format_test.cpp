/*
 * Pins down the text that numbers are shortened to and the table of suffixes behind it. The table
 * is static, starts empty, gets its five fixed entries on first use and grows by one batch each
 * time an index lies past its end. Each test therefore starts by resetting it through the probe;
 * without that, the size checks would depend on which tests ran before.
 */
#include "core/suffix_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

// The tests' window on the suffix table.
struct SuffixFormatProbe {
  static std::string suffix(int index) { return SuffixFormat::GetSuffixForNumber(index); }
  static size_t tableSize() { return SuffixFormat::suffixList.size(); }
  // Back to the state at program start, so each test sees the table built afresh.
  static void reset() {
    // Both values are static and describe the same table, so they are reset together; an emptied
    // list with an old count would not match the state at program start.
    SuffixFormat::suffixList.clear();
    SuffixFormat::generationCount = 0;
  }
};

namespace {

class SuffixFormatTest : public ::testing::Test {
 protected:
  SuffixFormatTest() { SuffixFormatProbe::reset(); }
};

// Decimals are cut, not rounded: 999999 is 999.999 thousand and gives 999.99K, where rounding
// would give 1000K. INT_MIN is included because its positive counterpart does not fit in an int,
// so negating it as an int would overflow.
TEST_F(SuffixFormatTest, WritesTheWorkedExamples) {
  const struct {
    int num;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},          {1000, "1K"},         {1050, "1.05K"},
      {1234, "1.23K"},   {1500, "1.5K"},        {10000, "10K"},       {10100, "10.1K"},
      {12345, "12.34K"}, {123456, "123.45K"},   {999999, "999.99K"},  {1000000, "1M"},
      {100000, "100K"},  {1999999, "1.99M"},    {123456789, "123.45M"},
      {1000000000, "1B"}, {2147483647, "2.14B"}, {-5, "-5"},          {-999, "-999"},
      {-1500, "-1.5K"},  {-1000000, "-1M"},     {INT_MIN, "-2.14B"},
  };
  for (const auto& c : cases) EXPECT_EQ(SuffixFormat::FormatWithSuffix(c.num), c.text) << c.num;
}

TEST_F(SuffixFormatTest, TheSignOfOneCallDoesNotLeakIntoTheNext) {
  EXPECT_EQ(SuffixFormat::FormatWithSuffix(-1500), "-1.5K");
  EXPECT_EQ(SuffixFormat::FormatWithSuffix(1500), "1.5K");
  EXPECT_EQ(SuffixFormat::FormatWithSuffix(-5), "-5");
  EXPECT_EQ(SuffixFormat::FormatWithSuffix(5), "5");
}

TEST_F(SuffixFormatTest, TheTableStartsWithFiveEntriesOnFirstUse) {
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 0u);
  EXPECT_EQ(SuffixFormat::FormatWithSuffix(1000), "1K");
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 5u);
  EXPECT_EQ(SuffixFormatProbe::suffix(4), "T");
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 5u);
}

TEST_F(SuffixFormatTest, ExtendsWithSingleLettersWithoutKThenLetterPairs) {
  EXPECT_EQ(SuffixFormatProbe::suffix(5), "a");
  // The five fixed entries plus 25 letters, the alphabet without k. Hence index 14 is j and index
  // 15 is already l.
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 30u);
  const struct {
    int index;
    const char* suffix;
  } cases[] = {
      {11, "g"}, {14, "j"}, {15, "l"}, {29, "z"}, {30, "aa"},
      {55, "az"}, {56, "ba"}, {81, "bz"}, {705, "zz"},
  };
  for (const auto& c : cases) EXPECT_EQ(SuffixFormatProbe::suffix(c.index), c.suffix) << c.index;
}

TEST_F(SuffixFormatTest, OnePassAtATimeAndNothingBeyondTheLastPair) {
  EXPECT_EQ(SuffixFormatProbe::suffix(30), "aa");
  // Each pass over pairs adds 26 entries, those with one first letter: aa to az take the size from
  // 30 to 56.
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 56u);
  EXPECT_EQ(SuffixFormatProbe::suffix(706), "");
  // All pairs are in: 30 + 26 x 26 = 706, so 705 is the last index. Asking for 706 gives an empty
  // text and adds nothing.
  EXPECT_EQ(SuffixFormatProbe::tableSize(), 706u);
  EXPECT_EQ(SuffixFormatProbe::suffix(-1), "");
}

}  // namespace
