#pragma once
// A fresh engine per test on the virtual clock, with a quiet log: the shared fixture as it is.
#include "testkit/fresh_engine_test.h"

class EngineTest : public FreshEngineTest {};
