/*
 * Turns one view of the layout into a shelf: a frame, a board and price strip per row, dressing, a
 * sign and the units of the view's products. addShelfUnit makes a group at the shelf's position
 * and the helpers hang their parts on it in that group's space, x and z measured from its middle
 * and y up from its foot. The products are the exception, as they are placed by world position.
 * Row heights drive the plinth, the boards and the cartons, and are taken to run from the lowest
 * row up.
 */
#include "templates/store/shelf_unit.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "gameplay/distant_detail.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"
#include "templates/store/store_room.h"
#include "templates/store/store_product.h"

namespace {

namespace palette = store_palette;
using engine::MeshKind;
using engine::Vec3;

constexpr float kPanel = 0.04f;        // sides, back and top
constexpr float kStripHeight = 0.05f;  // the price strip along a board's front edge
constexpr float kSignGap = 0.05f, kSignHeight = 0.26f;  // low over the unit, clear of the screen's top bar
constexpr float kStockDepth = 0.07f;  // the stock cartons against the back panel
constexpr int kCartonsPerRow = 2;     // each behind a pair of slots: few meshes, as each is drawn every frame

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// may hold for bytes above 127.
std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The sides stand outside the shelf's width, so all of size.x stays free between them, and the top
// spans both: a shelf 1.2 wide is 1.28 across. The back panel lies within the depth instead.
void addFrame(engine::SceneObject& unit, const Shelf& shelf, const StoreLayout& layout) {
  const Vec3 s = shelf.size;
  // The plinth fills the space from the foot to the underside of the first board; without rows it
  // has no height.
  const float base = shelf.rows.empty() ? 0.f : shelf.rows.front().height - layout.boardThickness;
  const Part parts[] = {
      {"Back", MeshKind::Box, {0.f, s.y * 0.5f, -s.z * 0.5f + kPanel * 0.5f}, {s.x, s.y, kPanel}, palette::kShelfBack},
      {"SideLeft", MeshKind::Box, {-s.x * 0.5f - kPanel * 0.5f, s.y * 0.5f, 0.f}, {kPanel, s.y, s.z}, palette::kShelfFrame,
       engine::SurfaceTexture::None, true},
      {"SideRight", MeshKind::Box, {s.x * 0.5f + kPanel * 0.5f, s.y * 0.5f, 0.f}, {kPanel, s.y, s.z}, palette::kShelfFrame,
       engine::SurfaceTexture::None, true},
      {"Top", MeshKind::Box, {0.f, s.y + kPanel * 0.5f, 0.f}, {s.x + 2.f * kPanel, kPanel, s.z}, palette::kShelfFrame},
      {"Plinth", MeshKind::Box, {0.f, base * 0.5f, 0.f}, {s.x, base, s.z}, palette::kPlinth},
  };
  for (const Part& p : parts) addPart(unit, p);
}

void addBoards(engine::SceneObject& unit, const Shelf& shelf, const StoreLayout& layout) {
  const Vec3 s = shelf.size;
  const float t = layout.boardThickness;
  for (std::size_t r = 0; r < shelf.rows.size(); ++r) {
    // A row's height is the upper face of its board, so the board hangs below it. The strip shares
    // that upper edge, and the 0.006 is half its thickness, which puts its back flush with the
    // board's front.
    const float top = shelf.rows[r].height;
    const std::string n = std::to_string(r);
    addPart(unit, {"Board" + n, MeshKind::Box, {0.f, top - t * 0.5f, 0.f}, {s.x, t, s.z}, palette::kShelfBoard});
    addPart(unit, {"PriceStrip" + n, MeshKind::Box, {0.f, top - kStripHeight * 0.5f, s.z * 0.5f + 0.006f},
                   {s.x, kStripHeight, 0.012f}, palette::kPriceStrip, engine::SurfaceTexture::PriceTags});
  }
}

// Every slot is dressed so that a shelf looks stocked whatever the order hides: brown stock
// cartons against the back, behind every slot (plainly not for sale: no label, nothing to press) and, on every other
// unit, a shelf talker sticking out at the first slot; above it, its category's poster on the back
// wall and a ceiling light. All of it only while a camera looks at the unit (DistantDetail).
void addDressing(engine::SceneObject& unit, const View& view, const StoreLayout& layout, int index) {
  const Shelf& shelf = *view.shelf;
  const Vec3 s = shelf.size;
  const float t = layout.boardThickness;
  engine::SceneObject& dressing = addGroup(unit, "Dressing", Vec3(0.f));
  for (std::size_t r = 0; r < shelf.rows.size(); ++r) {
    const float floor = shelf.rows[r].height;
    // The space ends at the underside of the next board, or at the unit's height for the last row.
    // With rows at 0.4 and 0.9 and boards 0.04 thick, the first has 0.46 free and its cartons are
    // about 0.33 high.
    const float ceiling = r + 1 < shelf.rows.size() ? shelf.rows[r + 1].height - t : s.y;
    const float height = (ceiling - floor) * 0.72f;
    const float cartonWidth = s.x / float(kCartonsPerRow);
    for (int k = 0; k < kCartonsPerRow; ++k)
      addPart(dressing, {"Stock" + std::to_string(r) + "_" + std::to_string(k), MeshKind::Box,
                         {-s.x * 0.5f + cartonWidth * (float(k) + 0.5f), floor + height * 0.5f, -s.z * 0.5f + kPanel + kStockDepth * 0.5f},
                         {cartonWidth * 0.94f, height, kStockDepth}, palette::kStockCarton, engine::SurfaceTexture::Cardboard});
  }
  // The test for rows also guards rows.back(). The quarter turn about x points the disc's thin
  // side along z, so its face shows to the aisle.
  if (!shelf.rows.empty() && index % 2 == 0)
    addPart(dressing, {"Talker", MeshKind::Cylinder, {-s.x * 0.5f + 0.12f, shelf.rows.back().height - kStripHeight - 0.08f, s.z * 0.5f + 0.05f},
                       {0.14f, 0.01f, 0.14f}, palette::kTalker})
        .object()
        .transform()
        .setLocalAngles({90.f, 0.f, 0.f});

  constexpr float kPosterY = 3.3f, kLightY = 4.4f, kLightZ = 1.2f;  // high: no camera move passes through them
  // The colours repeat after four units: index 5 takes green again.
  const engine::Colour posters[] = {palette::kPosterRed, palette::kPosterGreen, palette::kPosterBlue, palette::kPosterOrange};
  // The back wall is given in store coordinates, so the shelf's own z is taken off to reach the
  // unit's space; the light's z below is converted the same way.
  const float wall = backWallFront(layout) - shelf.position.z;
  engine::MeshRenderer& poster = addPart(dressing, {"Poster", MeshKind::RoundedBox, {0.f, kPosterY, wall + 0.04f}, {1.36f, 0.86f, 0.02f},
                                                    posters[std::size_t(index) % std::size(posters)], engine::SurfaceTexture::Label});
  poster.object().transform().setLocalAngles({0.f, 180.f, 0.f});  // the text reads from the aisle
  poster.labelText = view.name;
  poster.labelColour = palette::kWallTrim;
  constexpr Vec3 kLightSize{1.6f, 0.08f, 0.3f};
  addPart(dressing, {"Light", MeshKind::RoundedBox, {0.f, kLightY, kLightZ - shelf.position.z}, kLightSize, palette::kLight});

  auto& near = unit.add<DistantDetail>();
  near.detail = dressing;
  // The bounds must enclose all of the dressing, not just the shelf. For a shelf 1.2 wide the
  // frame reaches 0.64 to each side but the light 0.8, so 0.8 is used, which also covers the
  // poster's 0.68.
  const float halfWidth = std::max(s.x * 0.5f + kPanel, kLightSize.x * 0.5f);
  near.boundsMin = {-halfWidth, 0.f, wall};
  near.boundsMax = {halfWidth, kLightY + kLightSize.y, std::max(s.z * 0.5f + 0.1f, kLightZ - shelf.position.z + kLightSize.z)};
}

// The gap of 0.05 is measured from the shelf's height, and the top panel takes 0.04 of it, so a
// kPanel above kSignGap would push the panel into the sign.
void addSign(engine::SceneObject& unit, const Shelf& shelf, const std::string& name) {
  const float width = shelf.size.x * 0.6f;
  engine::MeshRenderer& sign =
      addPart(unit, {"Sign", MeshKind::RoundedBox, {0.f, shelf.size.y + kSignGap + kSignHeight * 0.5f, 0.f},
                     {width, kSignHeight, 0.05f}, palette::kSign, engine::SurfaceTexture::Label});
  sign.object().transform().setLocalAngles({0.f, 180.f, 0.f});  // the text reads from the aisle
  sign.labelText = upper(name);
  sign.labelColour = palette::kSign;
  addPart(unit, {"SignPost", MeshKind::Box, {0.f, shelf.size.y + kSignGap * 0.5f, 0.f}, {0.04f, kSignGap, 0.03f},
                 palette::kShelfFrame});
}

void stock(engine::SceneObject& unit, const StoreLayout& layout, const View& view, const Catalogue& catalogue) {
  const Shelf& shelf = *view.shelf;
  for (const Product& product : catalogue.products) {
    // Products of other views, and those naming a row this shelf lacks, are passed over without a
    // log entry.
    if (product.camID != view.camID || product.row < 0 || std::size_t(product.row) >= shelf.rows.size()) continue;
    const std::size_t row = std::size_t(product.row);
    // The same scale must go to the slot fitting and to the product itself, or units would be
    // spaced for one size and shown at another.
    const float scale = shelfScale(layout, shelf, row, product);
    const auto places = UnitPlaces(layout, shelf, row, product.slot, product.look.size * scale, product.units);
    // Too few places is not fatal: with 4 places for 6 units the error is logged and 4 units are
    // still put out.
    if (places.size() != std::size_t(product.units))
      engine::Log::error("store: only " + std::to_string(places.size()) + " of " + std::to_string(product.units) +
                         " units of product " + std::to_string(product.itemID) + " fit in their slot");
    for (const glm::vec3& foot : places) addShelfProduct(unit, product, scale, foot);
  }
}

}  // namespace

void addShelfUnit(engine::SceneObject& parent, const StoreLayout& layout, const View& view, const Catalogue& catalogue) {
  // Taken before the unit is added, so the first under an empty parent gets 0, with a talker and
  // the red poster. A view without a shelf adds no child and so does not shift the alternation.
  const int index = int(parent.children().size());
  // This must stay ahead of the calls below, which dereference the shelf unchecked.
  if (!view.shelf) return;
  engine::SceneObject& unit = addGroup(parent, "Shelf " + std::to_string(view.camID) + " " + view.name, view.shelf->position);
  addFrame(unit, *view.shelf, layout);
  addBoards(unit, *view.shelf, layout);
  addDressing(unit, view, layout, index);
  addSign(unit, *view.shelf, view.name);
  stock(unit, layout, view, catalogue);
}
