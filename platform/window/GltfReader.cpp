/*
 * Flattens a glTF file's node tree into one list of vertices and indices. Read sets up FileRules
 * and hands tinygltf the callbacks that consult them, so each file the loader asks for passes
 * through Allows. After loading, AddNode walks down from the roots multiplying transforms, and
 * AddPrimitive copies each triangle primitive through Floats and Indices, which check ranges
 * before they read. Helpers throw without the file's name, and Read adds it.
 */
#include "platform/window/GltfReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "platform/scene/LoadError.h"
#include "platform/scene/ProjectFolder.h"

namespace platform {
namespace {

// Needed beside the depth limit: if each node lists the next one twice, visits double at every
// level, and 20 levels already make about a million.
constexpr std::size_t kMaxNodeVisits = 1 << 16;

// The bytes an accessor of `count` elements reads, `elementBytes` each, `stride` apart: its start
// in the buffer. Every sum is checked before it is made, so that no size wraps around.
std::size_t AccessedStart(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t elementBytes,
                          std::size_t stride) {
  // An index of -1, for an accessor without a buffer view, becomes a huge number in the cast, so
  // at() throws.
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  const std::size_t size = buffer.data.size();
  // The offset is compared first, so that the subtraction after it cannot drop below zero.
  if (view.byteOffset > size || view.byteLength > size - view.byteOffset) {
    throw std::runtime_error("a buffer view runs past its buffer");
  }
  if (accessor.byteOffset > view.byteLength) throw std::runtime_error("an accessor starts past its buffer view");
  const std::size_t room = view.byteLength - accessor.byteOffset;
  // The last element needs only its own bytes, not a whole stride. Three elements of 12 bytes, 16
  // apart, take 2 * 16 + 12 = 44: with room for 44, (44 - 12) / 16 = 2 and they fit; with 43 the
  // division gives 1 and they are refused. An empty accessor passes.
  if (accessor.count > 0 && (room < elementBytes || (accessor.count - 1) > (room - elementBytes) / stride)) {
    throw std::runtime_error("an accessor runs past its buffer view");
  }
  return view.byteOffset + accessor.byteOffset;
}

const unsigned char* BufferOf(const tinygltf::Model& model, const tinygltf::Accessor& accessor) {
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  return model.buffers.at(static_cast<std::size_t>(view.buffer)).data.data();
}

std::size_t StrideOf(const tinygltf::Model& model, const tinygltf::Accessor& accessor, std::size_t elementBytes) {
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  // A stride of 0 means that the elements are packed one after another.
  return view.byteStride ? view.byteStride : elementBytes;
}

// The accessor's elements as floats, `width` to an element (positions, normals, coordinates).
std::vector<float> Floats(const tinygltf::Model& model, int accessorIndex, int width) {
  const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) throw std::runtime_error("a vertex attribute is not float");
  const std::size_t elementBytes = sizeof(float) * static_cast<std::size_t>(width);
  const std::size_t stride = StrideOf(model, accessor, elementBytes);
  const std::size_t start = AccessedStart(model, accessor, elementBytes, stride);
  // Checked before the vector is sized, so a file cannot ask for more than 4194304 elements here.
  if (accessor.count > GltfReader::kMaxVertices) throw std::runtime_error("an accessor holds too many vertices");
  const unsigned char* data = BufferOf(model, accessor);
  std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < accessor.count; ++i) {
    // Copied as bytes, because nothing here makes sure that the address is aligned for a float.
    std::memcpy(&out[i * static_cast<std::size_t>(width)], data + start + i * stride, elementBytes);
  }
  return out;
}

std::vector<std::uint32_t> Indices(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount) {
  std::vector<std::uint32_t> out;
  // A primitive without indices uses its vertices in order: six of them make the triangles 0 1 2
  // and 3 4 5.
  if (accessorIndex < 0) {
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return out;
  }
  const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  std::size_t size = 0;
  switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
    default: throw std::runtime_error("bad index accessor");
  }
  if (accessor.count > 3 * GltfReader::kMaxVertices) throw std::runtime_error("an accessor holds too many indices");
  const std::size_t stride = StrideOf(model, accessor, size);
  const std::size_t start = AccessedStart(model, accessor, size, stride);
  const unsigned char* data = BufferOf(model, accessor);
  out.reserve(accessor.count);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* p = data + start + i * stride;
    std::uint32_t index = 0;
    if (size == 1) index = *p;
    else if (size == 2) { std::uint16_t v; std::memcpy(&v, p, 2); index = v; }
    else std::memcpy(&index, p, 4);
    // Tested against the primitive's own vertex count, before AddPrimitive adds its base; later, a
    // wrong index could land on another primitive's vertices unnoticed.
    if (index >= vertexCount) throw std::runtime_error("an index names a missing vertex");
    out.push_back(index);
  }
  return out;
}

