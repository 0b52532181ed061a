#pragma once
// "Win": the veil over the packed box; the headline on a turning star burst; a row per order
// line ("k/q" and its mark); the reward line; the green video offer (x2 or x3 with the amount
// it pays); Continue as a text button; the money pill top left, where six coins fly.
namespace engine {
class SceneObject;
}

void buildWinScreen(engine::SceneObject& root);
