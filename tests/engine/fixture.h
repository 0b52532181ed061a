#pragma once
// A fresh engine per test on the virtual clock, with a quiet log.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::Log::setEcho(false);
    engine::Log::clear();
  }
  ~EngineTest() override { engine::Log::setEcho(true); }

  engine::Scene& scene() { return engine_.scene(); }
  void frame(double seconds = 1.0 / 60) { engine_.step(seconds); }

  engine::Engine engine_;
};
