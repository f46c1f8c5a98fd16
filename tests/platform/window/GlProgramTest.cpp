/*
 * Compiles a small shader program in the window's context, sets its uniforms through the locations
 * GlProgram reports, and checks the colour that comes out. DrawnCentre draws the quad with
 * whichever program is current, so a test calls Use and sets the uniforms before it. A second,
 * parameterised group asks for names that have no active uniform.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>

#include "platform/window/GlMeshes.h"
#include "platform/window/GlProgram.h"
#include "support/WindowFixture.h"

using platform::GlProgram;

namespace {

// The shader leaves out uValues[0] and uUnused on purpose: the first shows that array elements
// keep their places, the second is declared but has no effect on the output, so it is not an
// active uniform.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uTint;
uniform vec4 uValues[3];
uniform float uScale;
uniform vec4 uUnused;
out vec4 fragColor;
void main() { fragColor = (uValues[1] + uValues[2]) * uScale * uTint; }
)";

// A program drawn over the whole of the window's context, its centre pixel read back.
class GlProgramTest : public WindowFixture {
 protected:
  // The base class goes first, since compiling a program and filling buffers both need a current
  // context.
  void SetUp() override {
    WindowFixture::SetUp();
    meshes = std::make_unique<platform::GlMeshes>();
    program = std::make_unique<GlProgram>(platform::kFullScreenVertex, kFragment);
  }
  void TearDown() override {  // while the context lives
    program.reset();
    meshes.reset();
    WindowFixture::TearDown();
  }

  std::array<unsigned char, 4> DrawnCentre() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    // With depth test and blending off, the shader's output reaches the pixel unchanged by what
    // was there before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindVertexArray(meshes->Quad().vertexArray);
    // Six indices make the quad's two triangles; the null pointer is an offset of zero into the
    // index buffer bound with the vertex array.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    std::array<unsigned char, 4> pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  std::unique_ptr<platform::GlMeshes> meshes;
  std::unique_ptr<GlProgram> program;
};

TEST_F(GlProgramTest, ScalarsAndWholeArraysSetThroughTheirLocationsReachTheShader) {
  // glUniform calls write to the program in use, so this has to precede them.
  program->Use();
  // Three vec4 in a row: (1, 1, 1, 1), (0.25, 0, 0, 0) and (0, 0.5, 0, 0.5). The last two add up
  // to (0.25, 0.5, 0, 0.5), doubled (0.5, 1, 0, 1), and the tint halves only blue, which is zero
  // already. Half of 255 is 127.5, hence the tolerance on red.
  const float values[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f};
  glUniform4fv(program->Uniform("uValues"), 3, values);
  glUniform1f(program->Uniform("uScale"), 2.0f);
  glUniform4f(program->Uniform("uTint"), 1.0f, 1.0f, 0.5f, 1.0f);
  const std::array<unsigned char, 4> pixel = DrawnCentre();
  EXPECT_NEAR(pixel[0], 128, 1) << "red: the second element, doubled";
  EXPECT_EQ(pixel[1], 255) << "green: the third element, doubled";
  EXPECT_EQ(pixel[2], 0) << "blue: neither element, and the first is not read";
  EXPECT_EQ(pixel[3], 255);
}

struct UnusedName {
  const char* name;
  const char* uniform;
};

class GlProgramUnusedNames : public GlProgramTest, public ::testing::WithParamInterface<UnusedName> {};

// -1 is OpenGL's own answer for a name without a location, and glUniform calls ignore it silently.
TEST_P(GlProgramUnusedNames, AnswerNoLocation) { EXPECT_EQ(program->Uniform(GetParam().uniform), -1); }

INSTANTIATE_TEST_SUITE_P(Names, GlProgramUnusedNames,
                         ::testing::Values(UnusedName{"NeverDeclared", "uMissing"},
                                           UnusedName{"DeclaredButNeverRead", "uUnused"},
                                           UnusedName{"APrefixOfAnArraysName", "uValue"},
                                           UnusedName{"AnArraysNameWithMore", "uValuesX"},
                                           UnusedName{"Empty", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
