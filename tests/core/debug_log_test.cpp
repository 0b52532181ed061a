/*
 * Calls the debug log's static functions and then looks in the engine's log and preference store
 * to see what arrived there. The debug switch is one static flag shared by all tests; a test may
 * leave it off, because the fixture's destructor turns it on again. For booleans the tests pin
 * down the stored integers as well as the reading back.
 */
#include "core/debug_log.h"

#include "engine/log.h"
#include "engine/prefs/preference_service.h"
#include "tests/core/fixture.h"

namespace {

using DebugLogTest = CoreTest;
using engine::LogLevel;

TEST_F(DebugLogTest, WritesEachLevelWhileDebugBuild) {
  DebugLog::Log("plain");
  DebugLog::LogWarning("careful");
  DebugLog::LogError("broken");
  EXPECT_TRUE(engine::Log::contains("plain", LogLevel::Info));
  EXPECT_TRUE(engine::Log::contains("careful", LogLevel::Warning));
  EXPECT_TRUE(engine::Log::contains("broken", LogLevel::Error));
}

TEST_F(DebugLogTest, OnlyErrorsPassWhenTheSwitchIsOff) {
  DebugLog::isDebugBuild = false;
  DebugLog::Log("plain");
  DebugLog::LogWarning("careful");
  DebugLog::LogError("broken");
  EXPECT_EQ(engine::Log::entries().size(), 1u);
  EXPECT_TRUE(engine::Log::contains("broken", LogLevel::Error));
}

TEST_F(DebugLogTest, BooleansAreStoredAsOneAndZero) {
  DebugLog::SetBool("sound", true);
  DebugLog::SetBool("vibration", false);
  // The fallback -1 differs from both stored values, so a write that never happened cannot pass as
  // 0.
  EXPECT_EQ(engine::preferences().readInt("sound", -1), 1);
  EXPECT_EQ(engine::preferences().readInt("vibration", -1), 0);
}

TEST_F(DebugLogTest, OnlyAStoredOneReadsAsTrue) {
  struct Case {
    const char* stored;  // nullptr: no entry
    int value;
    bool plain;
    bool withDefaultTrue;
  };
  const Case cases[] = {
      {"one", 1, true, true},   {"zero", 0, false, false},  {"two", 2, false, false},
      {"minus", -1, false, false}, {nullptr, 0, false, true},
  };
  for (const Case& c : cases) {
    const std::string key = c.stored ? c.stored : "missing";
    if (c.stored) engine::preferences().writeInt(key, c.value);
    EXPECT_EQ(DebugLog::GetBool(key), c.plain) << key;
    // The default counts only when there is no entry: a stored 2 reads as false even with a true
    // default, while the missing key reads as true.
    EXPECT_EQ(DebugLog::GetBool(key, true), c.withDefaultTrue) << key;
    EXPECT_EQ(DebugLog::GetBool(key, false), c.plain) << key;
  }
}

TEST_F(DebugLogTest, ATextEntryReadsAsFalseEvenWithATrueDefault) {
  engine::preferences().writeString("name", "1");
  EXPECT_FALSE(DebugLog::GetBool("name"));
  EXPECT_FALSE(DebugLog::GetBool("name", true));
}

}  // namespace
