#pragma once
// The product catalogue of the level template (content/Data/Catalogue.json): what each product is
// called, how it looks, and where and how many of it stand on the shelves.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

struct ProductLook {
  std::string shape;                 // box, carton, can, bottle, jar, bag, fruit or loaf
  glm::vec3 size{0.0f};              // width, height, depth in metres
  std::vector<std::string> colours;  // "#RRGGBB": body first, then label
  std::string label;
};

struct Product {
  int32_t itemID = 0;  // the id of the stage file and the name of the product template
  std::string name;
  std::string brand;
  std::string kind;  // products of one kind look alike and stand side by side
  int32_t camID = 0;  // the shelf view it stands on
  int32_t row = 0;    // shelf board, from the bottom
  int32_t slot = 0;   // place on the board, from -x
  int32_t units = 0;  // how many stand there
  ProductLook look;
};

struct Catalogue {
  std::vector<std::string> shapes;
  std::vector<Product> products;

  // The product with this id, or nullptr; points into this catalogue.
  const Product* Find(int32_t itemID) const;
};

void from_json(const nlohmann::json& j, ProductLook& look);
void from_json(const nlohmann::json& j, Product& product);
void from_json(const nlohmann::json& j, Catalogue& catalogue);

