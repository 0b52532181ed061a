/*
 * Looks up each desktop GL function by name through SDL and stops at the first one missing,
 * leaving the later pointers unfilled.
 */
#include "engine/backends/desktop/gl_api.h"

#if !defined(__EMSCRIPTEN__)
#include "engine/backends/desktop/sdl_library.h"

namespace engine {

std::string loadGl() {
#define ENGINE_GL_RESOLVE(name)                                                   \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#name)); \
  if (!name) return "the GL library has no " #name;
  ENGINE_GL_FUNCTIONS(ENGINE_GL_RESOLVE)
#undef ENGINE_GL_RESOLVE
  return "";
}

}  // namespace engine
#endif
