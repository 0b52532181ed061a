#include "autoplay/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace {

using engine::ScreenRect;
using engine::SceneObject;
using engine::Vec2;

constexpr float kSeen = 0.1f;     // alpha below which a widget counts as faded out
constexpr float kSlack = 1.f;     // pixels of rounding forgiven on every measure
constexpr float kCovered = 0.1f;  // share of a scene mark that may lie under the UI
constexpr float kCover = 0.5f;    // alpha from which an image hides what it lies over

Vec2 lo(const ScreenRect& r) { return r.position; }
Vec2 hi(const ScreenRect& r) { return r.position + r.size; }

// The overlap's area, zero when the two only touch.
float overlap(const ScreenRect& a, const ScreenRect& b) {
  const Vec2 d = glm::min(hi(a), hi(b)) - glm::max(lo(a), lo(b));
  return d.x > kSlack && d.y > kSlack ? d.x * d.y : 0.f;
}

bool contains(const ScreenRect& outer, const ScreenRect& inner) {
  return glm::all(glm::lessThanEqual(lo(outer), lo(inner) + kSlack)) &&
         glm::all(glm::greaterThanEqual(hi(outer) + kSlack, hi(inner)));
}

ScreenRect inset(const ScreenRect& r, float by) { return {r.position + by, glm::max(r.size - 2.f * by, Vec2(0.f))}; }

ScreenRect bounds(std::span<const ScreenRect> parts) {
  Vec2 a(1e9f), b(-1e9f);
  for (const ScreenRect& r : parts) a = glm::min(a, lo(r)), b = glm::max(b, hi(r));
  return {a, b - a};
}

