/*
 * Loads the stage file, the catalogue and the store layout into records, then checks each on its
 * own and against the others. Faults are collected as messages instead of stopping the run: the
 * checks share one Issues object that appends to the caller's list, and the ContentSummary passed
 * along is tallied on the way. The layout check comes first, then the catalogue against the
 * layout, then the stage against both. The later checks look views and products up again and cope
 * with missing ones, so a fault in the layout does not stop the catalogue or stage from being
 * checked. Stage data must arrive untrimmed, because end markers are found by comparing it with a
 * trimmed copy.
 */
#include "data/content_validator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include "data/json_parser.h"
#include "engine/files/read_regular_file.h"
#include "engine/joined_text.h"

namespace {

// CheckLook spells these names out again in its message, so a change here needs the same change
// there.
constexpr std::array<std::string_view, 8> kShapes = {"box", "carton", "can", "bottle", "jar", "bag", "fruit", "loaf"};
// A camera's rotation and its target are stored separately and can disagree; this is the largest
// angle allowed between them.
constexpr float kMaxAimErrorDegrees = 0.5f;
// Products are dragged over the box at this world height.
constexpr float kDragHeight = 2.0f;
// The finish confetti goes off at two fixed world points on either side of the box.
constexpr glm::vec3 kConfettiA{3.2f, 1.2f, -3.7f};
constexpr glm::vec3 kConfettiB{3.2f, 1.2f, -2.55f};
// Measured on the floor plane from the midpoint of the two points, x 3.2 and z -3.125. A box at x
// 3.2, z -3.5 is 0.375 away and passes; at z -3.7 it is 0.575 away and is reported.
constexpr float kMaxBoxToConfetti = 0.5f;

template <class... Parts>
std::string Cat(const Parts&... parts) {
  return engine::joinedText(parts...);
}

// Holds a reference to the caller's list, which must outlive this object. Messages stay in the
// order the checks run.
class Issues {
 public:
  explicit Issues(std::vector<std::string>& out) : out_(out) {}
  void Add(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }

