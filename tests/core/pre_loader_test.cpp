/*
 * Runs each loading routine of PreLoader to its end on a host object and then checks what its
 * callback was given. The fixture registers two templates and a parent object; `record()` supplies
 * the callback that fills `seen`, and `run()` plays frames until the routine has finished. Tests
 * that must act between the request and the callback start the routine themselves and step the
 * frames afterwards. `seen` adds up calls across loads, so a test with several loads resets it
 * before each further one. The audio tests build on the same fixture, with a file reader that
 * serves one clip from memory.
 */
#include "core/pre_loader.h"

#include <optional>
#include <vector>

#include "core/const.h"
#include "engine/audio/wav.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "tests/core/fixture.h"

namespace {

struct ScreenMark : engine::Cloneable<ScreenMark> {};
struct OtherMark : engine::Cloneable<OtherMark> {};

const std::string kScreen = Const::UI_PATH + "Probe";
const std::string kHiddenScreen = Const::UI_PATH + "HiddenProbe";
const std::string kMissing = Const::UI_PATH + "Nothing";
const std::string kClip = Const::SFX_PATH + "Coin";

// The path stands in the text as it was passed to the loader, folder prefix included.
std::string warningFor(const std::string& path) {
  return "This Path: " + path + " may not be found, therefore return null";
}

// What one callback saw.
struct Seen {
  int calls = 0;
  engine::Ref<engine::SceneObject> object;
  // Taken from the raw pointer. It starts out false, so true means the callback ran and got null,
  // not that it never ran.
  bool wasNull = false;
  // Read inside the callback, because the loader applies its active switch only after the callback
  // returns.
  bool activeDuringCall = false;
  engine::SceneObject* parentDuringCall = nullptr;
  uint64_t fixedStep = 0;
};

class PreLoaderTest : public CoreTest {
 protected:
  // The template sits at (1, 2, 3) and the parent at (10, 0, 0), so a copy that kept its world
  // position under the parent would have local position (-9, 2, 3) and be noticed.
  PreLoaderTest() {
    assets().registerTemplate(kScreen, [](engine::SceneObject& root) {
      root.transform().setLocalPosition({1, 2, 3});
      root.add<ScreenMark>();
    });
    // Saved inactive, so a variant that leaves the state alone ends differently from one that
    // switches the object on.
    assets().registerTemplate(kHiddenScreen, [](engine::SceneObject& root) {
      root.setActive(false);
      root.add<ScreenMark>();
    });
    parent = &scene().create("Canvas");
    parent->transform().setLocalPosition({10, 0, 0});
  }

  // The callback holds `this` and writes into `seen`, so the fixture must outlive the routine. A
  // second call overwrites the details but still raises `calls`.
  PreLoader::Callback record() {
    return [this](engine::SceneObject* obj) {
      ++seen.calls;
      seen.object = obj;
      seen.wasNull = obj == nullptr;
      if (obj) {
        seen.activeDuringCall = obj->activeFlag();
        seen.parentDuringCall = obj->parent();
      }
      seen.fixedStep = time().fixedStepCount;
    };
  }

  // Runs the loader to its end and checks that it did end.
  void run(engine::Routine loader) {
    // `runToEnd` gives up after 600 frames, so a loader that never ends fails the assertion
    // instead of hanging. The assertion leaves only this helper; the test itself goes on.
    auto handle = start(std::move(loader));
    runToEnd(handle);
    ASSERT_FALSE(handle.running());
  }

  // Walks down from every root and counts each object visited. Tests compare the count before and
  // after, so the canvas and other earlier objects cancel out.
  size_t objectCount() {
    size_t n = 0;
    for (const auto& root : scene().roots())
      root->visit(true, [&](const engine::SceneObject&) { return ++n, true; });
    return n;
  }

