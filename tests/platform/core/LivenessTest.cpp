#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Actor : public Recorder {
 public:
  std::function<void()> onFrame;
  Ref<platform::Transform> _target;

  void DeclareFields(platform::FieldVisitor& f) override { f("_target", _target); }

 protected:
  void OnFrame() override {
    Recorder::OnFrame();
    if (onFrame) onFrame();
  }
};

// Survives scene loads, like a scene service's static Instance.
Ref<Actor> service;

class LivenessTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.SetFixedStepTime(100.0f);  // keep physics-step hooks out of the journals
  }
  Journal journal;
};

TEST_F(LivenessTest, DestructionTakesEffectAfterThePassAndEndsLivenessHooksAndRoutines) {
  Actor* doomed = nullptr;
  Actor* killer = nullptr;
  Build([&](Engine& e) {
    killer = &e.CreateObject("Killer").AddComponent<Actor>();
    killer->Use(journal, "K");
    doomed = &e.CreateObject("Doomed").AddComponent<Actor>();
    doomed->Use(journal, "D");
  });
  Ref<Actor> ref = doomed;
  bool liveInPass = false;
  int routineSteps = 0;
  auto forever = [&]() -> platform::Routine {
    for (;;) {
      co_await platform::EndOfFrame();
      ++routineSteps;
    }
  };
  doomed->StartRoutine(forever());
  Frames(1);
  journal.Clear();
  killer->onFrame = [&] {
    engine.Destroy(doomed->Owner());
    liveInPass = ref.IsLive() && ref->IsActiveAndEnabled();
    killer->onFrame = nullptr;
  };
  Frames(1);
  EXPECT_TRUE(liveInPass) << "still live and answering until the pass ends";
  EXPECT_FALSE(ref.IsLive());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(routineSteps, 1) << "its routine got no end-of-frame step in the frame it was destroyed";
  // The doomed one still had its per-frame hook in that pass; then disable and destroy.
  EXPECT_THAT(journal.entries, ElementsAre("K.frame", "D.frame", "D.disable", "D.destroy", "K.after", "K.draw"));
}

TEST_F(LivenessTest, DelayedDestructionCountsScaledSecondsAlsoOnAnInactiveObject) {
  SceneObject* object = nullptr;
  Build([&](Engine& e) { object = &e.CreateObject("Later"); });
  Ref<SceneObject> ref = object;
  engine.Destroy(*object, 0.3f);
  object->SetActive(false);
  Frames(2, 0.1f);
  EXPECT_TRUE(ref.IsLive());
  engine.SetTimeScale(0.0f);
  Frames(5, 0.1f);
  EXPECT_TRUE(ref.IsLive()) << "scaled time stood still";
  engine.SetTimeScale(1.0f);
  Frames(1, 0.1f);
  EXPECT_FALSE(ref.IsLive());
}

TEST_F(LivenessTest, AComponentDestroyedAloneGoesAfterThePassWhileItsObjectStays) {
  Actor* actor = nullptr;
  Build([&](Engine& e) {
    actor = &e.CreateObject("A").AddComponent<Actor>();
    actor->Use(journal, "A");
  });
  SceneObject& object = actor->Owner();
  Ref<Actor> ref = actor;
  actor->onFrame = [&] {
    engine.Destroy(*actor);
    journal.Add(object.Find<Actor>() ? "still found" : "gone");
    actor->onFrame = nullptr;
  };
  Frames(2);
  EXPECT_FALSE(ref.IsLive());
  EXPECT_EQ(object.Find<Actor>(), nullptr);
  EXPECT_TRUE(object.IsLive());
  EXPECT_THAT(journal.entries, ElementsAre("A.create", "A.enable", "A.first", "A.frame", "still found",
                                           "A.disable", "A.destroy"));
}

