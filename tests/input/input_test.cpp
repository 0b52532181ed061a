// Pointer routing: the UI first, then the nearest collider under the main camera's ray;
// drags and the release stay with the pressed object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene_object.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Records pointer hooks as "press", "drag" and "release".
struct PointerLog final : engine::Cloneable<PointerLog> {
  std::vector<std::string> events;
  void onPress() override { events.push_back("press"); }
  void onDrag() override { events.push_back("drag"); }
  void onRelease() override { events.push_back("release"); }
};

using Events = std::vector<std::string>;
// The ray through this point meets both Near and Far, while the one through kCorner misses them.
// Their x values, 270 and 10, tell the two apart in the UI log.
const Vec2 kCentre{270, 480};
const Vec2 kCorner{10, 10};

}  // namespace

class InputTest : public ::testing::Test {
 protected:
  // The camera at the origin looks along +z; "Near" and "Far" sit on its centre line.
  InputTest() {
    // The log is shared by the whole process, so entries of earlier tests are dropped before a
    // test may expect it to be empty.
    engine::Log::setEcho(false);
    engine::Log::clear();
    eye.setTag("PrimaryCamera");
    eye.add<engine::Camera>();
    // The value returned for a press decides whether the scene gets it as well. Moves and releases
    // have no such answer, and the UI is told of them either way.
    input.setUiRouter({[this](Vec2 p) {
                         ui.push_back("down " + std::to_string(int(p.x)));
                         return uiTakes;
                       },
                       [this](Vec2 p) { ui.push_back("move " + std::to_string(int(p.x))); },
                       [this](Vec2 p) { ui.push_back("up " + std::to_string(int(p.x))); }});
  }
  ~InputTest() override { engine::Log::setEcho(true); }

  // Puts a default box at the given point and returns the log beside it, so the hooks that reach
  // this object can be read back.
  PointerLog& target(const std::string& name, Vec3 at) {
    auto& o = engine_.scene().create(name);
    o.transform().setPosition(at);
    o.add<engine::BoxCollider>();
    return o.add<PointerLog>();
  }
  void frame() { engine_.frames(1); }

  // The engine has to stay the first member: the references below are initialised from it in the
  // order of declaration, and it must outlive them.
  engine::Engine engine_;
  engine::Input& input = engine_.service<engine::Input>();
  engine::SceneObject& eye = engine_.scene().create("Eye");
  PointerLog& nearLog = target("Near", {0, 0, 5});
  PointerLog& farLog = target("Far", {0, 0, 9});
  Events ui;
  bool uiTakes = false;
};

TEST_F(InputTest, APressTheUiTakesNeverReachesTheScene) {
  uiTakes = true;
  input.pointerDown(kCentre);
  frame();
  input.pointerMove(kCorner);
  frame();
  input.pointerUp(kCorner);
  frame();
  EXPECT_TRUE(nearLog.events.empty());
  // Having taken the press, the UI also gets the move and the release, though both happen at
  // another point.
  EXPECT_EQ(ui, (Events{"down 270", "move 10", "up 10"}));
}

TEST_F(InputTest, TheNearestColliderTakesThePressAndKeepsDragAndRelease) {
  input.pointerDown(kCentre);
  frame();
  EXPECT_EQ(input.pressedObject(), &nearLog.object());
  input.pointerMove(kCorner);  // off the object
  // A held object gets one drag per frame, even in a frame without movement: two frames here give
  // two drags. The frames of the press and of the release add none, and the one after the release
  // adds nothing.
  frame();
  frame();
  input.pointerUp(kCorner);
  frame();
  frame();
  EXPECT_EQ(nearLog.events, (Events{"press", "drag", "drag", "release"}));
  EXPECT_TRUE(farLog.events.empty());
  EXPECT_EQ(ui, (Events{"down 270", "move 10", "up 10"}));  // the UI hears it all too
  EXPECT_EQ(input.pressedObject(), nullptr);
}

