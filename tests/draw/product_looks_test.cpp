// Products are drawn as the catalogue describes them: its shape as a unit mesh, its colours, its
// label; scenes pick them by id and scale them to their place. The sample frame stocks its aisle
// from the committed catalogue.
#include "templates/products/product_looks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "data/content_validator.h"
#include "engine/assets.h"
#include "engine/content_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "templates/sample_frame.h"
#include "testkit/temp_folder.h"

namespace {

using engine::Colour;
using engine::MeshKind;
using engine::SurfaceTexture;

// Builds a catalogue entry with only the fields these tests read. The label carries the id, so an
// expectation can tell from a finished mesh which product it came from. The brand is left unset,
// so the label prints as one line.
Product product(std::int32_t id, std::string shape, std::vector<std::string> colours = {"#C8102E", "#1976D2"}) {
  Product p;
  p.itemID = id;
  p.look.shape = std::move(shape);
  p.look.size = {0.066f, 0.122f, 0.066f};
  p.look.colours = std::move(colours);
  p.look.label = "LABEL " + std::to_string(id);
  return p;
}

// Compares all four channels, alpha included. One step of an 8-bit channel is 1/255, about 0.004,
// so the tolerance of 0.001 forgives float rounding but not a colour that is off by one.
bool near(Colour a, Colour b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-3f))); }

// Read from disk once, on the first call, and shared by the tests after that. A failed read gives
// an empty catalogue instead of an error, so a test that compares against it must first make sure
// that it holds products.
const Catalogue& committedCatalogue() {
  static const Catalogue catalogue = [] {
    JsonResult<Catalogue> read = LoadCatalogue(engine::defaultContentDir());
    return read ? *read.value : Catalogue{};
  }();
  return catalogue;
}

TEST(ProductLooks, EachShapeBecomesItsMeshWithTheCataloguesColoursAndLabel) {
  const struct {
    const char* shape;
    MeshKind kind;
    SurfaceTexture texture;
  } cases[] = {
      {"box", MeshKind::Box, SurfaceTexture::Label},         {"carton", MeshKind::RoundedBox, SurfaceTexture::Label},
      {"can", MeshKind::Cylinder, SurfaceTexture::Label},    {"bottle", MeshKind::Cylinder, SurfaceTexture::Label},
      {"jar", MeshKind::Cylinder, SurfaceTexture::Label},    {"bag", MeshKind::RoundedBox, SurfaceTexture::Label},
      {"fruit", MeshKind::Sphere, SurfaceTexture::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    const ProductMesh mesh = productMesh(product(7, c.shape));
    EXPECT_EQ(mesh.kind, c.kind);
    EXPECT_EQ(mesh.texture, c.texture);
    EXPECT_EQ(mesh.size, glm::vec3(0.066f, 0.122f, 0.066f));
    // The first catalogue colour paints the body and the second the label: #C8102E is 200, 16, 46
    // and #1976D2 is 25, 118, 210, each divided by 255.
    EXPECT_TRUE(near(mesh.colour, {200 / 255.f, 16 / 255.f, 46 / 255.f, 1})) << glm::to_string(mesh.colour);
    EXPECT_TRUE(near(mesh.labelColour, {25 / 255.f, 118 / 255.f, 210 / 255.f, 1}));
    EXPECT_EQ(mesh.label, "LABEL 7");
  }
  // A product of one colour wears a white label; a colour that does not read is drawn white.
  EXPECT_TRUE(near(productMesh(product(1, "can", {"#102030"})).labelColour, Colour(1.f)));
  EXPECT_TRUE(near(productMesh(product(1, "can", {"red-ish", "#FFFFFF"})).colour, Colour(1.f)));
}

TEST(ProductLooks, PicksProductsByIdInTheOrderAskedAndNamesTheMissing) {
  engine::Log::setEcho(false);
  engine::Log::clear();
  Catalogue catalogue;
  catalogue.products = {product(1, "can"), product(2, "fruit")};
  const std::array<std::int32_t, 3> ids{2, 99, 1};
  const std::vector<ProductMesh> meshes = productMeshes(catalogue, ids);
  // The unknown id 99 leaves no gap: two meshes come back for three ids, in the order 2, 1 and not
  // in the catalogue's order. An assertion, because the lines below index into the result.
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].label, "LABEL 2");
  EXPECT_EQ(meshes[1].label, "LABEL 1");
  EXPECT_TRUE(engine::Log::contains("the catalogue has no product 99", engine::LogLevel::Error));
  engine::Log::setEcho(true);
}

