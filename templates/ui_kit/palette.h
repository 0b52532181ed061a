#pragma once
// The screens' colours, named by what they are for; every kit piece takes its colours here.
#include "engine/render/draw_list.h"

namespace kit {

struct Palette {
  engine::Colour panel;          // dialogs, bars, card frames
  engine::Colour panelLight;     // headers, icon buttons on panels, the current page
  engine::Colour surface;        // cards, slots, switch tracks when off
  engine::Colour textOnPanel;    // titles and labels on blue
  engine::Colour textOnSurface;  // counts and labels on white
  engine::Colour action;         // the way forward: Play, Next, Continue, Done
  engine::Colour accent;         // Shop, Buy, secondary actions
  engine::Colour danger;         // Quit, Home, wrong marks
  engine::Colour gold;           // coins, money, rewards
  engine::Colour good;           // good news in rich text
  engine::Colour dim;            // the veil behind dialogs
  engine::Colour shadow;         // drop shadows under cards and buttons
};

const Palette& palette();

// Every role's colour, for checks that a widget's colour is one of them.
bool inPalette(engine::Colour colour);

}  // namespace kit
