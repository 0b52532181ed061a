#pragma once
// Rich text as the screens write it: "REWARD: +<sprite=22><color=#0AED40>100".
// Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> ... </color>,
// <b> ... </b>, <size=N> / <size=N%> ... </size>, <sprite=N> and <sprite name="coin">.
// Anything else that looks like a tag, and closing tags without an opening one, stay literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct RichRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;              // Text: UTF-8, tags already taken out
  int spriteIndex = -1;          // Sprite given by index, else -1
  std::string spriteName;        // Sprite given by name, else empty
  std::optional<Colour> colour;  // innermost open colour tag; none: the widget's own colour
  bool bold = false;
  float size = 0.0f;       // pixels from the innermost <size=N>; 0: the widget's size
  float sizeScale = 1.0f;  // product of open <size=N%> tags

  bool operator==(const RichRun&) const = default;
};

std::vector<RichRun> parseRichText(std::string_view text);

// The text a reader sees, without tags and sprites (used by automation dumps).
std::string stripRichText(std::string_view text);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "red"; quotes around it are allowed.
std::optional<Colour> parseColour(std::string_view value);

}  // namespace engine