Matrix4 NodeMatrix(const tinygltf::Node& node) {
  // A full matrix takes precedence over the separate translation, rotation and scale. Both glTF
  // and glm store it column by column, so the numbers are copied straight across.
  if (node.matrix.size() == 16) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Built as translation * rotation * scale, so a vertex is scaled first and moved last: without
  // rotation, x = 1 with scale 2 and translation 5 ends at 7. An absent part leaves the matrix as
  // it is.
  Matrix4 m(1.0f);
  if (node.translation.size() == 3) {
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  }
  // glTF stores x, y, z, w, while the quaternion's constructor takes w first.
  if (node.rotation.size() == 4) {
    m *= glm::mat4_cast(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  }
  if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const Matrix4& place, MeshData& mesh) {
  // Points, lines and primitives without positions are passed over without an error; a file with
  // nothing else ends in Read's "holds no triangles".
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return;
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) return;
  const std::vector<float> positions = Floats(model, position->second, 3);
  const std::size_t count = positions.size() / 3;
  // The sum over all primitives is limited too. The subtraction cannot wrap, since this check has
  // kept the mesh within the limit so far.
  if (count > GltfReader::kMaxVertices - mesh.vertices.size()) throw std::runtime_error("the mesh holds too many vertices");
  std::vector<float> normals, uvs;
  if (auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end()) normals = Floats(model, n->second, 3);
  if (auto t = primitive.attributes.find("TEXCOORD_0"); t != primitive.attributes.end()) uvs = Floats(model, t->second, 2);
  // The inverse transpose keeps normals at right angles to their surface under uneven scale: with
  // x doubled, (1, 1, 0) becomes (0.5, 1, 0) before it is normalized, where the plain matrix would
  // give (2, 1, 0).
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
  // The primitive's indices count from its own first vertex, so they are shifted: after 24 earlier
  // vertices, index 2 becomes 26.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = Vector3(place * Vector4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f));
    // Normals whose number does not match the positions are ignored, and the vertex keeps its
    // default one, pointing up. Texture coordinates are treated likewise and stay 0.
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

// Nodes may share children, so a small file can name a tree of millions of nodes: each visit
// counts against `visits`.
void AddNode(const tinygltf::Model& model, int nodeIndex, const Matrix4& parent, MeshData& mesh, int depth,
             std::size_t& visits) {
  // Bounds the recursion, and so also ends a cycle in which a node is its own descendant.
  if (depth > 64) throw std::runtime_error("the node tree is too deep");
  if (++visits > kMaxNodeVisits) throw std::runtime_error("the node tree names too many nodes");
  const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(nodeIndex));
  // The parent stands on the left, so a vertex goes through its own node's transform first.
  const Matrix4 place = parent * NodeMatrix(node);
  if (node.mesh >= 0) {
    for (const auto& primitive : model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives) {
      AddPrimitive(model, primitive, place, mesh);
    }
  }
  for (int child : node.children) AddNode(model, child, place, mesh, depth + 1, visits);
}

// What the loader may read: the glTF file itself, and the files its uris name beside it that stay
// inside the project, also through symbolic links. tinygltf joins a uri to the file's folder and,
// failing that, to the working folder; only the first is taken.
struct FileRules {
  // Compared as plain text, so it must be the very string the loader is given.
  std::string file;
  std::string folder;  // the file's folder as tinygltf joins uris to it, with its '/'
  std::filesystem::path project;
  // Stays empty when the file's folder is not found to be inside the project; every uri to a file
  // is then refused.
  std::filesystem::path folderInProject;
  std::string refusal;  // why the last uri was refused

  bool Allows(const std::string& path) {
    if (path == file) return true;
    // No refusal is recorded, since this may be just the loader's try in the working folder, and
    // Read would turn a refusal into an error.
    if (!path.starts_with(folder)) return false;
    const std::string uri = path.substr(folder.size());
    // Joined to its folder, an absolute uri leaves a second slash: "/b.bin" beside "a/m.gltf"
    // arrives as "a//b.bin".
    if (uri.starts_with('/')) return Refuse("uri '" + ShortPrefix(uri) + "' is an absolute path");
    if (folderInProject.empty() || !ProjectFolder::ResolvesInside(project, folderInProject / uri)) {
      return Refuse("uri '" + ShortPrefix(uri) + "' leads out of the project folder");
    }
    return true;
  }
  bool Refuse(std::string why) {
    refusal = std::move(why);
    return false;
  }
};

