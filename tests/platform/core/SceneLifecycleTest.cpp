#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::SceneObject;
using ::testing::IsEmpty;

namespace {

class SceneLifecycleTest : public EngineTest {};

// A template's content is made beside the running scene, with the same engine, and must stay
// inert whatever is done to it until it is copied into the scene.
TEST_F(SceneLifecycleTest, ObjectsMadeOutsideTheSceneStayInertWhileTheSceneRuns) {
  Build([](platform::Engine& e) { e.CreateObject("Built"); });
  Journal journal;
  SceneObject parent(engine, "Loose parent");
  SceneObject child(engine, "Loose child");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.AddComponent<Recorder>().Use(journal, "child");
  parent.AddComponent<Recorder>().Use(journal, "parent");

  parent.SetActive(false);
  parent.SetActive(true);
  child.GetTransform().SetParent(nullptr, false);
  child.SetActive(false);
  child.SetActive(true);
  Frames(1);

  EXPECT_THAT(journal.entries, IsEmpty());
  EXPECT_FALSE(parent.ActiveInHierarchy());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(std::none_of(engine.Roots().begin(), engine.Roots().end(),
                           [&](const SceneObject* root) { return root == &parent || root == &child; }));
  EXPECT_EQ(engine.Roots().size(), 1u);
}

}  // namespace
