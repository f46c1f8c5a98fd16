// What a layer linked alone registers: its own component kinds, and none of a higher layer's, so a
// layer that drags a higher one into its link shows here even when nothing calls into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace {

struct LayerKinds {
  std::string layer;
  std::vector<std::string> components;
};

// Every layer, lowest first.
const std::vector<LayerKinds> kLayers = {
    {"core", {}},
    {"scene", {}},
    {"tween", {}},
    {"physics", {"BoxCollider", "CapsuleCollider", "FirstPersonWalker", "RigidBody", "SphereCollider"}},
    {"navigation", {"NavMeshAgent", "NavigationSurface"}},
    {"behaviour", {"BehaviourTree"}},
    {"input", {"OnScreenControl"}},
    {"audio", {"SoundSource"}},
    {"render", {"Camera", "Light", "MeshRenderer", "SceneLighting"}},
    {"ui", {"UiButton", "UiCanvas", "UiImage", "UiRect", "UiRichText", "UiText"}},
    {"device", {}},
    {"net", {}},
    {"services", {}},
    {"window", {}},
};

// The rows with kinds of the linked layer and of every layer above it.
std::vector<LayerKinds> RowsFromLinkedLayerUp() {
  auto row = std::find_if(kLayers.begin(), kLayers.end(), [](const LayerKinds& r) { return r.layer == LINKED_LAYER; });
  std::vector<LayerKinds> rows;
  std::copy_if(row, kLayers.end(), std::back_inserter(rows), [](const LayerKinds& r) { return !r.components.empty(); });
  return rows;
}

bool Registered(const std::string& name) { return platform::ComponentRegistry::Instance().Get(name) != nullptr; }

void PrintTo(const LayerKinds& row, std::ostream* out) { *out << row.layer; }

class LayerKindsTest : public ::testing::TestWithParam<LayerKinds> {};

TEST_P(LayerKindsTest, OwnKindsAreRegisteredAndHigherOnesAreNot) {
  const LayerKinds& row = GetParam();
  const bool own = row.layer == LINKED_LAYER;
  for (const std::string& name : row.components) {
    EXPECT_EQ(Registered(name), own) << name << " of the " << row.layer << " layer, linking " << LINKED_LAYER;
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerKindsTest, ::testing::ValuesIn(RowsFromLinkedLayerUp()),
                         [](const ::testing::TestParamInfo<LayerKinds>& row) { return row.param.layer; });

}  // namespace
