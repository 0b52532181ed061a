#pragma once
// The game run by itself when there is no display (./play): the first order of the current
// day played through the automation driver as a person would (see order_player.h), a line
// per step, then what the player has.
#include "engine/app/run_app.h"

engine::SelfPlay firstOrderSelfPlay();
