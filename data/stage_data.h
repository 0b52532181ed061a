#pragma once
// The records of the stage file ("Stage"): days, their up to four orders, and the orders' lines.
// Also the end-marker trimming and the two lookups every reader of the current order shares.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One line of an order: the wanted product, the shelf view it stands on, how many, and (first line
// only) the products kept visible beside it as alternatives.
struct ItemData {
  int32_t itemID = 0;  // a negative id ends the order's list
  int32_t camID = 0;
  int32_t quantity = 0;
  std::vector<int32_t> brandID;
  bool operator==(const ItemData&) const = default;
};

// An order's lines. Empty optional: the day has no such order. Empty vector: an order with no lines.
using ItemList = std::optional<std::vector<ItemData>>;

// Phase1 to Phase4 have one shape; the number keeps them distinct record types.
template <int N>
struct Phase {
  ItemList itemData;
  bool operator==(const Phase&) const = default;
};
using Phase1 = Phase<1>;
using Phase2 = Phase<2>;
using Phase3 = Phase<3>;
using Phase4 = Phase<4>;  // no field uses it

// One day: up to four orders.
struct OrderData {
  std::string level;  // a label; nothing reads it
  Phase1 phase1;
  Phase2 phase2;
  Phase3 phase3;
  Phase3 phase4;  // Phase3, not Phase4: the file's record declares it so
  bool operator==(const OrderData&) const = default;
};

struct StageData {
  std::vector<OrderData> orderData;  // entry k is day (level) k + 1
  bool operator==(const StageData&) const = default;
};

inline constexpr int kOrdersPerDay = 4;

// The day's orders by index 0..3 (phase1..phase4): one place maps an order number to its field.
std::array<const ItemList*, kOrdersPerDay> OrderLists(const OrderData& day);
std::array<ItemList*, kOrdersPerDay> OrderLists(OrderData& day);

// The current day: entry level - 1; nullptr when level is outside 1..number of days.
// The pointers below point into `data` and live as long as it does.
const OrderData* DayAt(const StageData& data, int level);
// The current order by LastOrder 0..3; nullptr for any other value.
const ItemList* OrderAt(const OrderData& day, int lastOrder);
// The lines of order lastOrder of day level; empty when the day or order does not exist or is absent.
std::span<const ItemData> OrderLines(const StageData& data, int level, int lastOrder);
// Whether the day has order `order` (0..3) with a present list.
bool OrderPresent(const StageData& data, int level, int order);

// Cuts a present list at its first negative itemID; the marker and all after it go. Absent stays absent.
void TrimAtEndMarker(ItemList& list);
// The same for every order of every day; brandID lists are left alone.
void TrimAtEndMarkers(StageData& data);

// Reading rules: a missing or null integer reads 0, a missing brandID an empty list, a missing or
// null itemData an absent list, a missing order key an order with an absent list.
void from_json(const nlohmann::json& j, ItemData& line);
void ReadItemList(const nlohmann::json& order, ItemList& list);
template <int N>
void from_json(const nlohmann::json& j, Phase<N>& phase) {
  ReadItemList(j, phase.itemData);
}
void from_json(const nlohmann::json& j, OrderData& day);
void from_json(const nlohmann::json& j, StageData& data);

