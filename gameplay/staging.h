#pragma once
// The camera and cart moves of an order: shelf view to shelf view while picking, then the box.
// GameManager owns one and offers it by the operation's own name, GameManager::NextPos.
//
// Moves are not stopped by a later move, so two may be in flight (a re-aim on the same view,
// then the move to the next view). Each shelf move's arrival (the gameplay screen shown again,
// the transition mark lowered) is a delayed action that the next shelf move cancels, so an older
// move ending late cannot let presses through while the camera still travels.
//
//   game.NextPos(lines.front().camID, true);  // the order board's start of an order
//   game.NextPos(-1, false);                  // the last line is picked: to the box
#include <cstdint>
#include <vector>

#include "core/chronos.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class GameManager;

class Staging {
 public:
  // To shelf view `id`, or to the box for -1 (or once every line has had its view).
  void NextPos(GameManager& game, int32_t id, bool noAnim);

 private:
  // The shelf-view move: cart, camera, gameplay screen, transition mark.
  void MoveToShelf(GameManager& game, int32_t id, bool noAnim);
  void MoveToBox(GameManager& game);
  // Entry `id` of a pose list, or nullptr with an error naming the index and the list.
  static engine::SceneObject* Pose(const std::vector<engine::Ref<engine::SceneObject>>& poses, int32_t id,
                                   const char* list);

  Chronos::Handle arrival_;  // of the latest shelf move, until it fires
};
