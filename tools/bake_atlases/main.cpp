// Bakes the UI sprite atlas (the engine's sprites and the store's) and the glyph atlas into the
// folder given, for the content folder the game ships: the build runs this whenever a painter
// or the font code changes, so the baked files are never older than the code that paints them.
#include <cstdio>
#include <filesystem>

#include "engine/render/baked_atlases.h"
#include "templates/sprites/game_sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argc > 0 ? argv[0] : "bake_atlases");
    return 2;
  }
  const std::optional<engine::UiAtlases> atlases = engine::bakeUiAtlases(gameSprites(), 0);
  if (!atlases) return 1;
  return engine::writeBakedAtlases(*atlases, argv[1]) ? 0 : 1;
}
