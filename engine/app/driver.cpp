/*
 * Runs a script of commands against the live engine and hands a JSON answer for each to a sink.
 * beforeFrame takes lines and execute runs them; a command that is over at once is answered there,
 * and the next line follows in the same frame. One that needs frames leaves an action, which stops
 * the reading: beforeFrame then runs one step of it per frame, and afterFrame adds up the time and
 * answers when it is over. Input is thus sent before a frame and its effect read after it.
 * Failures are counted along the way and do not stop the script.
 */
#include "engine/app/driver.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "engine/app/object_paths.h"
#include "engine/app/parse_number.h"
#include "engine/app/scene_dump.h"
#include "engine/app/standard_streams.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/input/input.h"
#include "engine/joined_text.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/prefs/preference_service.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_input.h"

namespace engine {

using Json = nlohmann::json;
using Args = std::vector<std::string>;

// A command in progress: one step before each of its first frames, then frames until
// `waitSeconds` have passed; `done` adds to the answer once it is over.
struct DriverAction {
  std::string cmd;
  std::vector<std::function<void(Json&)>> steps;
  double waitSeconds = 0;
  std::function<void(Json&)> done;

  size_t nextStep = 0;
  double elapsed = 0;
  // What the answer will carry besides the common fields; the steps and `done` write into it.
  Json body = Json::object();