// With the error code, a failed lookup answers false instead of throwing through the loader.
bool Exists(const std::string& path, void* rules) {
  std::error_code error;
  return static_cast<FileRules*>(rules)->Allows(path) && std::filesystem::is_regular_file(path, error);
}

// Leaving the path unexpanded keeps it the same text that Allows compares and ReadWhole opens.
std::string Unexpanded(const std::string& path, void*) { return path; }

bool ReadWhole(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* rules) {
  if (!static_cast<FileRules*>(rules)->Allows(path)) return false;
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  struct stat status{};
  // Asks the open descriptor rather than the path, so the file that is measured is the one that is
  // read. The size is checked before memory is taken for it.
  bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::uintmax_t>(status.st_size) <= GltfReader::kMaxFileBytes;
  if (!read) *error = "not a regular file of at most " + std::to_string(GltfReader::kMaxFileBytes >> 20) + " MiB";
  if (read) {
    out->resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    // One read may return only part, say 6 of 10 bytes, so the loop asks for the rest. An
    // interrupted call is repeated; an end before the measured size counts as a failure. An empty
    // file needs no read and succeeds.
    while (read && got < out->size()) {
      const ssize_t n = ::read(fd, out->data() + got, out->size() - got);
      if (n < 0 && errno == EINTR) continue;
      read = n > 0;
      if (n > 0) got += static_cast<std::size_t>(n);
    }
    if (!read) *error = "the file cannot be read whole";
  }
  ::close(fd);
  return read;
}

bool WriteNothing(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  *error = "the mesh reader writes no files";
  return false;
}

// Images are left as they are: only triangles are read.
bool KeepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

FileRules RulesFor(const std::string& file, const std::filesystem::path& project) {
  FileRules rules;
  rules.file = file;
  const std::size_t slash = file.find_last_of('/');
  // "models/a.gltf" gives "models/"; a bare file name gives an empty folder, which every path
  // starts with.
  rules.folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  rules.project = project;
  // Worked out from the text alone: for project "game", "game/models/a.gltf" gives "models" and
  // "game/a.gltf" gives ".". The result is empty when one path is absolute and the other is not.
  const std::filesystem::path inside =
      std::filesystem::path(file).parent_path().lexically_normal().lexically_relative(project.lexically_normal());
  if (!inside.empty() && (inside == "." || ProjectFolder::StaysInside(inside))) rules.folderInProject = inside;
  return rules;
}

}  // namespace

MeshData GltfReader::Read(const std::string& file, const std::filesystem::path& project) {
  FileRules rules = RulesFor(file, project);
  tinygltf::TinyGLTF loader;
  // The callbacks get a pointer to `rules`, which must therefore live as long as the loader uses
  // them.
  loader.SetFsCallbacks(tinygltf::FsCallbacks{&Exists, &Unexpanded, &ReadWhole, &WriteNothing, &rules});
  loader.SetImageLoader(&KeepImage, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  const bool read = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file)
                           : loader.LoadASCIIFromFile(&model, &error, &warning, file);
  // Comes before the test of `read`, because the refusal names the cause more exactly than the
  // loader's error, and it counts even if loading succeeded.
  if (!rules.refusal.empty()) throw std::runtime_error(file + ": a buffer's " + rules.refusal);
  if (!read) throw std::runtime_error(file + ": not a readable glTF file: " + error);
  // Shared by all roots, so the limit holds for the whole file and not for each tree.
  std::size_t visits = 0;
  MeshData mesh;
  try {
    if (model.scenes.empty()) {
      // Without a scene, every node that is no other node's child is a root.
      std::vector<bool> isChild(model.nodes.size(), false);
      for (const auto& node : model.nodes) {
        for (int child : node.children) isChild.at(static_cast<std::size_t>(child)) = true;
      }
      for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        if (!isChild[i]) AddNode(model, static_cast<int>(i), Matrix4(1.0f), mesh, 0, visits);
      }
    } else {
      // A negative default means that the file names none; the first scene is then taken.
      const auto& scene = model.scenes.at(static_cast<std::size_t>(model.defaultScene >= 0 ? model.defaultScene : 0));
      for (int node : scene.nodes) AddNode(model, node, Matrix4(1.0f), mesh, 0, visits);
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  if (mesh.parts.empty()) throw std::runtime_error(file + ": holds no triangles");
  return mesh;
}

}  // namespace platform
