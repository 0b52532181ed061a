#pragma once
// Level of detail: the coarsest cut of a mesh's shape that still looks like the shape where it
// is drawn, so that small and far meshes cost few triangles (the cuts are in meshes.h).
#include "engine/render/draw_list.h"
#include "engine/render/meshes.h"

namespace engine {

// The largest gap, in target pixels, between a cut and the curve it stands for that passes for
// the curve.
inline constexpr float kDetailTolerancePixels = 0.5f;

// The coarsest detail at which `draw`, seen by `camera` on a target `targetHeight` pixels high,
// strays from its true shape by at most the tolerance, measured where the mesh comes nearest
// the camera; Full when the camera is within the mesh's reach, and for shapes without curves.
MeshDetail detailFor(const MeshDraw& draw, const CameraView& camera, int targetHeight);

}  // namespace engine