  // The half frame of slack keeps rounding in the summed frame times from costing one more frame.
  // At 60 frames a second, "wait 0.05" is over from 0.0417 s on: two frames give 0.033, the third
  // 0.05. Without steps, a wait of up to half a frame is over before any frame runs.
  bool over(double halfFrame) const { return nextStep == steps.size() && elapsed >= waitSeconds - halfFrame; }
};

namespace {

constexpr double kLongestWait = 24 * 60 * 60;

// Lives only for the call that starts a command. A step or `done` runs frames later, so it must
// capture the engine or the input service itself, not this.
struct Context {
  Engine& engine;
  const DriverOptions& options;
  bool& quit;
};

using Outcome = std::variant<DriverReply, std::unique_ptr<DriverAction>>;

DriverReply fail(const std::string& cmd, const std::string& what) { return DriverReply::failure(cmd + ": " + what); }

// With no wait set, the action lasts one frame for each step.
std::unique_ptr<DriverAction> action(std::string cmd, std::vector<std::function<void(Json&)>> steps = {}) {
  auto a = std::make_unique<DriverAction>();
  a->cmd = std::move(cmd);
  a->steps = std::move(steps);
  return a;
}

// The far edges are outside: on a screen 540 wide, x runs from 0 to just under 540.
bool onScreen(Engine& engine, Vec2 p) {
  const Screen& screen = engine.service<Screen>();
  return p.x >= 0 && p.y >= 0 && p.x < float(screen.width) && p.y < float(screen.height);
}

// Screen pixels from two words; an error names the command and the word that is wrong.
std::variant<Vec2, std::string> screenPoint(Engine& engine, const std::string& cmd, const Args& args) {
  const auto x = parseFiniteNumber(args[0]);
  const auto y = parseFiniteNumber(args[1]);
  if (!x) return cmd + ": X must be a number, not \"" + args[0] + "\"";
  if (!y) return cmd + ": Y must be a number, not \"" + args[1] + "\"";
  const Vec2 p{float(*x), float(*y)};
  // Tests the point as narrowed to float, which is what the input gets: 539.99999999 becomes 540
  // and is refused on a screen 540 wide.
  if (!onScreen(engine, p)) {
    const Screen& screen = engine.service<Screen>();
    return joinedText(cmd, ": ", *x, ", ", *y, " is off the ", screen.width, "x", screen.height,
                      " screen (pixels from the bottom-left corner)");
  }
  return p;
}

Json pointJson(Vec2 p) { return Json::array({p.x, p.y}); }

// What the press reached: the UI widget that took it, else the scene object the input
// module pressed (read after the press's frame).
Json hitJson(const Ref<SceneObject>& ui, Engine& engine) {
  if (SceneObject* o = ui.get()) return {{"ui", o->path()}};
  if (SceneObject* o = engine.service<Input>().pressedObject()) return {{"scene", o->path()}};
  // Becomes a JSON null, so "hit" is there even when the press reached nothing.
  return nullptr;
}

// Press (and with `release`, lift) at `p`, one frame each.
std::unique_ptr<DriverAction> pressAt(Engine& engine, std::string cmd, Vec2 p, bool release, Json initial = Json::object()) {
  Input& input = engine.service<Input>();
  // Looked up before the pointer goes down, because the press itself may change or close the UI it
  // lands on.
  const Ref<SceneObject> ui = uiPressTargetAt(p);
  auto noteHit = [ui, &engine](Json& body) { body["hit"] = hitJson(ui, engine); };
  auto down = [&input, p](Json&) { input.pointerDown(p); };
  std::unique_ptr<DriverAction> a;
  if (release) {
    // The second step runs before the second frame: it notes what the first frame pressed while
    // the pointer is still down, and only then lifts it.
    a = action(std::move(cmd), {down, [&input, p, noteHit](Json& body) {
                                  noteHit(body);
                                  input.pointerUp(p);
                                }});
  } else {
    a = action(std::move(cmd), {down});
    // Without a release there is no second step, so the hit is read when the action ends, after
    // the press's frame.
    a->done = noteHit;
  }
  a->body = std::move(initial);
  a->body["at"] = pointJson(p);
  return a;
}

Outcome pointerCommand(Context& c, const std::string& cmd, const Args& args) {
  auto point = screenPoint(c.engine, cmd, args);
  if (auto* error = std::get_if<std::string>(&point)) return DriverReply::failure(*error);
  const Vec2 p = std::get<Vec2>(point);
  Input& input = c.engine.service<Input>();
  // The four commands share one check of the pointer's state: press and tap need it up, move and
  // release need it down, so a script cannot press twice or lift what it never pressed.
  const bool down = cmd == "press" || cmd == "tap";
  if (down && input.pointerHeld()) return fail(cmd, "the pointer is already down; release it first");
  if (!down && !input.pointerHeld()) return fail(cmd, "the pointer is not down; press first");
  if (down) return pressAt(c.engine, cmd, p, cmd == "tap");
  auto a = action(cmd, {[&input, p, move = cmd == "move"](Json&) {
                    if (move) input.pointerMove(p); else input.pointerUp(p);
                  }});
  a->body["at"] = pointJson(p);
  return a;
}

Outcome waitCommand(Context&, const Args& args) {
  const auto seconds = parseFiniteNumber(args[0]);
  if (!seconds || *seconds < 0 || *seconds > kLongestWait)
    return fail("wait", "S must be a number of seconds from 0 to " + std::to_string(int(kLongestWait)) + ", not \"" +
                            args[0] + "\"");
  // Has no steps, only time: frames go by until afterFrame has added up enough seconds.
  auto a = action("wait");
  a->waitSeconds = *seconds;
  return a;
}

// True for the same object and for an ancestor or descendant in either direction; siblings are not
// related. Both walks begin at the object itself.
bool related(const SceneObject& a, const SceneObject& b) {
  for (const SceneObject* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const SceneObject* o = &b; o; o = o->parent())
    if (o == &a) return true;
  return false;
}

// Where a person would tap to press `object`, or why that would not press it.
std::variant<Vec2, std::string> clickPoint(Engine& engine, SceneObject& object) {
  // A shown widget settles the matter here, with a point or a reason; only an object without one
  // is looked for through the camera. For a rect at (100, 200) of size (50, 20) the point tried is
  // (125, 210).
  for (const UiWidgetInfo& widget : uiWidgets()) {
    if (widget.object.get() != &object) continue;
    const Vec2 centre = widget.rect.position + widget.rect.size * 0.5f;
    if (!onScreen(engine, centre)) return "its centre is off the screen";
    // A press goes up from the widget hit to the nearest control: this widget or one above it.
    SceneObject* target = uiPressTargetAt(centre).get();
    for (const SceneObject* o = &object; o; o = o->parent())
      if (o == target) return centre;
    return target ? "a tap at its centre would reach " + target->path()
                  : std::string("nothing at its centre takes presses, so a tap would pass through the UI");
  }
  Camera* camera = Camera::primary();
  if (!camera) return "it is not a shown UI widget, and there is no camera to find it in the scene";
  const Vec3 s = camera->worldToScreen(object.transform().position());
  const Vec2 p(s.x, s.y);
  // The depth is checked along with the pixel, since a point behind a camera can still project to
  // a place within the screen.
  if (s.z <= camera->nearPlane || !onScreen(engine, p)) return "the main camera does not show it";
  // Any control of the UI at that pixel would take the press before the scene, so this comes ahead
  // of the ray cast.
  if (SceneObject* ui = uiPressTargetAt(p).get()) return "the UI covers it: a tap would reach " + ui->path();
  Physics* physics = engine.find<Physics>();
  const auto hit = physics ? physics->castPress(camera->rayThrough(p), camera->farPlane - camera->nearPlane)
                           : std::nullopt;
  SceneObject* reached = hit ? hit->object.get() : nullptr;
  if (!reached) return "no collider is under it on the screen, so a tap would press nothing";
  // The collider may sit on a part of the object, or the object on a part of a body.
  if (!related(*reached, object)) return "a tap there would press " + reached->path();
  return p;
}

Outcome clickCommand(Context& c, const Args& args) {
  if (c.engine.service<Input>().pointerHeld()) return fail("click", "the pointer is already down; release it first");
  const PathLookup lookup = lookUpPath(c.engine.scene(), args[0], true);
  SceneObject* object = lookup.found();
  if (!object) return fail("click", lookup.error);
  auto point = clickPoint(c.engine, *object);
  if (auto* why = std::get_if<std::string>(&point)) return fail("click", object->path() + ": " + *why);
  // The point is worked out once: both the press and the lift use it, even if the object moves in
  // the frame between.
  return pressAt(c.engine, "click", std::get<Vec2>(point), true, {{"path", object->path()}});
}

struct KeyName {
  const char* name;
  Key key;
};
constexpr KeyName kKeys[] = {{"back", Key::Back}};

Outcome keyCommand(Context& c, const Args& args) {
  for (const KeyName& k : kKeys) {
    if (args[0] != k.name) continue;
    // The key is pushed as a step, so the answer comes after the frame that had it as input.
    auto a = action("key", {[&input = c.engine.service<Input>(), key = k.key](Json&) { input.push(KeyEvent{key}); }});
    a->body["key"] = k.name;
    return a;
  }
  std::string known;
  for (const KeyName& k : kKeys) known += std::string(known.empty() ? "" : ", ") + k.name;
  return fail("key", "unknown key \"" + args[0] + "\"; keys: " + known);
}

Outcome dumpCommand(Context& c, const Args& args) {
  if (args.empty()) return DriverReply::success({{"objects", dumpScene(c.engine.scene())}});
  const PathLookup lookup = lookUpPath(c.engine.scene(), args[0], false);
  SceneObject* object = lookup.found();
  if (!object) return fail("dump", lookup.error);
  return DriverReply::success({{"objects", Json::array({dumpObject(*object)})}});
}

Outcome prefsCommand(Context& c, const Args&) {
  Json entries = Json::object();
  // Visiting the stored variant keeps each value's own type in the JSON: a number stays a number
  // and a text stays a text.
  for (const auto& entry : c.engine.service<PreferenceService>().prefs().entries())
    std::visit([&entries, &key = entry.first](const auto& v) { entries[key] = v; }, entry.second);
  return DriverReply::success({{"prefs", std::move(entries)}});
}

Outcome shotCommand(Context& c, const Args& args) {
  // An empty `shot` function stands for a run that draws nothing. When there is one, the text it
  // returns is the error, and empty text means the file was written.
  if (!c.options.shot)
    return fail("shot", "this run is headless and draws nothing, so there is no frame to save; run it with a display");
  if (std::string error = c.options.shot(args[0]); !error.empty()) return fail("shot", error);
  return DriverReply::success({{"file", args[0]}});
}

Outcome quitCommand(Context& c, const Args&) {
  // Stops beforeFrame from taking another line. Lines left after a quit are not counted as
  // failures, even by abandon.
  c.quit = true;
  return DriverReply::success();
}

struct BuiltIn {
  const char* name;
  const char* usage;
  size_t words;       // arguments it takes
  bool mayOmit;       // the argument may be left out (dump)
  bool restIsOne;     // the rest of the line is one argument: paths and file names may hold spaces
  Outcome (*run)(Context&, const Args&);
};

// The table holds plain function pointers, which cannot carry a command's name, so the name is a
// template argument and each command gets its own function.
template <const char* Name>
Outcome pointer(Context& c, const Args& args) { return pointerCommand(c, Name, args); }
// Named arrays because a string literal cannot be a template argument. pointerCommand compares
// against these words, so they must match the names in the table.
constexpr char kTap[] = "tap", kPress[] = "press", kMove[] = "move", kRelease[] = "release";

// Searched before the commands registered by the engine's user, so a registered command with one
// of these names is never reached. The usage texts also make up the list shown for an unknown
// command, in this order.
constexpr BuiltIn kBuiltIns[] = {
    {"wait", "wait S", 1, false, false, waitCommand},
    {"tap", "tap X Y", 2, false, false, pointer<kTap>},
    {"press", "press X Y", 2, false, false, pointer<kPress>},
    {"move", "move X Y", 2, false, false, pointer<kMove>},
    {"release", "release X Y", 2, false, false, pointer<kRelease>},
    {"click", "click PATH", 1, false, true, clickCommand},
    {"key", "key back", 1, false, false, keyCommand},
    {"dump", "dump [PATH]", 1, true, true, dumpCommand},
    {"prefs", "prefs", 0, false, false, prefsCommand},
    {"shot", "shot FILE", 1, false, true, shotCommand},
    {"quit", "quit", 0, false, false, quitCommand},
};

// What separates words; trimming and splitting agree on it, so a line of it alone is blank.
constexpr const char* kSpace = " \t\n\v\f\r";

Args splitWords(const std::string& line) {
  Args words;
  // For "tap 10  20" the words start at 0, 4 and 8. The last has no space after it, so `end` is
  // npos: substr stops at the end of the line, and the next search from npos finds nothing.
  for (size_t at = line.find_first_not_of(kSpace); at != std::string::npos; at = line.find_first_not_of(kSpace, at)) {
    const size_t end = line.find_first_of(kSpace, at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(kSpace);
  // Blank text has to leave here, as substr throws when its start is npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A command that throws fails and points to the log, where the guard says why.
template <class Result, class Run>
Result runGuarded(const std::string& name, Run&& run) {
  // The failure is put in place first and stays if `run` throws before the assignment.
  Result result = DriverReply::failure(name + ": the command failed (see the log)");
  guarded("driver command", name, [&] { result = run(); });
  return result;
}

// Text quoted from the script or the scene may hold bytes that are not UTF-8: they become
// U+FFFD, so that every sink can write the answer as JSON.
nlohmann::ordered_json withValidText(const nlohmann::ordered_json& answer) {
  // A plain dump() throws on such bytes. Parsing the repaired text back gives the sinks a value
  // they can dump without asking for the replacement.
  return nlohmann::ordered_json::parse(answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

void printDriverAnswer(const nlohmann::ordered_json& answer) {
  // Cleared so that an old error is not reported as the reason this write failed.
  errno = 0;
  // The flush belongs to the test: fputs may only fill the buffer, and a full disk or closed pipe
  // then shows up at the flush. It also gets each answer to the reader at once.
  const bool written = !standardOutputWasClosed() && std::fputs((answer.dump() + "\n").c_str(), stdout) >= 0 &&
                       std::fflush(stdout) == 0;
  // Saved now because the fprintf below may change errno.
  const int error = errno;
  if (!answer.value("ok", true))
    std::fprintf(stderr, "script line %d: %s\n", answer.value("line", 0), answer.value("error", std::string()).c_str());
  if (written) return;
  // The stream's error mark would otherwise stay set for the answers after this one.
  std::clearerr(stdout);
  // Whoever runs the script never sees this answer: its command fails, and with it the run.
  throw std::runtime_error(standardOutputWasClosed()
                               ? std::string("standard output is closed, so the answer reaches no one")
                               : "the answer cannot be written to standard output (" +
                                     std::generic_category().message(error ? error : EIO) + ")");
}

Driver::Driver(Engine& engine, std::unique_ptr<ScriptSource> source, DriverAnswerSink sink, DriverOptions options)
    : engine_(engine), source_(std::move(source)), sink_(std::move(sink)), options_(std::move(options)) {
  engine_.service<Input>();
  engine_.service<DriverCommands>();
}

Driver::~Driver() = default;

// A script that has ended still waits for its last action, so that command gets its frames and its
// answer.
bool Driver::finished() const { return (ended_ || quit_) && !action_; }

std::string Driver::commandList() const {
  std::string out;
  for (const BuiltIn& c : kBuiltIns) out += std::string(out.empty() ? "" : ", ") + c.usage;
  if (const auto* extra = engine_.find<DriverCommands>())
    for (const auto& [name, entry] : extra->all()) out += ", " + entry.usage;
  return out;
}

void Driver::execute(const std::string& raw) {
  const std::string line = trimmed(raw);
  const Args words = splitWords(line);
  // The emptiness test must come first, as front() needs a character. Blank and comment lines get
  // no answer but still count in the line numbers.
  if (words.empty() || line.front() == '#') return;
  const std::string& name = words.front();
  Args args(words.begin() + 1, words.end());

  for (const BuiltIn& command : kBuiltIns) {
    if (name != command.name) continue;
    // Taken from the line again rather than joined from the words, so spaces inside survive:
    // "click Big  Box" gives the one argument "Big  Box". With nothing after the name, `args`
    // stays empty for the check below.
    if (command.restIsOne && !args.empty()) args = {trimmed(line.substr(name.size()))};
    if (args.size() != command.words && !(command.mayOmit && args.empty()))
      return answer(name, DriverReply::failure(name + ": usage: " + command.usage));
    Context context{engine_, options_, quit_};
    Outcome outcome = runGuarded<Outcome>(name, [&] { return command.run(context, args); });
    if (auto* reply = std::get_if<DriverReply>(&outcome)) return answer(name, *reply);
    action_ = std::move(std::get<std::unique_ptr<DriverAction>>(outcome));
    // Catches an action that needs no frame, such as "wait 0"; otherwise beforeFrame runs its
    // first step before the coming frame.
    if (action_->over(0.5 / options_.framesPerSecond)) finishAction();
    return;
  }
  if (const auto* found = engine_.service<DriverCommands>().find(name)) {
    const DriverCommands::Entry extra = *found;  // the command may add or remove commands
    DriverReply reply = runGuarded<DriverReply>(name, [&] { return extra.run(args); });
    // A registered command can fail with an empty error to say that it was called wrongly; its
    // usage then becomes the error.
    if (!reply.ok && reply.error.empty()) reply.error = name + ": usage: " + extra.usage;
    return answer(name, reply);
  }
  answer(name, DriverReply::failure("unknown command \"" + name + "\"; commands: " + commandList()));
}

void Driver::answer(const std::string& cmd, const DriverReply& reply) {
  nlohmann::ordered_json out;
  out["ok"] = reply.ok;
  out["line"] = line_;
  out["cmd"] = cmd;
  if (!reply.ok) {
    out["error"] = reply.error;
    // A failed command counts once: the check at the end adds a failure only if the reply itself
    // was a success.
    ++failures_;
  }
  // Written between the common fields, so on a shared name a body key replaces "ok", "line", "cmd"
  // or "error", while "frame" and "time" replace the body's.
  for (const auto& [key, value] : reply.body.items()) out[key] = value;
  out["frame"] = engine_.time().frameNumber;
  out["time"] = engine_.time().gameTime;
  ++answered_;
  // An answer that cannot be given fails its command; the run goes on.
  if (!guarded("driver answer", cmd, [&] { sink_(withValidText(out)); }) && reply.ok) ++failures_;
}

void Driver::finishAction() {
  // Taken out of the member first, so the driver has no action in progress while `done` and the
  // sink run.
  std::unique_ptr<DriverAction> done = std::move(action_);
  if (done->done) done->done(done->body);
  answer(done->cmd, DriverReply::success(std::move(done->body)));
}

void Driver::beforeFrame(bool mayWait) {
  using Status = ScriptSource::Status;
  while (!action_ && !ended_ && !quit_) {
    std::string line;
    switch (source_->next(line, mayWait)) {
      // Nothing to read yet: the frame runs without a command, and the source is asked again
      // before the next one.
      case Status::NotYet: return;
      // Here `line` holds the reason, not a command. The failure is counted, and then the script
      // ends as it does at its end.
      case Status::Failed:
        std::fprintf(stderr, "script: %s\n", line.c_str());
        ++failures_;
        [[fallthrough]];
      case Status::End: ended_ = true; return;
      // Counted before it runs, because the answer reports line_ as the line's own number.
      case Status::Line: ++line_; execute(line); break;
      case Status::TooLong: ++line_; refuseLongLine(line); break;
    }
  }
  // Also reached by an action begun just above, so a tap presses before this frame, lifts before
  // the next and is answered after that one.
  if (action_ && action_->nextStep < action_->steps.size()) action_->steps[action_->nextStep++](action_->body);
}

// Only the first word is used, to name the command in the answer. A comment or blank line that is
// too long fails here too, as it never gets to execute.
void Driver::refuseLongLine(const std::string& start) {
  const Args words = splitWords(start);
  answer(words.empty() ? "" : words.front(),
         DriverReply::failure("the line is longer than " + std::to_string(ScriptSource::kLongestLine) +
                              " bytes, so it was not run"));
}

void Driver::afterFrame(double seconds) {
  if (!action_) return;
  action_->elapsed += seconds;
  if (action_->over(0.5 / options_.framesPerSecond)) finishAction();
}

void Driver::abandon(const std::string& why) {
  if (action_) {
    // Copied because the action that owns the name is gone before the answer is made. Its `done`
    // is not run.
    const std::string cmd = action_->cmd;
    action_.reset();
    answer(cmd, DriverReply::failure(cmd + ": " + why));
  }
  // Lines the script still had did not run: that is a failure too.
  std::string next;
  // Asks without waiting and takes at most one line, so the rest of the script adds one failure
  // however long it is. line_ counts the lines taken before, hence the + 1.
  if (!ended_ && !quit_ && source_->next(next, false) == ScriptSource::Status::Line) {
    std::fprintf(stderr, "script: stopped before line %d: %s\n", line_ + 1, why.c_str());
    ++failures_;
  }
  ended_ = true;
}

}  // namespace engine
