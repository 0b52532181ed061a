/*
 * Composes one fixed still frame as a DrawList: a stocked aisle, a box being packed and a mock
 * game screen over them. sampleFrame gets the product looks once, sets the camera, then passes the
 * same list to helpers that append meshes, particles and UI items to it. The looks are the input
 * the shelves, the box and the screen share; they may be empty, so each of these checks their
 * number before indexing. Nothing depends on time or chance: equal options and looks give an equal
 * list.
 */
#include "templates/sample_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "data/content_validator.h"
#include "engine/content_dir.h"
#include "engine/log.h"
#include "templates/products/product_looks.h"

using engine::Colour;
using engine::DrawList;
using engine::HAlign;
using engine::MeshDraw;
using engine::MeshKind;
using engine::ParticleQuad;
using engine::ScreenRect;
using engine::SurfaceTexture;
using engine::UiImage;
using engine::UiText;

namespace {

// The aisle's stock by catalogue id, in the order it repeats along a board: a cola, milk, corn
// flakes, tomato soup, orange juice, an apple, cookies and chips; cans, cartons, boxes, a fruit
// and a bag, so that every mesh a product can take is on the shelves.
constexpr std::array<std::int32_t, 8> kStock{101, 301, 401, 604, 201, 901, 1005, 501};

constexpr int kBoards = 5;
constexpr float kBoardGap = 0.42f;
constexpr float kSpacing = 0.27f;
constexpr float kAisleHalfWidth = 1.25f;
// What a product may fill: most of its place along the board, the height under the board above.
const glm::vec3 kPlace{kSpacing * 0.92f, kBoardGap - 0.06f, 0.5f};

// The stock at its showcase size, each product as large as its place allows.
std::vector<ProductMesh> stockedLooks() {
  JsonResult<Catalogue> catalogue = LoadCatalogue(engine::defaultContentDir());
  if (!catalogue) {
    engine::Log::error("sample frame: " + catalogue.error.message + "; the shelves stay empty");
    return {};
  }
  // Ids the catalogue lacks are dropped, so the result can be shorter than kStock; the code below
  // goes by looks.size(), not by the eight ids.
  std::vector<ProductMesh> looks = productMeshes(*catalogue.value, kStock);
  // One factor for all three axes keeps the proportions. A product 0.07 wide, 0.3 high and 0.07
  // deep gets 0.36 / 0.3 = 1.2 instead of 1.6, as its height runs out first.
  for (ProductMesh& look : looks) look.size *= scaleToFit(look.size, kPlace, kShowcaseScale);
  return looks;
}

// The matrix scales first, then turns about the vertical axis, then moves. So `size` is measured
// along the mesh's own axes, before the turn, and `centre` is the middle of the finished solid.
MeshDraw solid(MeshKind kind, glm::vec3 centre, glm::vec3 size, Colour colour, float yaw = 0.0f) {
  MeshDraw draw;
  draw.kind = kind;
  draw.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), centre), yaw, {0, 1, 0}), size);
  draw.colour = colour;
  return draw;
}

// The floor runs 4 m past both ends of the shelves, to z = 6, which puts it under the camera at z
// = 3.4 as well. The end wall stands 0.6 beyond the shelves' far end.
void addRoom(DrawList& list, float length) {
  MeshDraw floor = solid(MeshKind::Plane, {0, 0, 2 - length * 0.5f}, {12, 1, length + 8}, {0.7f, 0.68f, 0.64f, 1});
  floor.castsShadow = false;
  list.meshes.push_back(floor);
  MeshDraw wall = solid(MeshKind::Box, {0, 2.5f, 2 - length - 0.6f}, {12, 5, 0.2f}, {0.95f, 0.9f, 0.8f, 1});
  wall.castsShadow = false;
  list.meshes.push_back(wall);
}

