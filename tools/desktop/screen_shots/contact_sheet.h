#pragma once
// Pictures side by side on one sheet, to look at every screen of one size at a glance: each
// shrunk to `tileWidth` (its shape kept), in rows of `columns`, on the panel's deep blue.
#include <vector>

#include "engine/render/image.h"

engine::Image contactSheet(const std::vector<engine::Image>& pictures, int columns, int tileWidth);
