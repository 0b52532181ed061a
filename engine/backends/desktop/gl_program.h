#pragma once
// A linked shader program from one vertex and one fragment source, each written without a
// #version line (it is prefixed here for the GL flavour in use).
#include <functional>
#include <optional>
#include <string>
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

// A program built when it is first needed, or earlier in a spare moment (build()): compiling
// every program before the first frame would hold up a start that draws none of them yet.
class LazyProgram {
 public:
  // `setUp` runs once on the built program, while it is in use (its fixed uniforms).
  LazyProgram(std::string name, std::string vertex, std::string fragment,
              std::function<void(const Program&)> setUp = {});

  // Builds it if that has not been tried; false when it does not build (logged once).
  bool build();
  bool tried() const { return tried_; }
  // The program, built now if need be; nullptr when it does not build.
  const Program* get() {
    build();
    return program_ ? &*program_ : nullptr;
  }

 private:
  std::string name_, vertex_, fragment_;
  std::function<void(const Program&)> setUp_;
  std::optional<Program> program_;
  bool tried_ = false;
};

// Builds the first of `programs` not tried yet; false when every one has been.
template <class Programs>
bool buildNext(Programs& programs) {
  for (LazyProgram& program : programs)
    if (!program.tried()) {
      program.build();
      return true;
    }
  return false;
}

}  // namespace engine::gl
