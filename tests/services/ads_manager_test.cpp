/*
 * Drives an AdsManager against the local advertising and social services, with seconds() moving
 * the engine on and the log, the services and the RewardProbe counters showing the outcome. A
 * typical test waits for a unit to load, asks for a show, then ends it through the service or
 * hands the manager a report directly. Service reports come on a later frame, so a short wait
 * stands between ending a video and checking the reward. The state at stake is the stored pair of
 * reward actions: a completion of the manager's own unit uses it up, while a skip leaves it in
 * place.
 */
#include <string>
#include <vector>

#include "core/chronos.h"
#include "tests/services/fixture.h"

namespace {

using AdsManagerTest = ServicesTest;

TEST_F(AdsManagerTest, PlatformChoosesUnitAndGameId) {
  struct Case {
    bool iOS;
    const char* unit;
    const char* otherUnit;
    const char* gameId;
  };
  const Case cases[] = {
      {false, "Rewarded_Android", "Rewarded_iOS", "android-game"},
      {true, "Rewarded_iOS", "Rewarded_Android", "ios-game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Without this, the second pass would fail its check on otherUnit, because the first pass has
    // already logged "Loading Ad: Rewarded_Android".
    engine::Log::clear();
    AdsManager& m = manager(c.iOS);
    EXPECT_EQ(m.adUnitId(), c.unit);
    EXPECT_EQ(m.gameId(), c.gameId);
    EXPECT_FALSE(m.IsRewardedVideoReady()) << "a unit takes a while to load";
    seconds(2);
    EXPECT_TRUE(logged(std::string("Loading Ad: ") + c.unit));
    EXPECT_TRUE(ads().IsReady(c.unit));
    EXPECT_FALSE(logged(std::string("Loading Ad: ") + c.otherUnit));
    EXPECT_TRUE(m.IsRewardedVideoReady());
    // The manager of one platform has to be gone before the next pass makes one for the other, or
    // two would answer to the same services.
    scene().destroy(m.object());
    seconds(0.1);
  }
}

TEST_F(AdsManagerTest, UnitIdsComeFromTheScene) {
  engine_.service<engine::Application>().setIOS(true);
  auto& holder = scene().create("Ads");
  // The object stays inactive while the ids are filled in, so the manager starts with them only at
  // setActive(true).
  holder.setActive(false);
  auto& m = holder.add<AdsManager>();
  m._iOsGameId = "g";
  m._iOsAdUnitId = "Video_Shop";
  holder.setActive(true);
  seconds(2);
  EXPECT_EQ(m.adUnitId(), "Video_Shop");
  EXPECT_TRUE(ads().IsReady("Video_Shop"));
  // The id set here replaces the usual iOS unit; it is not loaded in addition to it.
  EXPECT_FALSE(ads().IsReady("Rewarded_iOS"));
}

TEST_F(AdsManagerTest, StartsTheSocialSdkAndReportsTheActivationOnceItHasStarted) {
  manager();
  // Starting the SDK takes at least a frame: no time has passed since manager(), so both the start
  // and the activation are still to come.
  EXPECT_FALSE(social().IsInitialized());
  EXPECT_EQ(social().activations(), 0);
  seconds(0.1);
  EXPECT_TRUE(social().IsInitialized());
  EXPECT_EQ(social().activations(), 1);
}

TEST_F(AdsManagerTest, ReportsTheActivationAtOnceToAStartedSocialSdk) {
  social().Init({}, {});
  seconds(0.1);
  ASSERT_TRUE(social().IsInitialized());
  manager();
  // No frame has run since manager(), so the report was made during its creation. The second
  // check, 0.1 s later, shows that it is not repeated.
  EXPECT_EQ(social().activations(), 1);
  seconds(0.1);
  EXPECT_EQ(social().activations(), 1);
}

TEST_F(AdsManagerTest, AFailedSocialStartIsLoggedAndPlayGoesOn) {
  // Has to be set before manager(), since creating the manager is what starts the SDK.
  social().initFails = true;
  AdsManager& m = manager();
  seconds(2);
  EXPECT_TRUE(logged("Failed to initialize the social SDK"));
  EXPECT_EQ(social().activations(), 0);
  EXPECT_TRUE(m.IsRewardedVideoReady());
}

// The manager's own reports, as the service would deliver them, after one show request.
TEST_F(AdsManagerTest, StateTable) {
  const AdShowCompletion C = AdShowCompletion::COMPLETED, S = AdShowCompletion::SKIPPED,
                         U = AdShowCompletion::UNKNOWN;
  struct Report {
    const char* unit;
    AdShowCompletion state;
  };
  struct Case {
    const char* name;
    std::vector<Report> reports;
    int paid;
    int rewardedLines;
  };
  // In the case of two completions, the first runs the success action and lets go of it, so paid
  // becomes 1. The second finds nothing to run but still logs, so there are 2 REWARDED lines for 1
  // payment.
  const Case cases[] = {
      {"completed pays once", {{"Rewarded_Android", C}}, 1, 1},
      {"skipped pays nothing", {{"Rewarded_Android", S}}, 0, 0},
      {"unknown pays nothing", {{"Rewarded_Android", U}}, 0, 0},
      {"another unit is ignored", {{"Rewarded_iOS", C}}, 0, 0},
      {"a skip keeps the actions for a later completion", {{"Rewarded_Android", S}, {"Rewarded_Android", C}}, 1, 1},
      {"two completions pay once, both log", {{"Rewarded_Android", C}, {"Rewarded_Android", C}}, 1, 2},
      {"other unit, then ours", {{"Rewarded_iOS", C}, {"Rewarded_Android", C}}, 1, 1},
  };
  AdsManager& m = readyManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    RewardProbe probe;
    m.ShowRewardedVideo(probe.success(), probe.failure());
    ads().endShow(U);  // takes the panel down; its own report comes on the next frame
    // These calls reach the manager in the same frame as endShow(), ahead of the service's own
    // UNKNOWN report, so the counts checked next come from the table alone.
    for (const Report& r : c.reports) m.OnAdShowComplete(r.unit, r.state);
    EXPECT_EQ(probe.paid, c.paid);
    EXPECT_EQ(probe.failed, 0) << "no report runs the failure action";
    EXPECT_EQ(logCount("REWARDED"), size_t(c.rewardedLines));
    seconds(0.1);
    m.OnAdShowComplete("Rewarded_Android", S);  // clears nothing
    // Gives the unit time to load again, as the next case needs a video to show. The payment is
    // checked once more afterwards because the service's own report and the extra skip have
    // arrived by then.
    seconds(2);
    ASSERT_TRUE(m.IsRewardedVideoReady()) << "every ended video is followed by a new load";
    EXPECT_EQ(probe.paid, c.paid);
  }
}

TEST_F(AdsManagerTest, ANewShowReplacesTheStoredActions) {
  AdsManager& m = readyManager();
  RewardProbe first, second;
  m.ShowRewardedVideo(first.success(), first.failure());
  // The first video is still on screen, so the service refuses this show, but the manager has
  // already stored the new actions. The completion of the first video therefore pays the second
  // probe.
  m.ShowRewardedVideo(second.success(), second.failure());
  seconds(0.1);
  EXPECT_TRUE(logged("Error showing Ad Unit Rewarded_Android: ALREADY_SHOWING - another video is showing"));
  ads().endShow(AdShowCompletion::COMPLETED);
  seconds(0.1);
  EXPECT_EQ(first.paid, 0);
  EXPECT_EQ(second.paid, 1);
}

TEST_F(AdsManagerTest, WatchedToTheEndPaysThroughTheLocalServiceAndLoadsAgain) {
  AdsManager& m = readyManager();
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  EXPECT_FALSE(m.IsRewardedVideoReady()) << "the shown video is used up";
  // The local video ends between 4.5 s and 5.5 s after the show: nothing is paid at the first
  // check, and the reward is there one second later.
  seconds(4.5);
  EXPECT_EQ(probe.paid, 0);
  seconds(1);
  EXPECT_EQ(probe.paid, 1);
  EXPECT_TRUE(logged("REWARDED", engine::LogLevel::Warning));
  EXPECT_FALSE(ads().showing());
  seconds(2);
  EXPECT_TRUE(m.IsRewardedVideoReady());
  EXPECT_EQ(probe.paid, 1);
  EXPECT_EQ(probe.failed, 0);
}

TEST_F(AdsManagerTest, ClosedEarlyPaysNothingAndTheVideoComesBack) {
  AdsManager& m = readyManager();
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  seconds(1);
  ads().overlay()->closeButton()->click();
  // Longer than the whole video would have run, so a completion still due from the closed video
  // would show up as a payment. It also leaves time for the new load.
  seconds(6);
  EXPECT_EQ(probe.paid, 0);
  EXPECT_EQ(probe.failed, 0);
  EXPECT_FALSE(logged("REWARDED", engine::LogLevel::Warning));
  EXPECT_TRUE(m.IsRewardedVideoReady());
  // The skipped video's reward is still owed to a completion of the same unit.
  m.OnAdShowComplete("Rewarded_Android", AdShowCompletion::COMPLETED);
  EXPECT_EQ(probe.paid, 1);
}

TEST_F(AdsManagerTest, ARewardAskingForAnotherVideoKeepsItsActions) {
  AdsManager& m = readyManager();
  RewardProbe again;
  int paid = 0;
  m.ShowRewardedVideo(
      [&] {
        ++paid;
        // Asks for a show from inside the running reward. The new actions survive only if the
        // manager lets go of the finished pair before it runs the success action; clearing the
        // pair afterwards would wipe them out.
        m.ShowRewardedVideo(again.success(), again.failure());
      },
      {});
  ads().endShow(AdShowCompletion::COMPLETED);
  seconds(0.1);
  EXPECT_EQ(paid, 1);
  // This completion belongs to the nested request: again.paid goes to 1, while paid stays at 1
  // because the first action is no longer stored.
  m.OnAdShowComplete("Rewarded_Android", AdShowCompletion::COMPLETED);
  EXPECT_EQ(again.paid, 1);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, AFailingRewardIsLoggedAndTheManagerCarriesOn) {
  AdsManager& m = readyManager();
  int runs = 0;
  m.ShowRewardedVideo(
      [&] {
        ++runs;
        // The exception must not leave the frame that delivers the report. It is logged as an
        // error, and the action counts as used, so the later completion does not run it again.
        throw std::out_of_range("coin index");
      },
      {});
  ads().endShow(AdShowCompletion::COMPLETED);
  EXPECT_NO_THROW(seconds(0.1));
  EXPECT_EQ(runs, 1);
  EXPECT_GE(engine::Log::count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(logged("REWARDED", engine::LogLevel::Warning));
  m.OnAdShowComplete("Rewarded_Android", AdShowCompletion::COMPLETED);
  EXPECT_EQ(runs, 1);
  seconds(2);
  EXPECT_TRUE(m.IsRewardedVideoReady());
}

TEST_F(AdsManagerTest, AdvertisingFailuresAreLoggedInTheirTwoForms) {
  // Set before the manager exists, because its first load begins without any further call from the
  // test.
  ads().failureMode = LocalAdvertising::FailureMode::LOADS_FAIL;
  AdsManager& m = manager();
  seconds(2);
  EXPECT_TRUE(logged("Error loading Ad Unit Rewarded_Android: NO_FILL - no video to offer"));
  EXPECT_FALSE(m.IsRewardedVideoReady());

  RewardProbe probe;
  EXPECT_NO_THROW(m.ShowRewardedVideo(probe.success(), probe.failure()));
  seconds(0.1);
  EXPECT_TRUE(logged("Error showing Ad Unit Rewarded_Android: NOT_READY - the unit has not loaded"));
  EXPECT_EQ(probe.paid, 0);
  // A refused show does not run the failure action either; the refusal can be seen only in the
  // log.
  EXPECT_EQ(probe.failed, 0);
  EXPECT_FALSE(ads().showing());
}

TEST_F(AdsManagerTest, LogLinesIgnoreTheDebugSwitchExceptRewarded) {
  // Switched off before the manager is made, so that its loading and start-up lines are also
  // written with the switch off.
  DebugLog::isDebugBuild = false;
  AdsManager& m = readyManager();
  EXPECT_TRUE(logged("Loading Ad: Rewarded_Android"));
  EXPECT_TRUE(logged("Advertising service initialization complete."));
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  ads().endShow(AdShowCompletion::COMPLETED);
  seconds(0.1);
  EXPECT_EQ(probe.paid, 1);
  // Only the log line depends on the switch: the reward itself was paid just above.
  EXPECT_EQ(logCount("REWARDED"), 0u);
}

TEST_F(AdsManagerTest, WithoutAGameIdNoVideoIsOfferedAndNothingThrows) {
  engine_.service<engine::Application>().setIOS(false);
  // Made without the fixture's helper, which would fill in the game ids.
  auto& m = scene().create("Ads").add<AdsManager>();  // settings left empty
  seconds(2);
  EXPECT_TRUE(logged("Advertising service initialization failed: INVALID_GAME_ID - the game id is empty"));
  EXPECT_FALSE(m.IsRewardedVideoReady());
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  seconds(0.1);
  EXPECT_TRUE(logged("Error showing Ad Unit Rewarded_Android: NOT_INITIALIZED - the service has not been started"));
  EXPECT_EQ(probe.paid, 0);
}

TEST_F(AdsManagerTest, ReportsReachNoManagerThatIsGone) {
  AdsManager& m = readyManager();
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  // The manager goes while its video is still on screen, so the completion that follows has a
  // stored reward but nobody left to run it.
  scene().destroy(m.object());
  seconds(0.1);
  ads().endShow(AdShowCompletion::COMPLETED);
  EXPECT_NO_THROW(seconds(0.1));
  EXPECT_EQ(probe.paid, 0);
}

TEST_F(AdsManagerTest, InterstitialsDoNothing) {
  AdsManager& m = readyManager();
  m.ShowInterstitial();
  m.LoadInterstitial();
  seconds(0.1);
  EXPECT_FALSE(ads().showing());
  // The loaded rewarded video is still on offer, so neither interstitial call has used it up.
  EXPECT_TRUE(m.IsRewardedVideoReady());
}

}  // namespace
