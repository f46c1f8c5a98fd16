/*
 * Draws a mesh named by its path through a real window frame and checks the error lines that
 * result. The fixture holds two temporary folders: one is set as the project, the other lies
 * outside it with a complete triangle model, so a refusal there is about where the file is and not
 * what it holds. The tests hand a path to LinesOfDrawing, which builds the scene, draws one frame
 * and returns the lines; an empty list means the mesh was accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/GltfReader.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"
#include "support/TriangleModel.h"
#include "support/WindowFixture.h"

namespace {

// Mesh paths name files of the project folder; the window refuses any other with one line.
class GlMeshesTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    scope.Settings().projectFolder = project.Path();
    std::filesystem::create_directories(project / "Assets/Models");
    WriteBytes(outside / "Tri.bin", TriangleBytes());
    std::ofstream(outside / "Tri.gltf") << Triangle("Tri.bin").dump();
  }

  // The error lines of one frame that draws a renderer of that mesh.
  std::vector<std::string> LinesOfDrawing(const std::string& mesh) {
    Build([&](platform::Engine& e) {
      MainCamera(e);
      Box(e, "Model", platform::Vector3(0.0f, 0.0f, 3.0f), platform::Vector3(1.0f), material)
          .Find<platform::MeshRenderer>()
          ->SetMesh(mesh);
    });
    DrawFrame();
    return ErrorLines();
  }

  SettingsScope scope;
  TempFolder project;
  TempFolder outside;
  platform::Material material;
};

TEST_F(GlMeshesTest, AMeshInsideTheProjectIsDrawnWithoutAWord) {
  // The model names its buffer as plain "Tri.bin", so the bytes have to lie beside the .gltf file.
  WriteBytes(project / "Assets/Models/Tri.bin", TriangleBytes());
  std::ofstream(project / "Assets/Models/Tri.gltf") << Triangle("Tri.bin").dump();
  EXPECT_TRUE(LinesOfDrawing("Assets/Models/Tri.gltf").empty());
}

TEST_F(GlMeshesTest, AMeshPathClimbingOutOfTheProjectIsRefused) {
  // One level up and down again by the other folder's name: this reaches the real Tri.gltf when
  // both folders share a parent.
  const std::string climb = "../" + outside.Path().filename().string() + "/Tri.gltf";
  EXPECT_EQ(LinesOfDrawing(climb),
            std::vector<std::string>{"Mesh '" + climb + "' cannot be drawn: not a path inside the project folder"});
}

TEST_F(GlMeshesTest, AnAbsoluteMeshPathIsRefused) {
  const std::string absolute = (outside / "Tri.gltf").string();
  EXPECT_EQ(LinesOfDrawing(absolute),
            std::vector<std::string>{"Mesh '" + absolute + "' cannot be drawn: not a path inside the project folder"});
}

TEST_F(GlMeshesTest, AMeshLinkedOutOfAssetsIsRefused) {
  // The path as written stays inside Assets; only following the link shows that the file is
  // elsewhere.
  std::filesystem::create_symlink(outside / "Tri.gltf", project / "Assets/Models/Linked.gltf");
  EXPECT_EQ(LinesOfDrawing("Assets/Models/Linked.gltf"),
            std::vector<std::string>{"Mesh 'Assets/Models/Linked.gltf' cannot be drawn: not a path inside the project "
                                     "folder"});
}

TEST_F(GlMeshesTest, AFolderGivenAsAMeshIsRefused) {
  EXPECT_EQ(LinesOfDrawing("Assets/Models"),
            std::vector<std::string>{"Mesh 'Assets/Models' cannot be drawn: a folder, not a glTF file"});
}

TEST_F(GlMeshesTest, AnOverLargeMeshFileIsRefusedBeforeItIsRead) {
  const std::filesystem::path huge = project / "Assets/Models/Huge.glb";
  // The unnamed stream creates an empty file and closes it at the end of the statement;
  // resize_file needs a file that already exists.
  std::ofstream{huge};
  std::filesystem::resize_file(huge, platform::GltfReader::kMaxFileBytes + 1);  // sparse: no room on the disk
  const std::vector<std::string> lines = LinesOfDrawing("Assets/Models/Huge.glb");
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(lines[0].rfind("Mesh 'Assets/Models/Huge.glb' cannot be drawn: " + huge.string() + ": ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("not a regular file of at most 256 MiB"), std::string::npos) << lines[0];
}

}  // namespace
