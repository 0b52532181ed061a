// StageManager at boot: the committed stage file loads and is trimmed one fixed step after it is
// read; a stage asset that is missing or unreadable stops the boot with an error that names the
// asset and the place of the fault, and never crashes.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/const.h"
#include "data/content_validator.h"
#include "data/stage_manager.h"
#include "engine/content_dir.h"
#include "engine/prefs/preference_service.h"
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

TEST_F(StageManagerTest, ReadsFirstAndTrimsOneFixedStepLater) {
  // Lines as Ids() makes them: view 1, quantity 1.
  const auto line = [](int id) { return R"({"itemID":)" + std::to_string(id) + R"(,"camID":1,"quantity":1})"; };
  ServeStage(R"({"orderData":[{"phase1":{"itemData":[)" + line(3) + "," + line(-1) + "," + line(7) + "]}," +
             R"("phase2":{"itemData":[)" + line(-1) + "," + line(4) + R"(]},"phase4":{"itemData":[)" + line(5) + "]}}]}");
  const engine::RoutineHandle load = start(Manager().PreLoad());
  // Read at once, not yet trimmed.
  EXPECT_EQ(Manager().data.orderData.at(0).phase1.itemData, Ids({3, -1, 7}));
  EXPECT_EQ(Manager().stageCount, 0);
  runToEnd(load);
  const OrderData& day = Manager().data.orderData.at(0);
  EXPECT_EQ(day.phase1.itemData, Ids({3}));
  EXPECT_EQ(day.phase2.itemData, Ids({}));   // present, no lines: still an order of the day
  EXPECT_EQ(day.phase3.itemData, std::nullopt);  // no key: absent
  EXPECT_EQ(day.phase4.itemData, Ids({5}));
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

}  // namespace
