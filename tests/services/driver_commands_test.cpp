/*
 * Runs the driver's "ads" command word by word against a live AdsManager and compares the reply
 * with what the manager and the service then do. The reply tells the new state at once, while the
 * manager hears of it through a report on a later frame, so short waits separate the two. Longer
 * waits of 2 s let a video load before it is shown.
 */
#include <string>
#include <vector>

#include "engine/app/driver_commands.h"
#include "tests/services/fixture.h"

namespace {

class AdsCommandTest : public ServicesTest {
 protected:
  engine::DriverReply command(std::vector<std::string> args) {
    const auto* found = engine_.service<engine::DriverCommands>().find("ads");
    EXPECT_NE(found, nullptr);
    // The expectation above only records a missing command; this keeps the null pointer from being
    // used.
    return found ? found->run(args) : engine::DriverReply::failure("missing");
  }
};

TEST_F(AdsCommandTest, ReadyOffHoldsTheVideoBackAndOnGivesItAtOnce) {
  AdsManager& m = manager();
  EXPECT_TRUE(command({"ready", "off"}).ok);
  // Well over the time a load normally takes, so it is the command that holds the video back.
  seconds(5);
  EXPECT_FALSE(m.IsRewardedVideoReady());
  const engine::DriverReply on = command({"ready", "on"});
  EXPECT_TRUE(on.ok);
  EXPECT_EQ(on.body.at("ads").at("available"), true);
  // The service has the video as soon as the command returns, but the manager is asked only after
  // one more frame. Withdrawing it, further down, shows without a frame in between.
  seconds(1.0 / 60);
  EXPECT_TRUE(m.IsRewardedVideoReady());
  EXPECT_TRUE(command({"ready", "off"}).ok);
  EXPECT_FALSE(m.IsRewardedVideoReady()) << "a loaded video is withdrawn";
}

TEST_F(AdsCommandTest, CompleteAndSkipDecideTheVideoOnScreen) {
  struct Case {
    const char* word;
    int paid;
  };
  const Case cases[] = {{"complete", 1}, {"skip", 0}};
  AdsManager& m = manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Needed in each pass: the second one has to wait for the load that follows the first pass's
    // video.
    seconds(2);
    RewardProbe probe;
    m.ShowRewardedVideo(probe.success(), probe.failure());
    seconds(0.5);
    const engine::DriverReply reply = command({c.word});
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.body.at("ads").at("showing"), false);
    seconds(0.1);
    EXPECT_EQ(probe.paid, c.paid);
    EXPECT_EQ(probe.failed, 0);
    // The same word again finds the screen empty, so it must fail rather than settle the finished
    // video twice.
    const engine::DriverReply again = command({c.word});
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, "no video is showing");
  }
}

TEST_F(AdsCommandTest, FailStopsTheVideoOnScreenOrElseTheNextOne) {
  AdsManager& m = manager();
  seconds(2);
  RewardProbe probe;
  m.ShowRewardedVideo(probe.success(), probe.failure());
  const engine::DriverReply now = command({"fail"});
  EXPECT_TRUE(now.ok);
  EXPECT_EQ(now.body.at("failed"), "the video being shown");
  seconds(0.1);
  EXPECT_TRUE(logged("Error showing Ad Unit Rewarded_Android: PLAYER_ERROR - the video stopped playing"));
  EXPECT_FALSE(ads().showing());

  seconds(2);
  ASSERT_TRUE(m.IsRewardedVideoReady()) << "a failed show is followed by a new load";
  // With nothing on screen the command stores one failure for later. The next show uses it up, and
  // the show after that plays normally.
  EXPECT_EQ(command({"fail"}).body.at("failed"), "the next video to be shown");
  m.ShowRewardedVideo(probe.success(), probe.failure());
  seconds(0.1);
  EXPECT_TRUE(logged("Error showing Ad Unit Rewarded_Android: PLAYER_ERROR - the video could not be played"));
  EXPECT_FALSE(ads().showing());
  m.ShowRewardedVideo(probe.success(), probe.failure());
  EXPECT_TRUE(ads().showing()) << "only one show fails";
  EXPECT_EQ(probe.paid, 0);
  EXPECT_EQ(probe.failed, 0);
}

TEST_F(AdsCommandTest, MisusedCommandsAnswerWithTheirUsage) {
  manager();
  // Covers no word at all, a missing or wrong argument, a word too many and an unknown word; all
  // five get the same usage text.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"ready"}, {"ready", "yes"}, {"complete", "now"}, {"dance"}};
  for (const auto& args : wrong) {
    const engine::DriverReply reply = command(args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "usage: ads ready on|off | ads complete | ads skip | ads fail");
  }
  EXPECT_EQ(engine_.service<engine::DriverCommands>().find("ads")->usage,
            "ads ready on|off | ads complete | ads skip | ads fail");
}

}  // namespace
