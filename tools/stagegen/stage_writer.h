#pragma once
// Writes stage data as the text of the "Stage" asset: the bare record, one order line per text line
// so that the committed file reads and diffs well. Absent orders are left out.
#include <string>

#include "data/stage_data.h"

namespace stagegen {

std::string WriteStage(const StageData& stage);

}  // namespace stagegen