TEST_F(LivenessTest, AReloadEndsEveryReferenceToTheOldSceneIncludingStaticOnes) {
  const int index = engine.RegisterScene("Assets/_Scenes/Level.scene", [&](Engine& e) {
    Actor& a = e.CreateObject("Service").AddComponent<Actor>();
    a.Use(journal, "S");
    service = &a;
  });
  engine.LoadSceneNow(index);
  Ref<Actor> first = service;
  EXPECT_TRUE(first.IsLive());
  Frames(1);
  engine.LoadScene(index);  // between frames: at once
  EXPECT_FALSE(first.IsLive());
  EXPECT_TRUE(service.IsLive());
  EXPECT_NE(first, service);
  EXPECT_THAT(journal.entries,
              ElementsAre("S.create", "S.enable", "S.first", "S.frame", "S.after", "S.draw", "S.disable",
                          "S.destroy", "S.create", "S.enable"));
}

TEST_F(LivenessTest, ASceneLoadAskedForInsideAFrameHappensAtItsEnd) {
  Actor* actor = nullptr;
  const int index = engine.RegisterScene("Assets/_Scenes/A.scene", [&](Engine& e) {
    actor = &e.CreateObject("A").AddComponent<Actor>();
    actor->Use(journal, "A");
  });
  engine.LoadSceneNow(index);
  Ref<Actor> old = actor;
  actor->onFrame = [&] {
    engine.LoadScene(engine.ActiveSceneIndex());
    journal.Add(old.IsLive() ? "old live" : "old gone");
  };
  Frames(1);
  EXPECT_FALSE(old.IsLive());
  EXPECT_TRUE(Ref<Actor>(actor).IsLive());
  EXPECT_THAT(journal.entries, ElementsAre("A.create", "A.enable", "A.first", "A.frame", "old live", "A.after",
                                           "A.draw", "A.disable", "A.destroy", "A.create", "A.enable"));
}

TEST_F(LivenessTest, AMissingReferenceIsLoggedWithComponentAndFieldAndTheFrameGoesOn) {
  Actor* broken = nullptr;
  Actor* healthy = nullptr;
  Build([&](Engine& e) {
    broken = &e.CreateObject("Broken").AddComponent<Actor>();
    healthy = &e.CreateObject("Healthy").AddComponent<Actor>();
    healthy->Use(journal, "H");
  });
  broken->onFrame = [&] { broken->_target->SetLocalPosition({1, 2, 3}); };
  Frames(2);
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("Actor on 'Broken'"));
  EXPECT_THAT(errors[0], HasSubstr("'_target'"));
  EXPECT_THAT(errors[0], HasSubstr("platform::Transform"));
  EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "H.frame"), 2);
}

TEST(RefTest, TwoAbsentReferencesCompareEqualAndALiveOneEqualsOnlyItself) {
  Engine engine;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  engine.BuildScene([&](Engine& e) {
    a = &e.CreateObject("a");
    b = &e.CreateObject("b");
  });
  Ref<SceneObject> ra = a, rb = b, none;
  EXPECT_EQ(ra, Ref<SceneObject>(a));
  EXPECT_NE(ra, rb);
  EXPECT_NE(ra, none);
  engine.Destroy(*a);
  EXPECT_NE(ra, none) << "live until the destruction takes effect";
  engine.FlushDestructions();
  EXPECT_EQ(ra, none) << "a destroyed object counts as absent";
  EXPECT_THROW(*ra, platform::MissingReference);
}

}  // namespace

namespace {

// Destroys its own object from its creation hook, like a duplicate scene service.
class SelfDestroyer : public Recorder {
 protected:
  void OnCreate() override {
    Recorder::OnCreate();
    platform::Destroy(Owner());
    Note(Owner().IsLive() ? "live after asking" : "gone while running");
  }
};

TEST_F(LivenessTest, DestructionAskedForOutsideAFrameWaitsUntilNoHookIsRunning) {
  SelfDestroyer* s = nullptr;
  Build([&](Engine& e) {
    s = &e.CreateObject("Dup").AddComponent<SelfDestroyer>();
    s->Use(journal, "D");
  });
  Ref<SelfDestroyer> ref = s;
  EXPECT_TRUE(ref.IsLive());
  Frames(1);
  EXPECT_FALSE(ref.IsLive());
  EXPECT_THAT(journal.entries, ElementsAre("D.create", "D.live after asking", "D.enable", "D.disable", "D.destroy"));
}

}  // namespace
