// The content validator: the committed content passes, and each way of breaking a limit the game
// relies on is caught with a message that says where.
#include <algorithm>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

#include <gtest/gtest.h>

#include "data/content_validator.h"
#include "engine/content_dir.h"
#include "tests/data/stage_test_support.h"
#include "tests/data/tool_runner.h"

namespace {

// Puts each error on an indented line of its own, beginning with a line break, so the result can
// follow a message that ends in a colon. No errors give an empty string.
std::string Joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const std::string& e : errors) out += "\n  " + e;
  return out;
}

// Loads the committed content once per suite and shares it read-only, so a test that wants to
// change something works on a copy. The derived suite of breakages uses the same static members
// and fills them again in its own suite setup.
class CommittedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadedContent loaded = LoadContent(engine::defaultContentDir());
    // Kept beyond the load so that a failure can be explained in `SetUp`, where each test checks
    // that there is content before anything dereferences it.
    loadErrors_ = loaded.errors;
    content_ = std::move(loaded.content);
  }
  static void TearDownTestSuite() { content_.reset(); }
  void SetUp() override { ASSERT_TRUE(content_) << "the committed content does not load:" << Joined(loadErrors_); }
  static const Content& content() { return *content_; }

 private:
  static inline std::optional<Content> content_;
  static inline std::vector<std::string> loadErrors_;
};

// Most limits are lower bounds, so the content can grow without touching this test. The product
// limit is an average: 12 views need at least 96 products, however they are spread.
TEST_F(CommittedContent, PassesEveryCheck) {
  ContentReport report = ValidateContent(content());
  EXPECT_TRUE(report.ok()) << Joined(report.errors);
  const ContentSummary& s = report.summary;
  EXPECT_GE(s.days, 50u);
  EXPECT_GE(s.views, 10u);
  EXPECT_LE(s.views, 12u);
  EXPECT_GE(s.products, 8 * s.views);
  EXPECT_GT(s.endMarkers, 0u) << "some orders should exercise the end-marker trimming";
  EXPECT_GT(s.alternatives, 0u);
}

// The content's promises to the player, beyond the game's limits.
TEST_F(CommittedContent, StartsGentleAndGetsHarder) {
  // A copy, because the trimming changes the stage in place. Without it, lines behind an end
  // marker would count as part of an order.
  StageData stage = content().stage;
  TrimAtEndMarkers(stage);
  const OrderData& first = stage.orderData.at(0);
  ASSERT_TRUE(first.phase1.itemData.has_value());
  EXPECT_FALSE(first.phase2.itemData.has_value()) << "day 1 has one order";
  EXPECT_LE(first.phase1.itemData->size(), 2u);
  for (const ItemData& line : *first.phase1.itemData) EXPECT_EQ(line.quantity, 1);

  struct Load {
    int orders = 0, lines = 0, maxQuantity = 0, maxLines = 0;
  };
  // Adds up the orders of a half-open range of zero-based days: `loadOf(40, 50)` covers days 41 to
  // 50.
  auto loadOf = [&](std::size_t from, std::size_t to) {
    Load load;
    for (std::size_t d = from; d < to; ++d) {
      for (const ItemList* order : OrderLists(stage.orderData.at(d))) {
        // An absent order has no list to read and must not count as an order.
        if (!order->has_value()) continue;
        ++load.orders;
        load.lines += static_cast<int>((*order)->size());
        load.maxLines = std::max(load.maxLines, static_cast<int>((*order)->size()));
        for (const ItemData& line : **order) load.maxQuantity = std::max(load.maxQuantity, line.quantity);
      }
    }
    return load;
  };
  Load early = loadOf(0, 10), late = loadOf(40, 50);
  EXPECT_GT(late.orders, early.orders);
  // Compares lines per order by cross-multiplying, which avoids integer division. With 9 lines in
  // 4 orders against 4 lines in 2, the products are 18 and 16, while dividing would give 2 for
  // both.
  EXPECT_GT(late.lines * early.orders, early.lines * late.orders) << "later orders are longer on average";
  EXPECT_EQ(late.maxLines, kMaxOrderLines);
  EXPECT_EQ(late.maxQuantity, 3);
  EXPECT_EQ(late.orders, 4 * 10) << "the last days bring four orders";
}

// --- breakages ------------------------------------------------------------------------------

