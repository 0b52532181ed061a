#include "engine/app/web/browser_run.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/script_inbox.h"
#include "engine/backends/web/browser_storage.h"

namespace engine {
namespace {

struct BrowserRun {
  std::unique_ptr<Frontend> frontend;
  std::unique_ptr<AppRun> run;  // uses the frontend: declared after it
};

// One run a page; the page's script reaches it only through the functions below.
std::unique_ptr<BrowserRun> gRun;
std::optional<ScriptInbox::Sender> gDriverLines;

void sendAnswer(const nlohmann::ordered_json& answer) {
  const std::string text = answer.dump();
  EM_ASM({ if (Module.driverAnswer) Module.driverAnswer(UTF8ToString($0)); }, text.c_str());
}

void frame(void*) {
  if (!gRun) return;
  const std::optional<LoopEnd> end = gRun->run->frame();
  if (!end) return;
  emscripten_cancel_main_loop();
  const int status = gRun->run->finish(*end);
  std::printf("The game has ended (status %d).\n", status);
  gDriverLines.reset();
  gRun.reset();
}

}  // namespace

bool runInBrowser(const LaunchOptions& options, std::unique_ptr<Frontend> frontend, AppSetup setup) {
  auto inbox = std::make_unique<ScriptInbox>();
  gDriverLines = inbox->sender();
  setup.remote = std::move(inbox);
  setup.answers = sendAnswer;
  setup.keepPreferences = [](std::unique_ptr<PreferenceStorage> file) -> std::unique_ptr<PreferenceStorage> {
    return std::make_unique<BrowserSyncedStorage>(std::move(file));
  };
  auto run = std::make_unique<BrowserRun>();
  run->frontend = std::move(frontend);
  int status = 0;
  run->run = AppRun::start(options, *run->frontend, std::move(setup), status);
  if (!run->run) {
    std::fprintf(stderr, "The game could not start (status %d).\n", status);
    gDriverLines.reset();
    return false;
  }
  gRun = std::move(run);
  // 0 frames a second: at the page's animation frames, which the browser paces to the display.
  emscripten_set_main_loop_arg(frame, nullptr, 0, false);
  return true;
}

}  // namespace engine

// The page hands driver lines in here; each answer comes back through Module.driverAnswer.
// 0 when no game runs to take them (it could not start, or has ended): no answer will come.
extern "C" EMSCRIPTEN_KEEPALIVE int web_driver_send(const char* text) {
  if (!text || !engine::gDriverLines) return 0;
  engine::gDriverLines->send(text);
  return 1;
}
