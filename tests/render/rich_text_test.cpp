/*
 * Runs markup strings through parseRichText and compares the resulting runs field by field with
 * two tables, one of valid markup and one of tags that must stay in the text. stripRichText and
 * parseColour have tests of their own. Colours are written as packed integers throughout and
 * compared through expectColour, which the run tests and the colour tests share.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A run written compactly: a colour as 0xRRGGBBAA, a sprite as its index or name.
struct Expected {
  // The tables fill these fields by position, so their order is part of the tables. The defaults
  // describe a plain text run with no style.
  std::string text;
  // Empty means the run sets no colour at all, which is different from white.
  std::optional<unsigned> rgba = std::nullopt;
  bool bold = false;
  // 0 means no absolute size was given. A percentage goes to sizeScale instead, so the two can
  // hold at once: size 40 with 200% inside it gives 40 and 2.0.
  float size = 0.0f;
  float sizeScale = 1.0f;
  int sprite = -1;
  std::string spriteName = {};
};

Expected sprite(int index, std::optional<unsigned> rgba = std::nullopt) { return {"", rgba, false, 0, 1, index}; }
Expected namedSprite(std::string name) { return {"", std::nullopt, false, 0, 1, -1, std::move(name)}; }

// Red sits in the top byte and alpha in the lowest: 0x0AED40FF gives 10, 237, 64 and 255, each
// divided by 255.
Colour fromRgba(unsigned v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

void expectColour(const std::optional<Colour>& actual, std::optional<unsigned> expected, const std::string& where) {
  // Stops here when only one side has a colour, before either is dereferenced. An ASSERT leaves
  // just this helper, so the caller carries on with its next check.
  ASSERT_EQ(actual.has_value(), expected.has_value()) << where;
  if (!expected) return;
  const Colour want = fromRgba(*expected);
  // One step of an 8-bit channel is about 0.004, so a tolerance of 0.001 still catches a colour
  // that is off by one.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR((*actual)[c], want[c], 1e-3f) << where << " channel " << c;
}

struct Case {
  std::string input;
  std::vector<Expected> runs;
};

class RichTextParsing : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParsing, GivesTheExpectedRuns) {
  const Case& c = GetParam();
  const std::vector<RichRun> runs = parseRichText(c.input);
  // Must stop the test on a mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Expected& want = c.runs[i];
    const std::string where = c.input + " run " + std::to_string(i);
    const bool isSprite = want.sprite >= 0 || !want.spriteName.empty();
    EXPECT_EQ(runs[i].kind, isSprite ? RichRun::Kind::Sprite : RichRun::Kind::Text) << where;
    EXPECT_EQ(runs[i].text, want.text) << where;
    EXPECT_EQ(runs[i].spriteIndex, want.sprite) << where;
    EXPECT_EQ(runs[i].spriteName, want.spriteName) << where;
    EXPECT_EQ(runs[i].bold, want.bold) << where;
    EXPECT_FLOAT_EQ(runs[i].size, want.size) << where;
    EXPECT_FLOAT_EQ(runs[i].sizeScale, want.sizeScale) << where;
    expectColour(runs[i].colour, want.rgba, where);
  }
}

const unsigned kGreen = 0x0AED40FF;

// Rules these cases fix: a closing tag restores the value outside it, so green inside red returns
// to red; an unclosed tag lasts to the end of the string; neighbouring text of equal style becomes
// one run, as in the nested bold case giving "xy"; a sprite takes the current colour; tag and
// colour names ignore case; three hex digits are doubled, so F80 becomes FF8800 with full alpha.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, RichTextParsing,
    ::testing::Values(
        Case{"", {}},
        Case{"plain words", {{"plain words"}}},
        Case{"ORDER 1 - <color=#0AED40>PICK ITEM", {{"ORDER 1 - "}, {"PICK ITEM", kGreen}}},
        Case{"REWARD: +<sprite=22><color=#0AED40>150", {{"REWARD: +"}, sprite(22), {"150", kGreen}}},
        Case{"EARNINGS: <sprite=22> 700", {{"EARNINGS: "}, sprite(22), {" 700"}}},
        Case{"<sprite name=\"coin\">x", {namedSprite("coin"), {"x"}}},
        Case{"<sprite name=coin>", {namedSprite("coin")}},
        Case{"<color=#FF000080>half</color>none", {{"half", 0xFF000080}, {"none"}}},
        Case{"<color=#F80>short</color>", {{"short", 0xFF8800FF}}},
        Case{"<color=red>r<color=#00FF00>g</color>r</color>n",
             {{"r", 0xFF0000FF}, {"g", 0x00FF00FF}, {"r", 0xFF0000FF}, {"n"}}},
        Case{"<COLOR=Yellow>y</COLOR>", {{"y", 0xFFFF00FF}}},
        Case{"<color=#0AED40><sprite=22>", {sprite(22, kGreen)}},
        Case{"<b>bold</b> thin", {{"bold", std::nullopt, true}, {" thin"}}},
        Case{"<b><b>x</b>y</b>z", {{"xy", std::nullopt, true}, {"z"}}},
        Case{"<size=40>big</size><size=50%>small</size>", {{"big", std::nullopt, false, 40}, {"small", std::nullopt, false, 0, 0.5f}}},
        Case{"<size=40px>px</size>", {{"px", std::nullopt, false, 40}}},
        Case{"<size=40><size=200%>x</size></size>", {{"x", std::nullopt, false, 40, 2.0f}}}));

// A rejected tag is kept as typed and joins the text around it in a single run. Scanning goes on
// right after a stray opening bracket, so a valid bold tag following one still works. Numbers must
// be consumed whole, which rules out 22x, and a closing tag with nothing open is plain text. The
// last case is valid markup: the colour is merely never closed.
INSTANTIATE_TEST_SUITE_P(
    MalformedStaysLiteral, RichTextParsing,
    ::testing::Values(Case{"a < b > c", {{"a < b > c"}}},
                      Case{"<unknown>x</unknown>", {{"<unknown>x</unknown>"}}},
                      Case{"</color>x", {{"</color>x"}}},
                      Case{"</b></size>", {{"</b></size>"}}},
                      Case{"<color=#GGHHII>x", {{"<color=#GGHHII>x"}}},
                      Case{"<color=#12345>x", {{"<color=#12345>x"}}},
                      Case{"<color=>x", {{"<color=>x"}}},
                      Case{"<color=nocolour>x", {{"<color=nocolour>x"}}},
                      Case{"<b", {{"<b"}}},
                      Case{"trailing <", {{"trailing <"}}},
                      Case{"<<b>x</b>", {{"<"}, {"x", std::nullopt, true}}},
                      Case{"<sprite=-1>", {{"<sprite=-1>"}}},
                      Case{"<sprite=abc>", {{"<sprite=abc>"}}},
                      Case{"<sprite=22x>", {{"<sprite=22x>"}}},
                      Case{"<sprite name=\"\">", {{"<sprite name=\"\">"}}},
                      Case{"<sprite>", {{"<sprite>"}}},
                      Case{"<size=0>x", {{"<size=0>x"}}},
                      Case{"<size=-5%>x", {{"<size=-5%>x"}}},
                      Case{"<b=1>x", {{"<b=1>x"}}},
                      Case{"<color=red>open", {{"open", 0xFF0000FF}}}));

TEST(RichTextStripping, KeepsWhatAReaderSees) {
  // Sprites vanish without a placeholder, while the italic tag stays because the parser does not
  // know it. The last case checks that multi-byte UTF-8 characters come through intact.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"REWARD: +<sprite=22><color=#0AED40>150", "REWARD: +150"},
      {"ORDER 2 - <color=#0AED40>ARRANGE", "ORDER 2 - ARRANGE"},
      {"<b>a</b><i>b</i>", "a<i>b</i>"},
      {"x < y", "x < y"},
      {"caf\xC3\xA9 <size=20>\xE2\x80\xA6</size>", "caf\xC3\xA9 \xE2\x80\xA6"},
  };
  for (const auto& [input, plain] : cases) EXPECT_EQ(stripRichText(input), plain) << input;
}

TEST(ColourParsing, AcceptsHexFormsAndNames) {
  expectColour(parseColour("#FFF"), 0xFFFFFFFF, "#FFF");
  expectColour(parseColour("#0aed40"), kGreen, "#0aed40");
  expectColour(parseColour("#0AED4080"), 0x0AED4080, "#0AED4080");
  // Four digits are doubled like three, with the last one as alpha: 1234 becomes 11 22 33 44.
  expectColour(parseColour("#1234"), 0x11223344, "#1234");
  expectColour(parseColour("\"#00FF00\""), 0x00FF00FF, "quoted");
  expectColour(parseColour("RED"), 0xFF0000FF, "RED");
  // Five and seven digits fit no form, hex needs its leading #, and a name must match whole, so
  // "reddish" is not red.
  for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "0AED40", "reddish"})
    EXPECT_FALSE(parseColour(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
