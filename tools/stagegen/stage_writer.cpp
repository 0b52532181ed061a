/*
 * Builds the JSON text by hand around the values. WriteStage lays out the days and the orders each
 * one holds, WriteOrder lists the lines of one order, and Line puts one record on a single text
 * line. Each separator is written in front of an element, so no comma is left trailing after the
 * last.
 */
#include "tools/stagegen/stage_writer.h"

#include <nlohmann/json.hpp>

namespace stagegen {

namespace {

std::string Line(const ItemData& line) {
  // ordered_json keeps keys in insertion order; the plain json type would sort them by name.
  nlohmann::ordered_json j;
  j["itemID"] = line.itemID;
  j["camID"] = line.camID;
  j["quantity"] = line.quantity;
  j["brandID"] = line.brandID;
  return j.dump();
}

void WriteOrder(std::string& out, const char* key, const std::vector<ItemData>& lines) {
  out += ",\n      \"";
  out += key;
  out += "\": {\n        \"itemData\": [";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += i == 0 ? "\n          " : ",\n          ";
    out += Line(lines[i]);
  }
  out += lines.empty() ? "]\n      }" : "\n        ]\n      }";
}

}  // namespace

std::string WriteStage(const StageData& stage) {
  static constexpr const char* kKeys[kOrdersPerDay] = {"phase1", "phase2", "phase3", "phase4"};
  std::string out = "{\n  \"orderData\": [";
  for (std::size_t d = 0; d < stage.orderData.size(); ++d) {
    const OrderData& day = stage.orderData[d];
    out += d == 0 ? "\n    {\n" : ",\n    {\n";
    out += "      \"level\": " + nlohmann::json(day.level).dump();
    auto orders = OrderLists(day);
    for (std::size_t o = 0; o < orders.size(); ++o) {
      // WriteOrder opens with a comma, which is valid because "level" has already been written.
      if (orders[o]->has_value()) WriteOrder(out, kKeys[o], **orders[o]);
    }
    out += "\n    }";
  }
  out += stage.orderData.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace stagegen
