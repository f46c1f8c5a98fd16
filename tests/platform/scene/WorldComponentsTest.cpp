/*
 * Holds the component registry to a table of type names, scene-set fields and required siblings.
 * For a row, the test looks the type up, makes a component on its own, lets it declare its fields
 * to a name collector and compares the lists. Order counts as well as names, so renaming, adding
 * or moving a field means changing the table too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "support/FieldNames.h"

namespace {

struct Registration {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> required;  // sibling kinds a scene must give it
};

TEST(WorldComponents, AreRegisteredByTypeNameWithTheirSceneSetFields) {
  const Registration cases[] = {
      {"BoxCollider", {"trigger", "center", "size"}, {}},
      {"SphereCollider", {"trigger", "center", "radius"}, {}},
      {"CapsuleCollider", {"trigger", "center", "radius", "height"}, {}},
      {"RigidBody", {"kinematic", "mass"}, {}},
      {"FirstPersonWalker",
       {"speed", "crouchSpeed", "crouchHeight", "jumpSpeed", "gravity", "cameraPitch"},
       {"RigidBody", "CapsuleCollider"}},
      {"Camera",
       {"main", "fieldOfView", "pixelWidth", "pixelHeight", "nearClip", "farClip", "background", "targetTexture",
        "effects"},
       {}},
      {"MeshRenderer", {"materials", "mesh", "meshSize"}, {}},
      {"Light", {"kind", "color", "intensity", "range", "spotAngle"}, {}},
      {"SceneLighting", {"ambient", "fogColor", "fogDensity"}, {}},
  };
  for (const Registration& c : cases) {
    SCOPED_TRACE(c.type);
    const auto* entry = platform::ComponentRegistry::Instance().Get(c.type);
    // A fatal check, because entry is used right below. It ends the whole test, so rows after an
    // unregistered type are not looked at.
    ASSERT_NE(entry, nullptr);
    const auto component = entry->make();
    // The registry takes the bare name, while TypeName gives it with the namespace, as in
    // platform::Camera.
    EXPECT_EQ(component->TypeName(), std::string("platform::") + c.type);
    FieldNames names;
    component->DeclareFields(names);
    EXPECT_EQ(names.names, c.fields);
    std::vector<std::string> required;
    for (const auto& requirement : entry->requires_) required.push_back(requirement.first);
    EXPECT_EQ(required, c.required);
  }
}

}  // namespace
