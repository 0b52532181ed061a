// stagegen [content-dir [output]]: writes the stage file from the catalogue of content-dir.
// The content folder defaults to the one found beside the program, the output to
// <content-dir>/Stage.json; "-" writes to standard output. The result is checked against every
// content limit before anything is written, and it replaces the old file only once it is
// wholly on disk: a full disk leaves the committed file as it was.
#include <iostream>
#include <string>
#include <system_error>

#include "data/content_validator.h"
#include "data/json_parser.h"
#include "engine/content_dir.h"
#include "engine/files/replace_file.h"
#include "tools/stagegen/stage_generator.h"
#include "tools/stagegen/stage_writer.h"

namespace {

// False, after saying what happened to the old file, when the new one is not safely in place.
bool writeOutput(const std::string& output, const std::string& text) {
  if (output == "-") {
    if (std::cout << text << std::flush) return true;
    std::cerr << "stagegen: cannot write to standard output\n";
    return false;
  }
  const engine::FileReplacement result = engine::replaceFile(output, text, 0644);
  if (result.ok()) return true;
  std::cerr << "stagegen: cannot write " << output << ": " << std::generic_category().message(result.error) << " ("
            << result.step << " " << (result.replaced() ? output : result.temporary) << "); "
            << (result.replaced() ? "it was replaced, but may not survive a power cut"
                                  : "the old file is left as it was")
            << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const auto found = engine::toolContentDir("stagegen", argc, argv);
  if (!found) return 1;
  const std::filesystem::path& dir = *found;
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

  if (!writeOutput(output, text)) return 1;
  std::cerr << "stagegen: " << Describe(report.summary) << "\n";
  return 0;
}