// Two shelf units facing each other across the aisle, products facing the aisle.
void addShelves(DrawList& list, int products, const std::vector<ProductMesh>& looks) {
  // Rounds up over the ten boards of both sides: 200 products give 20 a board and a length of 5.7,
  // 201 give 21. At least one place is kept, so that zero products still leave a shelf to draw.
  const int perBoard = std::max(1, (products + 2 * kBoards - 1) / (2 * kBoards));
  const float length = static_cast<float>(perBoard) * kSpacing + 0.3f;
  addRoom(list, length);
  const Colour shelfColour{0.93f, 0.94f, 0.96f, 1};
  const Colour backColour{0.32f, 0.5f, 0.72f, 1};
  // Counts across both sides: the left unit fills first, from its lowest board up, and a shortfall
  // shows at the end of the right one.
  int placed = 0;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * kAisleHalfWidth;
    const float zMid = 2.0f - length * 0.5f;
    list.meshes.push_back(solid(MeshKind::Box, {x + side * 0.28f, 1.1f, zMid}, {0.06f, 2.2f, length}, backColour));
    list.meshes.push_back(solid(MeshKind::Box, {x, 0.08f, zMid}, {0.56f, 0.16f, length}, backColour));
    for (int b = 0; b < kBoards; ++b) {
      const float y = 0.16f + static_cast<float>(b) * kBoardGap;
      MeshDraw board = solid(MeshKind::Box, {x, y, zMid}, {0.56f, 0.03f, length}, shelfColour);
      board.castsShadow = false;
      list.meshes.push_back(board);
      // The test for empty looks also guards the remainder below, which would otherwise divide by
      // zero.
      for (int i = 0; i < perBoard && placed < products && !looks.empty(); ++i, ++placed) {
        // Neighbours come in pairs of the same product; each board starts three products further
        // on and the right side one more, so that boards do not repeat in columns. With all eight
        // looks, place 5 of board 1 on the left is 2 + 3 + 0 = 5, the apple; on the right it is 6,
        // the cookies.
        const ProductMesh& look = looks[static_cast<std::size_t>(i / 2 + b * 3 + (side > 0 ? 1 : 0)) % looks.size()];
        const float z = 2.0f - 0.2f - static_cast<float>(i) * kSpacing;
        // Every second product stands 2 cm further from the aisle, for a less rigid row. The board
        // is 0.03 thick, so 0.015 reaches its top, and half the product's height sets it down
        // there.
        const glm::vec3 centre{x + side * 0.02f * static_cast<float>(i % 2), y + 0.015f + look.size.y * 0.5f, z};
        // A quarter turn points the mesh's +z side at the aisle, towards +x on the left and -x on
        // the right. It also lays the product's width along the board, which is why kPlace limits
        // x by the spacing.
        MeshDraw product = solid(look.kind, centre, look.size, look.colour, -side * glm::half_pi<float>());
        product.texture = look.texture;
        product.labelText = look.texture == SurfaceTexture::Label ? look.label : "";
        product.labelColour = look.labelColour;
        product.roundness = 0.025f;
        product.castsShadow = b == 0;
        list.meshes.push_back(product);
      }
    }
  }
}

// The open cardboard box the products are packed into.
void addPackingBox(DrawList& list, glm::vec3 centre, const std::vector<ProductMesh>& looks) {
  const Colour card{0.78f, 0.58f, 0.36f, 1};
  const glm::vec3 size{0.8f, 0.42f, 0.55f};
  const float t = 0.025f;
  // Offsets start from the middle of the box's underside, so `centre` is a point on the floor. The
  // shade darkens the card without touching its alpha and helps the sides stand apart.
  const auto part = [&](glm::vec3 offset, glm::vec3 extent, float shade) {
    MeshDraw draw = solid(MeshKind::Box, centre + offset, extent, card * glm::vec4(shade, shade, shade, 1));
    draw.texture = SurfaceTexture::Cardboard;
    // True for the base alone: its offset is 0.0125, the walls' is 0.21.
    draw.castsShadow = offset.y < t;  // the base throws the box's blob
    list.meshes.push_back(draw);
  };
  part({0, t * 0.5f, 0}, {size.x, t, size.z}, 0.8f);
  part({0, size.y * 0.5f, size.z * 0.5f}, {size.x, size.y, t}, 1.0f);
  part({0, size.y * 0.5f, -size.z * 0.5f}, {size.x, size.y, t}, 0.9f);
  part({size.x * 0.5f, size.y * 0.5f, 0}, {t, size.y, size.z}, 0.95f);
  part({-size.x * 0.5f, size.y * 0.5f, 0}, {t, size.y, size.z}, 0.95f);
  // Two products already inside.
  for (std::size_t i = 0; i < 2 && i * 2 < looks.size(); ++i) {
    // Takes the first and third looks, the cola and the corn flakes when the whole stock is there;
    // the loop's bound covers shorter lists.
    const ProductMesh& look = looks[i * 2];
    MeshDraw product = solid(look.kind, centre + glm::vec3(-0.18f + 0.36f * static_cast<float>(i), look.size.y * 0.5f + t, 0.02f),
                             look.size * 1.15f, look.colour, 0.3f * static_cast<float>(i));
    product.texture = look.texture;
    product.labelText = look.label;
    product.labelColour = look.labelColour;
    product.roundness = 0.025f;
    product.castsShadow = false;
    list.meshes.push_back(product);
  }
}

