/*
 * Pins down when objects, components and references stop being live. Scripts write their hooks
 * into a shared journal whose entries are compared in order, so the sequence of hooks is itself
 * under test. A destruction is a request that is carried out later, after the running pass, in a
 * following frame or by FlushDestructions; until then a Ref still reports its target as live, and
 * afterwards it counts as absent. Scene loads are deferred in a similar way: at once between
 * frames, but at a frame's end when asked for inside a frame, a build or a teardown.
 */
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

  // The name given here is the one the error line quotes when the reference is missing.
  void DeclareFields(platform::FieldVisitor& f) override { f("_target", _target); }

 protected:
  // The journal entry is written before the callback runs, so a note made by the callback follows
  // the frame entry.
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
  // The closure has to outlive the routine: a coroutine lambda reaches its captures through the
  // closure object, not through a copy in the coroutine. Starting a temporary lambda here would
  // leave the routine with a dangling closure.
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
    // Must stay the last statement: the assignment destroys the running lambda together with its
    // captures, so nothing captured may be read after it.
    killer->onFrame = nullptr;
  };
  Frames(1);
  EXPECT_TRUE(liveInPass) << "still live and answering until the pass ends";
  EXPECT_FALSE(ref.IsLive());
  EXPECT_EQ(ref.Get(), nullptr);
  // The one step comes from the frame before the request.
  EXPECT_EQ(routineSteps, 1) << "its routine got no end-of-frame step in the frame it was destroyed";
  // The doomed one still had its per-frame hook in that pass; then disable and destroy.
  EXPECT_THAT(journal.entries, ElementsAre("K.frame", "D.frame", "D.disable", "D.destroy", "K.after", "K.draw"));
}

TEST_F(LivenessTest, DelayedDestructionCountsScaledSecondsAlsoOnAnInactiveObject) {
  SceneObject* object = nullptr;
  Build([&](Engine& e) { object = &e.CreateObject("Later"); });
  Ref<SceneObject> ref = object;
  // Asked for between frames, so the next frame already counts: two frames give 0.2 s, five frames
  // at time scale 0 add nothing, and one more reaches 0.3 s. Deactivating the object does not stop
  // the count.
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
  // The component goes right after the per-frame pass, so the journal has no A.after or A.draw,
  // and the second frame adds nothing to it.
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
    // Runs again on each load, which points service at the new actor, while the copy held in first
    // keeps naming the old one and goes dead.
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
  // _target was left unset, so using it fails in each frame: two frames, two error lines. Broken
  // was created before Healthy, so the H.frame entries show that the pass continues after the
  // failure.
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
    // The request comes from inside a hook, so the object stays live and is even enabled
    // afterwards. It goes in the next frame before its first-frame and per-frame hooks, which is
    // why the journal has no D.first or D.frame.
    platform::Destroy(Owner());
    Note(Owner().IsLive() ? "live after asking" : "gone while running");
  }
};

TEST_F(LivenessTest, DestructionAskedForOutsideAFrameWaitsUntilNoHookIsRunning) {
  SelfDestroyer* s = nullptr;
  Build([&](Engine& e) {
    s = &e.CreateObject("Dup").AddComponent<SelfDestroyer>();
    // Creation hooks of a build run after this line and not inside AddComponent; otherwise the
    // journal would not be attached in time to record D.create.
    s->Use(journal, "D");
  });
  Ref<SelfDestroyer> ref = s;
  EXPECT_TRUE(ref.IsLive());
  Frames(1);
  EXPECT_FALSE(ref.IsLive());
  EXPECT_THAT(journal.entries, ElementsAre("D.create", "D.live after asking", "D.enable", "D.disable", "D.destroy"));
}

// Runs callbacks from its creation and destroy hooks.
class Hooked : public Recorder {
 public:
  std::function<void()> onCreate;
  std::function<void()> onDestroy;

 protected:
  void OnCreate() override {
    Recorder::OnCreate();
    if (onCreate) onCreate();
  }
  void OnDestroyed() override {
    Recorder::OnDestroyed();
    if (onDestroy) onDestroy();
  }
};