  engine::SceneObject* parent = nullptr;
  Seen seen;
};

// The template is saved active and the load asks for inactive: the callback must still see it
// active, under its parent, and only afterwards is it off.
TEST_F(PreLoaderTest, ScreenUnderAParentIsSeenInItsSavedStateThenSwitched) {
  run(PreLoader::Load(kScreen, record(), parent, false));
  ASSERT_EQ(seen.calls, 1);
  ASSERT_TRUE(seen.object);
  EXPECT_EQ(seen.parentDuringCall, parent);
  EXPECT_TRUE(seen.activeDuringCall);
  EXPECT_FALSE(seen.object->activeFlag());
  EXPECT_EQ(seen.object->name(), "Probe");
  EXPECT_EQ(seen.object->transform().localPosition(), engine::Vec3(1, 2, 3));
  EXPECT_NE(PreLoader::Get<ScreenMark>(seen.object.get()), nullptr);
}

TEST_F(PreLoaderTest, EachVariantPlacesAndSwitchesAsItSays) {
  struct Case {
    const char* name;
    std::function<engine::Routine(PreLoader::Callback, engine::SceneObject*)> load;
    bool underParent;
    bool activeAfter;
  };
  // The hidden template stays off unless the variant asks for active, so only the last two rows
  // end active.
  const std::vector<Case> cases = {
      {"root", [](auto act, auto*) { return PreLoader::Load(kHiddenScreen, act); }, false, false},
      {"parent", [](auto act, auto* p) { return PreLoader::Load(kHiddenScreen, act, p); }, true, false},
      {"active", [](auto act, auto*) { return PreLoader::Load(kHiddenScreen, act, true); }, false, true},
      {"parent, active",
       [](auto act, auto* p) { return PreLoader::Load(kHiddenScreen, act, p, true); }, true, true},
  };
  for (const Case& c : cases) {
    // Without the reset `calls` would reach 2 in the second case.
    seen = {};
    // The parent is offered to every case; the two rows that ignore it must leave their object at
    // the root.
    run(c.load(record(), parent));
    ASSERT_EQ(seen.calls, 1) << c.name;
    ASSERT_TRUE(seen.object) << c.name;
    EXPECT_FALSE(seen.activeDuringCall) << c.name;
    EXPECT_EQ(seen.object->activeFlag(), c.activeAfter) << c.name;
    EXPECT_EQ(seen.object->parent(), c.underParent ? parent : nullptr) << c.name;
  }
}

TEST_F(PreLoaderTest, MissingPathWarnsOnceAndHandsOverEmptyOnce) {
  const size_t before = objectCount();
  run(PreLoader::Load(kMissing, record(), parent, true));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.wasNull);
  EXPECT_EQ(logCount(warningFor(kMissing)), 1u);
  EXPECT_TRUE(engine::Log::contains(warningFor(kMissing), engine::LogLevel::Warning));
  EXPECT_EQ(objectCount(), before + 1);  // only the routine's host
}

TEST_F(PreLoaderTest, SilentFailureWhenTheDebugSwitchIsOff) {
  DebugLog::isDebugBuild = false;
  run(PreLoader::Load(kMissing, record()));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.wasNull);
  EXPECT_EQ(engine::Log::entries().size(), 0u);
}

// The load is requested while the parent exists, and the parent is destroyed before any frame
// runs. The callback must still come once, and no copy may be left in the scene.
TEST_F(PreLoaderTest, AParentGoneMeanwhileGivesEmpty) {
  auto handle = start(PreLoader::Load(kScreen, record(), parent, true));
  scene().destroy(*parent);
  runToEnd(handle);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.wasNull);
  EXPECT_EQ(scene().findFirst<ScreenMark>(), nullptr);
}

TEST_F(PreLoaderTest, AnAssetInMemoryStillWaitsOneFixedStep) {
  // Loading it here first puts the template in memory, so the wait measured below is not loading
  // time.
  ASSERT_TRUE(assets().load(kScreen));
  const uint64_t startStep = time().fixedStepCount;
  auto handle = start(PreLoader::Load(kScreen, record()));
  // Starting the routine must not call back at once, even though the asset is ready.
  EXPECT_EQ(seen.calls, 0);
  runToEnd(handle);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_GE(seen.fixedStep, startStep + 1);
}

// As in the boot, where each load starts inside the fixed step that ended the one before: an
// asset in memory is found by the first test, so the callback comes one fixed step later.
TEST_F(PreLoaderTest, AnAssetInMemoryAskedForInAFixedStepTakesExactlyOneFixedStep) {
  ASSERT_TRUE(assets().load(kScreen));
  uint64_t askedAt = 0;
  // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
  // named local that outlives the run. A temporary would be gone when the routine resumes.
  auto loadAfterAStep = [&]() -> engine::Routine {
    co_await engine::nextFixedStep();
    // Read after the wait, inside the fixed step in which the load begins, so the expected
    // callback step is exactly one more.
    askedAt = time().fixedStepCount;
    co_await PreLoader::Load(kScreen, record());
  };
  runToEnd(start(loadAfterAStep()));
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.fixedStep, askedAt + 1);
}

