#pragma once
// SDL2 is opened when a window or the sound device first wants it, not when the program
// starts: a headless run never loads it, nor the fifty or so libraries it brings with it,
// and a machine without it runs headless instead of failing to start.
//
// Each SDL function the backend calls is a pointer of the same name in namespace engine,
// which hides the global declaration from <SDL.h> for all code inside the namespace: call
// sites read as plain SDL calls, and one left off the list fails to link instead of loading
// SDL2 with the program. The pointers are empty until loadSdl(): the window and the sound
// device, the only ways in, call it first.
//
// The browser build links SDL2 in: there the calls go straight to it and nothing is loaded.
#include <SDL.h>

#include <string>

#if defined(__EMSCRIPTEN__)
namespace engine {

inline std::string loadSdl() { return ""; }

}  // namespace engine
#else
#define ENGINE_SDL_FUNCTIONS(X)                                                                       \
  X(SDL_CloseAudioDevice) X(SDL_CreateWindow) X(SDL_Delay) X(SDL_DestroyWindow) X(SDL_DisableScreenSaver) \
  X(SDL_EnableScreenSaver) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_GetDrawableSize)   \
  X(SDL_GL_GetProcAddress) X(SDL_GL_MakeCurrent) X(SDL_GL_SetAttribute) X(SDL_GL_SetSwapInterval)      \
  X(SDL_GL_SwapWindow) X(SDL_GetError) X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency)     \
  X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_LockAudioDevice) X(SDL_OpenAudioDevice)              \
  X(SDL_PauseAudioDevice) X(SDL_PeepEvents) X(SDL_PumpEvents) X(SDL_QuitSubSystem) X(SDL_SetWindowFullscreen)             \
  X(SDL_UnlockAudioDevice) X(SDL_WaitEventTimeout)

namespace engine {

#define ENGINE_SDL_POINTER(name) inline decltype(&::name) name = nullptr;
ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER

// The library's file as the dynamic loader looks it up.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// The functions above as one library has them.
struct SdlFunctions {
#define ENGINE_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_MEMBER)
#undef ENGINE_SDL_MEMBER
};

// Opens `file` and finds every function in it: "" when all are there (the library then stays
// open for the rest of the run), else why not, with nothing left open.
std::string openSdl(const char* file, SdlFunctions& into);

// Opens SDL2 for the functions above, once: "" when they are in place (also on later calls),
// else why not. A failed load may be tried again.
std::string loadSdl();

}  // namespace engine
#endif
