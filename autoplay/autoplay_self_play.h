#pragma once
// The game run by itself with --autoplay: days of play through the automation driver (see
// autoplay_run.h), a line per order, then a summary; the run fails when an invariant broke.
// Headless it runs on the virtual clock as fast as it can; in the window at the window's pace.
#include "autoplay/autoplay_options.h"
#include "engine/app/run_app.h"

engine::SelfPlay autoplaySelfPlay(const AutoplayOptions& options);