bool isAbove(const SceneObject* ancestor, const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// What the check sees of one shown widget.
struct Element {
  const SceneObject* object = nullptr;
  const SceneObject* screen = nullptr;  // the child of its canvas it lies in
  ScreenRect box;                       // its rectangle
  std::vector<ScreenRect> glyphs;       // a text's letters, without their distance-field margins
  ScreenRect ink;                       // all its letters
  bool text = false;
  bool image = false;
  bool icon = false;      // an image with a picture on it
  bool backdrop = false;  // an image meant to lie under anything
  bool cover = false;     // an image that hides what lies under it
  bool target = false;    // a button, toggle or slider
  float unit = 1.f;       // pixels per design unit of its canvas
};

class Reader {
 public:
  Reader(const engine::FontAtlas& font, const engine::SpriteAtlas* sprites, Vec2 screen, const LayoutRules& rules)
      : font_(font), sprites_(sprites), screen_(screen), rules_(rules) {}

  std::vector<std::string> faults;

  // Every canvas below `object`, each read on its own: a screen's elements are laid out
  // together, and a dialog over another screen covers it.
  void read(const SceneObject& object, const SceneObject* canvas, const SceneObject* screen, float unit) {
    if (!object.activeFlag() || object.isDestroyPending()) return;
    if (const auto* own = object.get<engine::ui::Canvas>()) {
      if (!own->enabled()) return;
      canvas = &object;
      unit = own->pixelsPerUnit();
      screen = nullptr;
    }
    if (const auto* rect = object.get<engine::ui::Rect>(); rect && canvas && &object != canvas) add(object, *rect, screen, unit);
    for (size_t i = 0; i < object.childCount(); ++i)
      read(object.child(i), canvas, &object == canvas ? &object.child(i) : screen, unit);
  }

  void check() {
    hide();
    for (const Element& e : elements_) one(e);
    for (size_t i = 0; i < elements_.size(); ++i)
      for (size_t j = i + 1; j < elements_.size(); ++j)
        if (elements_[i].screen == elements_[j].screen) pair(i, j);
  }

  void covers(const SceneMark& mark, const std::vector<const Element*>& over) {
    const float area = mark.rect.size.x * mark.rect.size.y;
    for (const Element* e : over) {
      if (area <= 0.f || overlap(mark.rect, e->box) <= kCovered * area) continue;
      char where[96];
      std::snprintf(where, sizeof where, " (%.0f..%.0f px up, under %.0f..%.0f)", mark.rect.position.y,
                    mark.rect.position.y + mark.rect.size.y, e->box.position.y, e->box.position.y + e->box.size.y);
      fault(mark.name + " lies under " + e->object->path() + where);
    }
  }

  // The opaque UI, for the scene marks.
  std::vector<const Element*> opaque() const {
    std::vector<const Element*> out;
    for (const Element& e : elements_)
      if (e.image && !e.backdrop) out.push_back(&e);
    return out;
  }

 private:
  // What is drawn over with a whole image (the shop's sheet over the menu, a dialog's veil, a
  // banner over a button) is out of sight: it is left out.
  void hide() {
    std::vector<Element> seen;
    for (size_t i = 0; i < elements_.size(); ++i) {
      bool covered = false;
      for (size_t j = i + 1; j < elements_.size() && !covered; ++j) {
        const Element& over = elements_[j];
        covered = over.cover && !isAbove(elements_[i].object, over.object) && contains(over.box, elements_[i].box);
      }
      if (!covered) seen.push_back(std::move(elements_[i]));
    }
    elements_ = std::move(seen);
  }

  void fault(std::string line) { faults.push_back(std::move(line)); }

  void add(const SceneObject& object, const engine::ui::Rect& rect, const SceneObject* screen, float unit) {
    Element e;
    e.object = &object;
    e.screen = screen;
    e.box = rect.screenRect();
    e.unit = unit;
    if (e.box.size.x <= 0.f || e.box.size.y <= 0.f) return;
    // Wholly off the screen: not seen (a page waiting beside the one shown).
    if (overlap(e.box, {Vec2(0.f), screen_}) <= 0.f) return;
    const auto* image = object.get<engine::ui::Image>();
    if (image && image->enabled() &&
        (image->colour.w > kSeen || (image->topColour && image->topColour->w > kSeen))) {
      e.image = true;
      e.icon = !image->sprite.empty();
      e.backdrop = object.tag() == kit::kBackdropTag || image->softness > 0.f;
      e.cover = image->colour.w >= kCover && !e.icon;
    }
    if (const auto* text = object.get<engine::ui::Text>();
        text && text->enabled() && text->colour.w > kSeen && !text->plainText().empty())
      measure(*text, object, e);
    const auto* slider = object.get<engine::ui::Slider>();
    e.target = object.get<engine::ui::Button>() || object.get<engine::ui::Toggle>() || (slider && slider->enabled() && slider->interactable);
    if (e.image || e.text || e.target) elements_.push_back(std::move(e));
  }

  void measure(const engine::ui::Text& text, const SceneObject& object, Element& e) {
    const float size = text.fontSize * std::abs(object.transform().worldScale().y);
    const float scale = size / std::max(text.fontSize, 1e-3f);
    const engine::TextStyle style{size, text.colour, text.hAlign, text.vAlign, text.bold, text.wrap, text.richText,
                                  text.minFontSize * scale};
    const engine::TextLayout layout = engine::layoutText(text.text, e.box, style, font_, sprites_);
    const float margin = size * float(engine::FontAtlas::kFieldPadding) / font_.bakedSize();
    for (const engine::TextQuad& q : layout.quads) {
      const ScreenRect glyph{q.min, q.max - q.min};
      e.glyphs.push_back(q.sprite ? glyph : inset(glyph, margin));
    }
    if (e.glyphs.empty()) return;
    e.text = true;
    e.ink = bounds(e.glyphs);
    if (layout.size.x > e.box.size.x + kSlack || layout.size.y > e.box.size.y + kSlack) {
      char line[160];
      std::snprintf(line, sizeof line, " needs %.0f x %.0f px, its box is %.0f x %.0f", layout.size.x, layout.size.y,
                    e.box.size.x, e.box.size.y);
      fault("text \"" + text.plainText() + "\" of " + object.path() + line);
    }
  }

  // Edges and sizes.
  void one(const Element& e) {
    const ScreenRect safe = inset({Vec2(0.f), screen_}, rules_.edgeMargin);
    const auto edge = [&](const ScreenRect& r, const char* what) {
      if (!contains(safe, r)) fault(std::string(what) + " " + e.object->path() + " is cut by the screen's edge or lies too near it");
    };
    if (e.text) edge(e.ink, "the letters of");
    if (e.icon && !e.backdrop) edge(e.box, "the icon");
    if (e.target) {
      edge(e.box, "the touch target");
      const Vec2 design = e.box.size / e.unit;
      if (std::min(design.x, design.y) + kSlack < rules_.minTarget) {
        char line[96];
        std::snprintf(line, sizeof line, " is %.0f x %.0f design units, under %.0f", design.x, design.y, rules_.minTarget);
        fault("the touch target " + e.object->path() + line);
      }
    }
  }

  void pair(size_t i, size_t j) {
    const Element& a = elements_[i];
    const Element& b = elements_[j];
    if (a.text && b.text && overlap(a.ink, b.ink) > 0.f && lettersMeet(a, b))
      fault("the texts of " + a.object->path() + " and " + b.object->path() + " run into each other");
    textOnImage(i, j);
    textOnImage(j, i);
    // A target inside another (a toggle on its row) is one place to press, not two.
    if (a.target && b.target && overlap(a.box, b.box) > 0.f && !isAbove(a.object, b.object) && !isAbove(b.object, a.object))
      fault("the touch targets " + a.object->path() + " and " + b.object->path() + " lie over each other");
  }

  static bool lettersMeet(const Element& a, const Element& b) {
    for (const ScreenRect& g : a.glyphs)
      if (overlap(g, b.ink) > 0.f)
        for (const ScreenRect& h : b.glyphs)
          if (overlap(g, h) > 0.f) return true;
    return false;
  }

  // An image behind the whole text is what it stands on; one only partly under it, or one
  // drawn on the letters, hides some of them. What lies below the text's own ground is hidden
  // by that ground (a badge standing out of a button's corner).
  void textOnImage(size_t ti, size_t ii) {
    const Element& t = elements_[ti];
    const Element& i = elements_[ii];
    if (!t.text || !i.image || i.backdrop || ti == ii || overlap(t.ink, i.box) <= 0.f) return;
    if (contains(i.box, t.ink)) return;
    for (size_t g = ii + 1; g < ti; ++g)
      if (elements_[g].image && !elements_[g].backdrop && contains(elements_[g].box, t.ink)) return;
    for (const ScreenRect& g : t.glyphs)
      if (overlap(g, i.box) > 0.f) {
        fault("the text of " + t.object->path() + " runs onto " + i.object->path());
        return;
      }
  }

  const engine::FontAtlas& font_;
  const engine::SpriteAtlas* sprites_;
  Vec2 screen_;
  const LayoutRules& rules_;
  std::vector<Element> elements_;
};

}  // namespace

std::vector<std::string> LayoutCheck::faults(const engine::Scene& scene, Vec2 screen, const LayoutRules& rules,
                                             std::span<const SceneMark> marks) const {
  Reader reader(font_, sprites_, screen, rules);
  for (size_t r = 0; r < scene.roots().size(); ++r) reader.read(*scene.roots()[r], nullptr, nullptr, 1.f);
  reader.check();
  const auto over = reader.opaque();
  for (const SceneMark& mark : marks) reader.covers(mark, over);
  return std::move(reader.faults);
}

std::optional<ScreenRect> LayoutCheck::projected(const engine::Camera& camera, const SceneObject& mesh) {
  const engine::Mat4 world = mesh.transform().localToWorld();
  Vec2 a(1e9f), b(-1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
    const engine::Vec3 s = camera.worldToScreen(engine::Vec3(world * glm::vec4(local, 1.f)));
    if (s.z <= 0.f) return std::nullopt;
    a = glm::min(a, Vec2(s)), b = glm::max(b, Vec2(s));
  }
  return ScreenRect{a, b - a};
}
