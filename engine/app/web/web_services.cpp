// The browser build's platform services, in place of the desktop's: the window and renderer
// are the desktop's own, the sound goes through SDL's callback because the browser build has
// no mixer library.
#include "engine/app/desktop/desktop_services.h"
#include "engine/backends/web/sdl_callback_audio.h"

namespace engine {

void installDesktopServices(Engine& engine) { installSdlCallbackAudio(engine); }

}  // namespace engine
