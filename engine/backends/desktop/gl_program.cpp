/*
 * Compiles a vertex and a fragment source and links them into a GL program, logging the compiler's
 * or linker's message on failure. Program::build does so at once, while LazyProgram holds the
 * sources until the first call that needs the program, tries once and remembers the outcome. That
 * first call must therefore come while a GL context is current.
 */
#include "engine/backends/desktop/gl_program.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine::gl {
namespace {

std::string infoLog(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing zero. At least one zero byte is kept, so an empty log
  // reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(id, length, nullptr, text.data()) : glGetShaderInfoLog(id, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[2] = {kShaderHeader, source.data()};
  // Explicit lengths, because a string_view need not end in a zero. GL joins both parts in order,
  // which puts the #version line first, as GLSL requires.
  const GLint lengths[2] = {static_cast<GLint>(std::string_view(kShaderHeader).size()), static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::error(std::string("shader ") + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    // GL never names a shader 0, so build() can test for it as failure.
    return 0;
  }
  return shader;
}

}  // namespace

std::optional<Program> Program::build(std::string_view name, std::string_view vertex, std::string_view fragment) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
  const GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragment) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return std::nullopt;
  }
  Program program;
  program.program_ = Object(ObjectKind::Program);
  glAttachShader(program.id(), vs);
  glAttachShader(program.id(), fs);
  glLinkProgram(program.id());
  glDeleteShader(vs);  // flagged; freed with the program
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::error(std::string("shader ") + std::string(name) + " does not link: " + infoLog(program.id(), true));
    return std::nullopt;
  }
  return program;
}

}  // namespace engine::gl

namespace engine::gl {

LazyProgram::LazyProgram(std::string name, std::string vertex, std::string fragment,
                         std::function<void(const Program&)> setUp)
    : name_(std::move(name)), vertex_(std::move(vertex)), fragment_(std::move(fragment)), setUp_(std::move(setUp)) {}

bool LazyProgram::build() {
  // Marked as tried before building, so a program that failed is not compiled and logged again on
  // each use.
  if (std::exchange(tried_, true)) return program_.has_value();
  program_ = Program::build(name_, vertex_, fragment_);
  // The sources are not needed again either way.
  std::string().swap(vertex_);
  // Swapping with a temporary releases the memory, where clear() may keep it.
  std::string().swap(fragment_);
  if (program_ && setUp_) {
    // glUniform calls act on the program in use, so it must be current before `setUp_` runs. It
    // stays in use afterwards.
    program_->use();
    setUp_(*program_);
  }
  return program_.has_value();
}

}  // namespace engine::gl