// The scale is the smallest of the cap and room / size on each axis. In the second case the axes
// allow 0.25 / 0.2 = 1.25, 0.36 / 0.3 = 1.2 and 0.5 / 0.07 = 7.1, so 1.2 wins over the cap of 1.6.
// An axis of size zero is left out of the division, and negative room gives 0, never a negative
// scale that would mirror the mesh.
TEST(ProductLooks, ScalesToTheLargestSizeThatFitsItsPlace) {
  const struct {
    const char* name;
    glm::vec3 size, room;
    float largest, expected;
  } cases[] = {
      {"room to spare: the largest", {0.1f, 0.2f, 0.1f}, {1, 1, 1}, 1.6f, 1.6f},
      {"the tightest axis decides", {0.2f, 0.3f, 0.07f}, {0.25f, 0.36f, 0.5f}, 1.6f, 1.2f},
      {"shrinks when too large", {0.5f, 0.5f, 0.5f}, {0.25f, 1, 1}, 1.6f, 0.5f},
      {"a flat axis is no limit", {0.2f, 0.f, 0.2f}, {0.4f, 0.1f, 0.4f}, 3.f, 2.f},
      {"no room: nothing", {0.2f, 0.2f, 0.2f}, {0.4f, -0.1f, 0.4f}, 1.6f, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(scaleToFit(c.size, c.room, c.largest), c.expected, 1e-5f) << c.name;
}

TEST(ProductLooks, TheAssetStoreHandsOverTheCatalogue) {
  // Each read gets its own engine, so no asset kept by an earlier read can answer for the next
  // folder. The lambda returns the catalogue by value, since the engine and its store are gone
  // when it returns.
  const auto readFrom = [](const std::filesystem::path& content) {
    engine::Engine engine;
    auto& assets = engine.service<engine::Assets>();
    assets.setContentDir(content);
    return catalogueAsset(assets);
  };
  engine::Log::setEcho(false);
  // Without this, the comparison of sizes below would also pass when both reads came back empty.
  ASSERT_FALSE(committedCatalogue().products.empty());
  EXPECT_EQ(readFrom(engine::defaultContentDir()).products.size(), committedCatalogue().products.size());

  engine::test::TempFolder content;
  // Cleared before each failing read, so that the message found afterwards belongs to that read.
  engine::Log::clear();
  EXPECT_TRUE(readFrom(content.path()).products.empty());
  EXPECT_TRUE(engine::Log::contains("the catalogue asset \"Data/Catalogue\" is missing", engine::LogLevel::Error));

  std::filesystem::create_directories(content / "Data");
  // The JSON stops inside the products array. The stream is a temporary, so the file is flushed
  // and closed at the end of this statement, before it is read.
  std::ofstream(content / "Data" / "Catalogue.json") << "{\"shapes\": [], \"products\": [";
  engine::Log::clear();
  EXPECT_TRUE(readFrom(content.path()).products.empty());
  EXPECT_TRUE(engine::Log::contains("cannot be read: invalid JSON", engine::LogLevel::Error));
  engine::Log::setEcho(true);
}

// Every product on the sample frame's shelves is one of the catalogue's, and none is taller
// than the gap between two boards (0.42 m).
TEST(SampleFrame, StocksTheAisleFromTheCatalogue) {
  std::set<std::string> catalogueLabels;
  // The labels go through productMesh, as printed labels may hold a line break after the brand
  // that the raw catalogue text lacks.
  for (const Product& p : committedCatalogue().products) catalogueLabels.insert(productMesh(p).label);
  SampleFrameOptions options;
  options.products = 600;
  const engine::DrawList list = sampleFrame(options);
  std::set<std::string> shown;
  int products = 0;
  for (const engine::MeshDraw& m : list.meshes) {
    // A product is known by its label or, for fruit, which has none, by its sphere. Other meshes
    // without a label are not counted.
    if (m.labelText.empty() && m.kind != MeshKind::Sphere) continue;
    ++products;
    if (!m.labelText.empty()) {
      EXPECT_TRUE(catalogueLabels.count(m.labelText)) << m.labelText;
      shown.insert(m.labelText);
    }
    // Column 1 of the model matrix is where the unit mesh's y axis ends up, so its length is the
    // drawn height, however the product is turned.
    EXPECT_LT(glm::length(glm::vec3(m.model[1])), 0.42f) << m.labelText;
  }
  EXPECT_EQ(products, 600 + 2) << "the shelves, and two products in the box";
  EXPECT_EQ(shown.size(), 7u) << "eight products, and the apple wears no label";
}

// The brand is matched without regard to case and must be followed by a space, which becomes the
// line break: "Fizzo" splits "FIZZO COLA", while "Sun" does not split "SUNVALE JUICE". In the
// other cases the label stays as it is.
TEST(ProductLooks, TheLabelPrintsTheBrandOnItsOwnLineWhenTheLabelStartsWithIt) {
  const struct {
    const char* label;
    const char* brand;
    const char* printed;
  } cases[] = {
      {"FIZZO COLA", "Fizzo", "FIZZO\nCOLA"},
      {"BIG TOM KETCHUP", "Big Tom", "BIG TOM\nKETCHUP"},
      {"RED APPLE", "", "RED APPLE"},            // no brand
      {"ZEST", "Zest", "ZEST"},                   // nothing after the brand
      {"SUNVALE JUICE", "Sun", "SUNVALE JUICE"},  // the brand is not a whole word of it
      {"ORCHARD GOLD JUICE", "Pressa", "ORCHARD GOLD JUICE"},
  };
  for (const auto& c : cases) {
    Product p = product(1, "can");
    p.look.label = c.label;
    p.brand = c.brand;
    EXPECT_EQ(productMesh(p).label, c.printed) << c.label;
  }
}

}  // namespace
