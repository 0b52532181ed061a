#pragma once
// The demo's boot, done the way the game's will be: one "Managers" object carries the game's
// managers (the saved record, sound, effects, the outside services, with the services'
// settings filled in before it goes live), the effect templates become loadable, and a
// routine then loads the record and the sounds, applies the saved sound and vibration
// settings (the sound switch shows them) and starts the music.
#include <string>

namespace engine {
class Engine;
}

inline constexpr const char* kDemoManagersPath = "Managers";

// Once per engine, before the first frame.
void bootDemo(engine::Engine& engine);

// What the managers hold after a run, for people: the coins and whether they were `saved`,
// the sounds played (on an output that records them) and where the analytics events went.
std::string demoManagersReport(engine::Engine& engine, bool saved);
