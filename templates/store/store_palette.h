#pragma once
// The store's colours, by role: a warm, light shop so that the blue screens stand out on it.
#include "engine/render/draw_list.h"

namespace store_palette {

using engine::Colour;

inline constexpr Colour kFloor{0.925f, 0.894f, 0.839f, 1.f};      // #ECE4D6
inline constexpr Colour kWall{0.722f, 0.682f, 0.612f, 1.f};       // #B8AE9C
inline constexpr Colour kWallTrim{0.96f, 0.94f, 0.9f, 1.f};
inline constexpr Colour kShelfFrame{0.95f, 0.95f, 0.94f, 1.f};
inline constexpr Colour kShelfBack{0.88f, 0.85f, 0.8f, 1.f};
inline constexpr Colour kShelfBoard{0.99f, 0.99f, 0.98f, 1.f};
inline constexpr Colour kPlinth{0.36f, 0.55f, 0.86f, 1.f};
inline constexpr Colour kPriceStrip{0.99f, 0.82f, 0.25f, 1.f};
inline constexpr Colour kSign{0.18f, 0.36f, 0.78f, 1.f};
inline constexpr Colour kSignText{1.f, 1.f, 1.f, 1.f};
inline constexpr Colour kCounter{0.74f, 0.54f, 0.36f, 1.f};
inline constexpr Colour kCounterTop{0.93f, 0.9f, 0.85f, 1.f};
inline constexpr Colour kCardboard{0.78f, 0.58f, 0.36f, 1.f};
inline constexpr Colour kTape{0.93f, 0.8f, 0.52f, 1.f};
inline constexpr Colour kRubber{0.17f, 0.19f, 0.24f, 1.f};
inline constexpr Colour kPosterRed{0.9f, 0.33f, 0.3f, 1.f};
inline constexpr Colour kPosterGreen{0.3f, 0.7f, 0.42f, 1.f};
inline constexpr Colour kPosterBlue{0.3f, 0.5f, 0.85f, 1.f};
inline constexpr Colour kPosterOrange{0.98f, 0.64f, 0.2f, 1.f};
inline constexpr Colour kLight{1.f, 0.99f, 0.95f, 1.f};
inline constexpr Colour kStockCarton{0.7f, 0.52f, 0.33f, 1.f};  // brown: plainly not for sale
inline constexpr Colour kPriceTag{1.f, 1.f, 1.f, 1.f};
inline constexpr Colour kTalker{0.9f, 0.28f, 0.3f, 1.f};
inline constexpr Colour kHeldShadow{0.3f, 0.26f, 0.22f, 1.f};  // under a held product
inline constexpr Colour kSky{0.96f, 0.93f, 0.87f, 1.f};  // what shows beyond the walls

}  // namespace store_palette
