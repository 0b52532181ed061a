#pragma once
// The visible widgets: images and texts. They only describe what to draw; the renderer
// reads them in draw order (see ui_tree.h).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

// What images and texts share: a colour with alpha (faded by tweens) and whether the widget
// takes presses. A press-taking widget stops presses from reaching what lies below it,
// even when no button reacts to them (a full-screen input blocker).
class Visual : public Component {
 public:
  Colour colour{1.f};
  bool takesPresses = true;

  float alpha() const { return colour.w; }
  void setAlpha(float a) { colour.w = a; }
};

class Image final : public Cloneable<Image, Visual> {
 public:
  std::string sprite;         // empty: a plain coloured rectangle
  float cornerRadius = 0.f;   // canvas units
  float softness = 0.f;       // canvas units of faded edge, centred on the outline
  // Set: the image shades from `colour` at its bottom to this at its top.
  std::optional<Colour> topColour;
};

// Plain or rich text ("REWARD: +<sprite=22><color=#0AED40>100"); see render/rich_text.h.
class Text final : public Cloneable<Text, Visual> {
 public:
  Text() { takesPresses = false; }  // labels let presses through to what they label

  std::string text;
  float fontSize = 32.f;  // canvas units
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = true;
  bool richText = true;  // tags are markup; off: shown as written
  // Above 0: a text too big for its box is drawn smaller, down to this size (canvas units),
  // instead of running out of it.
  float minFontSize = 0.f;

  // What a reader sees: the text without its tags and sprites.
  std::string plainText() const;
  // This widget's number for the renderer's layout cache, its own for every copy.
  std::uint64_t layoutKey() const { return key_.value; }

 private:
  struct Key {
    std::uint64_t value = next();
    Key() = default;
    Key(const Key&) : value(next()) {}
    static std::uint64_t next();
  };
  Key key_;
};

}  // namespace engine::ui
