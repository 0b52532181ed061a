#pragma once
// The one place that picks the OpenGL flavour. Desktop: 3.3 core through the system's GL library;
// browser: OpenGL ES 3.0. The renderer only uses what both share, and every shader is written once
// with its #version line taken from here.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr bool kEmbedded = true;
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr bool kEmbedded = false;
#endif

}  // namespace engine::gl
