#pragma once
// Services only the desktop has, put in place before the scene is built.
namespace engine {

class Engine;

// The one place for them: audio output, for one, is installed here.
void installDesktopServices(Engine& engine);

}  // namespace engine
