#pragma once
// Checks that the level content (stage file, catalogue, store layout) keeps every limit the game
// relies on. Messages name the day, order and line (all counted from 1) or the product and view.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "data/catalogue.h"
#include "data/json_parser.h"
#include "data/stage_data.h"
#include "data/store_layout.h"

inline constexpr int kMaxOrderLines = 5;    // pick lists, spawn points and screen slots per order
inline constexpr int kMinCartDropPoints = 3;
inline constexpr int kMaxLineQuantity = 99;  // more than a cart holds; the shelves hold far fewer

// The content files, relative to the content folder.
inline constexpr const char* kStageFile = "Stage.json";
inline constexpr const char* kCatalogueFile = "Data/Catalogue.json";
inline constexpr const char* kLayoutFile = "Data/StoreLayout.json";

struct Content {
  StageData stage;  // as read, before trimming
  Catalogue catalogue;
  StoreLayout layout;
};

struct ContentSummary {
  std::size_t views = 0;  // shelf views, the box view not counted
  std::size_t products = 0;
  std::size_t shelfUnits = 0;
  std::size_t days = 0;
  std::size_t orders = 0;
  std::size_t lines = 0;
  std::size_t wantedUnits = 0;   // sum of the quantities
  std::size_t alternatives = 0;  // lookalikes offered on first lines beside the wanted products
  std::size_t endMarkers = 0;
};

struct ContentReport {
  std::vector<std::string> errors;
  ContentSummary summary;
  bool ok() const { return errors.empty(); }
};

struct LoadedContent {
  std::optional<Content> content;
  std::vector<std::string> errors;  // one per file that could not be read, naming it
};

// Each reads one file of the content folder; an error names the file and, for bad JSON, the place.
JsonResult<StageData> LoadStageFile(const std::filesystem::path& dir);  // as read, before trimming
JsonResult<Catalogue> LoadCatalogue(const std::filesystem::path& dir);
JsonResult<StoreLayout> LoadLayout(const std::filesystem::path& dir);

LoadedContent LoadContent(const std::filesystem::path& dir);
ContentReport ValidateContent(const Content& content);
// The stage file's rules alone, as the game checks the file when it loads it: those that need the
// catalogue or the layout only where it is given (may be null). One message per fault.
std::vector<std::string> ValidateStage(const StageData& raw, const Catalogue* catalogue, const StoreLayout* layout);
ContentReport ValidateContentDir(const std::filesystem::path& dir);

// "12 shelf views, 96 products (456 units), 50 days, ..."
std::string Describe(const ContentSummary& summary);

