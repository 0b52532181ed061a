/*
 * Checks that a cover shown by the social SDK stops game time and that taking it away restores the
 * time scale from before, whether the driver command or the window key asks for it. The SDK has to
 * finish starting before it can cover anything, which is why started() lets 0.1 s pass. seconds()
 * goes on running frames while timeScale is 0.
 */
#include "core/chronos.h"
#include "engine/app/driver_commands.h"
#include "engine/input/input.h"
#include "tests/services/fixture.h"

namespace {

class CoverTest : public ServicesTest {
 protected:
  // A manager whose social SDK has finished starting.
  AdsManager& started() {
    AdsManager& m = manager();
    seconds(0.1);
    EXPECT_TRUE(social().IsInitialized());
    return m;
  }
  double timeScale() { return engine_.time().timeScale; }
  engine::DriverReply cover(const std::string& arg) {
    const auto* command = engine_.service<engine::DriverCommands>().find("cover");
    EXPECT_NE(command, nullptr);
    // EXPECT_NE does not stop the function, so a missing command has to be answered here before it
    // is used.
    return command ? command->run({arg}) : engine::DriverReply::failure("missing");
  }
};

TEST_F(CoverTest, CoveringStopsGameTimeAndUncoveringStartsIt) {
  started();
  int fired = 0;
  Chronos::WaitOnSecond([&] { ++fired; }, 1);
  EXPECT_TRUE(cover("on").ok);
  EXPECT_EQ(timeScale(), 0);
  seconds(3);
  EXPECT_EQ(fired, 0) << "game-time waits stand still while covered";
  EXPECT_TRUE(cover("off").ok);
  EXPECT_EQ(timeScale(), 1);
  // The three covered seconds count for nothing: the wait still needs its full second, and 1.1 s
  // gets past it.
  seconds(1.1);
  EXPECT_EQ(fired, 1);
}

TEST_F(CoverTest, TheWindowKeyTogglesTheCover) {
  started();
  auto& input = engine_.service<engine::Input>();
  input.push(engine::KeyEvent{engine::Key::ToggleCovered});
  // One frame is enough for the key press to be read.
  seconds(1.0 / 60);
  EXPECT_TRUE(social().covered());
  EXPECT_EQ(timeScale(), 0);
  seconds(0.5);
  EXPECT_TRUE(social().covered()) << "one press, one toggle";
  input.push(engine::KeyEvent{engine::Key::ToggleCovered});
  seconds(1.0 / 60);
  EXPECT_FALSE(social().covered());
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(CoverTest, AGamePausedBeforeTheCoverStaysPausedAfterIt) {
  started();
  engine_.time().timeScale = 0;  // a pause dialog
  cover("on");
  cover("on");  // a repeated report must not lose the scale from before
  cover("off");
  EXPECT_EQ(timeScale(), 0);
  // The second round starts from 1 and must return to 1, so the 0 remembered in the first round is
  // not used again.
  engine_.time().timeScale = 1;
  cover("on");
  cover("off");
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(CoverTest, TheDriverCommandChecksItsWordsAndTheSdk) {
  manager();
  // No frame has run since manager(), so the SDK is still starting. The command fails and leaves
  // the time scale alone.
  EXPECT_FALSE(cover("on").ok) << "not started yet";
  EXPECT_EQ(timeScale(), 1);
  seconds(0.1);
  const engine::DriverReply bad = cover("maybe");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "usage: cover on|off");
  const engine::DriverReply on = cover("on");
  EXPECT_TRUE(on.ok);
  EXPECT_EQ(on.body.at("covered"), true);
}

TEST_F(CoverTest, AFailedSdkNeverCovers) {
  social().initFails = true;
  manager();
  seconds(0.1);
  EXPECT_FALSE(cover("on").ok);
  EXPECT_EQ(timeScale(), 1);
}

}  // namespace