// Products of the committed catalogue that the cases build on.
constexpr int32_t kCola = 101;       // Fizzo Cola, view 1, 6 units
// On the same view as the first cola, so it can serve as an alternative there without raising the
// unvisited-view error. The expected messages repeat the ids, names and views of these products,
// so a change to them in the catalogue must be carried over to the table.
constexpr int32_t kOtherCola = 102;  // Brisko Cola, view 1
constexpr int32_t kLemonade = 105;   // Zest Lemonade, view 1
// The one product here from another view; the cases on view order and unvisited views need it.
constexpr int32_t kMilk = 301;       // Meadow Whole Milk, view 3

// One way to spoil valid content and the error it must cause. `name` becomes part of the test's
// name, so it must be unique and made of letters and digits. `PrintTo` makes a failure show that
// name instead of the raw bytes of the struct.
struct Breakage {
  const char* name;
  std::function<void(Content&)> apply;
  const char* message;  // a fragment one of the errors must hold
  friend void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }
};

// Replaces order 1 of day 1 with these lines.
std::function<void(Content&)> FirstOrder(std::vector<ItemData> lines) {
  // The lines are captured by value because the table keeps the function long after this call. An
  // empty vector gives an order that is present but has no lines, which is a different case from
  // an absent one.
  return [lines](Content& c) { c.stage.orderData.at(0).phase1.itemData = lines; };
}

// Returns a reference into `c`, so an edit through it changes the content under test. Once a case
// has changed an `itemID`, the product can no longer be found by its old id.
Product& ProductWithId(Content& c, int32_t id) {
  auto it = std::find_if(c.catalogue.products.begin(), c.catalogue.products.end(),
                         [&](const Product& p) { return p.itemID == id; });
  // Stops with a clear message when the catalogue has moved on, where dereferencing the end
  // iterator would be undefined.
  if (it == c.catalogue.products.end()) throw std::runtime_error("the committed catalogue lost a product the tests use");
  return *it;
}

class BrokenContent : public CommittedContent, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenContent, IsCaughtWithAMessageThatSaysWhere) {
  // Each case spoils its own copy, so the cases cannot affect each other and may run in any order.
  Content broken = content();
  GetParam().apply(broken);
  ContentReport report = ValidateContent(broken);
  // Asserted first, to tell a breakage that went unnoticed from one that was reported in other
  // words.
  ASSERT_FALSE(report.ok()) << "not caught: " << GetParam().name;
  // Searches all errors for the fragment, since one breakage may trip several checks and their
  // order does not matter here.
  bool found = std::any_of(report.errors.begin(), report.errors.end(),
                           [&](const std::string& e) { return e.find(GetParam().message) != std::string::npos; });
  EXPECT_TRUE(found) << "expected \"" << GetParam().message << "\" among:" << Joined(report.errors);
}