// A rising spiral of 24 quads over the box, from 0.5, just above its 0.42 rim, to 0.96. The radius
// cycles through seven steps from 0.12 to 0.30 and is stretched 2.2 times in x, as the box is
// wider than deep. Each third quad is a larger white star.
void addSparkles(DrawList& list, glm::vec3 centre) {
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
    const float r = 0.12f + 0.03f * static_cast<float>(i % 7);
    ParticleQuad p;
    p.position = centre + glm::vec3(std::cos(a) * r * 2.2f, 0.5f + 0.02f * static_cast<float>(i), std::sin(a) * r);
    p.size = i % 3 == 0 ? 0.09f : 0.05f;
    p.colour = i % 3 == 0 ? Colour{1, 1, 1, 0.95f} : Colour{1.0f, 0.9f, 0.4f, 0.8f};
    p.sprite = i % 3 == 0 ? "star" : "";
    p.rotation = a;
    list.particles.push_back(p);
  }
}

// Turns a layout 1080 units wide, with y running down from the top, into pixels with y running up
// from the bottom. It holds a reference to the list, so it must not outlive it.
struct UiPen {
  DrawList& list;
  float scale;  // pixels per unit of a 1080-wide layout
  float height;

  // On a 540 x 960 target the scale is 0.5, so the 1080 x 170 top bar becomes 540 x 85 pixels with
  // its lower edge at 960 - 85 = 875.
  ScreenRect rect(float x, float yFromTop, float w, float h) const {
    return {{x * scale, height - (yFromTop + h) * scale}, {w * scale, h * scale}};
  }
  void image(float x, float y, float w, float h, Colour colour, float radius = 0.0f, const char* sprite = "") const {
    UiImage image;
    image.rect = rect(x, y, w, h);
    image.colour = colour;
    image.cornerRadius = radius * scale;
    image.sprite = sprite;
    list.ui.push_back(image);
  }
  void text(float x, float y, float w, float h, std::string value, float size, Colour colour, bool bold = true,
            HAlign align = HAlign::Center) const {
    UiText text;
    text.rect = rect(x, y, w, h);
    text.text = std::move(value);
    text.fontSize = size * scale;
    text.colour = colour;
    text.bold = bold;
    text.hAlign = align;
    list.ui.push_back(text);
  }
};

