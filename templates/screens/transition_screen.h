#pragma once
// "Transition": a full-screen panel-blue image, transparent until a transition fades it in; it
// takes every press while it shows.
namespace engine {
class SceneObject;
}

void buildTransitionScreen(engine::SceneObject& root);