// Each entry starts from content that passes, so the expected error comes from its edit. Days and
// orders count from 1 in the messages but from 0 in the code. In TwoLinesEmptyTheShelf each line
// alone would fit the 6 units on the shelf; only the sum, 4 + 3 = 7, is too much. Layout views are
// listed by camID, so erasing entry 5 moves view 6 into its place and the gap shows there.
const Breakage kBreakages[] = {
    // stage file
    {"TooFewDays", [](Content& c) { c.stage.orderData.resize(49); }, "stage file: has 49 days; the game plays days 1 to 50"},
    {"SixLines", FirstOrder({Line(kCola), Line(kOtherCola), Line(103), Line(104), Line(kLemonade), Line(106)}),
     "day 1, order 1: has 6 lines; an order holds at most 5"},
    {"MarkerFirst", FirstOrder({Line(-1, 0, 0), Line(kCola)}), "day 1, order 1: has no line before its end marker"},
    {"PresentButEmpty", FirstOrder({}), "day 1, order 1: has no lines"},
    {"DayWithoutOrders",
     [](Content& c) {
       // Index 4 is day 5. Every order list is made absent, not just empty, which would be
       // reported as an order without lines.
       for (ItemList* order : OrderLists(c.stage.orderData.at(4))) *order = std::nullopt;
     },
     "day 5: has no orders"},
    {"OrderAfterAbsentOrder",
     [](Content& c) {
       OrderData& day = c.stage.orderData.at(0);
       // Order 3 becomes a copy of the valid order 1, so the gap left by order 2 is the only thing
       // wrong with the day.
       day.phase2.itemData = std::nullopt;
       day.phase3.itemData = day.phase1.itemData;
     },
     "day 1, order 3: is present after the absent order 2"},
    {"UnknownProduct", FirstOrder({Line(99999)}), "day 1, order 1, line 1: itemID 99999 is not in the catalogue"},
    {"ProductOnAnotherView", FirstOrder({Line(kCola, 2)}),
     "day 1, order 1, line 1: product 101 (Fizzo Cola) stands on view 1, not on view 2"},
    {"BoxViewIsNoShelf", FirstOrder({Line(kCola, 0)}), "day 1, order 1, line 1: camID 0 is not a shelf view (1 to 12)"},
    {"ViewWithoutPose", FirstOrder({Line(kCola, 13)}), "day 1, order 1, line 1: camID 13 is not a shelf view"},
    {"ViewsNotGrouped", FirstOrder({Line(kCola, 1), Line(kMilk, 3), Line(kLemonade, 1)}),
     "day 1, order 1, line 3: view 1 comes again after view 3; the lines of one view must follow each other"},
    {"ViewsBackwards", FirstOrder({Line(kMilk, 3), Line(kCola, 1)}),
     "day 1, order 1, line 2: goes back from view 3 to view 1"},
    {"ZeroQuantity", FirstOrder({Line(kCola, 1, 0)}), "day 1, order 1, line 1: quantity is 0; a line wants at least 1"},
    {"MoreThanTheShelfHolds", FirstOrder({Line(kCola, 1, 7)}),
     "day 1, order 1: wants 7 of product 101 (Fizzo Cola), but only 6 stand on the shelf"},
    {"TwoLinesEmptyTheShelf", FirstOrder({Line(kCola, 1, 4), Line(kCola, 1, 3)}), "wants 7 of product 101"},
    {"UnknownAlternative", FirstOrder({Line(kCola, 1, 1, {kCola, 4242})}),
     "day 1, order 1, line 1: brandID 4242 is not in the catalogue"},
    {"AlternativeOnUnvisitedView", FirstOrder({Line(kCola, 1, 1, {kCola, kMilk})}),
     "day 1, order 1, line 1: brandID 301 (Meadow Whole Milk) stands on view 3, which the order never visits"},
    {"AlternativeTwice", FirstOrder({Line(kCola, 1, 1, {kOtherCola, kOtherCola})}), "brandID lists 102 twice"},
    // catalogue
    {"DuplicateId", [](Content& c) { ProductWithId(c, kOtherCola).itemID = kCola; }, "itemID is used by another product too"},
    {"NegativeId", [](Content& c) { ProductWithId(c, kOtherCola).itemID = -102; }, "itemID must be positive"},
    {"ProductOffTheShelves", [](Content& c) { ProductWithId(c, kCola).camID = 99; },
     "catalogue, product 101 (Fizzo Cola): camID 99 is not a shelf view"},
    {"RowOutsideShelf", [](Content& c) { ProductWithId(c, kCola).row = 2; }, "row 2 is not on the shelf of view 1"},
    {"SlotOutsideRow", [](Content& c) { ProductWithId(c, kCola).slot = 4; }, "slot 4 is not in row 0 (slots 0 to 3)"},
    {"UnitsDoNotFit", [](Content& c) { ProductWithId(c, kCola).units = 500; }, "500 units do not fit in its slot"},
    {"NoUnits", [](Content& c) { ProductWithId(c, kCola).units = 0; }, "has 0 units"},
    {"TooTall", [](Content& c) { ProductWithId(c, kCola).look.size.y = 2.0f; }, "is 2 m tall; row 0 has"},
    {"UnknownShape", [](Content& c) { ProductWithId(c, kCola).look.shape = "sphere"; }, "shape 'sphere' is not one of"},
    {"BadColour", [](Content& c) { ProductWithId(c, kCola).look.colours = {"red"}; }, "colour 'red' is not #RRGGBB"},
    {"NoLabel", [](Content& c) { ProductWithId(c, kCola).look.label.clear(); }, "needs a label text"},
    {"SharedPlace", [](Content& c) { ProductWithId(c, kOtherCola).slot = 0; }, "the place of product 101 (Fizzo Cola)"},
    {"LookalikesApart",
     [](Content& c) {
       // Both products have to move. Changing one slot alone would put two products in the same
       // place, which is the separate case SharedPlace.
       ProductWithId(c, 103).slot = 3;  // the third cola swaps places with the orange soda
       ProductWithId(c, 104).slot = 2;
     },
     "catalogue, kind 'cola': lookalikes 102 (Brisko Cola) and 103 (Volta Cola) do not stand side by side"},
    {"EmptyView",
     [](Content& c) {
       // Removes by camID, not by position, so the case holds however many products the view has.
       std::erase_if(c.catalogue.products, [](const Product& p) { return p.camID == 12; });
     },
     "catalogue, view 12 (Personal care): no product stands on it"},
    // layout
    {"CameraLooksAway", [](Content& c) { c.layout.views.at(1).camera.rotation.y = 30.0f; },
     "layout, view 1 (Soft drinks), camera: its rotation looks"},
    {"WrongViewAngle", [](Content& c) { c.layout.views.at(9).camera.horizontalFov = 56.5f; },
     "horizontalFov is 56.5 but the game uses 73"},
    {"MissingView", [](Content& c) { c.layout.views.erase(c.layout.views.begin() + 5); },
     "is entry 5; views are listed by camID from 0, none missing"},
    {"ShelfAtTheBox", [](Content& c) { c.layout.views.at(0).shelf = c.layout.views.at(1).shelf; },
     "layout, view 0 (Box): the box view has no shelf"},
    {"ShelfViewWithoutShelf", [](Content& c) { c.layout.views.at(2).shelf.reset(); }, "a shelf view needs a shelf"},
    {"RowsUpsideDown", [](Content& c) { std::swap(c.layout.views.at(1).shelf->rows[0], c.layout.views.at(1).shelf->rows[1]); },
     "rows go up from the bottom"},
    {"TooFewSpawnPoints", [](Content& c) { c.layout.spawnPoints.resize(4); }, "layout: has 4 spawn points"},
    {"TooFewDropPoints", [](Content& c) { c.layout.cart.dropPoints.resize(2); }, "layout, cart: has 2 drop points"},
    {"BoxAboveDragHeight", [](Content& c) { c.layout.box.position.y = 1.8f; }, "layout, box: its top at 2.15 m is not below the drag height 2 m"},
    {"BoxAwayFromConfetti", [](Content& c) { c.layout.box.position.x = 5.0f; }, "layout, box: stands 1.8 m away from where the finish confetti goes off"},
    {"BoxCameraTooLow", [](Content& c) { c.layout.views.at(0).camera.position.y = 1.5f; }, "it cannot look down on products dragged at 2 m"},
    {"MenuCameraLooksAway", [](Content& c) { c.layout.menuCamera.target.x += 5.0f; }, "layout, menu camera: its rotation looks"},
};

