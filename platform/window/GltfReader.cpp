#include "platform/window/GltfReader.h"

#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

namespace platform {
namespace {

// The accessor's elements as floats, `width` to an element (positions, normals, coordinates).
std::vector<float> Floats(const tinygltf::Model& model, int accessorIndex, int width) {
  const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) throw std::runtime_error("a vertex attribute is not float");
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  const std::size_t stride = view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(width);
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  if (start + stride * (accessor.count ? accessor.count - 1 : 0) + sizeof(float) * width > buffer.data.size()) {
    throw std::runtime_error("an accessor runs past its buffer");
  }
  std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < accessor.count; ++i) {
    std::memcpy(&out[i * width], &buffer.data[start + i * stride], sizeof(float) * width);
  }
  return out;
}

std::vector<std::uint32_t> Indices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount) {
  std::vector<std::uint32_t> out;
  if (accessorIndex < 0) {
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return out;
  }
  const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  if (size <= 0 || start + stride * accessor.count > buffer.data.size()) throw std::runtime_error("bad index accessor");
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* p = &buffer.data[start + i * stride];
    std::uint32_t index = 0;
    if (size == 1) index = *p;
    else if (size == 2) { std::uint16_t v; std::memcpy(&v, p, 2); index = v; }
    else std::memcpy(&index, p, 4);
    if (index >= vertexCount) throw std::runtime_error("an index names a missing vertex");
    out.push_back(index);
  }
  return out;
}

Matrix4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  Matrix4 m(1.0f);
  if (node.translation.size() == 3) {
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (node.rotation.size() == 4) {
    m *= glm::mat4_cast(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  }
  if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const Matrix4& place, MeshData& mesh) {
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return;
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) return;
  const std::vector<float> positions = Floats(model, position->second, 3);
  const std::size_t count = positions.size() / 3;
  std::vector<float> normals, uvs;
  if (auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end()) normals = Floats(model, n->second, 3);
  if (auto t = primitive.attributes.find("TEXCOORD_0"); t != primitive.attributes.end()) uvs = Floats(model, t->second, 2);
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = Vector3(place * Vector4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f));
    if (normals.size() == positions.size()) {
      v.normal = glm::normalize(turn * Vector3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
    }
    // glTF counts v down from the image's top row; textures keep their rows from the bottom.
    if (uvs.size() == count * 2) v.uv = Vector2(uvs[i * 2], 1.0f - uvs[i * 2 + 1]);
    mesh.vertices.push_back(v);
  }
  MeshPart part{static_cast<std::uint32_t>(mesh.indices.size()), 0};
  for (std::uint32_t index : Indices(model, primitive.indices, count)) mesh.indices.push_back(base + index);
  part.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - part.firstIndex;
  mesh.parts.push_back(part);
}

void AddNode(const tinygltf::Model& model, int nodeIndex, const Matrix4& parent, MeshData& mesh, int depth) {
  if (depth > 64) throw std::runtime_error("the node tree is too deep");
  const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(nodeIndex));
  const Matrix4 place = parent * NodeMatrix(node);
  if (node.mesh >= 0) {
    for (const auto& primitive : model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives) {
      AddPrimitive(model, primitive, place, mesh);
    }
  }
  for (int child : node.children) AddNode(model, child, place, mesh, depth + 1);
}

}  // namespace

MeshData GltfReader::Read(const std::string& file) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  const bool read = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file)
                           : loader.LoadASCIIFromFile(&model, &error, &warning, file);
  if (!read) throw std::runtime_error(file + ": not a readable glTF file: " + error);
  MeshData mesh;
  try {
    if (model.scenes.empty()) {
      // Without a scene, every node that is no other node's child is a root.
      std::vector<bool> isChild(model.nodes.size(), false);
      for (const auto& node : model.nodes) {
        for (int child : node.children) isChild.at(static_cast<std::size_t>(child)) = true;
      }
      for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        if (!isChild[i]) AddNode(model, static_cast<int>(i), Matrix4(1.0f), mesh, 0);
      }
    } else {
      const auto& scene = model.scenes.at(static_cast<std::size_t>(model.defaultScene >= 0 ? model.defaultScene : 0));
      for (int node : scene.nodes) AddNode(model, node, Matrix4(1.0f), mesh, 0);
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  if (mesh.parts.empty()) throw std::runtime_error(file + ": holds no triangles");
  return mesh;
}

}  // namespace platform