TEST_F(LivenessTest, ALoadAskedForDuringABuildOrATeardownHappensAtTheEndOfTheNextFrame) {
  struct Case {
    const char* name;
    bool fromTeardown;  // else from the boot scene's creation hook
  };
  const Case cases[] = {{"asked by a creation hook", false}, {"asked by a destroy hook", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal seen;  // outlives the engine
    Engine local;
    // The boot callback needs this index before Menu is registered, so it captures the variable by
    // reference. The hooks read it during a load, when it already holds 1; a copy taken at
    // registration would stay -1.
    int menu = -1;
    const int boot = local.RegisterScene("Assets/_Scenes/Boot.scene", [&](Engine& e) {
      Hooked& h = e.CreateObject("Boot").AddComponent<Hooked>();
      h.Use(seen, "B");
      (c.fromTeardown ? h.onDestroy : h.onCreate) = [&] { e.LoadScene(menu); };
    });
    menu = local.RegisterScene("Assets/_Scenes/Menu.scene",
                               [&](Engine& e) { e.CreateObject("Menu").AddComponent<Recorder>().Use(seen, "M"); });
    const int other = local.RegisterScene("Assets/_Scenes/Other.scene",
                                          [&](Engine& e) { e.CreateObject("Other").AddComponent<Recorder>().Use(seen, "O"); });
    local.LoadSceneNow(boot);
    // Loading Other tears Boot down, and Boot's destroy hook asks for Menu in the middle of that.
    // The load of Other still completes, and Other stays active until the end of the step, when
    // Menu replaces it.
    if (c.fromTeardown) local.LoadSceneNow(other);
    const int built = c.fromTeardown ? other : boot;
    EXPECT_EQ(local.ActiveSceneIndex(), built);
    EXPECT_EQ(local.Roots().size(), 1u);
    EXPECT_EQ(local.Roots()[0]->Name(), c.fromTeardown ? "Other" : "Boot") << "built alone, nothing nested in it";
    local.Step(0.1f);
    EXPECT_EQ(local.ActiveSceneIndex(), menu);
    ASSERT_EQ(local.Roots().size(), 1u);
    EXPECT_EQ(local.Roots()[0]->Name(), "Menu");
    local.UnloadScene();
  }
}

// Notes in its destroy hook whether the rest of its object and the child below are still there.
class Watcher : public Recorder {
 public:
  Ref<Recorder> firstMark;
  Ref<Recorder> child;

 protected:
  void OnDestroyed() override {
    Recorder::OnDestroyed();
    Note(Ref<platform::Transform>(&OwnTransform()).IsLive() ? "own transform live" : "own transform dead");
    Note(firstMark.IsLive() && Owner().Find<Recorder>() == firstMark.Get() ? "first mark found" : "first mark gone");
    // FindBelow begins with the object itself, so the watcher on the parent finds itself. Passing
    // true keeps the answer independent of whether the object still counts as active during
    // teardown.
    Note(child.IsLive() && Owner().FindBelow<Watcher>(true) == this ? "child live" : "child dead");
  }
};

TEST_F(LivenessTest, AllDisableThenAllDestroyHooksOfAnObjectAndItsChildrenRunWhileAllOfItIsLive) {
  SceneObject* parent = nullptr;
  Recorder* child = nullptr;
  Build([&](Engine& e) {
    parent = &e.CreateObject("Parent");
    Recorder& first = parent->AddComponent<Recorder>();
    first.Use(journal, "M1");
    Watcher& watcher = parent->AddComponent<Watcher>();
    watcher.Use(journal, "W");
    parent->AddComponent<Recorder>().Use(journal, "M2");
    child = &e.CreateObject("Child", &parent->GetTransform()).AddComponent<Recorder>();
    child->Use(journal, "C");
    watcher.firstMark = &first;
    watcher.child = child;
  });
  const Ref<platform::Transform> parentTransform = &parent->GetTransform();
  const Ref<Recorder> childRef = child;
  journal.Clear();
  // The hooks run in two sweeps over the parent and then the child: the disable hooks first, then
  // the destroy hooks. The watcher's notes fall between M1.destroy and C.destroy, so they see a
  // sibling whose destroy hook has run and a child whose hook is still to come, both live.
  engine.Destroy(*parent);
  engine.FlushDestructions();
  EXPECT_THAT(journal.entries,
              ElementsAre("M1.disable", "W.disable", "M2.disable", "C.disable", "M1.destroy", "W.destroy",
                          "W.own transform live", "W.first mark found", "W.child live", "M2.destroy", "C.destroy"));
  EXPECT_FALSE(parentTransform.IsLive());
  EXPECT_FALSE(childRef.IsLive());
  EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(LivenessTest, ADelayedDestructionCountsFromTheMomentItIsAskedFor) {
  struct Case {
    const char* name;
    float delay;
    int framesStillLive;  // 0.1 s frames after the one it was asked in
  };
  const Case cases[] = {
      {"one frame's delay outlasts the frame it was asked in", 0.1f, 0},
      {"two frames' delay, summed within the wait tolerance", 0.2f, 1},
      {"a delay that ends between two frames ends at the later one", 0.25f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor* asker = nullptr;
    SceneObject* target = nullptr;
    Build([&](Engine& e) {
      asker = &e.CreateObject("Asker").AddComponent<Actor>();
      target = &e.CreateObject("Target");
    });
    const Ref<SceneObject> ref = target;
    Frames(1);
    asker->onFrame = [&] {
      engine.Destroy(*target, c.delay);
      asker->onFrame = nullptr;
    };
    Frames(1);
    EXPECT_TRUE(ref.IsLive()) << "the frame it was asked in does not count";
    // With a delay of 0.25 s the count is 0.1 and 0.2 after these two frames, so the target is
    // live, and 0.3 after the next one, so it is gone. With 0.1 s no frame is run here and the
    // next one ends it. Counting the asking frame as well would end each case one frame early.
    Frames(c.framesStillLive);
    EXPECT_TRUE(ref.IsLive());
    Frames(1);
    EXPECT_FALSE(ref.IsLive());
  }
}

}  // namespace