// `CaseName` takes each test's name from the entry, so a failing case can be picked out and run
// alone by that name.
INSTANTIATE_TEST_SUITE_P(Limits, BrokenContent, ::testing::ValuesIn(kBreakages), CaseName());

// --- broken files ---------------------------------------------------------------------------

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps every byte, line breaks included, so the edited text differs from the
  // committed one only by the edit. A file that cannot be opened gives an empty string, not an
  // error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
  // Replaces the whole file. The stream closes when the function returns, so the text is on disk
  // before the validator reads it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Like `Breakage`, but one level lower: the edit works on the text of a file, so syntax errors and
// missing keys can be tested as well.
struct BrokenFile {
  const char* name;
  // Relative to the content folder.
  const char* file;
  std::function<std::string(const std::string&)> edit;  // from the committed text; none removes the file
  const char* message;
  friend void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }
};

// Gives each case its own copy of the content folder, so the committed files are never written to.
class BrokenFileCopy : public ::testing::TestWithParam<BrokenFile> {
 protected:
  void SetUp() override {
    // Recursive, because the catalogue and the layout lie in the subfolder `Data`.
    std::filesystem::copy(engine::defaultContentDir(), temp.path(), std::filesystem::copy_options::recursive);
  }
  tool_test::TempDir temp{"content-copy"};
};

