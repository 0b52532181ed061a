// The log's count of lines written: a long run reads it to know whether an error came since a
// moment, so neither the in-memory sink's bound nor clear() may lower it.
#include <gtest/gtest.h>

#include "engine/log.h"

TEST(Log, WrittenCountsEveryLineThroughTheSinksBoundAndClear) {
  using engine::Log;
  using engine::LogLevel;
  Log::setEcho(false);
  const size_t errors = Log::written(LogLevel::Error), infos = Log::written(LogLevel::Info);
  Log::error("one");
  for (int i = 0; i < 12000; ++i) Log::info("filler");  // past the sink's bound: the error line is dropped
  EXPECT_FALSE(Log::contains("one", LogLevel::Error));
  Log::clear();
  Log::error("two");
  EXPECT_EQ(Log::written(LogLevel::Error), errors + 2);
  EXPECT_EQ(Log::written(LogLevel::Info), infos + 12000);
  EXPECT_EQ(Log::count(LogLevel::Error), 1u) << "the sink itself keeps only what is left";
  Log::clear();
  Log::setEcho(true);
}