 private:
  std::vector<std::string>& out_;
};

// The horizontal view angle the game gives each view when the camera moves there.
float GameHorizontalFov(int32_t camID) {
  // View 0 gets 40, views 1 to 8 get 56.5 and views from 9 up get 73. A negative camID also falls
  // into the middle case, but CheckLayout reports such an id by itself.
  if (camID == 0) return 40.0f;
  return camID <= 8 ? 56.5f : 73.0f;
}

bool Positive(const glm::vec3& v) { return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f; }

// The size test runs first, so text[0] exists. "#1a2B3c" passes in either case of letter, while
// "#fff" fails with its 4 characters. The cast matters because isxdigit is undefined for negative
// char values.
bool IsColour(std::string_view text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Named(const Product& product) { return Cat(product.itemID, " (", product.name, ")"); }

// --- layout ---------------------------------------------------------------------------------

void CheckCamera(const std::string& where, const CameraPose& camera, float wantedFov, Issues& issues) {
  glm::vec3 toTarget = camera.target - camera.position;
  // With no distance between the two points there is no direction to compare, and normalize would
  // divide by zero.
  if (glm::length(toTarget) < 1e-4f) {
    issues.Add(where, "its target is where it stands");
  } else {
    // Rounding can push the dot product just past 1, where acos gives NaN. NaN compares false with
    // the limit, so without the clamp the test below would be meaningless.
    float cosine = std::clamp(glm::dot(Forward(camera.rotation), glm::normalize(toTarget)), -1.0f, 1.0f);
    float error = glm::degrees(std::acos(cosine));
    if (error > kMaxAimErrorDegrees) {
      issues.Add(where, Cat("its rotation looks ", error, " degrees away from its target"));
    }
  }
  // The small tolerance absorbs float rounding. This test runs even when the aim could not be
  // measured.
  if (std::abs(camera.horizontalFov - wantedFov) > 1e-3f) {
    issues.Add(where, Cat("horizontalFov is ", camera.horizontalFov, " but the game uses ", wantedFov));
  }
}

void CheckShelf(const std::string& where, const Shelf& shelf, Issues& issues) {
  if (!Positive(shelf.size)) issues.Add(where, "the shelf needs a positive size");
  if (shelf.rows.empty()) issues.Add(where, "the shelf has no rows");
  for (std::size_t r = 0; r < shelf.rows.size(); ++r) {
    const ShelfRow& row = shelf.rows[r];
    if (row.slots < 1) issues.Add(Cat(where, ", row ", r), "needs at least one slot");
    // Row heights count from the bottom of the shelf. In a shelf 2.0 high, a row at 0 is allowed
    // and a row at 2.0 is not, as nothing could stand above it.
    if (row.height < 0.0f || row.height >= shelf.size.y) {
      issues.Add(Cat(where, ", row ", r), Cat("height ", row.height, " is outside the shelf (0 to ", shelf.size.y, ")"));
    }
    // Equal heights are reported too. Each row is compared only with the one listed before it,
    // which is enough to prove the whole list ascending.
    if (r > 0 && row.height <= shelf.rows[r - 1].height) {
      issues.Add(Cat(where, ", row ", r), "rows go up from the bottom: it must stand higher than the row below");
    }
  }
}

void CheckBox(const StoreLayout& layout, Issues& issues) {
  const BoxPlace& box = layout.box;
  if (!Positive(box.size)) issues.Add("layout, box", "needs a positive size");
  // position.y is taken as the underside of the box, so the top is position.y plus size.y. A top
  // at exactly the drag height is already a fault.
  if (box.position.y + box.size.y >= kDragHeight) {
    issues.Add("layout, box", Cat("its top at ", box.position.y + box.size.y, " m is not below the drag height ", kDragHeight,
                                  " m at which products are carried over it"));
  }
  glm::vec3 confetti = (kConfettiA + kConfettiB) * 0.5f;
  // Height is left out on purpose of the distance: only x and z count.
  float offset = glm::length(glm::vec2(box.position.x - confetti.x, box.position.z - confetti.z));
  if (offset > kMaxBoxToConfetti) {
    issues.Add("layout, box", Cat("stands ", offset, " m away from where the finish confetti goes off (x ", confetti.x,
                                  ", z ", confetti.z, ")"));
  }
  // Find may give null for view 0, in which case this rule is skipped; CheckLayout reports entries
  // whose camID does not match their position.
  const View* boxView = layout.Find(0);
  if (boxView && boxView->camera.position.y <= kDragHeight) {
    issues.Add("layout, view 0 (box), camera", Cat("at ", boxView->camera.position.y, " m it cannot look down on products dragged at ",
                                                   kDragHeight, " m"));
  }
}

void CheckLayout(const StoreLayout& layout, Issues& issues, ContentSummary& summary) {
  if (layout.views.size() < 2) issues.Add("layout", "needs the box view 0 and at least one shelf view");
  for (std::size_t i = 0; i < layout.views.size(); ++i) {
    const View& view = layout.views[i];
    std::string where = Cat("layout, view ", view.camID, " (", view.name, ")");
    // The index in the list must equal the camID. With ids 0, 1, 3 the last one is entry 2 and is
    // reported.
    if (view.camID != static_cast<int32_t>(i)) {
      issues.Add(where, Cat("is entry ", i, "; views are listed by camID from 0, none missing"));
    }
    CheckCamera(where + ", camera", view.camera, GameHorizontalFov(view.camID), issues);
    if (view.camID == 0 && view.shelf) issues.Add(where, "the box view has no shelf");
    if (view.camID > 0) {
      if (!view.shelf) issues.Add(where, "a shelf view needs a shelf");
      else CheckShelf(where, *view.shelf, issues);
      // Counts a shelf view even when its shelf is missing or faulty, so the summary shows what
      // the layout lists, not what passed.
      ++summary.views;
    }
  }
  // The menu camera is held to the same view angle as the box view, 40 degrees.
  CheckCamera("layout, menu camera", layout.menuCamera, GameHorizontalFov(0), issues);
  CheckBox(layout, issues);
  if (layout.cart.dropPoints.size() < kMinCartDropPoints) {
    issues.Add("layout, cart", Cat("has ", layout.cart.dropPoints.size(), " drop points; picking uses ", kMinCartDropPoints));
  }
  if (layout.spawnPoints.size() < kMaxOrderLines) {
    issues.Add("layout", Cat("has ", layout.spawnPoints.size(), " spawn points; an order of ", kMaxOrderLines,
                             " lines needs one per line"));
  }
  if (layout.unitGap < 0.0f || layout.boardThickness < 0.0f) issues.Add("layout", "unitGap and boardThickness cannot be negative");
}

// --- catalogue ------------------------------------------------------------------------------

void CheckPlace(const std::string& where, const Product& product, const StoreLayout& layout, Issues& issues) {
  // The tests narrow down from view to row to slot, and each returns on a fault because the next
  // one indexes with the value just tested. Only a place that exists reaches FitInSlot.
  const View* view = layout.Find(product.camID);
  if (product.camID < 1 || !view || !view->shelf) {
    issues.Add(where, Cat("camID ", product.camID, " is not a shelf view"));
    return;
  }
  const Shelf& shelf = *view->shelf;
  // The negative test must come before the cast, which would turn -1 into a huge index. An empty
  // shelf has no valid row, so every product on it ends here.
  if (product.row < 0 || static_cast<std::size_t>(product.row) >= shelf.rows.size()) {
    issues.Add(where, Cat("row ", product.row, " is not on the shelf of view ", product.camID, " (rows 0 to ",
                          static_cast<int>(shelf.rows.size()) - 1, ")"));
    return;
  }
  const std::size_t row = static_cast<std::size_t>(product.row);
  if (product.slot < 0 || product.slot >= shelf.rows[row].slots) {
    issues.Add(where, Cat("slot ", product.slot, " is not in row ", product.row, " (slots 0 to ", shelf.rows[row].slots - 1, ")"));
    return;
  }
  SlotFit fit = FitInSlot(layout, shelf, row, product.look.size);
  if (product.units < 1) {
    issues.Add(where, Cat("has ", product.units, " units; at least one must stand on the shelf"));
  } else if (product.units > fit.capacity()) {
    issues.Add(where, Cat(product.units, " units do not fit in its slot (room for ", fit.capacity(), ")"));
  }
  // Independent of the unit count above, so one product can get both messages.
  if (product.look.size.y > fit.clearance) {
    issues.Add(where, Cat("is ", product.look.size.y, " m tall; row ", product.row, " has ", fit.clearance, " m of room"));
  }
}

void CheckLook(const std::string& where, const ProductLook& look, Issues& issues) {
  // A linear search is enough for so short a list. The comparison is exact, so "Box" is refused.
  if (std::find(kShapes.begin(), kShapes.end(), look.shape) == kShapes.end()) {
    issues.Add(where, Cat("shape '", look.shape, "' is not one of box, carton, can, bottle, jar, bag, fruit, loaf"));
  }
  if (!Positive(look.size)) issues.Add(where, "needs a positive size");
  if (look.colours.empty()) issues.Add(where, "needs at least one colour");
  for (const std::string& colour : look.colours) {
    if (!IsColour(colour)) issues.Add(where, Cat("colour '", colour, "' is not #RRGGBB"));
  }
  if (look.label.empty()) issues.Add(where, "needs a label text");
}

// Lookalikes are offered as alternatives of each other, so they must stand together.
void CheckKinds(const Catalogue& catalogue, Issues& issues) {
  // The pointers refer into catalogue.products, which must not change while this map is in use.
  std::map<std::string, std::vector<const Product*>> kinds;
  for (const Product& product : catalogue.products) kinds[product.kind].push_back(&product);
  for (auto& [kind, members] : kinds) {
    // After sorting by place, lookalikes that stand together are neighbours in the list, so
    // comparing each with the one before it covers the whole kind.
    std::sort(members.begin(), members.end(), [](const Product* a, const Product* b) {
      return std::tie(a->camID, a->row, a->slot) < std::tie(b->camID, b->row, b->slot);
    });
    for (std::size_t i = 1; i < members.size(); ++i) {
      const Product& a = *members[i - 1];
      const Product& b = *members[i];
      // Each gap gives one message. Slots 3, 4 and 6 of one row report only the pair 4 and 6. Two
      // products in the same slot fail here as well, since the second is not one slot further on.
      if (a.camID != b.camID || a.row != b.row || b.slot != a.slot + 1) {
        issues.Add(Cat("catalogue, kind '", kind, "'"),
                   Cat("lookalikes ", Named(a), " and ", Named(b), " do not stand side by side (view ", a.camID, " row ",
                       a.row, " slot ", a.slot, ", view ", b.camID, " row ", b.row, " slot ", b.slot, ")"));
      }
    }
  }
}

// One pass over the products checks each of them and gathers ids, places and stocked views. The
// kind and empty-view checks follow it because they need the complete list.
void CheckCatalogue(const Catalogue& catalogue, const StoreLayout& layout, Issues& issues, ContentSummary& summary) {
  std::set<int32_t> ids;
  std::map<std::tuple<int32_t, int32_t, int32_t>, const Product*> places;
  std::set<int32_t> stockedViews;
  for (const Product& product : catalogue.products) {
    std::string where = Cat("catalogue, product ", Named(product));
    if (product.itemID <= 0) issues.Add(where, "itemID must be positive: negative ids end an order's list");
    // insert reports whether the id was new, so the message goes to the later product and the
    // first user of an id gets none.
    if (!ids.insert(product.itemID).second) issues.Add(where, "itemID is used by another product too");
    if (product.name.empty()) issues.Add(where, "needs a name");
    if (product.kind.empty()) issues.Add(where, "needs a kind");
    CheckLook(where, product.look, issues);
    CheckPlace(where, product, layout, issues);
    // try_emplace leaves an existing entry alone, so with three products in one place both later
    // ones name the first.
    auto [it, fresh] = places.try_emplace({product.camID, product.row, product.slot}, &product);
    if (!fresh) {
      issues.Add(where, Cat("stands in view ", product.camID, " row ", product.row, " slot ", product.slot,
                            ", the place of product ", Named(*it->second)));
    }
    // Recorded even if the row or slot was refused, so one misplaced product does not also make
    // its view look empty.
    stockedViews.insert(product.camID);
    // A negative count would become a huge number when cast to an unsigned type; max turns it into
    // 0.
    summary.shelfUnits += static_cast<std::size_t>(std::max(product.units, 0));
  }
  summary.products = catalogue.products.size();
  CheckKinds(catalogue, issues);
  for (const View& view : layout.views) {
    if (view.camID > 0 && !stockedViews.contains(view.camID)) {
      issues.Add(Cat("catalogue, view ", view.camID, " (", view.name, ")"), "no product stands on it");
    }
  }
}

// --- stage file ------------------------------------------------------------------------------

struct OrderPlace {
  std::size_t day = 0;    // from 0
  std::size_t order = 0;  // from 0
  std::string Where() const { return Cat("day ", day + 1, ", order ", order + 1); }
  std::string Where(std::size_t line) const { return Cat(Where(), ", line ", line + 1); }
};

// The rules that need the catalogue or the layout are checked when they are given.
struct StageRules {
  const Catalogue* catalogue = nullptr;
  const StoreLayout* layout = nullptr;
  // Null means either that there is no catalogue or that the id is not in it. A caller that must
  // tell these apart tests catalogue first, as CheckLine does.
  const Product* Find(int32_t id) const { return catalogue ? catalogue->Find(id) : nullptr; }
};

void CheckLine(const OrderPlace& place, std::size_t l, const ItemData& line, const StageRules& rules, Issues& issues) {
  std::string where = place.Where(l);
  if (line.quantity < 1) issues.Add(where, Cat("quantity is ", line.quantity, "; a line wants at least 1"));
  if (line.quantity > kMaxLineQuantity) {
    issues.Add(where, Cat("quantity is ", line.quantity, "; a line wants at most ", kMaxLineQuantity));
  }
  const View* view = rules.layout ? rules.layout->Find(line.camID) : nullptr;
  // Without a layout only the lower bound can be tested. With one, the view must exist and have a
  // shelf, which also rules out the box view.
  if (line.camID < 1 || (rules.layout && (!view || !view->shelf))) {
    issues.Add(where, Cat("camID ", line.camID, " is not a shelf view (",
                          rules.layout ? Cat("1 to ", static_cast<int>(rules.layout->views.size()) - 1) : "they count from 1", ")"));
  }
  // Without a catalogue the id's sign is all that can be judged, and the brandID list is not
  // looked at.
  if (!rules.catalogue) {
    if (line.itemID < 1) issues.Add(where, Cat("itemID ", line.itemID, " is no product: ids count from 1"));
    return;
  }
  const Product* product = rules.Find(line.itemID);
  if (!product) {
    issues.Add(where, Cat("itemID ", line.itemID, " is not in the catalogue"));
  } else if (product->camID != line.camID) {
    issues.Add(where, Cat("product ", Named(*product), " stands on view ", product->camID, ", not on view ", line.camID));
  }
  std::set<int32_t> listed;
  for (int32_t id : line.brandID) {
    if (!rules.Find(id)) issues.Add(where, Cat("brandID ", id, " is not in the catalogue"));
    if (!listed.insert(id).second) issues.Add(where, Cat("brandID lists ", id, " twice"));
  }
}

// Takes the lines left after trimming. hadMarker only chooses the wording for an empty order: a
// list that began with its end marker, or one that held nothing.
void CheckOrder(const OrderPlace& place, const std::vector<ItemData>& lines, bool hadMarker, const StageRules& rules,
                Issues& issues, ContentSummary& summary) {
  if (lines.empty()) {
    issues.Add(place.Where(), hadMarker ? "has no line before its end marker" : "has no lines");
    return;
  }
  // An overlong order is still checked line by line, so its other faults show in the same run.
  if (lines.size() > kMaxOrderLines) {
    issues.Add(place.Where(), Cat("has ", lines.size(), " lines; an order holds at most ", kMaxOrderLines));
  }
  summary.lines += lines.size();
  std::vector<int32_t> visited;  // views in the order the camera goes to them
  std::map<int32_t, int64_t> wanted;  // summed wide: a damaged file may hold huge quantities
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const ItemData& line = lines[l];
    CheckLine(place, l, line, rules, issues);
    // CheckLine has already reported quantities below 1. Skipping them keeps them from lowering
    // the sums or wrapping in the unsigned cast.
    if (line.quantity > 0) {
      wanted[line.itemID] += line.quantity;
      summary.wantedUnits += static_cast<std::size_t>(line.quantity);
    }
    // Neighbouring lines on the same view are one stop of the camera, so only a change of view is
    // tested below.
    if (!visited.empty() && visited.back() == line.camID) continue;
    // For views 2, 2, 5, 3, 5 the fourth line goes back from 5 to 3, and the fifth comes again to
    // 5 after 3. The return is tested first, so a line gets one of the two messages, not both.
    if (std::find(visited.begin(), visited.end(), line.camID) != visited.end()) {
      issues.Add(place.Where(l), Cat("view ", line.camID, " comes again after view ", visited.back(),
                                     "; the lines of one view must follow each other"));
    } else if (!visited.empty() && line.camID < visited.back()) {
      issues.Add(place.Where(l), Cat("goes back from view ", visited.back(), " to view ", line.camID,
                                     "; the camera visits the views in ascending order along the aisle"));
    }
    // Faulty stops are added too, so the next line is compared with the stop just before it. In 2,
    // 5, 3, 4 only the step to 3 is reported.
    visited.push_back(line.camID);
  }
  // Only the first line's list decides which products the shelves show beside the wanted ones.
  for (int32_t id : lines.front().brandID) {
    const Product* product = rules.Find(id);
    // An unknown id was reported by CheckLine when a catalogue was given; without one there is
    // nothing to compare.
    if (!product) continue;
    if (std::find(visited.begin(), visited.end(), product->camID) == visited.end()) {
      issues.Add(place.Where(0), Cat("brandID ", Named(*product), " stands on view ", product->camID,
                                     ", which the order never visits"));
    }
    // A listed product that the order also wants is not an alternative. This needs the sums of all
    // lines, hence the place after the loop.
    if (!wanted.contains(id)) ++summary.alternatives;
  }
  // Quantities are compared per product, not per line. Two lines wanting 3 and 4 of a product with
  // 6 units sum to 7 and are reported once, though each line alone would fit.
  for (const auto& [id, quantity] : wanted) {
    const Product* product = rules.Find(id);
    if (product && quantity > product->units) {
      issues.Add(place.Where(), Cat("wants ", quantity, " of product ", Named(*product), ", but only ", product->units,
                                    " stand on the shelf"));
    }
  }
}

void CheckStage(const StageData& raw, const StageRules& rules, Issues& issues, ContentSummary& summary) {
  summary.days = raw.orderData.size();
  if (raw.orderData.size() < static_cast<std::size_t>(Const::TOTAL_LEVEL)) {
    issues.Add("stage file", Cat("has ", raw.orderData.size(), " days; the game plays days 1 to ", Const::TOTAL_LEVEL));
  }
  // The copy is trimmed and the original kept, as both are needed to see where a marker was cut
  // off.
  StageData trimmed = raw;
  TrimAtEndMarkers(trimmed);
  for (std::size_t d = 0; d < trimmed.orderData.size(); ++d) {
    // The lists are pointers to the optional orders inside each day, so raw and trimmed must stay
    // unchanged while they are used.
    auto rawOrders = OrderLists(raw.orderData[d]);
    auto orders = OrderLists(trimmed.orderData[d]);
    if (!orders[0]->has_value()) issues.Add(Cat("day ", d + 1), "has no orders; order 1 must be present");
    // Keeps the first gap only. With order 1 present, 2 absent and 3 present, order 3 is reported
    // as coming after absent order 2, and its lines are still checked.
    std::optional<std::size_t> firstAbsent;
    for (std::size_t o = 0; o < orders.size(); ++o) {
      OrderPlace place{d, o};
      if (!orders[o]->has_value()) {
        if (!firstAbsent) firstAbsent = o;
        continue;
      }
      if (firstAbsent) {
        issues.Add(place.Where(), Cat("is present after the absent order ", *firstAbsent + 1,
                                      "; a day's present orders come first"));
      }
      ++summary.orders;
      // Trimming shortens a list only where it found a marker, so differing sizes mean there was
      // one.
      bool hadMarker = (*rawOrders[o])->size() != (*orders[o])->size();
      if (hadMarker) ++summary.endMarkers;
      CheckOrder(place, **orders[o], hadMarker, rules, issues, summary);
    }
  }
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  constexpr std::uintmax_t kLargestContentFile = 64u << 20;
  // The limit is 64 times 2 to the 20th, or 67108864 bytes.
  engine::FileRead read = engine::readRegularFile(path, kLargestContentFile);
  if (!read.ok()) return std::nullopt;
  // bytes is a member of a local, which a return does not move by itself; without std::move the
  // whole text would be copied.
  return std::move(read.bytes);
}

template <class T>
JsonResult<T> ReadFile(const std::filesystem::path& dir, const char* file, JsonResult<T> (*parse)(std::string_view)) {
  std::optional<std::string> text = ReadText(dir / file);
  if (!text) return {std::nullopt, {Cat(file, ": cannot be read from ", (dir / file).string()), std::nullopt}};
  JsonResult<T> result = parse(*text);
  if (!result) result.error.message = Cat(file, ": ", result.error.message);
  return result;
}

// On failure the target keeps its default value and only the message is passed on; the caller
// decides from the error list whether the record may be used.
template <class T>
void Take(JsonResult<T>&& result, T& into, std::vector<std::string>& errors) {
  if (result) into = std::move(*result.value);
  else errors.push_back(std::move(result.error.message));
}

}  // namespace

