/*
 * Looks up products by id and fills the catalogue structs from JSON, going down from the catalogue
 * through its products to their looks. Keys read with `at` are required: a missing one throws.
 */
#include "data/catalogue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/json_read.h"

// A linear search in which the first of several equal ids wins. The pointer dangles once
// `products` is reallocated or destroyed.
const Product* Catalogue::Find(int32_t itemID) const {
  auto it = std::find_if(products.begin(), products.end(), [&](const Product& p) { return p.itemID == itemID; });
  return it == products.end() ? nullptr : &*it;
}

void from_json(const nlohmann::json& j, ProductLook& look) {
  j.at("shape").get_to(look.shape);
  look.size = ReadVec3(j.at("size"));
  j.at("colours").get_to(look.colours);
  j.at("label").get_to(look.label);
}

void from_json(const nlohmann::json& j, Product& product) {
  j.at("itemID").get_to(product.itemID);
  j.at("name").get_to(product.name);
  j.at("brand").get_to(product.brand);
  j.at("kind").get_to(product.kind);
  j.at("camID").get_to(product.camID);
  j.at("row").get_to(product.row);
  j.at("slot").get_to(product.slot);
  j.at("units").get_to(product.units);
  j.at("look").get_to(product.look);
}

void from_json(const nlohmann::json& j, Catalogue& catalogue) {
  j.at("shapes").get_to(catalogue.shapes);
  catalogue.products = ReadEach<Product>(j, "products", "a product");
}

