// The asset store: a template builder or a file reader that fails gives empty, like a
// missing asset, and never keeps the other requests of the frame from finishing.
#include <stdexcept>
#include <vector>

#include "engine/assets.h"
#include "tests/engine/fixture.h"

namespace {

class AssetsTest : public EngineTest {
 protected:
  AssetsTest() {
    assets.registerTemplate("Prefabs/Good", [](engine::SceneObject& root) { root.setName("Good"); });
    assets.registerTemplate("Prefabs/Broken", [](engine::SceneObject& root) {
      root.setName("Broken");
      throw std::out_of_range("no child 3");
    });
    assets.registerReader(".bad", [](const std::string&) -> std::shared_ptr<engine::Asset> {
      throw std::runtime_error("truncated header");
    });
    assets.setFileReader([](const std::filesystem::path& file) -> std::optional<std::string> {
      if (file.filename() == "Clip.bad") return "bytes";
      return std::nullopt;
    });
  }
  engine::Assets& assets = engine_.service<engine::Assets>();
};

}  // namespace

TEST_F(AssetsTest, AFailingBuilderOrReaderGivesEmptyAndNamesThePath) {
  for (const char* path : {"Prefabs/Broken", "Audio/Clip"}) {
    engine::Log::clear();
    EXPECT_EQ(assets.load(path), nullptr) << path;
    EXPECT_TRUE(engine::Log::contains(std::string("'") + path + "'", engine::LogLevel::Error)) << path;
  }
  EXPECT_NE(assets.load<engine::Template>("Prefabs/Good"), nullptr);
}

TEST_F(AssetsTest, EveryRequestOfTheFrameFinishesWhenOneFails) {
  const std::vector<std::shared_ptr<engine::LoadRequest>> requests = {
      assets.loadAsync("Prefabs/Broken"), assets.loadAsync("Prefabs/Good"), assets.loadAsync("Audio/Clip"),
      assets.loadAsync("Prefabs/Nothing")};
  for (const auto& r : requests) EXPECT_FALSE(r->done()) << "never inside the call";
  frame();
  for (const auto& r : requests) EXPECT_TRUE(r->done());
  EXPECT_EQ(requests[0]->asset(), nullptr);
  ASSERT_NE(requests[1]->as<engine::Template>(), nullptr);
  EXPECT_EQ(requests[1]->as<engine::Template>()->root->name(), "Good");
  EXPECT_EQ(requests[2]->asset(), nullptr);
  EXPECT_EQ(requests[3]->asset(), nullptr);
}
