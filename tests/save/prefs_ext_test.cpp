// Booleans and doubles in the preference store: the boolean encoding, and doubles that come back
// bit for bit, whatever they are.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/prefs_ext.h"
#include "tests/save/fixture.h"

namespace {

using PrefsExtTest = SaveTest;

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }
double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

std::string Hex(uint64_t bits) {
  std::ostringstream out;
  out << "0x" << std::hex << std::setw(16) << std::setfill('0') << bits;
  return out.str();
}

TEST_F(PrefsExtTest, OnlyAStoredOneReadsAsTrue) {
  EXPECT_FALSE(PrefsExt::GetBool("missing"));
  EXPECT_TRUE(PrefsExt::GetBool("missing", true));
  EXPECT_FALSE(PrefsExt::GetBool("missing", false));
  PrefsExt::SetBool("on", true);
  PrefsExt::SetBool("off", false);
  EXPECT_EQ(prefs().readInt("on"), 1);
  EXPECT_EQ(prefs().readInt("off"), 0);
  EXPECT_TRUE(PrefsExt::GetBool("on"));
  EXPECT_FALSE(PrefsExt::GetBool("off", true));  // present, so the default is not used
  for (int other : {2, -1, 100}) {
    prefs().writeInt("other", other);
    EXPECT_FALSE(PrefsExt::GetBool("other")) << other;
    EXPECT_FALSE(PrefsExt::GetBool("other", true)) << other;
  }
}

// Every kind of double: zeros of both signs, the smallest and largest denormals, the normal
// extremes, infinities, integers beyond 2^53 and NaNs with and without payloads of their own.
const uint64_t kSpecialBits[] = {
    0x0000000000000000, 0x8000000000000000,                      // +0, -0
    0x0000000000000001, 0x800fffffffffffff, 0x0008000000000000,  // denormals
    Bits(DBL_MIN), Bits(DBL_MAX), Bits(-DBL_MAX), Bits(DBL_EPSILON),
    Bits(0.1), Bits(1.0 / 3.0), Bits(M_PI), Bits(-2.5), Bits(1e21), Bits(123456789012345678.0), Bits(9007199254740992.0),
    0x7ff0000000000000, 0xfff0000000000000,  // +inf, -inf
    0x7ff8000000000000, 0xfff8000000000000,  // the plain quiet NaN, with either sign
    0x7ff0000000000001, 0x7ff4000000000000,  // signalling NaNs
    0x7ff8000000000001, 0xfffffffffffffffe, 0x7fffffffffffffff,  // quiet NaNs with payloads
};

TEST_F(PrefsExtTest, EveryKindOfDoubleReadsBackBitForBit) {
  for (uint64_t bits : kSpecialBits) {
    PrefsExt::SetDouble("d", FromBits(bits));
    EXPECT_EQ(Hex(Bits(PrefsExt::GetDouble("d"))), Hex(bits)) << "stored as " << prefs().readString("d");
  }
}

TEST_F(PrefsExtTest, RandomBitPatternsReadBackBitForBit) {
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    PrefsExt::SetDouble("d", FromBits(bits));
    const uint64_t back = Bits(PrefsExt::GetDouble("d", 7));
    if (back != bits) FAIL() << Hex(bits) << " came back as " << Hex(back) << " via " << prefs().readString("d");
  }
}

TEST_F(PrefsExtTest, AKeyNeverWrittenGivesItsDefaultBitForBit) {
  for (uint64_t bits : kSpecialBits) {
    EXPECT_EQ(Hex(Bits(PrefsExt::GetDouble("never", FromBits(bits)))), Hex(bits));
  }
  EXPECT_EQ(Hex(Bits(PrefsExt::GetDouble("never"))), Hex(0));
  EXPECT_FALSE(prefs().contains("never"));
}

TEST_F(PrefsExtTest, StoresTheShortestRoundTripText) {
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"}, {-0.0, "-0"}, {100.0, "100"}, {1e21, "1e+21"}, {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {FromBits(0x7ff8000000000001), "nan(0x8000000000001)"}, {FromBits(0xfff0000000000001), "-nan(0x1)"},
  };
  for (const auto& [value, text] : cases) {
    PrefsExt::SetDouble("d", value);
    EXPECT_EQ(prefs().readString("d"), text);
  }
}

TEST_F(PrefsExtTest, TextThatIsNotANumberGivesTheDefaultWithAWarning) {
  for (const char* text : {"abc", "1.5abc", " 1.5", "+1", "0x10", "nan(0x0)", "nan(0x10000000000000)", "1e999"}) {
    engine::Log::clear();
    prefs().writeString("d", text);
    EXPECT_EQ(PrefsExt::GetDouble("d", 2.5), 2.5) << text;
    EXPECT_TRUE(engine::Log::contains("which is not a number", engine::LogLevel::Warning)) << text;
  }
}

TEST_F(PrefsExtTest, EmptyTextReadsZeroAndAnIntegerEntryTheDefault) {
  prefs().writeString("d", "");
  EXPECT_EQ(Hex(Bits(PrefsExt::GetDouble("d", 2.5))), Hex(0));
  prefs().writeInt("d", 3);  // not a double entry: as if there were none
  EXPECT_EQ(PrefsExt::GetDouble("d", 2.5), 2.5);
}

}  // namespace
