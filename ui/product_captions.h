#pragma once
// How the screens name a product on a slot or a row: packed goods by their brand (their kind
// shows in the colour), fruit by its name. The catalogue is read on first use.
#include <cstdint>
#include <optional>
#include <string>

#include "data/catalogue.h"

class ProductCaptions {
 public:
  // The catalogue's product, or nullptr.
  const Product* Find(int32_t itemID);
  // Its caption; empty for a product the catalogue lacks.
  std::string Caption(int32_t itemID);

 private:
  std::optional<Catalogue> catalogue_;
};
