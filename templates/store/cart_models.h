#pragma once
// The six cart models, one per cart skin, told apart at a glance by colour, finish and shape
// details. Each is a whole cart in its own space (front towards -z, the handle at the back) with
// solid colliders on its basket, so that products dropped into it land and stay.
#include <span>
#include <string>

#include "data/store_layout.h"
#include "engine/render/draw_list.h"
#include "engine/scene_object.h"

enum class CartTrim : std::uint8_t { Plain, Bumper, WireRails, RacingStripe, Flag, ChildSeat };

struct CartStyle {
  std::string name;
  engine::Colour basket;
  engine::Colour frame;
  engine::Colour accent;  // the trim's colour
  engine::MeshKind panels;  // flat or rounded basket panels
  float wheelSize;
  CartTrim trim;
};

inline constexpr int kCartModels = 6;
std::span<const CartStyle> cartStyles();

// Builds cart model `style` into `root`, sized by the layout's cart shape.
void buildCartModel(engine::SceneObject& root, const CartShape& shape, const CartStyle& style);
