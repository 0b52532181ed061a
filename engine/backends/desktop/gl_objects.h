/*
 * Pairs a GL object name with its kind, which selects the matching create and delete calls. Name 0
 * means the handle holds nothing: default-made and moved-from handles have it, and release skips
 * it. Handles can be moved but not copied, so a name has one owner. One that holds a name must be
 * destroyed or overwritten while its GL context is still usable.
 */
#pragma once
// Owning handles for GL objects: each deletes its object once, when it goes away.
#include <utility>

#include "engine/backends/desktop/gl_api.h"

namespace engine::gl {

enum class ObjectKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

class Object {
 public:
  Object() = default;
  explicit Object(ObjectKind kind) : kind_(kind) { create(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Object(Object&& other) noexcept : kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}
  Object& operator=(Object&& other) noexcept {
    if (this != &other) {
      // The old object goes first, or its name would be lost. In `a = Object(kind)` the right side
      // is built before this runs, so both objects exist for a moment.
      release();
      kind_ = other.kind_;
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Object() { release(); }

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  void create() {
    switch (kind_) {
      case ObjectKind::Buffer: glGenBuffers(1, &id_); break;
      case ObjectKind::VertexArray: glGenVertexArrays(1, &id_); break;
      case ObjectKind::Texture: glGenTextures(1, &id_); break;
      case ObjectKind::Framebuffer: glGenFramebuffers(1, &id_); break;
      case ObjectKind::Renderbuffer: glGenRenderbuffers(1, &id_); break;
      case ObjectKind::Program: id_ = glCreateProgram(); break;
    }
  }
  void release() {
    if (id_ == 0) return;
    switch (kind_) {
      case ObjectKind::Buffer: glDeleteBuffers(1, &id_); break;
      case ObjectKind::VertexArray: glDeleteVertexArrays(1, &id_); break;
      case ObjectKind::Texture: glDeleteTextures(1, &id_); break;
      case ObjectKind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
      case ObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
      case ObjectKind::Program: glDeleteProgram(id_); break;
    }
    id_ = 0;
  }

  ObjectKind kind_ = ObjectKind::Buffer;
  GLuint id_ = 0;
};

}  // namespace engine::gl