TEST_F(PreLoaderTest, TheRequestIsTestedOncePerFixedStepNotEachFrame) {
  // Frames of 1/240 s: four frames per fixed step of 1/50 s.
  auto handle = start(PreLoader::Load(kScreen, record()));
  int frames = 0;
  // Steps the engine directly, because `runToEnd` uses the longer test frames. The cap of 100
  // frames, about 0.42 s, ends a stuck loader.
  while (handle.running() && frames < 100) {
    engine_.step(1.0 / 240);
    ++frames;
  }
  ASSERT_EQ(seen.calls, 1);
  // Requested, found finished on the first fixed step, then one more fixed step.
  EXPECT_EQ(time().fixedStepCount, 2u);
}

TEST_F(PreLoaderTest, AWaitingCallerResumesAfterTheCallback) {
  std::vector<std::string> order;
  // The list comes in as a parameter, not a capture, so the routine does not depend on the lambda
  // object staying alive.
  auto loadThenGoOn = [](std::vector<std::string>& out) -> engine::Routine {
    co_await PreLoader::Load(kScreen, [&out](engine::SceneObject*) { out.push_back("callback"); });
    out.push_back("caller");
  };
  run(loadThenGoOn(order));
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "caller"}));
}

// No scene and the same root pointer as the asset show that nothing was copied; the unchanged
// object count confirms it.
TEST_F(PreLoaderTest, RawLoadHandsOverTheTemplateItself) {
  const size_t before = objectCount();
  run(PreLoader::LoadRaw(kScreen, record()));
  ASSERT_EQ(seen.calls, 1);
  ASSERT_TRUE(seen.object);
  EXPECT_EQ(seen.object->scene(), nullptr);
  EXPECT_EQ(seen.object.get(), assets().load<engine::Template>(kScreen)->root.get());
  EXPECT_EQ(objectCount(), before + 1);  // only the routine's host

  seen = {};
  run(PreLoader::LoadRaw(kMissing, record()));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.wasNull);
  EXPECT_EQ(logCount(warningFor(kMissing)), 1u);
}

class AudioLoadTest : public PreLoaderTest {
 protected:
  AudioLoadTest() {
    engine::Wav wav;
    wav.sampleRate = 8000;
    wav.channels = 2;
    // Two channels of 4000 samples each make 8000 values; at 8000 Hz that is 4000 / 8000 = 0.5 s,
    // the length checked later.
    wav.samples.assign(2 * 4000, 100);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(engine::encodeWav(wav, bytes), "");
    const std::string file(bytes.begin(), bytes.end());
    const auto clipFile = assets().contentDir() / (kClip + ".wav");
    // Captures by value, since the reader is called after the constructor's locals are gone. Any
    // other path reads as a missing file, so files on disk play no part.
    assets().setFileReader([=](const std::filesystem::path& p) -> std::optional<std::string> {
      if (p == clipFile) return file;
      return std::nullopt;
    });
  }

  PreLoader::AudioCallback recordClip() {
    return [this](std::shared_ptr<engine::AudioClip> c) {
      ++calls;
      clip = std::move(c);
    };
  }
  int calls = 0;
  std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(AudioLoadTest, AClipFileGivesTheClip) {
  run(PreLoader::LoadAudio(kClip, recordClip()));
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Coin");
  EXPECT_EQ(clip->sampleRate(), 8000);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples().size(), 8000u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST_F(AudioLoadTest, ATemplateOrNothingIsNoClip) {
  for (const std::string& path : {kScreen, kMissing}) {
    calls = 0;
    // Starts from a real clip, so a null afterwards proves that the callback replaced it.
    clip = std::make_shared<engine::AudioClip>(engine::Wav{});
    run(PreLoader::LoadAudio(path, recordClip()));
    EXPECT_EQ(calls, 1) << path;
    EXPECT_EQ(clip, nullptr) << path;
    EXPECT_EQ(logCount(warningFor(path)), 1u) << path;
  }
}

TEST_F(PreLoaderTest, GetFindsTheComponentOrNothing) {
  auto& obj = scene().create("obj");
  auto& mark = obj.add<ScreenMark>();
  EXPECT_EQ(PreLoader::Get<ScreenMark>(&obj).get(), &mark);
  EXPECT_FALSE(PreLoader::Get<OtherMark>(&obj));
  EXPECT_FALSE(PreLoader::Get<ScreenMark>(nullptr));
}

}  // namespace
