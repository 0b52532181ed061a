// SDL2 is opened when first wanted: a library that is missing, or is not SDL2, is turned down
// with a reason the player can read, and leaves the functions unset.
#include "engine/backends/desktop/sdl_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SdlLibrary, TurnsDownAFileThatIsNotSdlWithAReason) {
  struct Case {
    const char* file;
    std::string reason;  // part of what is said
  };
  const std::vector<Case> cases{
      {"libnot-here-at-all.so.0", "libnot-here-at-all.so.0"},
      {"libm.so.6", "libm.so.6 has no SDL_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::SdlFunctions found;
    const std::string why = engine::openSdl(c.file, found);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(found.SDL_CreateWindow, nullptr);
    EXPECT_EQ(found.SDL_UnlockAudioDevice, nullptr);
  }
}

TEST(SdlLibrary, LoadsOnceAndPutsEveryFunctionInPlace) {
  ASSERT_EQ(engine::loadSdl(), "");
  EXPECT_NE(engine::SDL_CreateWindow, nullptr);
  EXPECT_NE(engine::SDL_UnlockAudioDevice, nullptr);
  EXPECT_EQ(engine::loadSdl(), "") << "a second call finds it in place";
}

}  // namespace
