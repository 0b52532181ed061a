// The game's entry point: reads the command line, picks the frontend (the desktop window,
// or headless when there is no display) and runs the game, or the demo scene with --demo.
#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/autoplay_options.h"
#include "engine/app/headless_frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"
#include "engine/app/standard_streams.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "templates/game_app.h"
#if HAVE_DESKTOP
#include "engine/app/desktop/desktop_frontend.h"
#include "templates/products/product_label.h"
#include "templates/sprites/game_sprites.h"
#include "templates/products/product_picture.h"
#endif


// Returns 2 for a command line that does not parse, 0 after printing help, and otherwise whatever
// runApp returns.
int main(int argc, char** argv) {
  // Comes before any output: on POSIX a file opened while descriptor 1 or 2 is closed takes that
  // number and would receive the program's messages.
  engine::openClosedStandardStreams();
  const std::string program = argc > 0 ? argv[0] : "supermarket";
  AutoplayOptions autoplay;
  const engine::GameOptions gameOptions = AutoplayLaunchOptions(autoplay);
  engine::LaunchParse parsed = engine::parseLaunchOptions(argc, argv, gameOptions);
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), engine::launchUsage(program, gameOptions).c_str());
    return 2;
  }
  // A copy, because the title and data folder are set after parsing and headless may be switched
  // on below.
  engine::LaunchOptions options = *parsed.options;
  options.title = "Supermarket";
  options.dataFolderName = "supermarket";
  if (options.help) {
    std::printf("%s", engine::launchUsage(program, gameOptions).c_str());
    std::printf("\nWithout --demo this is the game: the store, its orders, the shop. With no display it runs\n"
                "headless and plays the first order of the day by itself, printing a line per step; with\n"
                "--autoplay it plays whole days by itself (in the window too) and checks the game as it goes.\n");
    return 0;
  }

  std::unique_ptr<engine::Frontend> frontend;
  if (!options.headless) {
    // Stands as the reason when the desktop block is compiled out; otherwise open gets the string
    // to fill in.
    std::string whyNot = "this build has no desktop backend";
#if HAVE_DESKTOP
    frontend = engine::DesktopFrontend::open(options, paintProductLabel, productPicturePainter(options.contentDir),
                                             gameSprites(), whyNot);
#endif
    if (!frontend) {
      // Recorded in the options too, since the setup and the greeting below read it.
      options.headless = true;
      // A script's answers own standard output; the note then goes with the other messages.
      std::FILE* note = options.script ? stderr : stdout;
      std::fprintf(note, "No window: %s. Running headless on the virtual clock.\n", whyNot.c_str());
    }
  }
  // Reached with no frontend both when headless was asked for and when the window failed to open.
  if (!frontend) frontend = std::make_unique<engine::HeadlessFrontend>(options);

  engine::AppSetup setup = gameAppSetup(options, autoplay);
  // Autoplay takes precedence over the demo and first-order greetings. A windowed run without
  // autoplay, or a headless one with a script or screenshot, keeps the greeting that gameAppSetup
  // gave.
  if (autoplay.days)
    setup.greeting = std::string("Playing by itself, ") + (options.headless ? "headless on the virtual clock" : "in the window") + ":";
  else if (options.headless && !options.script && !options.screenshot)
    setup.greeting = options.demo ? "Playing the demo for a few seconds:" : "Playing the first order of the day by itself:";
  // The frontend is lent by reference and stays owned here until the run ends; the setup is handed
  // over.
  return engine::runApp(options, *frontend, std::move(setup));
}
