// The demo's models as the renderer reads them, and as the demo level sets them up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/window/GltfReader.h"
#include "platform/window/MeshData.h"

using nlohmann::json;
using platform::MeshData;
using platform::Vector3;

namespace {

const std::string kProject = GAME_SOURCE_DIR;

// If the file cannot be opened, the parse of the empty stream throws and the calling test fails,
// so no empty scene slips through.
json DemoScene() {
  std::ifstream in(kProject + "/Assets/_Scenes/Demo.scene");
  return json::parse(in);
}

// Takes the path as the scene writes it, relative to the project's root.
MeshData Model(const std::string& path) {
  return platform::GltfReader::Read(kProject + "/" + path, kProject);
}

struct ModelRenderer {
  std::string object;
  std::string mesh;
  std::vector<std::string> materials;
};

// Walks the whole tree, adding an object before its children. A missing "children" or "components"
// key reads as an empty array, which also ends the recursion.
void CollectModelRenderers(const json& objects, std::vector<ModelRenderer>& out) {
  for (const json& object : objects) {
    for (const json& component : object.value("components", json::array())) {
      if (component.at("type") != "MeshRenderer") continue;
      const json& fields = component.at("fields");
      const std::string mesh = fields.value("mesh", "");
      // Skips meshes that are not model files, such as the built-in "Box", and renderers without a
      // mesh, whose name reads as empty.
      if (!mesh.ends_with(".gltf")) continue;
      out.push_back({object.at("name"), mesh, fields.value("materials", std::vector<std::string>{})});
    }
    CollectModelRenderers(object.value("children", json::array()), out);
  }
}

std::vector<ModelRenderer> DemoModelRenderers() {
  std::vector<ModelRenderer> renderers;
  CollectModelRenderers(DemoScene().at("objects"), renderers);
  return renderers;
}

// Searches depth first and returns the first object of that name, or null. The pointer leads into
// the given json, which must outlive it.
const json* FindObject(const json& objects, const std::string& name) {
  for (const json& object : objects) {
    if (object.at("name") == name) return &object;
    if (!object.contains("children")) continue;
    if (const json* found = FindObject(object.at("children"), name)) return found;
  }
  return nullptr;
}

// +1 where the triangle's vertex normals lie on the side of the plain cross product of its edges
// in index order, -1 where they lie against it.
int NormalSide(const MeshData& mesh, std::size_t firstIndex) {
  const platform::MeshVertex& a = mesh.vertices[mesh.indices[firstIndex]];
  const platform::MeshVertex& b = mesh.vertices[mesh.indices[firstIndex + 1]];
  const platform::MeshVertex& c = mesh.vertices[mesh.indices[firstIndex + 2]];
  const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
  // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with normals along +z the
  // dot product is 3, giving +1, and swapping the last two corners gives -1. A triangle without
  // area gives 0 and so counts as -1.
  return glm::dot(face, a.normal + b.normal + c.normal) > 0.0f ? 1 : -1;
}

// Averages over indices, so a vertex shared by several triangles weighs once for each use. The
// part needs at least one index, or the division is by zero.
Vector3 Centre(const MeshData& mesh, const platform::MeshPart& part) {
  Vector3 sum(0.0f);
  for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
    sum += mesh.vertices[mesh.indices[i]].position;
  }
  return sum / static_cast<float>(part.indexCount);
}

TEST(DemoModelFiles, EachRendererOfAModelNamesOneMaterialForEachOfItsParts) {
  const std::vector<ModelRenderer> renderers = DemoModelRenderers();
  // Without this floor, a search that found nothing would let the loop below pass unseen. The six
  // are one monster, one tool, three blades and one burst.
  ASSERT_GE(renderers.size(), 6u) << "the monster, the tool, its three blades and its light burst";
  for (const ModelRenderer& r : renderers) {
    EXPECT_EQ(Model(r.mesh).parts.size(), r.materials.size()) << r.object << " draws " << r.mesh;
  }
}

// Seen from outside, a model's triangles wind as the renderer's own box does, so that culling the
// far sides of closed meshes keeps the near sides of both.
TEST(DemoModelFiles, EveryTriangleWindsOutwardAsTheBuiltInBoxDoes) {
  const MeshData box = *MeshData::Primitive("Box");
  // The side is taken from the box instead of being fixed as +1, so the test holds whichever
  // winding the renderer uses. The loop below first makes sure that the box agrees with itself.
  const int outward = NormalSide(box, 0);
  for (std::size_t i = 0; i < box.indices.size(); i += 3) ASSERT_EQ(NormalSide(box, i), outward);
  for (const ModelRenderer& r : DemoModelRenderers()) {
    const MeshData mesh = Model(r.mesh);
    // An empty mesh would have no inward triangles and pass.
    ASSERT_FALSE(mesh.indices.empty()) << r.mesh;
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) inward += NormalSide(mesh, i) != outward;
    EXPECT_EQ(inward, 0) << r.mesh << " has triangles wound the other way";
  }
}

TEST(DemoModelFiles, TheMonsterStandsAboutTwoMetresTallWithTheCaptureLookPointJustBeforeItsEyes) {
  // Kept in a local because the pointers found below lead into it.
  const json scene = DemoScene();
  const json* monster = FindObject(scene.at("objects"), "Monster");
  ASSERT_NE(monster, nullptr);
  const json* model = FindObject(monster->at("children"), "Model");
  const json* eye = FindObject(monster->at("children"), "Eye");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(eye, nullptr);
  // With no transform of its own, the model shares the monster's space, so mesh heights and the
  // eye's localPosition can be compared directly.
  EXPECT_FALSE(model->contains("transform")) << "the model stands on the monster's own origin, facing its way";

  const json& fields = model->at("components").at(0).at("fields");
  const MeshData mesh = Model(fields.at("mesh"));
  float lowest = 1e9f, highest = -1e9f;
  for (const platform::MeshVertex& v : mesh.vertices) {
    lowest = std::min(lowest, v.position.y);
    highest = std::max(highest, v.position.y);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.02f) << "its feet on the ground";
  EXPECT_GT(highest, 1.9f);
  EXPECT_LT(highest, 2.15f);

  const std::vector<std::string> materials = fields.at("materials");
  const auto eyesMaterial =
      std::ranges::find_if(materials, [](const std::string& m) { return m.find("Eyes") != std::string::npos; });
  ASSERT_NE(eyesMaterial, materials.end());
  // Materials and parts go together by position, so the place of the "Eyes" material is also the
  // number of its part: the third material leads to parts.at(2).
  const Vector3 eyes = Centre(mesh, mesh.parts.at(static_cast<std::size_t>(eyesMaterial - materials.begin())));
  EXPECT_GT(eyes.y, 1.7f) << "in the head";
  EXPECT_GT(eyes.z, 0.2f) << "at the front";
  const std::vector<float> p = eye->at("transform").at("localPosition");
  const Vector3 lookPoint(p.at(0), p.at(1), p.at(2));
  EXPECT_LT(glm::distance(lookPoint, eyes), 0.25f) << "the capture flies the camera up to the monster's face";
  // Forward is +z. For eyes centred at z 0.30, a point straight ahead must lie beyond 0.35 by this
  // check and before 0.55 by the one above.
  EXPECT_GT(lookPoint.z, eyes.z + 0.05f) << "and stops before the eyes, not inside the head";
}

}  // namespace
