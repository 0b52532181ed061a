#include "tools/stagegen/stage_generator.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tools/stagegen/random.h"

namespace stagegen {

namespace {

struct Range {
  int lo;
  int hi;
};

// How hard the days from firstDay on are. Later rows bring more orders, longer orders over more
// shelf views, larger quantities and more lookalikes shown beside the wanted products.
struct Tier {
  int firstDay;
  Range orders;
  Range lines;
  int viewsMax;
  int quantityMax;
  Range lookalikes;    // per line
  bool lookalikesOnly;  // want only products that have lookalikes
  int markerPercent;    // orders that end in an end marker and leftover lines
};

constexpr Tier kTiers[] = {
    {1, {1, 1}, {2, 2}, 1, 1, {0, 0}, false, 0},  // day 1 teaches: two products on one shelf, nothing to confuse
    {2, {1, 2}, {1, 2}, 1, 1, {0, 1}, false, 0},
    {6, {2, 2}, {2, 3}, 2, 2, {1, 1}, false, 10},
    {13, {2, 3}, {2, 4}, 2, 2, {1, 2}, false, 15},
    {23, {3, 4}, {3, 5}, 3, 3, {1, 2}, false, 15},
    {36, {4, 4}, {4, 5}, 4, 3, {2, 3}, true, 20},
};

const Tier& TierOf(int day) {
  const Tier* tier = &kTiers[0];
  for (const Tier& t : kTiers) {
    if (day >= t.firstDay) tier = &t;
  }
  return *tier;
}

class Generator {
 public:
  Generator(const Catalogue& catalogue, uint64_t seed) : random_(seed) {
    for (const Product& p : catalogue.products) {
      byView_[p.camID].push_back(&p);
      byKind_[p.kind].push_back(&p);
    }
    for (const auto& [camID, products] : byView_) views_.push_back(camID);
  }

  OrderData Day(int day) {
    const Tier& tier = TierOf(day);
    OrderData record;
    record.level = "Day " + std::to_string(day);
    int orders = random_.Between(tier.orders.lo, tier.orders.hi);
    auto lists = OrderLists(record);
    for (int o = 0; o < orders; ++o) *lists[static_cast<std::size_t>(o)] = Order(tier);
    return record;
  }

 private:
  std::vector<ItemData> Order(const Tier& tier) {
    int lineCount = random_.Between(tier.lines.lo, tier.lines.hi);
    int viewCount = random_.Between(1, std::min(tier.viewsMax, lineCount));
    std::vector<const Product*> wanted = PickProducts(lineCount, viewCount, tier.lookalikesOnly);
    std::vector<ItemData> lines;
    std::vector<int32_t> shown;  // first line's brandID: each wanted product, then its lookalikes
    for (const Product* product : wanted) {
      int quantity = std::min(random_.Between(1, tier.quantityMax), product->units);
      lines.push_back({product->itemID, product->camID, quantity, {}});
      AddOnce(shown, product->itemID);
      for (const Product* lookalike : Lookalikes(*product, random_.Between(tier.lookalikes.lo, tier.lookalikes.hi))) {
        AddOnce(shown, lookalike->itemID);
      }
    }
    lines.front().brandID = shown;
    if (random_.Percent(tier.markerPercent)) AddEndMarker(lines);
    return lines;
  }

  // lineCount distinct products spread over `viewCount` distinct views, each view getting at least
  // one; lines come grouped by view in ascending camID, the order the camera walks the aisle.
  std::vector<const Product*> PickProducts(int lineCount, int viewCount, bool lookalikesOnly) {
    std::vector<int32_t> views = views_;
    random_.Shuffle(views);
    views.resize(static_cast<std::size_t>(viewCount));
    std::sort(views.begin(), views.end());
    std::vector<int> perView(views.size(), 1);
    for (int extra = viewCount; extra < lineCount; ++extra) ++perView[random_.Below(views.size())];
    std::vector<const Product*> picked;
    for (std::size_t v = 0; v < views.size(); ++v) {
      std::vector<const Product*> candidates;
      for (const Product* product : byView_.at(views[v])) {
        if (!lookalikesOnly || byKind_.at(product->kind).size() > 1) candidates.push_back(product);
      }
      random_.Shuffle(candidates);
      candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(perView[v])));
      std::sort(candidates.begin(), candidates.end(),
                [](const Product* a, const Product* b) { return std::tie(a->row, a->slot) < std::tie(b->row, b->slot); });
      picked.insert(picked.end(), candidates.begin(), candidates.end());
    }
    return picked;
  }

  std::vector<const Product*> Lookalikes(const Product& product, int count) {
    std::vector<const Product*> family;
    for (const Product* other : byKind_.at(product.kind)) {
      if (other != &product) family.push_back(other);
    }
    random_.Shuffle(family);
    family.resize(std::min(family.size(), static_cast<std::size_t>(count)));
    return family;
  }

  // An end marker followed by leftover lines that reading drops.
  void AddEndMarker(std::vector<ItemData>& lines) {
    lines.push_back({-1, 0, 0, {}});
    int leftovers = random_.Between(1, 2);
    for (int i = 0; i < leftovers; ++i) {
      const std::vector<const Product*>& shelf = byView_.at(views_[random_.Below(views_.size())]);
      const Product* product = shelf[random_.Below(shelf.size())];
      lines.push_back({product->itemID, product->camID, random_.Between(1, 3), {}});
    }
  }

  static void AddOnce(std::vector<int32_t>& ids, int32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }

  Random random_;
  std::map<int32_t, std::vector<const Product*>> byView_;
  std::map<std::string, std::vector<const Product*>> byKind_;
  std::vector<int32_t> views_;
};

}  // namespace

StageData GenerateStage(const Catalogue& catalogue, uint64_t seed, int days) {
  Generator generator(catalogue, seed);
  StageData stage;
  for (int day = 1; day <= days; ++day) stage.orderData.push_back(generator.Day(day));
  return stage;
}

}  // namespace stagegen
