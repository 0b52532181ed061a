// validate [content-dir]: checks the level content against every limit the game relies on.
// Exit 0 with a summary in numbers, or 1 with one message per fault.
#include <iostream>

#include "data/content_validator.h"

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : CONTENT_DIR;
  ContentReport report = ValidateContentDir(dir);
  for (const std::string& error : report.errors) std::cerr << "validate: " << error << "\n";
  if (!report.ok()) {
    std::cerr << "validate: " << report.errors.size() << " fault(s) in " << dir.string() << "\n";
    return 1;
  }
  std::cout << "content OK: " << Describe(report.summary) << "\n";
  return 0;
}
