#pragma once
// The demo run by itself when there is no display (./play --demo): a few seconds played through
// the automation driver, a line per step, and what the managers hold at the end.
#include "engine/app/run_app.h"

engine::SelfPlay demoSelfPlay();
