/*
 * Builds four sample screens from the kit's pieces with fixed content and lists them in a table of
 * name, builder and optional object to press. Each builder starts with screen(), which makes the
 * canvas, then hangs named widgets under it. A caller runs a builder taken from gallerySamples()
 * and can then give the pressed path to holdDown, which looks the object up by those same names,
 * so the build must come first.
 */
#include "templates/ui_kit/gallery.h"

#include <array>
#include <string>

#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/ui_input.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/page_dots.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/slot_card.h"
#include "templates/ui_kit/switch_row.h"
#include "templates/ui_kit/top_bar.h"

namespace kit {
namespace {

using engine::SceneObject;
using engine::Vec2;

const engine::Colour kStoreFloor = engine::rgb(0xECE4D6);  // the light store the blue UI stands on

// The name becomes the first part of any path into the screen, as in "Menu/Shop". The clear colour
// is set on the engine's drawer service, not on the canvas, so it outlasts this call.
SceneObject& screen(engine::Engine& engine, const char* name) {
  engine.service<engine::SceneDrawer>().clearColour = kStoreFloor;
  return addScreenCanvas(engine.scene(), name).object();
}

// Full-screen blue gradient, the game's name with the cart, the bar filling with gold.
void buildLoading(engine::Engine& engine) {
  const Palette& p = palette();
  SceneObject& root = screen(engine, "Loading");
  auto& background = addImage(addFill(root, "Background"), p.panel);
  background.colour.w = 1.f;
  background.topColour = p.panelLight;

  SceneObject& middle = addBox(root, "Brand", {{0.5f, 0.65f}, {1000.f, 460.f}, Vec2(0.f)});
  addImage(addBox(middle, "Cart", {{0.5f, 1.f}, Vec2(260.f), Vec2(0.f)}), p.surface, 0.f, "cart");
  addHeading(middle, "Name", "SUPERMARKET", {{0.5f, 0.f}, {1000.f, 160.f}, Vec2(0.f)}, HeadingSize::Headline);

  SceneObject& bar = addBox(root, "loadingBar", {{0.5f, 0.3f}, {700.f, 40.f}, Vec2(0.f)});
  addImage(bar, p.panel, 20.f);
  // Pinned by its left end, so the gold grows from the left: 62% of 700 is 434 units.
  auto& fill = addImage(addBox(bar, "Fill", {{0.f, 0.5f}, {700.f * 0.62f, 40.f}, Vec2(0.f)}), p.gold, 20.f);
  fill.topColour = glm::mix(p.gold, p.surface, 0.35f);
  // Each box is pinned at 0.3 of its own height: the bar reaches 12 below the shared anchor line
  // and the text's top is at -80 + 56 = -24, which leaves a gap of 12.
  addText(root, "LoadingText", "Loading...", {.size = kType.body, .colour = p.textOnPanel},
          {{0.5f, 0.3f}, {700.f, 80.f}, {0.f, -80.f}});
}

// The main menu's pieces: the top bar, a headline, slots with their marks, page dots, big
// buttons at the bottom (one held down, one not interactable).
void buildMenu(engine::Engine& engine) {
  SceneObject& root = screen(engine, "Menu");
  addTopBar(root, "TopBar", {.money = true, .amount = 1250, .actionIcon = "gear"});
  addHeading(root, "Day", "Day 12", {{0.5f, 1.f}, {900.f, 140.f}, {0.f, -300.f}}, HeadingSize::Headline)
      .colour = palette().textOnSurface;

  struct Slot {
    engine::Colour swatch;
    int count;
    Mark mark;
  };
  const std::array<Slot, 4> slots{{{engine::rgb(0xD9262B), 2, Mark::Check},
                                   {engine::rgb(0x3B7BE0), 1, Mark::Cross},
                                   {engine::rgb(0xF2B418), 3, Mark::None},
                                   {engine::rgb(0x35A853), 1, Mark::Check}}};
  // Four cards and three gaps of 40 make 4 × 150 + 3 × 40 = 720. The 4 and 3 are written out, so a
  // change to the number of slots must be made here too.
  SceneObject& row = addBox(root, "Slots", {{0.5f, 1.f}, {4.f * kSlotSize.x + 3.f * 40.f, kSlotSize.y}, {0.f, -520.f}});
  for (size_t i = 0; i < slots.size(); ++i)
    addSlotCard(row, "Slot" + std::to_string(i + 1), {{0.f, 0.5f}, Vec2(0.f), {float(i) * (kSlotSize.x + 40.f), 0.f}},
                slots[i].swatch, slots[i].count, slots[i].mark);
  addPageDots(root, "Pages", {{0.5f, 1.f}, Vec2(0.f), {0.f, -760.f}}, 3, 1);

  addButton(root, "Play", {0.5f, 0.f}, {0.f, 360.f}, {.tone = Tone::Action, .label = "PLAY", .icon = "play"});
  // Shop and Buy are 360 wide with centres 200 either side of the middle, so 40 stays between
  // them; their tops, at 140 + 144 = 284, are 76 below Play.
  addButton(root, "Shop", {0.5f, 0.f}, {-200.f, 140.f},
            {.tone = Tone::Accent, .kind = ButtonKind::Secondary, .label = "Shop", .icon = "shop"});
  KitButton buy = addButton(root, "Buy", {0.5f, 0.f}, {200.f, 140.f},
                            {.tone = Tone::Accent, .kind = ButtonKind::Secondary, .label = "500 <sprite=22>"});
  buy.button.interactable = false;
}

// A settings dialog over the store: three switch rows, then go on or leave.
void buildSettings(engine::Engine& engine) {
  SceneObject& root = screen(engine, "Settings");
  addTopBar(root, "TopBar", {.title = "ORDER 2 - <color=#0AED40>PICK ITEM</color>",
                             .actionIcon = "pause"});
  const Dialog dialog = addDialog(root, "Dialog", 1160.f, "SETTINGS");
  SceneObject& panel = dialog.panel.root;
  struct Row {
    const char* name;
    const char* icon;
    const char* label;
    bool on;
  };
  constexpr std::array<Row, 3> rows{{{"Sound", "sound", "SOUND", true},
                                     {"Music", "music", "MUSIC", false},
                                     {"Vibration", "vibrate", "VIBRATION", true}}};
  // The rows get the offsets 200, 364 and 528, the first 20 past the title band.
  for (size_t i = 0; i < rows.size(); ++i)
    addSwitchRow(panel, rows[i].name, rows[i].icon, rows[i].label, kDialogTitleHeight + 20.f + float(i) * 164.f, rows[i].on);
  // Stacked from the panel's bottom: Home covers 60 to 220, Resume 250 to 410.
  addButton(panel, "Resume", {0.5f, 0.f}, {0.f, 250.f}, {.tone = Tone::Action, .label = "RESUME", .icon = "play"});
  addButton(panel, "Home", {0.5f, 0.f}, {0.f, 60.f}, {.tone = Tone::Danger, .label = "HOME", .icon = "home"});
}

// A small question with two answers side by side.
void buildLeave(engine::Engine& engine) {
  const Palette& p = palette();
  SceneObject& root = screen(engine, "Leave");
  addTopBar(root, "TopBar", {.money = true, .amount = 80, .actionIcon = "home", .actionTone = Tone::Danger});
  const Dialog dialog = addDialog(root, "Dialog", 620.f, "Leave the game?");
  // Covers 180 to 360 below the panel's top. The buttons start 620 - 204 = 416 below it, so 56
  // stays free between them.
  addText(dialog.panel.root, "Question", "The order you are packing is lost.",
          {.size = kType.body, .colour = p.textOnPanel, .bold = false, .wrap = true},
          {{0.5f, 1.f}, {kDialogWidth - 2.f * kMargin, 180.f}, {0.f, -kDialogTitleHeight}});
  addButton(dialog.panel.root, "Confirm", {0.5f, 0.f}, {-200.f, 60.f},
            {.tone = Tone::Danger, .kind = ButtonKind::Secondary, .label = "Confirm"});
  addButton(dialog.panel.root, "Cancel", {0.5f, 0.f}, {200.f, 60.f},
            {.tone = Tone::Action, .kind = ButtonKind::Secondary, .label = "Cancel"});
}

// A pressed path must follow the names used in its builder: after a rename there, holdDown would
// find nothing and return false.
constexpr std::array kSamples{
    GallerySample{"loading", buildLoading, {}},
    GallerySample{"menu", buildMenu, "Menu/Shop"},
    GallerySample{"settings", buildSettings, {}},
    GallerySample{"leave", buildLeave, {}},
};

}  // namespace

std::span<const GallerySample> gallerySamples() { return kSamples; }

// The pointer is still down on return, so releasing it is up to the caller. One frame has run even
// when the result is false.
bool holdDown(engine::Engine& engine, std::string_view path) {
  engine.frames(1);
  SceneObject* target = engine.scene().find(path);
  if (!target) return false;
  const auto rect = engine::uiScreenRect(*target);
  if (!rect) return false;
  engine.service<engine::Input>().pointerDown(rect->position + rect->size * 0.5f);
  // At 60 frames a second ten frames last about 0.17 s, more than the 0.06 s PressScale takes to
  // go fully down.
  engine.frames(10);
  return true;
}

}  // namespace kit
