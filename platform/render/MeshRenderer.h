#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/render/Renderer.h"

namespace platform {

// The usual renderer: draws a mesh in its object's space with its materials. The mesh is a
// primitive by name ("Box", "Sphere", "Capsule", "Plane"; each one unit across, centred on the
// object) or a glTF 2.0 file by project path ("Assets/Models/Torch.gltf"); the size stretches it
// along the object's own axes before the object's transform applies. Without a mesh nothing shows.
class MeshRenderer final : public Renderer {
 public:
  const std::string& Mesh() const { return mesh_; }
  void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
  Vector3 MeshSize() const { return meshSize_; }
  void SetMeshSize(const Vector3& size) { meshSize_ = size; }

  void DeclareFields(FieldVisitor& fields) override;

 private:
  std::string mesh_;
  Vector3 meshSize_{1.0f};
};

}  // namespace platform
