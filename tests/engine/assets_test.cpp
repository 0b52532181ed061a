// The asset store: a template builder or a file reader that fails gives empty, like a
// missing asset, and never keeps the other requests of the frame from finishing; the default
// file reader reads regular files of sane size only.
#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/assets.h"
#include "tests/engine/fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/wav_header.h"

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

namespace {

namespace fs = std::filesystem;

// A real content folder on disk, read by the default file reader.
class AssetFilesTest : public EngineTest {
 protected:
  AssetFilesTest() {
    fs::create_directories(folder / "Audio" / "SFX");
    fs::create_directories(folder / "Data");
    engine::test::writeFile(folder / "Data" / "Note.txt", "still read");
    assets.setContentDir(folder.path());
  }
  engine::test::TempFolder folder;
  engine::Assets& assets = engine_.service<engine::Assets>();
};

// What can stand in a content folder where a clip should be. Read blindly, the first two
// block the game for ever or read until memory runs out.
struct Impostor {
  const char* what;
  std::function<void(const fs::path&)> make;
  const char* says;
};

const Impostor kImpostors[] = {
    {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
    {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     "not a regular file"},
    {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
    {"a file over the size limit",
     [](const fs::path& file) {
       engine::test::writeFile(file, "RIFF");
       fs::resize_file(file, engine::Assets::kMaxFileBytes + 1);  // sparse: takes no disk space
     },
     "larger than 64 MiB"},
    {"an empty file", [](const fs::path& file) { engine::test::writeFile(file, ""); }, "the file is empty"},
    {"a sound of no channels", [](const fs::path& file) { engine::test::writeFile(file, engine::test::wavHeaderSays(0, 44100)); },
     "unsupported channel count 0"},
    {"a sound at 2 GHz", [](const fs::path& file) { engine::test::writeFile(file, engine::test::wavHeaderSays(1, 2000000000)); },
     "sample rate 2000000000 Hz is outside"},
};

}  // namespace

// Skipped without a word from the store: the one who asked says it once, with problem()'s reason.
TEST_F(AssetFilesTest, WhatIsNotAPlayableClipIsSkippedAndSaysWhy) {
  const fs::path clip = folder / "Audio" / "SFX" / "Coin.wav";
  for (const Impostor& impostor : kImpostors) {
    SCOPED_TRACE(impostor.what);
    fs::remove_all(clip);
    impostor.make(clip);
    engine::Log::clear();
    const auto request = assets.loadAsync("Audio/SFX/Coin");
    frame();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->asset(), nullptr);
    const std::string problem = assets.problem("Audio/SFX/Coin");
    EXPECT_TRUE(problem.starts_with("Coin.wav: ")) << problem;
    EXPECT_NE(problem.find(impostor.says), std::string::npos) << problem;
    EXPECT_TRUE(engine::Log::entries().empty());
  }
  fs::remove_all(clip);
  engine::test::writeFile(clip, engine::test::wavHeaderSays(1, 44100));
  EXPECT_NE(assets.load("Audio/SFX/Coin"), nullptr);
  EXPECT_EQ(assets.problem("Audio/SFX/Coin"), "") << "the latest load found a good clip";
  EXPECT_EQ(assets.text("Data/Note"), "still read");
}

// Read off the main thread beforehand, an asset is in memory when it is asked for: the request
// finishes inside the call, with what a load on the frame would have given.
TEST_F(AssetFilesTest, APrefetchedAssetIsInMemoryWhenAskedFor) {
  engine::test::writeFile(folder / "Audio" / "SFX" / "Coin.wav", engine::test::wavHeaderSays(1, 44100));
  engine::test::writeFile(folder / "Audio" / "SFX" / "Empty.wav", "");
  struct Case {
    const char* path;
    bool found;
    const char* problem;
  };
  const Case cases[] = {
      {"Audio/SFX/Coin", true, ""},
      {"Data/Note", true, ""},
      {"Audio/SFX/Empty", false, "Empty.wav: the file is empty"},
      {"Audio/SFX/Nothing", false, ""},
  };
  for (const Case& c : cases) assets.prefetch(c.path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto request = assets.loadAsync(c.path);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->asset() != nullptr, c.found);
    EXPECT_EQ(assets.problem(c.path), c.problem);
  }
  EXPECT_TRUE(engine::Log::entries().empty()) << "the one who asked says what is missing";
  EXPECT_TRUE(assets.loadAsync("Audio/SFX/Coin")->done()) << "kept like any loaded asset";
}

TEST_F(AssetFilesTest, AReaderThatThrowsOnAPrefetchIsLoggedByTheLoadNamingThePath) {
  engine::Log::clear();
  engine::test::writeFile(folder / "Audio" / "SFX" / "Clip.bad", "bytes");
  assets.registerReader(".bad", [](const std::string&) -> engine::AssetRead { throw std::runtime_error("truncated header"); });
  assets.prefetch("Audio/SFX/Clip");
  EXPECT_EQ(assets.load("Audio/SFX/Clip"), nullptr);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::contains("'Audio/SFX/Clip'", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("truncated header", engine::LogLevel::Error));
}

TEST_F(AssetsTest, AnAssetInMemoryFinishesInsideTheCallAndAReaderOfOnesOwnIsNotPrefetched) {
  ASSERT_NE(assets.load("Prefabs/Good"), nullptr);
  EXPECT_TRUE(assets.loadAsync("Prefabs/Good")->done());
  // The file reader set here is called on the main thread alone: the clip is read on the frame.
  assets.prefetch("Audio/Clip");
  const auto request = assets.loadAsync("Audio/Clip");
  EXPECT_FALSE(request->done());
  frame();
  EXPECT_TRUE(request->done());
}

TEST_F(AssetFilesTest, AMissingFileIsNoWarning) {
  EXPECT_EQ(assets.load("Audio/SFX/Absent"), nullptr);
  EXPECT_EQ(assets.text("Data/Note"), "still read");
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}
