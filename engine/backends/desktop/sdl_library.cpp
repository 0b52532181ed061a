/*
 * Loads SDL2 at run time outside the browser build. One function resolves the listed names into a
 * local table, and the other copies a complete table into the namespace's pointers, so a partly
 * resolved library never reaches callers.
 */
#include "engine/backends/desktop/sdl_library.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

namespace engine {

std::string openSdl(const char* file, SdlFunctions& into) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which must not be made into a string.
    const char* why = dlerror();
    return why ? why : std::string("cannot load ") + file;
  }
  SdlFunctions found;
#define ENGINE_SDL_RESOLVE(name)                                                  \
  found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, #name));      \
  if (!found.name) {                                                              \
    dlclose(handle);                                                              \
    return std::string(file) + " has no " #name;                                  \
  }
  // Expands to one lookup per name; the first missing one returns early, leaving the caller's
  // table untouched.
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
  // Never closed: SDL's own threads may run its code until the process ends.
  into = found;
  return "";
}

std::string loadSdl() {
  static bool loaded = false;
  if (loaded) return "";
  SdlFunctions found;
  if (std::string why = openSdl(kSdlLibrary, found); !why.empty()) return why;
#define ENGINE_SDL_PUBLISH(name) engine::name = found.name;
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_PUBLISH)
#undef ENGINE_SDL_PUBLISH
  loaded = true;
  return "";
}

}  // namespace engine
#endif
