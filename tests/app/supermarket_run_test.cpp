// The built game, run as a tool would run it: headless with a script on standard input and
// the fallback without a display (tests/app/desktop/ runs it on the real window).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "templates/demo_scene.h"
#include "tests/app/game_run.h"

namespace {

namespace fs = std::filesystem;

TEST_F(SupermarketRun, AScriptOnStandardInputPlaysTheDemoHeadless) {
  const std::string script = std::string("wait 0.5\nclick Product2\nwait 1\nclick ") + kDemoCountButtonPath +
                             "\ndump " + kDemoCountLabelPath + "\ndump Cart\nprefs\nclick Nowhere\nshot x.png\nquit\n";
  const GameRun r = run("--headless --script -", script);
  ASSERT_EQ(r.lines.size(), 10u) << "one answer a command; stderr: " << r.errors;
  std::vector<nlohmann::json> answers;
  for (const auto& line : r.lines) answers.push_back(nlohmann::json::parse(line));
  for (int ok : {0, 1, 2, 3, 4, 5, 6, 9}) EXPECT_TRUE(answers[size_t(ok)]["ok"]) << answers[size_t(ok)];
  EXPECT_EQ(answers[1]["hit"], (nlohmann::json{{"scene", "Cart/Product2"}})) << "read after the press: in the cart";
  EXPECT_EQ(answers[4]["objects"][0]["texts"], (nlohmann::json{"Pressed 1"}));
  bool productInCart = false;
  for (const auto& child : answers[5]["objects"][0]["children"]) productInCart |= child["name"] == "Product2";
  EXPECT_TRUE(productInCart) << answers[5];
  EXPECT_TRUE(answers[6]["prefs"].is_object());
  EXPECT_FALSE(answers[7]["ok"]);
  EXPECT_FALSE(answers[8]["ok"]);
  EXPECT_EQ(r.status, 1) << "two commands failed";
  EXPECT_NE(r.errors.find("script line 8: click: no object \"Nowhere\""), std::string::npos) << r.errors;
  EXPECT_TRUE(fs::exists(folder / "data" / "prefs.json")) << "preferences are flushed on quit";
}

TEST_F(SupermarketRun, WithoutADisplayItPlaysTheDemoOnItsOwn) {
  const GameRun r = run("", "", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.status, 0) << r.errors;
  ASSERT_FALSE(r.lines.empty());
#if HAVE_DESKTOP
  const char* why = "No window: no display";
#else
  const char* why = "No window: this build has no desktop backend";
#endif
  EXPECT_NE(r.lines.front().find(why), std::string::npos) << r.lines.front();
  EXPECT_NE(r.lines.back().find("Run it with a display"), std::string::npos);
  std::string all;
  for (const auto& l : r.lines) all += l + "\n";
  EXPECT_NE(all.find("2 of 6 products in the cart"), std::string::npos) << all;
  EXPECT_NE(all.find("reads \"Pressed 2\""), std::string::npos) << all;
}

TEST_F(SupermarketRun, BadCommandLinesGetTheUsage) {
  const GameRun r = run("--size huge");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--size wants WIDTHxHEIGHT"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("usage:"), std::string::npos) << r.errors;

  const GameRun shot = run("--headless --screenshot frame.png --after 1");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.errors.find("headless"), std::string::npos) << shot.errors;
}

}  // namespace
