// The stage file's reader on any text, as the boot reads the "Stage" asset. What it accepts
// must write back (through the stage generator's writer) and read again as the same stages,
// and the lookups the game makes on it stay within the days and orders there are.
#include <string_view>

#include "data/json_parser.h"
#include "data/stage_data.h"
#include "fuzz/check.h"
#include "fuzz/one_input.h"
#include "tools/stagegen/stage_writer.h"

namespace {

void checkLookups(const StageData& stage) {
  const int days = int(stage.orderData.size());
  for (int level = 0; level <= days + 1; ++level) {
    for (int order = -1; order <= kOrdersPerDay; ++order) {
      const std::span<const ItemData> lines = OrderLines(stage, level, order);
      const bool inside = level >= 1 && level <= days && order >= 0 && order < kOrdersPerDay;
      fuzz::check(inside || lines.empty(), "a day or order that does not exist has no lines");
      fuzz::check(!OrderPresent(stage, level, order) || inside, "only an existing order can be present");
    }
  }
}

}  // namespace

void fuzz::testOne(std::string_view text) {
  JsonResult<StageData> read = JsonParser::TryFromAsset<StageData>(text);
  if (!read) {
    fuzz::check(!read.error.message.empty(), "a refusal says why");
    fuzz::check(!read.error.byte || (*read.error.byte >= 1 && *read.error.byte <= text.size() + 1),
                "a syntax error lies within the text, or just past its end");
    return;
  }
  StageData stage = std::move(*read.value);

  const std::string written = stagegen::WriteStage(stage);
  JsonResult<StageData> again = JsonParser::TryFromAsset<StageData>(written);
  fuzz::check(again.value.has_value(), "what the reader accepted writes as text it reads again");
  fuzz::check(again && *again.value == stage, "written and read again, the stages are the same");
  checkLookups(stage);

  TrimAtEndMarkers(stage);
  for (const OrderData& day : stage.orderData)
    for (const ItemList* order : OrderLists(day))
      if (*order)
        for (const ItemData& line : **order) fuzz::check(line.itemID >= 0, "trimming leaves no end marker");
  StageData trimmedTwice = stage;
  TrimAtEndMarkers(trimmedTwice);
  fuzz::check(trimmedTwice == stage, "trimming again changes nothing");
  checkLookups(stage);
}
