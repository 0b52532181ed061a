#include "engine/app/desktop/desktop_services.h"

#include "engine/backends/desktop/sdl_audio.h"
#include "engine/engine.h"

namespace engine {

void installDesktopServices(Engine& engine) {
  // Desktop-only services go here, one line each. Headless runs never call this, so they
  // keep the silent defaults.
  installSdlAudio(engine);
}

}  // namespace engine
