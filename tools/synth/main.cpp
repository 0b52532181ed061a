// synth <output-folder>: renders the game's effects and music as WAV files and lists them.
//
// 22050 Hz mono 16-bit: the sounds carry nothing above 11 kHz worth the space, a phone plays
// them through one small speaker, and the whole set stays small enough to keep in the repository.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/wav.h"
#include "engine/log.h"
#include "tools/synth/clips.h"
#include "tools/synth/dsp.h"

namespace {

double peakDbfs(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -INFINITY;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synth <output-folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::fprintf(stderr, "synth: cannot create %s: %s\n", folder.c_str(), made.message().c_str());
    return 1;
  }

  std::vector<synth::Recipe> recipes = synth::effectRecipes();
  recipes.push_back({"Supermarket", synth::renderMusic, 40, true});

  std::printf("%-16s %9s %10s\n", "name", "seconds", "peak dBFS");
  for (const synth::Recipe& recipe : recipes) {
    engine::Wav wav;
    wav.sampleRate = synth::kRate;
    wav.channels = 1;
    synth::Buffer clip = recipe.render();
    if (!recipe.loops) synth::fadeEdges(clip);
    wav.samples = synth::normalise(clip, recipe.tenthsDbBelowFull);
    std::filesystem::path file = folder / (std::string(recipe.name) + ".wav");
    if (auto why = engine::writeWav(file, wav); !why.empty()) {
      std::fprintf(stderr, "synth: %s\n", why.c_str());
      return 1;
    }
    std::printf("%-16s %9.3f %10.2f\n", recipe.name, wav.seconds(), peakDbfs(wav.samples));
  }
  // The recipes report mistakes in their own data through the log; such files are not to be kept.
  return engine::Log::count(engine::LogLevel::Error) == 0 ? 0 : 1;
}
