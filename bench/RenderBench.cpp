// The demo's frame drawn by the window at 1280x720 on Mesa's llvmpipe, timed as the machine pays
// for it: the process's CPU time over all its threads (llvmpipe rasterises on threads of its own),
// with glFinish inside the timing. In the same run, frame by frame, a bare GL peer does the same
// draw calls of the same meshes with the same matrices and colours, the way a program without our
// renderer would: one trivial lit shader with one light, no fog, straight to the default
// framebuffer, no full-screen pass, no canvas; it shows its picture as the window does, by a swap.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "AllocationCounter.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/scene/BuildList.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/UiButton.h"
#include "platform/window/GameWindow.h"
#include "platform/window/GlMeshes.h"

namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every thread of the process: ours, Mesa's rasteriser threads, SDL's.
double ProcessSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
double ThreadSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kBoundRatio = 2.0;
constexpr int kInACapture = 1;

constexpr const char* kBareVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kBareFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uLightPosition;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec3 l = normalize(uLightPosition - vWorld);
  vec3 light = uAmbient + uLightColor * abs(dot(normalize(vNormal), l));
  fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

GLuint CompileBare(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) throw std::runtime_error("the bare shader does not compile");
  return shader;
}

// The bare peer: the frame's mesh parts as plain draw calls, opaque ones first, see-through ones
// blended after them, as any forward renderer orders them; closed meshes cull their back faces.
class BareDraws {
 public:
  BareDraws(const platform::RenderFrame& frame, platform::GlMeshes& meshes) {
    program_ = glCreateProgram();
    const GLuint vertex = CompileBare(GL_VERTEX_SHADER, kBareVertex);
    const GLuint fragment = CompileBare(GL_FRAGMENT_SHADER, kBareFragment);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    model_ = glGetUniformLocation(program_, "uModel");
    color_ = glGetUniformLocation(program_, "uColor");
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    ambient_ = glGetUniformLocation(program_, "uAmbient");
    lightPosition_ = glGetUniformLocation(program_, "uLightPosition");
    lightColor_ = glGetUniformLocation(program_, "uLightColor");
    for (const platform::ViewDraw& view : frame.Views()) {
      if (view.target.index == 0) viewProjectionMatrix_ = view.projection * view.view;
    }
    ambientColor_ = platform::Vector3(frame.Ambient());
    if (!frame.Lights().empty()) {
      const platform::LightDraw& light = frame.Lights().front();
      lightPositionValue_ = light.position;
      lightColorValue_ = platform::Vector3(light.color) * light.intensity;
    }
    for (const platform::MeshDraw& draw : frame.Meshes()) {
      const platform::GpuMesh* mesh = meshes.Find(frame.Assets().Name(draw.mesh));
      if (!mesh) continue;
      for (std::size_t part = 0; part < mesh->parts.size(); ++part) {
        const platform::MaterialDraw* material =
            part < draw.materialCount ? &frame.Materials()[draw.firstMaterial + part] : nullptr;
        const platform::Color color = material && material->IsSet() ? material->color : platform::Color(1.0f, 0.0f, 1.0f, 1.0f);
        const GLenum front = glm::determinant(glm::mat3(draw.model)) < 0.0f ? GL_CW : GL_CCW;
        parts_.push_back({mesh->vertexArray, mesh->parts[part].firstIndex, mesh->parts[part].indexCount, draw.model,
                          platform::Vector4(color.r, color.g, color.b, color.a), mesh->closed, front});
      }
    }
  }
  ~BareDraws() { glDeleteProgram(program_); }
  BareDraws(const BareDraws&) = delete;
  BareDraws& operator=(const BareDraws&) = delete;

