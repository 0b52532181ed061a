#pragma once
// The one place that picks the OpenGL flavour. Desktop: 3.3 core through the system's GL library;
// browser: OpenGL ES 3.0. The renderer only uses what both share, and every shader is written once
// with its #version line taken from here.
//
// On the desktop the program does not link the GL library: SDL loads it with the window, and
// each GL function the renderer calls is a pointer of the same name in namespace engine, filled
// from the context once the window has one (the same trick as sdl_library.h). The browser
// links its GL in, so there the calls go straight to it and nothing is loaded.
#include <string>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>

namespace engine {

inline std::string loadGl() { return ""; }

}  // namespace engine
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#define ENGINE_GL_FUNCTIONS(X)                                                                          \
  X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer)       \
  X(glBindTexture) X(glBindVertexArray) X(glBlendFunc) X(glBlitFramebuffer) X(glBufferData)             \
  X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram)          \
  X(glCreateShader) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram)                       \
  X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) \
  X(glDepthMask) X(glDisable) X(glDrawArrays) X(glDrawArraysInstanced) X(glDrawElements)                \
  X(glDrawElementsInstanced) X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFlush)            \
  X(glFramebufferRenderbuffer) X(glFramebufferTexture2D)                                                \
  X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays)      \
  X(glGenerateMipmap) X(glGetError) X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog)   \
  X(glGetShaderiv) X(glGetString) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei)             \
  X(glPolygonOffset) X(glReadPixels) X(glRenderbufferStorage) X(glRenderbufferStorageMultisample)       \
  X(glScissor) X(glShaderSource) X(glStencilMask) X(glTexImage2D) X(glTexImage2DMultisample)            \
  X(glTexParameteri) X(glTexSubImage2D) X(glUniform1f) X(glUniform1i)                                   \
  X(glUniform2f) X(glUniform2fv) X(glUniform3fv) X(glUniformMatrix4fv) X(glUseProgram)                  \
  X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

namespace engine {

#define ENGINE_GL_POINTER(name) inline decltype(&::name) name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_POINTER)
#undef ENGINE_GL_POINTER

// Fills the functions above from the current context: "" when all are there, else the first
// one missing. Needs the SDL library loaded and a current context.
std::string loadGl();

}  // namespace engine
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