JsonResult<StageData> LoadStageFile(const std::filesystem::path& dir) {
  // The file's text is parsed inside the {"Stage": ...} envelope, yet a syntax error is placed in
  // the file's own text.
  return ReadFile<StageData>(dir, kStageFile, &JsonParser::TryFromAsset<StageData>);
}

JsonResult<Catalogue> LoadCatalogue(const std::filesystem::path& dir) {
  return ReadFile<Catalogue>(dir, kCatalogueFile, &JsonParser::TryParse<Catalogue>);
}

JsonResult<StoreLayout> LoadLayout(const std::filesystem::path& dir) {
  return ReadFile<StoreLayout>(dir, kLayoutFile, &JsonParser::TryParse<StoreLayout>);
}

// All three files are tried even after a failure, so one run names each unreadable file. The
// content is set only when all of them were read, so half-loaded data never reaches the checks.
LoadedContent LoadContent(const std::filesystem::path& dir) {
  LoadedContent loaded;
  Content content;
  Take(LoadStageFile(dir), content.stage, loaded.errors);
  Take(LoadCatalogue(dir), content.catalogue, loaded.errors);
  Take(LoadLayout(dir), content.layout, loaded.errors);
  if (loaded.errors.empty()) loaded.content = std::move(content);
  return loaded;
}

