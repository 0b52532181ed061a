/*
 * Turns marked-up text into a flat list of runs, each carrying the style in force where it was
 * added. One parser scans left to right: plain text joins the list under the current style, while
 * a tag changes the style stacks, adds a sprite run, or is refused and kept as literal text.
 * Stripping goes through the same parse and joins the text runs, so both agree on what counts as a
 * tag. Colour parsing serves the colour tag and can also be called by itself.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

struct NamedColour {
  std::string_view name;
  Colour colour;
};

// Lets the table give channels on a 0 to 255 scale: orange's green, 165, becomes about 0.647.
constexpr float k = 1.0f / 255.0f;
const std::array<NamedColour, 12> kNamedColours{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 165 * k, 0, 1}},
    {"purple", {160 * k, 32 * k, 240 * k, 1}},
    {"grey", {128 * k, 128 * k, 128 * k, 1}},
    {"gray", {128 * k, 128 * k, 128 * k, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
}};

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // UTF-8 bytes can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Removes one matching pair only; a lone or mismatched quote stays. Trimming comes first, so
// spaces inside the quotes are kept.
std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole trimmed text must be the number: from_chars stops at the first character it cannot
// use, so "12a" ends early and is refused, as are empty and out-of-range input.
std::optional<int> parseInt(std::string_view s) {
  s = trim(s);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view s) {
  s = trim(s);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

struct SizeTag {
  float size = 0.0f;
  float scale = 1.0f;
};

// Reads runs left to right, keeping a stack per kind of tag.
class Parser {
 public:
  std::vector<RichRun> parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] != '<') {
        // With no further '<' find gives npos, which min cuts to the end of the text.
        const std::size_t next = std::min(text.find('<', i), text.size());
        appendText(text.substr(i, next - i));
        i = next;
        continue;
      }
      // Another '<' before the next '>' means this one opens nothing. In "a < <b>x" the first is
      // kept as text and the scan resumes one character later, so the real tag is still found.
      const std::size_t close = text.find('>', i + 1);
      const std::size_t reopen = text.find('<', i + 1);
      if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
        appendText("<");  // a lone '<' is just a character
        ++i;
        continue;
      }
      const std::string_view whole = text.substr(i, close + 1 - i);
      // A refused tag goes back with its brackets, exactly as written.
      if (!applyTag(text.substr(i + 1, close - i - 1))) appendText(whole);
      i = close + 1;
    }
    // Leaves the parser spent, which is why parseRichText makes a new one for each call.
    return std::move(runs_);
  }

 private:
  // False means "not a tag" and makes parse keep it as text, so a branch must not change any state
  // before it refuses. The name ends at the first '=' or space: "size=20" gives "size" and the
  // value "20".
  bool applyTag(std::string_view tag) {
    const std::string name = lower(trim(tag.substr(0, tag.find_first_of("= "))));
    const std::size_t eq = tag.find('=');
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;

    if (name == "color" && hasValue) {
      const auto colour = parseColour(value);
      if (!colour) return false;
      colours_.push_back(*colour);
      return true;
    }
    if (name == "/color" && !hasValue) return pop(colours_);
    if (name == "b" && !hasValue) {
      ++bold_;
      return true;
    }
    // Bold is a count, so in "<b><b>x</b>y</b>" the y is still bold.
    if (name == "/b" && !hasValue) {
      if (bold_ == 0) return false;
      --bold_;
      return true;
    }
    if (name == "size" && hasValue) return pushSize(unquote(value));
    if (name == "/size" && !hasValue) return pop(sizes_);
    if (name == "sprite") return appendSprite(tag.substr(name.size()));
    return false;
  }

  template <typename T>
  static bool pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  bool pushSize(std::string_view value) {
    // Starts from the enclosing size, so percentages multiply: 50% inside 50% gives a scale of
    // 0.25. A pixel size sets the scale back to 1, so 20 inside 50% is a plain 20, while 50%
    // inside 20 is 20 at scale 0.5.
    SizeTag tag = sizes_.empty() ? SizeTag{} : sizes_.back();
    if (value.ends_with('%')) {
      const auto percent = parseFloat(value.substr(0, value.size() - 1));
      if (!percent || *percent <= 0.0f) return false;
      tag.scale *= *percent / 100.0f;
    } else {
      if (value.ends_with("px")) value.remove_suffix(2);
      const auto pixels = parseFloat(value);
      if (!pixels || *pixels <= 0.0f) return false;
      tag.size = *pixels;
      tag.scale = 1.0f;
    }
    sizes_.push_back(tag);
    return true;
  }

  // After "sprite": either "=N" or " name=\"coin\"".
  bool appendSprite(std::string_view rest) {
    // Takes the open colour, bold and size like text does. The run joins the list only after every
    // check has passed, so a refused tag leaves nothing behind.
    RichRun run = styled();
    run.kind = RichRun::Kind::Sprite;
    rest = trim(rest);
    if (rest.starts_with('=')) {
      const auto index = parseInt(unquote(rest.substr(1)));
      if (!index || *index < 0) return false;
      run.spriteIndex = *index;
    } else {
      const std::size_t eq = rest.find('=');
      if (eq == std::string_view::npos || lower(trim(rest.substr(0, eq))) != "name") return false;
      run.spriteName = std::string(unquote(rest.substr(eq + 1)));
      if (run.spriteName.empty()) return false;
    }
    runs_.push_back(std::move(run));
    return true;
  }

  RichRun styled() const {
    RichRun run;
    if (!colours_.empty()) run.colour = colours_.back();
    run.bold = bold_ > 0;
    if (!sizes_.empty()) {
      run.size = sizes_.back().size;
      run.sizeScale = sizes_.back().scale;
    }
    return run;
  }

  void appendText(std::string_view text) {
    if (text.empty()) return;
    RichRun run = styled();
    // Joins text that only tags without effect have split: "a<i>b" arrives in three pieces and
    // becomes one run. A sprite in between always starts a new run.
    if (!runs_.empty()) {
      RichRun& last = runs_.back();
      if (last.kind == RichRun::Kind::Text && last.colour == run.colour && last.bold == run.bold &&
          last.size == run.size && last.sizeScale == run.sizeScale) {
        last.text += text;
        return;
      }
    }
    run.text = std::string(text);
    runs_.push_back(std::move(run));
  }

  std::vector<RichRun> runs_;
  std::vector<Colour> colours_;
  std::vector<SizeTag> sizes_;
  int bold_ = 0;
};

}  // namespace

std::optional<Colour> parseColour(std::string_view value) {
  value = unquote(value);
  if (value.starts_with('#')) {
    const std::string_view hex = value.substr(1);
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const std::size_t digits = shortForm ? 1 : 2;
    // Alpha starts opaque and is overwritten only when the digits include a fourth channel.
    Colour colour{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t c = 0; c * digits < hex.size(); ++c) {
      int byte = 0;
      for (std::size_t d = 0; d < digits; ++d) {
        const int v = hexDigit(hex[c * digits + d]);
        if (v < 0) return std::nullopt;
        // Builds the channel from its digits: "F8" gives 15 * 16 + 8 = 248.
        byte = byte * 16 + v;
      }
      if (shortForm) byte *= 17;  // #F80 means #FF8800
      colour[static_cast<glm::length_t>(c)] = static_cast<float>(byte) / 255.0f;
    }
    return colour;
  }
  const std::string name = lower(value);
  for (const NamedColour& named : kNamedColours)
    if (named.name == name) return named.colour;
  return std::nullopt;
}

std::vector<RichRun> parseRichText(std::string_view text) { return Parser().parse(text); }

std::string stripRichText(std::string_view text) {
  std::string plain;
  for (const RichRun& run : parseRichText(text))
    if (run.kind == RichRun::Kind::Text) plain += run.text;
  return plain;
}

}  // namespace engine
