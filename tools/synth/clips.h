#pragma once
// What the synthesiser renders: each clip's file name, how it is made and how loud it ends up.
#include <vector>

#include "tools/synth/mix.h"

namespace synth {

struct Recipe {
  const char* name;
  Buffer (*render)();
  int tenthsDbBelowFull;  // peak level of the written file
  bool loops = false;     // a loop keeps its edges; a one-shot is faded in and out
};

// The game's fifteen effects, in the order the game numbers them.
const std::vector<Recipe>& effectRecipes();

// The background music: one bar-aligned loop whose end runs straight into its start.
Buffer renderMusic();

// Percent to a Q15 gain.
constexpr std::int32_t percent(int p) { return p * 32768 / 100; }

}  // namespace synth