ContentReport ValidateContent(const Content& content) {
  ContentReport report;
  Issues issues(report.errors);
  CheckLayout(content.layout, issues, report.summary);
  CheckCatalogue(content.catalogue, content.layout, issues, report.summary);
  // The braces build a StageRules with both pointers set, which switches on the rules that compare
  // the stage with the catalogue and layout.
  CheckStage(content.stage, {&content.catalogue, &content.layout}, issues, report.summary);
  return report;
}

// Null pointers are allowed and turn off the rules that need them. The summary is tallied because
// CheckStage needs somewhere to count, then dropped.
std::vector<std::string> ValidateStage(const StageData& raw, const Catalogue* catalogue, const StoreLayout* layout) {
  ContentReport report;
  Issues issues(report.errors);
  CheckStage(raw, {catalogue, layout}, issues, report.summary);
  return std::move(report.errors);
}

ContentReport ValidateContentDir(const std::filesystem::path& dir) {
  LoadedContent loaded = LoadContent(dir);
  // Content that could not be loaded gives the load errors and a summary of zeros, and no rule is
  // run.
  if (!loaded.content) return {std::move(loaded.errors), {}};
  return ValidateContent(*loaded.content);
}

// The counts come from the checks themselves and include faulty entries. An order without lines,
// for instance, adds to the orders but not to the lines.
std::string Describe(const ContentSummary& s) {
  return Cat(s.views, " shelf views, ", s.products, " products (", s.shelfUnits, " units on the shelves), ", s.days,
             " days, ", s.orders, " orders, ", s.lines, " lines wanting ", s.wantedUnits, " units, ", s.alternatives,
             " lookalike alternatives, ", s.endMarkers, " end markers");
}

