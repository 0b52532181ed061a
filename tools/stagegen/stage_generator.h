#pragma once
// Builds the days of the stage file from the catalogue: difficulty rises with the day.
#include <cstdint>

#include "core/const.h"
#include "data/catalogue.h"
#include "data/stage_data.h"

namespace stagegen {

inline constexpr uint64_t kSeed = 0x53554D4B54ull;  // fixed: the committed stage file depends on it
inline constexpr int kDays = Const::TOTAL_LEVEL;  // the game plays days 1 to 50

StageData GenerateStage(const Catalogue& catalogue, uint64_t seed = kSeed, int days = kDays);

}  // namespace stagegen
