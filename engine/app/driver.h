#pragma once
// The automation driver: plays the game as a person would, from a script of one command a
// line, and answers each command with one JSON line.
//
//   wait S              let S seconds pass (headless: 60 frames a second on the virtual clock)
//   tap X Y             press and release at screen pixel X, Y (origin bottom-left, y up)
//   press X Y | move X Y | release X Y
//   click PATH          tap the centre of a shown UI widget, or where the main camera shows a
//                       scene object; PATH is '/'-separated names from a root, or a unique name
//   key back            the Back key
//   dump [PATH]         the subtree (the whole scene without PATH) as JSON
//   prefs               every preference entry
//   shot FILE           a PNG of the last frame (needs a window)
//   quit
// Commands registered in DriverCommands come after these. Blank lines and lines starting
// with '#' are skipped. A line longer than the source allows is refused, not run in part; a
// script that cannot be read on ends there, as a failure.
//
// Commands that take frames (wait, the pointer, click, key) run across the frames of the
// loop that owns the driver, so a window keeps drawing while they run. The driver reaches
// the game only through the engine: input, scene and preferences.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/driver_commands.h"
#include "engine/app/script_source.h"
#include "engine/math.h"

namespace engine {

class Engine;
struct DriverAction;  // a command in progress

struct DriverOptions {
  double framesPerSecond = 60;  // the loop's nominal rate; a wait ends within half a frame
  // Writes a PNG of the last frame: "" when done, else what went wrong. Unset: runs without a
  // window, which cannot take screenshots.
  std::function<std::string(const std::string& file)> shot;
};

using DriverAnswerSink = std::function<void(const nlohmann::ordered_json& answer)>;

// One JSON line on standard output; failures also as a readable line on standard error.
void printDriverAnswer(const nlohmann::ordered_json& answer);

class Driver {
 public:
  Driver(Engine& engine, std::unique_ptr<ScriptSource> source, DriverAnswerSink sink = printDriverAnswer,
         DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Before each frame: runs commands until one needs frames or no line is ready. With
  // `mayWait` it waits for lines (headless); otherwise the frame goes on without one.
  void beforeFrame(bool mayWait);
  // After each frame of `seconds` real time.
  void afterFrame(double seconds);

  // The script ended (or said quit) and no command is in progress.
  bool finished() const;
  bool quitRequested() const { return quit_; }
  int failures() const { return failures_; }
  int answered() const { return answered_; }
  // The run stops early (the window was closed): the command in progress fails with `why`.
  void abandon(const std::string& why);

 private:
  void execute(const std::string& line);
  void refuseLongLine(const std::string& start);
  void answer(const std::string& cmd, const DriverReply& reply);
  void finishAction();
  std::string commandList() const;

  Engine& engine_;
  std::unique_ptr<ScriptSource> source_;
  DriverAnswerSink sink_;
  DriverOptions options_;
  std::unique_ptr<DriverAction> action_;
  int line_ = 0;
  int failures_ = 0;
  int answered_ = 0;
  bool ended_ = false;
  bool quit_ = false;
};

}  // namespace engine