TEST_F(InputTest, APressOnNothingGoesNowhere) {
  input.pointerDown(kCorner);
  frame();
  input.pointerUp(kCorner);
  frame();
  EXPECT_TRUE(nearLog.events.empty());
  EXPECT_TRUE(farLog.events.empty());
}

TEST_F(InputTest, TriggersAndHiddenObjectsDoNotCatchPresses) {
  auto& zone = engine_.scene().create("Zone");
  // At z 2 the zone lies in front of Near at 5 and Far at 9. With the zone a trigger and Near
  // inactive, the ray has to pass both to reach Far.
  zone.transform().setPosition({0, 0, 2});
  zone.add<engine::BoxCollider>().setTrigger(true);
  auto& zoneLog = zone.add<PointerLog>();
  nearLog.object().setActive(false);
  input.pointerDown(kCentre);
  frame();
  EXPECT_TRUE(zoneLog.events.empty());
  EXPECT_EQ(farLog.events, Events{"press"});
}

TEST_F(InputTest, ThePressedObjectMayBeDestroyedWhileHeld) {
  input.pointerDown(kCentre);
  frame();
  engine_.scene().destroy(nearLog.object());
  // Two frames with the pointer still down would each bring a drag, and the release below one more
  // hook; the gone object must get none of them and nothing may be logged.
  frame();
  frame();
  input.pointerUp(kCentre);
  frame();
  EXPECT_EQ(input.pressedObject(), nullptr);
  EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(InputTest, OnlyTheFirstFingerCounts) {
  input.pointerDown(kCentre);
  input.pointerDown(kCorner);  // a second finger while the first is down
  frame();
  // The second press is dropped entirely: it does not move the pointer, and the UI log below shows
  // neither it nor its release.
  EXPECT_EQ(input.pointerPosition(), kCentre);
  input.pointerUp(kCentre);
  input.pointerUp(kCorner);  // nothing is held any more
  frame();
  EXPECT_EQ(nearLog.events, (Events{"press", "release"}));
  EXPECT_EQ(ui, (Events{"down 270", "up 270"}));
}

TEST_F(InputTest, EdgesLastOneFrameAndStateFollowsThePointer) {
  struct Step {
    std::vector<engine::PlatformEvent> events;
    // Expected after the step's frame. down, up and back hold for the frame of their event, while
    // held lasts from press to release.
    bool down, up, held, back;
  };
  // The steps run on one input without a reset, so each starts from the state the last one left
  // and their order matters. In the final step press and release share a frame: both edges show,
  // yet nothing is held afterwards.
  const Step steps[] = {
      {{engine::PointerEvent{engine::PointerPhase::Down, kCentre}}, true, false, true, false},
      {{}, false, false, true, false},
      {{engine::KeyEvent{engine::Key::Back}}, false, false, true, true},
      {{engine::PointerEvent{engine::PointerPhase::Up, kCentre}}, false, true, false, false},
      {{engine::ResizeEvent{100, 100}}, false, false, false, false},  // not the input's business
      {{engine::PointerEvent{engine::PointerPhase::Down, kCentre}, engine::PointerEvent{engine::PointerPhase::Up, kCentre}},
       true, true, false, false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    for (const auto& e : steps[i].events) input.push(e);
    frame();
    EXPECT_EQ(input.pointerWentDown(), steps[i].down);
    EXPECT_EQ(input.pointerWentUp(), steps[i].up);
    EXPECT_EQ(input.pointerHeld(), steps[i].held);
    EXPECT_EQ(input.backWentDown(), steps[i].back);
  }
  // By step: press, drag, drag, release, nothing for the resize, then press and release together
  // with no drag between them.
  EXPECT_EQ(nearLog.events, (Events{"press", "drag", "drag", "release", "press", "release"}));
}

TEST_F(InputTest, WithoutACameraPressesReachNoCollider) {
  // With its one camera switched off the scene has no ray to cast, but the UI works in screen
  // points and still hears the press.
  eye.setActive(false);
  input.pointerDown(kCentre);
  frame();
  EXPECT_TRUE(nearLog.events.empty());
  EXPECT_EQ(ui, Events{"down 270"});
}
