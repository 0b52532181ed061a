/*
 * Keeps the kit's twelve role colours in one constant table and hands it out by reference, so
 * widgets and the membership check read the same values.
 */
#include "templates/ui_kit/palette.h"

#include <array>

#include "engine/render/canvas.h"

namespace kit {
namespace {

using engine::rgb;

const Palette kPalette{
    .panel = rgb(0x21418F, 0.92f),
    .panelLight = rgb(0x2F5BC4),
    .surface = rgb(0xFFFFFF),
    .textOnPanel = rgb(0xFFFFFF),
    .textOnSurface = rgb(0x24304A),
    .action = rgb(0x2DB85A),
    .accent = rgb(0xFFA424),
    .danger = rgb(0xE5484D),
    .gold = rgb(0xFFD23F),
    .good = rgb(0x0AED40),
    .dim = rgb(0x000000, 0.55f),
    .shadow = rgb(0x000000, 0.25f),
};

}  // namespace

const Palette& palette() { return kPalette; }

bool inPalette(engine::Colour colour) {
  const Palette& p = kPalette;
  // Written out by hand: a role added to the struct must be added here too, or its colour can fail
  // the check.
  const std::array roles{p.panel, p.panelLight, p.surface, p.textOnPanel, p.textOnSurface, p.action,
                         p.accent, p.danger, p.gold, p.good, p.dim, p.shadow};
  for (const engine::Colour& role : roles)
    if (role == colour) return true;
  return false;
}

}  // namespace kit
