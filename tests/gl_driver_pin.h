// Keeps the system's GL driver loaded until the process ends. The driver is unloaded when the
// window closes, and the leak checker then cannot name the library behind its own small
// leaks, so the suppressions for it would not match. Include from tests that open a window.
#pragma once

#include <dlfcn.h>

namespace test_support {

inline const bool kGlDriverPinned = [] {
  for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  return true;
}();

}  // namespace test_support
