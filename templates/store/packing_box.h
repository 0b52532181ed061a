#pragma once
// The cardboard box on the packing counter: solid walls and bottom that hold what falls in, the
// trigger zones "Box" (its inside, where products are counted) and "CheckInside" (above it, up
// past the drag height, where a release is accepted), four open flaps and the tape. Its
// animation player's state "Close" folds the side flaps, then the long ones, runs the tape
// across the seam and ends; the events PlayClose, PlayTape and PlayFinish of the Box component
// fall on the first fold, the tape's start and the end.
#include "data/store_layout.h"
#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"

inline constexpr const char* kCloseState = "Close";

// The box under `parent`, its bottom's centre at the layout's box position; its player.
engine::AnimationPlayer& addPackingBox(engine::SceneObject& parent, const BoxPlace& place, float dragHeight);
