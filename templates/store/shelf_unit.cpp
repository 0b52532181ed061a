/*
 * Builds a view's shelf unit and fills it with products. Frame, boards and sign are parts in the
 * unit's own space, with x = 0 in the middle, y = 0 at the foot and +z towards the front. Stocking
 * matches catalogue products to the view by camID, gets a foot point per product unit from the
 * layout and hands it to addShelfProduct, which sets it as a world position.
 */
#include "templates/store/shelf_unit.h"

#include <cctype>
#include <string>

#include "engine/log.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"
#include "templates/store/store_product.h"

namespace {

namespace palette = store_palette;
using engine::MeshKind;
using engine::Vec3;

// The sides and the top lie outside the shelf's size, the back inside it: a shelf 1.2 wide
// measures 1.28 over its sides.
constexpr float kPanel = 0.04f;        // sides, back and top
constexpr float kStripHeight = 0.035f;  // the price strip along a board's front edge
constexpr float kSignGap = 0.12f, kSignHeight = 0.26f;

// Works byte by byte; the cast matters because toupper is undefined for negative char values.
std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void addFrame(engine::SceneObject& unit, const Shelf& shelf, const StoreLayout& layout) {
  const Vec3 s = shelf.size;
  // The plinth fills the space below the first board: with a first row at 0.3 and boards 0.04
  // thick it is 0.26 high. This takes rows.front() as the lowest row, and the empty test keeps
  // front() off an empty list.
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
    // A row's height is the upper face of its board, so the board hangs below it by its thickness.
    const float top = shelf.rows[r].height;
    const std::string n = std::to_string(r);
    addPart(unit, {"Board" + n, MeshKind::Box, {0.f, top - t * 0.5f, 0.f}, {s.x, t, s.z}, palette::kShelfBoard});
    // The strip's centre is half its 0.012 depth ahead of the shelf's front edge, so its back just
    // touches the board.
    addPart(unit, {"PriceStrip" + n, MeshKind::Box, {0.f, top - kStripHeight * 0.5f, s.z * 0.5f + 0.006f},
                   {s.x, kStripHeight, 0.012f}, palette::kPriceStrip});
  }
}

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
    // A product with a row the shelf lacks is skipped without a log entry: with three rows, only 0
    // to 2 pass.
    if (product.camID != view.camID || product.row < 0 || std::size_t(product.row) >= shelf.rows.size()) continue;
    const std::size_t row = std::size_t(product.row);
    const float scale = shelfScale(layout, shelf, row, product);
    // The slot fitting gets the enlarged size, and the same scale goes to addShelfProduct below;
    // if the two differed, the spacing would no longer match the meshes.
    const auto places = UnitPlaces(layout, shelf, row, product.slot, product.look.size * scale, product.units);
    // A shortfall is only logged; the units that did fit are still put on the shelf.
    if (places.size() != std::size_t(product.units))
      engine::Log::error("store: only " + std::to_string(places.size()) + " of " + std::to_string(product.units) +
                         " units of product " + std::to_string(product.itemID) + " fit in their slot");
    for (const glm::vec3& foot : places) addShelfProduct(unit, product, scale, foot);
  }
}

}  // namespace

void addShelfUnit(engine::SceneObject& parent, const StoreLayout& layout, const View& view, const Catalogue& catalogue) {
  if (!view.shelf) return;
  engine::SceneObject& unit = addGroup(parent, "Shelf " + std::to_string(view.camID) + " " + view.name, view.shelf->position);
  addFrame(unit, *view.shelf, layout);
  addBoards(unit, *view.shelf, layout);
  addSign(unit, *view.shelf, view.name);
  stock(unit, layout, view, catalogue);
}
