#pragma once
// The automation command "autoplay": asks the game's own player (order_player.h) which command a
// person would give next on the first order, without giving it. Something outside the process
// (a page's test) can then give it its own way, as a real touch, say:
//
//   autoplay   ->  {"cmd":"autoplay","next":"tap 270 180"}   ... {"next":null} once played
//
// "failure" says why play stopped early, when it did. "autoplay state" tells, for people, what the
// player sees and is in the middle of (see OrderPlayer::state).
namespace engine {
class Engine;
}

void addAutoplayCommand(engine::Engine& engine);
