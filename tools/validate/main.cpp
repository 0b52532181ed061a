// validate [content-dir]: checks the level content against every limit the game relies on.
// The content folder defaults to the one found beside the program. Exit 0 with a summary in
// numbers, or 1 with one message per fault.
#include <iostream>

#include "data/content_validator.h"
#include "engine/content_dir.h"

int main(int argc, char** argv) {
  const auto found = engine::toolContentDir("validate", argc, argv);
  if (!found) return 1;
  const std::filesystem::path& dir = *found;
  ContentReport report = ValidateContentDir(dir);
  for (const std::string& error : report.errors) std::cerr << "validate: " << error << "\n";
  if (!report.ok()) {
    std::cerr << "validate: " << report.errors.size() << " fault(s) in " << dir.string() << "\n";
    return 1;
  }
  std::cout << "content OK: " << Describe(report.summary) << "\n";
  return 0;
}