// Backgrounds are appended before what lies on them; keep that order when adding pieces. Only the
// width sets the scale: a 9:16 target is 1920 units high, and the last line ends at 1915.
void addGameplayScreen(DrawList& list, int width, int height, const std::vector<ProductMesh>& looks) {
  const UiPen ui{list, static_cast<float>(width) / 1080.0f, static_cast<float>(height)};
  const Colour white{1, 1, 1, 1}, ink{0.17f, 0.19f, 0.24f, 1};

  // Top bar: day, money, pause.
  ui.image(0, 0, 1080, 170, {0.1f, 0.13f, 0.2f, 0.72f});
  ui.image(36, 40, 300, 92, {0, 0, 0, 0.35f}, 46);
  ui.image(44, 46, 80, 80, white, 0, "coin");
  ui.text(130, 40, 190, 92, "12,450", 48, white, true, HAlign::Left);
  ui.text(390, 34, 300, 104, "DAY 3", 54, white);
  ui.image(930, 36, 100, 100, {0.98f, 0.62f, 0.12f, 1}, 50);
  ui.image(950, 56, 60, 60, white, 0, "pause");

  // Order title.
  ui.image(140, 210, 800, 96, {1, 1, 1, 0.92f}, 48);
  ui.text(140, 210, 800, 96, "ORDER 1 - <color=#0AED40>PICK ITEM", 46, ink);

  // Order lines: five slots with remaining counts, two of them done.
  const std::array<const char*, 5> counts{"x2", "x1", "x3", "x1", "x2"};
  for (int i = 0; i < 5; ++i) {
    // Slots 184 wide with gaps of 20: the fifth ends at 40 + 816 + 184 = 1040, leaving the same
    // margin of 40 as on the left.
    const float x = 40 + static_cast<float>(i) * 204;
    // The swatch takes its colour from the look at the same position, or white where there are too
    // few looks.
    const Colour product = static_cast<std::size_t>(i) < looks.size() ? looks[static_cast<std::size_t>(i)].colour : white;
    ui.image(x, 1590, 184, 210, {1, 1, 1, 0.95f}, 28);
    ui.image(x + 42, 1610, 100, 100, product, 50);
    ui.image(x + 52, 1620, 80, 80, {1, 1, 1, 0.35f}, 0, "box");
    ui.text(x, 1715, 184, 70, counts[static_cast<std::size_t>(i)], 50, ink);
    if (i < 2) ui.image(x + 112, 1580, 80, 80, white, 0, "tick");
    if (i == 4) ui.image(x + 112, 1580, 80, 80, white, 0, "cross");
  }

  // Reward line, tutorial bubble with wrapped text, hand pointer, the Pack button and a lock.
  ui.image(240, 1150, 600, 90, {0.1f, 0.13f, 0.2f, 0.8f}, 45);
  ui.text(240, 1150, 600, 90, "REWARD: +<sprite=22><color=#0AED40>150", 48, white);
  ui.image(120, 360, 620, 170, {1, 1, 1, 0.94f}, 30);
  ui.text(150, 370, 560, 150, "Tap the products on the shelf, then drag them into the <b>box</b>!", 38, ink, false);
  ui.image(620, 470, 150, 150, white, 0, "hand");
  ui.image(330, 1300, 420, 130, {0.16f, 0.75f, 0.3f, 1}, 40);
  ui.image(330, 1300, 420, 60, {1, 1, 1, 0.18f}, 40);
  ui.text(330, 1300, 420, 130, "PACK", 64, white);
  ui.image(900, 1150, 110, 110, {0, 0, 0, 0.4f}, 55);
  ui.image(915, 1165, 80, 80, white, 0, "lock");
  ui.image(60, 1160, 90, 90, white, 0, "star");
  ui.text(40, 1865, 1000, 50, "<color=#FFFFFFB0>Supermarket \xE2\x80\xA2 renderer sample</color>", 30, white, false);
}

}  // namespace

DrawList sampleFrame(const SampleFrameOptions& options) {
  // Loaded on the first call and kept for the rest of the run, so later frames read no file. An
  // empty result is kept too: a catalogue that turns up afterwards is not picked up.
  static const std::vector<ProductMesh> looks = stockedLooks();
  DrawList list;
  // Sizes below 1 count as 1, which avoids a division by zero and a zero aspect in the projection.
  const float aspect = static_cast<float>(std::max(options.width, 1)) / static_cast<float>(std::max(options.height, 1));
  list.camera.position = {0.0f, 1.75f, 3.4f};
  list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0.0f, 0.75f, -1.2f), glm::vec3(0, 1, 0));
  list.camera.projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 60.0f);
  list.camera.clearColour = {0.62f, 0.78f, 0.92f, 1};
  addShelves(list, options.products, looks);
  const glm::vec3 boxCentre{0.0f, 0.0f, 0.75f};
  addPackingBox(list, boxCentre, looks);
  addSparkles(list, boxCentre);
  if (options.ui) addGameplayScreen(list, options.width, options.height, looks);
  return list;
}
