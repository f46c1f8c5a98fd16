#pragma once

#include <epoxy/gl.h>

#include <string_view>

namespace platform {

// A linked GLSL 3.30 program. Throws std::runtime_error with the compiler's log when a shader
// does not compile or link: a fault of ours, found at start-up.
class GlProgram {
 public:
  GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace platform
