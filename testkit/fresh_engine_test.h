#pragma once
// The fixture the test fixtures start from: a fresh engine per test on the virtual clock, and a
// quiet log whose lines are still kept, for the test to read, and echoed again afterwards.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"

class FreshEngineTest : public ::testing::Test {
 protected:
  FreshEngineTest() {
    engine::Log::setEcho(false);
    engine::Log::clear();
  }
  ~FreshEngineTest() override { engine::Log::setEcho(true); }

  engine::Scene& scene() { return engine_.scene(); }
  void frame(double seconds = 1.0 / 60) { engine_.step(seconds); }

  // Whether a line equal to `text` was logged at `level`.
  static bool logged(std::string_view text, engine::LogLevel level = engine::LogLevel::Info) {
    for (const auto& e : engine::Log::entries())
      if (e.text == text && e.level == level) return true;
    return false;
  }
  static std::size_t logCount(std::string_view text) {
    std::size_t n = 0;
    for (const auto& e : engine::Log::entries())
      if (e.text == text) ++n;
    return n;
  }
  // Position of the first log line equal to `text`, or -1.
  static long logIndex(std::string_view text) {
    const auto& all = engine::Log::entries();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].text == text) return long(i);
    return -1;
  }

  engine::Engine engine_;
};
