#include "engine/app/web/browser_run.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/script_inbox.h"
#include "engine/assets.h"
#include "engine/backends/web/browser_storage.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace engine {
namespace {

// The window's frontend, drawing nothing while the page's loading cover hides the canvas: the
// boot's frames are then only its work, and no half-built screen is ever seen.
class PageFrontend final : public Frontend {
 public:
  explicit PageFrontend(std::unique_ptr<Frontend> window) : window_(std::move(window)) {}

  const char* name() const override { return window_->name(); }
  glm::ivec2 screenSize() const override { return window_->screenSize(); }
  bool scriptMayBlock() const override { return window_->scriptMayBlock(); }
  double framesPerSecond() const override { return window_->framesPerSecond(); }
  void installServices(Engine& engine) override { window_->installServices(engine); }
  std::optional<double> beginFrame(Engine& engine) override { return window_->beginFrame(engine); }
  void endFrame(Engine& engine) override {
    if (engine.service<Application>().loading() < 1) return window_->prepareToDraw();
    if (!drawn_) EM_ASM({ performance.mark('game: first picture'); });
    drawn_ = true;
    window_->endFrame(engine);
  }
  std::function<std::string(const std::string& file)> screenshots() override { return window_->screenshots(); }

 private:
  std::unique_ptr<Frontend> window_;
  bool drawn_ = false;
};

struct BrowserRun {
  std::unique_ptr<Frontend> frontend;
  std::unique_ptr<AppRun> run;  // uses the frontend: declared after it
  bool stepped = false;         // a frame has run (the page marks the first)
};

// One run a page; the page's script reaches it only through the functions below.
std::unique_ptr<BrowserRun> gRun;
std::optional<ScriptInbox::Sender> gDriverLines;

void sendAnswer(const nlohmann::ordered_json& answer) {
  const std::string text = answer.dump();
  EM_ASM({ if (Module.driverAnswer) Module.driverAnswer(UTF8ToString($0)); }, text.c_str());
}

// What the page shows and does for the game: its loading bar, the phone's vibration.
void installPageHooks(Engine& engine) {
  engine.service<Application>().loadingShown = [](float share) {
    EM_ASM({ if (window.loadingBar) loadingBar.booted($0); }, share);
  };
  engine.service<Vibration>().device = [](int ms) {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, ms);
  };
}

void frame(void*) {
  if (!gRun) return;
  // A save on its way to the browser's storage holds the game still: nothing the player earns
  // next can be passed before what they have earned is kept.
  if (EM_ASM_INT({ return Module.holdFrames && Module.holdFrames() ? 1 : 0; })) return;
  if (!std::exchange(gRun->stepped, true)) EM_ASM({ performance.mark('game: first frame'); });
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
  setup.buildScene = [build = std::move(setup.buildScene)](Engine& engine) {
    installPageHooks(engine);
    if (build) build(engine);
  };
  auto run = std::make_unique<BrowserRun>();
  run->frontend = std::make_unique<PageFrontend>(std::move(frontend));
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

// The page tells the game when the player leaves (the page hidden or closed) and comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_asleep(int asleep) {
  if (engine::gRun) engine::gRun->run->engine().service<engine::Application>().setAsleep(asleep != 0);
}

// Whether the page's storage keeps the game: why not (no IndexedDB, writes refused, the quota
// full), or empty once it takes the game again.
extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_status(const char* problem) {
  if (!engine::gRun || !problem) return;
  engine::reportBrowserStorage(engine::gRun->run->engine(),
                               *problem ? std::optional<std::string>(problem) : std::nullopt);
}

// Content the page fetches while the game boots (the sounds): the page names each such folder
// before the first frame, while it is still on its way, and again once its files are in place.
extern "C" EMSCRIPTEN_KEEPALIVE void web_content_later(const char* folder) {
  if (engine::gRun && folder) engine::gRun->run->engine().service<engine::Assets>().expectLater(folder);
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_content_arrived(const char* folder) {
  if (engine::gRun && folder) engine::gRun->run->engine().service<engine::Assets>().arrived(folder);
}
