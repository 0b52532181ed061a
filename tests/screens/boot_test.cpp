// The boot as the game runs it: every screen made under the canvas, the menu shown.
#include "tests/screens/screen_fixture.h"

namespace {

using BootTest = ScreenTest;

TEST_F(BootTest, EndsOnTheMainMenuWithTheBlockerDown) {
  ASSERT_TRUE(Boot());
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  ASSERT_TRUE(ui().raycast);
  EXPECT_FALSE(ui().raycast->activeFlag());
}

}  // namespace
