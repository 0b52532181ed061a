#include "engine/backends/desktop/partial_present.h"

#include <string_view>

#include "engine/backends/desktop/sdl_library.h"

namespace engine {
namespace {

#if !defined(__EMSCRIPTEN__)
// The few window-system calls needed, declared here with the types their ABI has: the window
// system's own headers would bring the whole of it into this file.
using Handle = void*;
using Drawable = unsigned long;

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;
constexpr int kEglBufferAge = 0x313D;

template <typename F>
F find(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

bool listed(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  for (std::string_view rest(extensions); !rest.empty();) {
    const std::size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

bool glxCurrent() {
  const auto currentContext = find<Handle (*)()>("glXGetCurrentContext");
  return currentContext && currentContext();
}

// Both read the drawable current when called: the window's, which lives as long as the context.
void findGlx(std::function<int()>& age, std::function<void(const PixelBox&)>& showPart) {
  const auto currentContext = find<Handle (*)()>("glXGetCurrentContext");
  const auto currentDisplay = find<Handle (*)()>("glXGetCurrentDisplay");
  const auto currentDrawable = find<Drawable (*)()>("glXGetCurrentDrawable");
  const auto queryContext = find<int (*)(Handle, Handle, int, int*)>("glXQueryContext");
  const auto extensionsOf = find<const char* (*)(Handle, int)>("glXQueryExtensionsString");
  if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !extensionsOf) return;
  Handle display = currentDisplay();
  Handle context = currentContext();
  int screen = 0;
  if (!display || !context || queryContext(display, context, kGlxScreen, &screen) != 0) return;
  // Asking for what the window system does not offer is an error that ends the program.
  const char* extensions = extensionsOf(display, screen);
  const auto queryDrawable = find<void (*)(Handle, Drawable, int, unsigned*)>("glXQueryDrawable");
  if (queryDrawable && listed(extensions, "GLX_EXT_buffer_age"))
    age = [display, currentDrawable, queryDrawable] {
      unsigned value = 0;
      queryDrawable(display, currentDrawable(), kGlxBackBufferAge, &value);
      return static_cast<int>(value);
    };
  const auto copySubBuffer = find<void (*)(Handle, Drawable, int, int, int, int)>("glXCopySubBufferMESA");
  if (copySubBuffer && listed(extensions, "GLX_MESA_copy_sub_buffer"))
    showPart = [display, currentDrawable, copySubBuffer](const PixelBox& part) {
      copySubBuffer(display, currentDrawable(), part.from.x, part.from.y, part.to.x - part.from.x, part.to.y - part.from.y);
    };
}

void findEgl(std::function<int()>& age) {
  const auto currentDisplay = find<Handle (*)()>("eglGetCurrentDisplay");
  const auto currentSurface = find<Handle (*)(int)>("eglGetCurrentSurface");
  const auto queryString = find<const char* (*)(Handle, int)>("eglQueryString");
  const auto querySurface = find<unsigned (*)(Handle, Handle, int, int*)>("eglQuerySurface");
  if (!currentDisplay || !currentSurface || !queryString || !querySurface) return;
  Handle display = currentDisplay();
  if (!display || !currentSurface(kEglDraw) || !listed(queryString(display, kEglExtensions), "EGL_EXT_buffer_age"))
    return;
  age = [display, currentSurface, querySurface] {
    int value = 0;
    return querySurface(display, currentSurface(kEglDraw), kEglBufferAge, &value) ? value : 0;
  };
}
#endif

}  // namespace

// A page's canvas is handed over anew each frame: nothing is known of it there.
PartialPresent PartialPresent::ofCurrentContext() {
  PartialPresent found;
#if !defined(__EMSCRIPTEN__)
  // Only one window system made the context; the other's calls are not to be tried on it.
  if (glxCurrent())
    findGlx(found.age_, found.showPart_);
  else
    findEgl(found.age_);
#endif
  return found;
}

void PartialPresent::showParts(const std::vector<PixelBox>& parts) const {
  if (!showPart_) return;
  for (const PixelBox& part : parts)
    if (!part.empty()) showPart_(part);
}

}  // namespace engine
