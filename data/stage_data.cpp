#include "data/stage_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

// A member that is missing or null reads as the fallback.
template <class T>
T Member(const nlohmann::json& object, const char* key, T fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return it->template get<T>();
}

// Records are JSON objects; anything else is a shape error, not a record of defaults.
void RequireObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(
        302, std::string(record) + " must be an object, but is " + j.type_name(), &j);
  }
}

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
  line.itemID = Member<int32_t>(j, "itemID", 0);
  line.camID = Member<int32_t>(j, "camID", 0);
  line.quantity = Member<int32_t>(j, "quantity", 0);
  line.brandID = Member<std::vector<int32_t>>(j, "brandID", {});
}

void ReadItemList(const nlohmann::json& order, ItemList& list) {
  list = std::nullopt;
  if (order.is_null()) return;
  RequireObject(order, "an order");
  auto it = order.find("itemData");
  if (it != order.end() && !it->is_null()) list = it->get<std::vector<ItemData>>();
}

void from_json(const nlohmann::json& j, OrderData& day) {
  RequireObject(j, "a day");
  day.level = Member<std::string>(j, "level", "");
  // A missing order key leaves the default record, whose list is absent.
  day.phase1 = Member<Phase1>(j, "phase1", {});
  day.phase2 = Member<Phase2>(j, "phase2", {});
  day.phase3 = Member<Phase3>(j, "phase3", {});
  day.phase4 = Member<Phase3>(j, "phase4", {});
}

void from_json(const nlohmann::json& j, StageData& data) {
  RequireObject(j, "the stage data");
  data.orderData = Member<std::vector<OrderData>>(j, "orderData", {});
}

