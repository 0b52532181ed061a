#pragma once
// A linked shader program from one vertex and one fragment source, each written without a
// #version line (it is prefixed here for the GL flavour in use).
#include <optional>
#include <string_view>

#include "engine/backends/desktop/gl_objects.h"

namespace engine::gl {

class Program {
 public:
  // nullopt, with the compiler's message in the log, when a stage does not compile or link.
  static std::optional<Program> build(std::string_view name, std::string_view vertex, std::string_view fragment);

  GLuint id() const { return program_.id(); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
  void use() const { glUseProgram(program_.id()); }

 private:
  Object program_;
};

}  // namespace engine::gl