  void Draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);  // the window's depth and stencil are one buffer
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix_));
    glUniform3fv(ambient_, 1, glm::value_ptr(ambientColor_));
    glUniform3fv(lightPosition_, 1, glm::value_ptr(lightPositionValue_));
    glUniform3fv(lightColor_, 1, glm::value_ptr(lightColorValue_));
    glDisable(GL_BLEND);
    DrawParts(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawParts(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
  }
  std::size_t DrawCalls() const { return parts_.size(); }

 private:
  struct Part {
    GLuint vertexArray;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    platform::Matrix4 model;
    platform::Vector4 color;
    bool cullBackFaces;  // a closed mesh
    GLenum frontFace;    // clockwise where the model mirrors
  };

  void DrawParts(bool seeThrough) const {
    for (const Part& part : parts_) {
      if ((part.color.a < 1.0f) != seeThrough) continue;
      if (part.cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glFrontFace(part.frontFace);
      } else {
        glDisable(GL_CULL_FACE);
      }
      glBindVertexArray(part.vertexArray);
      glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(part.model));
      glUniform4fv(color_, 1, glm::value_ptr(part.color));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(std::uint32_t)));
    }
  }

  GLuint program_ = 0;
  GLint model_ = -1, color_ = -1, viewProjection_ = -1, ambient_ = -1, lightPosition_ = -1, lightColor_ = -1;
  platform::Matrix4 viewProjectionMatrix_{1.0f};
  platform::Vector3 ambientColor_{0.0f};
  platform::Vector3 lightPositionValue_{0.0f};
  platform::Vector3 lightColorValue_{0.0f};
  std::vector<Part> parts_;
};

// The latest run's figures, for the summary line.
struct WholeFrameFigures {
  double oursSeconds = 0.0;
  double bareSeconds = 0.0;
};
WholeFrameFigures latest;

void DemoWholeFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::AppSettings::Current().projectFolder = GAME_SOURCE_DIR;
  platform::AppSettings::Current().language = "en";
  platform::Engine engine;
  platform::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  platform::GameWindow window(engine, options);
  engine.System<platform::RenderSystem>().SetBackend(nullptr);  // frames are drawn below, by hand
  platform::BuildList::Register(engine);
  engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  platform::UiButton::FindByObjectName("Start")->PressInInputPhase();
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);  // the game panel and its markers
  // The profile is an asset that lasts the process, so every run says whether the effect is on.
  platform::Camera* camera = engine.System<platform::CameraRegistry>().Main();
  camera->Effects()->Add<platform::ChromaticAberration>().SetActive(state.range(0) == kInACapture);

  platform::RenderFrame frame;
  platform::CanvasDrawList canvas;
  const auto draw = [&] {
    platform::CameraRegistry& cameras = engine.System<platform::CameraRegistry>();
    frame.Gather(cameras, engine.System<platform::RenderRegistry>());
    engine.System<platform::RenderPipeline>().Prepare(frame, cameras);
    canvas.Gather(engine, frame);
    window.Draw(frame);
  };
  for (int i = 0; i < 3; ++i) {  // meshes, glyphs and shaped lines made once
    draw();
    glFinish();
  }
  platform::GlMeshes bareMeshes;
  const BareDraws bare(frame, bareMeshes);
  bare.Draw();
  glFinish();

  long long allocations = 0;
  double ours = 0.0, oursThread = 0.0, bareTotal = 0.0;
  for (auto _ : state) {
    const long long allocationsBefore = heapAllocations.load();
    const double start = ProcessSeconds();
    const double threadStart = ThreadSeconds();
    draw();
    glFinish();
    const double threadEnd = ThreadSeconds();
    const double end = ProcessSeconds();
    allocations += heapAllocations.load() - allocationsBefore;
    bare.Draw();
    glFinish();
    const double bareEnd = ProcessSeconds();
    state.SetIterationTime(end - start);
    ours += end - start;
    oursThread += threadEnd - threadStart;
    bareTotal += bareEnd - end;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["bare us"] = bareTotal / frames * 1e6;
  state.counters["ratio"] = ours / bareTotal;
  if (state.range(0) != kInACapture) {  // the bound holds where no effect is on
    latest = {ours / frames, bareTotal / frames};
    state.counters["of bound"] = ours / bareTotal / kBoundRatio;
  }
  state.counters["drawing thread us"] = oursThread / frames * 1e6;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["draw calls"] = static_cast<double>(window.DrawCalls());
  state.counters["bare draw calls"] = static_cast<double>(bare.DrawCalls());
  state.counters["views"] = static_cast<double>(frame.Views().size());
}

// 0: the demo's frame as it stands, every screen effect off; 1: as in a capture, with the main
// camera's chromatic aberration on.
BENCHMARK(DemoWholeFrame)->Arg(0)->Arg(kInACapture)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (latest.bareSeconds > 0.0) {
    std::printf("whole frame: %.0f us of CPU a frame, bare draws %.0f us, ratio %.2f\n", latest.oursSeconds * 1e6,
                latest.bareSeconds * 1e6, latest.oursSeconds / latest.bareSeconds);
  }
  return 0;
}
