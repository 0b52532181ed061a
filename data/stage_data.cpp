#include "data/stage_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/json_read.h"

namespace {

// The member under `key`, or nullptr when it is missing or null: both read as the default.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

int32_t IntMember(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = Member(object, key);
  return value ? ReadInt32(*value, key) : 0;
}

// Records are JSON objects; anything else is a shape error, not a record of defaults.
void RequireObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(
        302, std::string(record) + " must be an object, but is " + j.type_name(), &j);
  }
}

// Reads every entry of the array under `key` (missing or null: none), each at its place
// "<entry> k", counted from 1, so a fault names the entry it is in.
template <class T>
std::vector<T> ReadList(const nlohmann::json& object, const char* key, const char* entry) {
  std::vector<T> out;
  const nlohmann::json* array = Member(object, key);
  if (!array) return out;
  if (!array->is_array()) {
    throw nlohmann::json::type_error::create(302, std::string(key) + " must be an array, but is " + array->type_name(), array);
  }
  out.resize(array->size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    Within(*array, {entry, i + 1}, [&] { from_json((*array)[i], out[i]); });
  }
  return out;
}

constexpr const char* kOrderKeys[kOrdersPerDay] = {"phase1", "phase2", "phase3", "phase4"};

}  // namespace

std::array<const ItemList*, kOrdersPerDay> OrderLists(const OrderData& day) {
  return {&day.phase1.itemData, &day.phase2.itemData, &day.phase3.itemData, &day.phase4.itemData};
}

std::array<ItemList*, kOrdersPerDay> OrderLists(OrderData& day) {
  return {&day.phase1.itemData, &day.phase2.itemData, &day.phase3.itemData, &day.phase4.itemData};
}

const OrderData* DayAt(const StageData& data, int level) {
  if (level < 1 || static_cast<std::size_t>(level) > data.orderData.size()) return nullptr;
  return &data.orderData[static_cast<std::size_t>(level) - 1];
}

const ItemList* OrderAt(const OrderData& day, int lastOrder) {
  if (lastOrder < 0 || lastOrder >= kOrdersPerDay) return nullptr;
  return OrderLists(day)[static_cast<std::size_t>(lastOrder)];
}

std::span<const ItemData> OrderLines(const StageData& data, int level, int lastOrder) {
  const OrderData* day = DayAt(data, level);
  const ItemList* order = day ? OrderAt(*day, lastOrder) : nullptr;
  if (!order || !order->has_value()) return {};
  return **order;
}

bool OrderPresent(const StageData& data, int level, int order) {
  const OrderData* day = DayAt(data, level);
  const ItemList* list = day ? OrderAt(*day, order) : nullptr;
  return list && list->has_value();
}

void TrimAtEndMarker(ItemList& list) {
  if (!list) return;
  auto marker = std::find_if(list->begin(), list->end(), [](const ItemData& line) { return line.itemID < 0; });
  list->erase(marker, list->end());
}

void TrimAtEndMarkers(StageData& data) {
  for (OrderData& day : data.orderData) {
    for (ItemList* order : OrderLists(day)) TrimAtEndMarker(*order);
  }
}

void from_json(const nlohmann::json& j, ItemData& line) {
  RequireObject(j, "a line");
  line.itemID = IntMember(j, "itemID");
  line.camID = IntMember(j, "camID");
  line.quantity = IntMember(j, "quantity");
  const nlohmann::json* brands = Member(j, "brandID");
  line.brandID = brands ? ReadInt32List(*brands, "brandID") : std::vector<int32_t>{};
}

void ReadItemList(const nlohmann::json& order, ItemList& list) {
  list = std::nullopt;
  if (order.is_null()) return;
  RequireObject(order, "an order");
  // Present only when the key holds a list; missing and null both mean the day has no such order.
  if (Member(order, "itemData")) list = ReadList<ItemData>(order, "itemData", "line");
}

void from_json(const nlohmann::json& j, OrderData& day) {
  RequireObject(j, "a day");
  const nlohmann::json* level = Member(j, "level");
  day.level = level ? level->get<std::string>() : std::string();
  // A missing order key leaves an order whose list is absent.
  const auto lists = OrderLists(day);
  for (std::size_t k = 0; k < lists.size(); ++k) {
    const nlohmann::json* order = Member(j, kOrderKeys[k]);
    *lists[k] = std::nullopt;
    if (order) Within(j, {kOrderKeys[k]}, [&] { ReadItemList(*order, *lists[k]); });
  }
}

void from_json(const nlohmann::json& j, StageData& data) {
  RequireObject(j, "the stage data");
  data.orderData = ReadList<OrderData>(j, "orderData", "day");
}
