#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The location of an active uniform, an array's by its plain name; -1 for a name the linked
  // program does not use. Every location is found once, at link, so asking costs no driver call.
  GLint Uniform(std::string_view name) const;

 private:
  void LocateUniforms();

  GLuint id_ = 0;
  std::vector<std::pair<std::string, GLint>> uniforms_;  // sorted by name
};

// The vertex stage of full-screen passes: the quad's positions are already in clip space.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

}  // namespace platform
