// stagegen [content-dir [output]]: writes the stage file from the catalogue of content-dir.
// Output defaults to <content-dir>/Stage.json; "-" writes to standard output. The result is
// checked against every content limit before anything is written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "data/content_validator.h"
#include "data/json_parser.h"
#include "tools/stagegen/stage_generator.h"
#include "tools/stagegen/stage_writer.h"

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : CONTENT_DIR;
  const std::string output = argc > 2 ? argv[2] : (dir / kStageFile).string();

  JsonResult<Catalogue> catalogue = LoadCatalogue(dir);
  JsonResult<StoreLayout> layout = LoadLayout(dir);
  for (const auto* error : {&catalogue.error, &layout.error}) {
    if (!error->message.empty()) std::cerr << "stagegen: " << error->message << "\n";
  }
  if (!catalogue || !layout) return 1;

  StageData stage = stagegen::GenerateStage(*catalogue.value);
  const std::string text = stagegen::WriteStage(stage);

  // What the game reads back must be exactly what was generated, and keep every limit.
  JsonResult<StageData> reread = JsonParser::TryFromAsset<StageData>(text);
  if (!reread || !(*reread.value == stage)) {
    std::cerr << "stagegen: the written text does not read back as the generated stage\n";
    return 1;
  }
  ContentReport report = ValidateContent({stage, *catalogue.value, *layout.value});
  for (const std::string& error : report.errors) std::cerr << "stagegen: " << error << "\n";
  if (!report.ok()) return 1;

  if (output == "-") {
    std::cout << text;
  } else {
    std::ofstream out(output, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << "stagegen: cannot write " << output << "\n";
      return 1;
    }
  }
  std::cerr << "stagegen: " << Describe(report.summary) << "\n";
  return 0;
}
