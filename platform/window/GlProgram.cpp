/*
 * Compiles and links a vertex and a fragment shader, then records where the program's uniforms
 * are. Failures throw from the constructor with the driver's log; afterwards Uniform answers from
 * the sorted table alone.
 */
#include "platform/window/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// The length is passed along because a string_view need not end in a zero.
GLuint Compile(GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Shaders still attached are only marked here, and go when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run for a constructor that throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  LocateUniforms();
}

// The driver names an array by its first element, "uValues[0]".
void GlProgram::LocateUniforms() {
  GLint count = 0, longest = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(id_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  // The longest length counts the closing zero, while the length reported for each name does not.
  std::string name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
    std::string plain = name.substr(0, static_cast<std::size_t>(length));
    if (plain.ends_with("[0]")) plain.resize(plain.size() - 3);
    const GLint location = glGetUniformLocation(id_, plain.c_str());
    uniforms_.emplace_back(std::move(plain), location);
  }
  // Uniform searches by halves, which needs this order.
  std::ranges::sort(uniforms_);
}

// GL silently ignores values set at location -1, so callers need not check for uniforms the linker
// dropped.
GLint GlProgram::Uniform(std::string_view name) const {
  const auto found = std::ranges::lower_bound(uniforms_, name, {}, [](const auto& entry) { return std::string_view(entry.first); });
  return found != uniforms_.end() && found->first == name ? found->second : -1;
}

// The context that made the program must still be current.
GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace platform
