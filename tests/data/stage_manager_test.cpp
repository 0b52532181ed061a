// StageManager at boot: the committed stage file loads and is trimmed one fixed step after it is
// read; a stage asset that is missing or unreadable stops the boot with an error that names the
// asset and the place of the fault, and never crashes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/const.h"
#include "data/content_validator.h"
#include "data/stage_manager.h"
#include "engine/content_dir.h"
#include "engine/prefs/preference_service.h"
#include "testkit/temp_folder.h"
#include "tests/core/fixture.h"
#include "tests/data/stage_test_support.h"

namespace {

class StageManagerTest : public CoreTest {
 protected:
  // The content folder then holds only a stage file with this text (none when empty).
  void ServeStage(std::optional<std::string> text) {
    assets().setFileReader([text](const std::filesystem::path& file) -> std::optional<std::string> {
      if (file.filename() == "Stage.json") return text;
      return std::nullopt;
    });
  }

  StageManager& Manager() { return *StageManager::Instance(); }

  // Runs PreLoad to its end; the frames it took.
  int PreLoad() { return runToEnd(start(Manager().PreLoad())); }
};

TEST_F(StageManagerTest, LoadsAndTrimsTheCommittedStageFile) {
  EXPECT_GE(PreLoad(), 2);  // two fixed steps
  const StageManager& stage = Manager();
  EXPECT_FALSE(stage.BootFailed());
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  ASSERT_GE(stage.data.orderData.size(), static_cast<std::size_t>(Const::TOTAL_LEVEL));

  // The same content as read by the checks, cut at the markers, and no marker left.
  JsonResult<StageData> file = LoadStageFile(engine::defaultContentDir());
  ASSERT_TRUE(file) << file.error.message;
  StageData expected = *file.value;
  TrimAtEndMarkers(expected);
  EXPECT_EQ(stage.data, expected);
  EXPECT_NE(*file.value, expected) << "the committed file should carry end markers";
  for (const OrderData& day : stage.data.orderData) {
    for (const ItemList* order : OrderLists(day)) {
      if (!*order) continue;
      for (const ItemData& line : **order) EXPECT_GE(line.itemID, 0) << day.level;
    }
  }
  EXPECT_EQ(stage.stageCount, 1);
}

// Lines as Ids() makes them: view 1, quantity 1.
std::string LineText(int id) { return R"({"itemID":)" + std::to_string(id) + R"(,"camID":1,"quantity":1})"; }

// A stage file of every day the game plays, each `day` but the first, which is `first`.
std::string Days(const std::string& first, const std::string& day) {
  std::string text = R"({"orderData":[)" + first;
  for (int d = 1; d < Const::TOTAL_LEVEL; ++d) text += "," + day;
  return text + "]}";
}

TEST_F(StageManagerTest, ReadsFirstAndTrimsOneFixedStepLater) {
  ServeStage(Days(R"({"phase1":{"itemData":[)" + LineText(3) + "," + LineText(-1) + "," + LineText(7) + "]}," +
                      R"("phase2":{"itemData":[)" + LineText(4) + "," + LineText(-1) + "]}}",
                  R"({"phase1":{"itemData":[)" + LineText(3) + "]}}"));
  const engine::RoutineHandle load = start(Manager().PreLoad());
  // Read at once, not yet trimmed.
  EXPECT_EQ(Manager().data.orderData.at(0).phase1.itemData, Ids({3, -1, 7}));
  EXPECT_EQ(Manager().stageCount, 0);
  runToEnd(load);
  const OrderData& day = Manager().data.orderData.at(0);
  EXPECT_EQ(day.phase1.itemData, Ids({3}));
  EXPECT_EQ(day.phase2.itemData, Ids({4}));
  EXPECT_EQ(day.phase3.itemData, std::nullopt);  // no key: absent
}

TEST_F(StageManagerTest, StageCountComesFromThePreferenceEntry) {
  ServeStage(R"({"orderData":[]})");
  engine::preferences().writeInt("Stage", 7);
  PreLoad();
  EXPECT_EQ(Manager().stageCount, 7);
}

TEST_F(StageManagerTest, StageCountIsOneWithoutAnIntegerEntry) {
  ServeStage(R"({"orderData":[]})");
  engine::preferences().writeString("Stage", "7");  // not an integer entry
  PreLoad();
  EXPECT_EQ(Manager().stageCount, 1);
}

TEST_F(StageManagerTest, LoadStageWrapsTheAssetText) {
  ServeStage(R"({"orderData":[]})");
  EXPECT_EQ(StageManager::LoadStage(), R"({"Stage":{"orderData":[]}})");
}

TEST_F(StageManagerTest, LoadStageIsEmptyWithoutTheAsset) {
  ServeStage(std::nullopt);
  EXPECT_EQ(StageManager::LoadStage(), "");
}

struct BootFault {
  const char* name;
  std::optional<std::string> asset;
  const char* fault;  // expected in the error, after the asset's name
};

class StageBootFault : public StageManagerTest, public ::testing::WithParamInterface<BootFault> {};

TEST_P(StageBootFault, StopsTheBootWithAnErrorNamingAssetAndPlace) {
  ServeStage(GetParam().asset);
  PreLoad();  // ends normally
  const StageManager& stage = Manager();
  ASSERT_TRUE(stage.BootFailed());
  EXPECT_NE(stage.BootError()->find("the stage asset \"Stage\""), std::string::npos) << *stage.BootError();
  EXPECT_NE(stage.BootError()->find(GetParam().fault), std::string::npos) << *stage.BootError();
  EXPECT_TRUE(stage.data.orderData.empty());
  EXPECT_EQ(stage.stageCount, 1);
  ASSERT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(engine::Log::entries().back().text,
            "StageManager: " + *stage.BootError() + "; the game cannot start without it");
}

const BootFault kBootFaults[] = {
    {"Missing", std::nullopt, "is missing"},
    {"Empty", "", "invalid JSON at the end of the text (line 1, column 1)"},
    {"CutShort", "{\n  \"orderData\": [\n    {\"level\": \"Day 1\"", "invalid JSON at the end of the text (line 3"},
    {"TrailingComma", "{\n  \"orderData\": [\n    {\"level\": \"Day 1\",}\n  ]\n}", "invalid JSON at line 3, column 23"},
    {"WrongShape", R"({"orderData":[{},{"phase2":{"itemData":[{"itemID":"x"}]}}]})",
     "day 2, phase2, line 1: itemID must be a whole number within 32 bits"},
    {"NotAnObject", "[1,2]", "the stage data must be an object"},
};

INSTANTIATE_TEST_SUITE_P(Boot, StageBootFault, ::testing::ValuesIn(kBootFaults), CaseName());

// A stage file whose orders could not be played is refused at load, the day, order and line
// named: checked against the catalogue and the layout the game has, and against sane ranges.
struct BrokenStage {
  const char* name;
  std::function<void(nlohmann::json& stage)> spoil;  // of the shipped stage file
  const char* fault;
};

class BrokenStageFile : public StageManagerTest, public ::testing::WithParamInterface<BrokenStage> {};

TEST_P(BrokenStageFile, IsRefusedWithDayOrderAndLineNamed) {
  const std::filesystem::path content = engine::defaultContentDir();
  nlohmann::json stage = nlohmann::json::parse(engine::test::readFile(content / kStageFile));
  GetParam().spoil(stage);
  const std::string text = stage.dump();
  assets().setFileReader([&](const std::filesystem::path& file) -> std::optional<std::string> {
    if (file.filename() == "Stage.json") return text;
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    return engine::test::readFile(file);  // the shipped catalogue and layout beside it
  });
  PreLoad();
  ASSERT_TRUE(Manager().BootFailed());
  EXPECT_NE(Manager().BootError()->find("the stage asset \"Stage\" breaks the content rules: "), std::string::npos)
      << *Manager().BootError();
  EXPECT_NE(Manager().BootError()->find(GetParam().fault), std::string::npos) << *Manager().BootError();
  EXPECT_TRUE(Manager().data.orderData.empty());
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
}

nlohmann::json& FirstLine(nlohmann::json& stage, int day, const char* order) {
  return stage["orderData"][size_t(day - 1)][order]["itemData"][0];
}

const BrokenStage kBrokenStages[] = {
    {"HugeQuantity", [](nlohmann::json& s) { FirstLine(s, 3, "phase2")["quantity"] = 2000000000; },
     "day 3, order 2, line 1: quantity is 2000000000; a line wants at most 99"},
    {"MoreThanTheShelfHolds", [](nlohmann::json& s) { FirstLine(s, 1, "phase1")["quantity"] = 60; }, "day 1, order 1: wants 60"},
    {"NegativeView", [](nlohmann::json& s) { FirstLine(s, 7, "phase1")["camID"] = -1; },
     "day 7, order 1, line 1: camID -1 is not a shelf view"},
    {"NoLines", [](nlohmann::json& s) { s["orderData"][4]["phase1"]["itemData"] = nlohmann::json::array(); },
     "day 5, order 1: has no lines"},
    {"NotInTheCatalogue", [](nlohmann::json& s) { FirstLine(s, 50, "phase1")["itemID"] = 5555; },
     "day 50, order 1, line 1: itemID 5555 is not in the catalogue"},
    {"TooFewDays", [](nlohmann::json& s) { s["orderData"].erase(49); }, "has 49 days"},
};

INSTANTIATE_TEST_SUITE_P(Load, BrokenStageFile, ::testing::ValuesIn(kBrokenStages), CaseName());

// Without a catalogue or layout to check against (a bare stage file, as above), the sane ranges
// still hold.
TEST_F(StageManagerTest, ABareStageFileIsStillCheckedForSaneRanges) {
  const std::string day = R"({"phase1":{"itemData":[{"itemID":3,"camID":1,"quantity":1}]}})";
  ServeStage(Days(R"({"phase1":{"itemData":[{"itemID":3,"camID":-1,"quantity":2000000000}]}})", day));
  PreLoad();
  ASSERT_TRUE(Manager().BootFailed());
  EXPECT_NE(Manager().BootError()->find("day 1, order 1, line 1: quantity is 2000000000; a line wants at most 99; "
                                        "day 1, order 1, line 1: camID -1 is not a shelf view (they count from 1)"),
            std::string::npos)
      << *Manager().BootError();
}

}  // namespace
