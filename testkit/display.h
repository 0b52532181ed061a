#pragma once
// Tests that need a window skip themselves where there is no display to open one on (run them
// under xvfb-run to have one):
//   TEST(Shots, TheShelf) { SKIP_WITHOUT_DISPLAY(); ... }
#include <cstdlib>

#include <gtest/gtest.h>

namespace testkit {

inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace testkit

#define SKIP_WITHOUT_DISPLAY() \
  if (!::testkit::HasDisplay()) GTEST_SKIP() << "no display: run under xvfb-run"