TEST_P(BrokenFileCopy, NamesTheFileAndThePlace) {
  const std::filesystem::path path = temp.path() / GetParam().file;
  // A `nullptr` in the table becomes an empty function, which tests false here and leads to the
  // removal.
  if (GetParam().edit) WriteAll(path, GetParam().edit(ReadAll(path)));
  else std::filesystem::remove(path);
  // Goes through the folder, not through loaded content, so reading and parsing errors land in the
  // same report as failed checks.
  ContentReport report = ValidateContentDir(temp.path());
  ASSERT_FALSE(report.ok());
  bool found = std::any_of(report.errors.begin(), report.errors.end(),
                           [&](const std::string& e) { return e.find(GetParam().message) != std::string::npos; });
  EXPECT_TRUE(found) << "expected \"" << GetParam().message << "\" among:" << Joined(report.errors);
}

// Replaces the first occurrence of `from`.
std::function<std::string(const std::string&)> Replace(std::string from, std::string to) {
  // Both strings are captured by value, to live as long as the table. If `from` does not occur,
  // the text comes back unchanged, the copy stays valid and the case fails, which shows that the
  // committed file has changed.
  return [from, to](const std::string& text) {
    std::string out = text;
    if (std::size_t at = out.find(from); at != std::string::npos) out.replace(at, from.size(), to);
    return out;
  };
}

// The line and column numbers depend on how the committed files are laid out, so reformatting one
// of them means new numbers here. The edits hit the first match in the file: the first `units` of
// 6 must belong to product entry 0, and the shortened position to view entry 1.
const BrokenFile kBrokenFiles[] = {
    {"StageCutShort", kStageFile, [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "Stage.json: invalid JSON at the end of the text"},
    {"StageStrayComma", kStageFile, Replace("\"level\": \"Day 2\"", "\"level\": \"Day 2\",,"),
     "Stage.json: invalid JSON at line 13, column 24"},
    {"StageMissing", kStageFile, nullptr, "Stage.json: cannot be read"},
    {"CatalogueBadSyntax", kCatalogueFile, Replace("\"shapes\":", "\"shapes\""),
     "Data/Catalogue.json: invalid JSON at line 3, column 12"},
    {"CatalogueFieldMissing", kCatalogueFile, Replace("\"units\": 6,", ""),
     "Data/Catalogue.json: unexpected JSON content: products entry 0 (a product): key 'units' not found"},
    {"LayoutPointTooShort", kLayoutFile, Replace("\"position\": [6.0, 1.75, 2.15]", "\"position\": [6.0, 1.75]"),
     "Data/StoreLayout.json: unexpected JSON content: views entry 1 (a view): a point must be an array of three numbers"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileCopy, ::testing::ValuesIn(kBrokenFiles), CaseName());

// --- the command ----------------------------------------------------------------------------

std::filesystem::path ValidateTool() {
  // Throws when no build folder is known, so the test fails with the remedy in its message instead
  // of trying to run a program at an empty path.
  std::optional<std::filesystem::path> build = tool_test::BuildDir();
  if (!build) throw std::runtime_error("no build folder: set SUPERMARKET_BUILD to the folder that holds validate");
  return *build / "validate";
}

// Runs the built program itself, to check what a caller sees: exit code 0 with a summary for good
// content, 1 with the error for bad content.
TEST(ValidateCommand, SummarisesGoodContentAndFailsOnBadContent) {
  const std::filesystem::path tool = ValidateTool();
  // Checked before running, so a target that was not built is reported as such and not as a wrong
  // exit code.
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is missing: build the target validate first";

  // With no argument it finds the content beside itself, as the game does.
  tool_test::ToolRun good = tool_test::RunTool(tool, {});
  EXPECT_EQ(good.exitCode, 0) << good.output;
  // Holds the exact counts of the committed content, 8 products on each of 12 views on average, so
  // adding a product means changing this line.
  EXPECT_NE(good.output.find("content OK: 12 shelf views, 96 products"), std::string::npos) << good.output;

  tool_test::TempDir temp("validate-command");
  std::filesystem::copy(engine::defaultContentDir(), temp.path(), std::filesystem::copy_options::recursive);
  // Removing one file is enough: the rest of the copy is still the valid content, so the error
  // must be about the layout.
  std::filesystem::remove(temp.path() / kLayoutFile);
  // Here the folder is passed as an argument, which covers the other way of telling the program
  // where the content is.
  tool_test::ToolRun bad = tool_test::RunTool(tool, {temp.path().string()});
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  EXPECT_NE(bad.output.find("validate: Data/StoreLayout.json: cannot be read"), std::string::npos) << bad.output;
}

}  // namespace
