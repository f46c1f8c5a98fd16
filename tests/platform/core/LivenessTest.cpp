/*
 * Pins down when objects, components and the references to them stop being live, and which hooks
 * and routines still run on the way there. A typical test builds a scene of recorder components
 * that write their hooks into a journal, asks for a destruction or a scene load from a hook or
 * between frames, steps the engine, and compares the journal's exact order. Asking and taking
 * effect are separate: a destruction waits for the running pass to end or for a flush, and a load
 * asked for inside a frame waits for that frame's end.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::Ref;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class Actor : public Recorder {
 public:
  std::function<void()> onFrame;
  Ref<platform::Transform> _target;

  // The name passed here is the one the missing-reference test expects to find in the logged
  // error.
  void DeclareFields(platform::FieldVisitor& f) override { f("_target", _target); }

 protected:
  void OnFrame() override {
    // The recorder writes first, so whatever the callback adds to the journal stands after this
    // frame entry.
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
  // This lambda is a coroutine, and its captures live in the closure, not in the coroutine's own
  // state. It is therefore kept in a named variable that lasts as long as the routine can step; a
  // temporary would leave the routine with dangling captures.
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
  // The killer was created first, so its per-frame hook asks for the destruction before the doomed
  // one's has run, and that one still runs. The destruction then falls between the per-frame pass
  // and the after pass: K gets its after and draw hooks, D does not, and the routine keeps the one
  // step it took in the frame before.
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
  // Asked between frames, so the very next frame counts. Two frames of 0.1 leave 0.1 to go, five
  // frames at scale 0 take nothing off, and one more at full scale ends the delay. The object is
  // inactive throughout, which must not pause the count.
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
    // Passing the component instead of its owner takes away this one component. The owner still
    // finds it for the rest of the pass; it then gets its disable and destroy hooks, and since
    // that is before the after and draw passes, neither appears in the journal, nor does anything
    // from the second frame.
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
    // The builder runs once for each load and points the static reference at the newest actor.
    // That is why it is live again after the reload, while the copy taken before it is dead: the
    // reload makes a new object, it does not revive the old one.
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
  // The callback sits on this instance alone, so the actor built at the frame's end has none and
  // asks for no further load. The frame plays out in full first, with the after and draw hooks on
  // the old actor, and then come its teardown and the new build.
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
  // The target is never assigned, so using it fails in each of the two frames and gives two error
  // lines. Healthy was created after Broken; its two frame entries show that the failure ends one
  // hook, not the pass.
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
  // Outside a frame this call just queues the object, so the reference still differs from an
  // absent one. The flush carries the destruction out, and from then on the same reference equals
  // an empty one and throws when dereferenced.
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

// The object asks for its own end while its creation hook is still running. It stays live through
// the build and is even enabled; the next frame then removes it before its first-frame or
// per-frame hook could run, so neither is in the journal.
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

// Runs callbacks from its creation, disable and destroy hooks.
class Hooked : public Recorder {
 public:
  // Has to be set inside the builder, because creation hooks run once the builder has returned;
  // the other two can be set any time before the teardown.
  std::function<void()> onCreate;
  std::function<void()> onDisable;
  std::function<void()> onDestroy;

 protected:
  void OnCreate() override {
    Recorder::OnCreate();
    if (onCreate) onCreate();
  }
  void OnDisabled() override {
    Recorder::OnDisabled();
    if (onDisable) onDisable();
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
    // Boot's callback needs Menu's index before Menu is registered, so it captures this variable
    // by reference and reads it when the hook runs, by which time the real index is in place.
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
    // In the teardown row it is this load that destroys Boot, whose destroy hook then asks for
    // Menu halfway through. In both rows the scene under way is finished first, and Menu replaces
    // it at the end of the next step, not inside the build.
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
    // Find returns the first match on the object, and the watcher is a Recorder too. Getting the
    // first mark back therefore shows that the component list is still whole and in order,
    // although that mark has already had its destroy hook.
    Note(firstMark.IsLive() && Owner().Find<Recorder>() == firstMark.Get() ? "first mark found" : "first mark gone");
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
  // Drops the entries from the build. What follows comes in two full rounds: disable for the
  // parent's components in the order they were added and then for the child's, and after that
  // destroy in the same order, so no destroy hook meets a part that is already gone.
  journal.Clear();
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
  // Counting starts with the frame after the ask. A delay of 0.1 ends in that first frame; 0.2 is
  // still live after one and ends in the second; 0.25 is still live at 0.2 and ends when the third
  // frame brings the sum to 0.3.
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
    Frames(c.framesStillLive);
    EXPECT_TRUE(ref.IsLive());
    Frames(1);
    EXPECT_FALSE(ref.IsLive());
  }
}

// Takes one step at the end of a frame and returns, so the engine also ends it.
platform::Routine StepAtAFramesEnd(int& steps) {
  co_await platform::EndOfFrame();
  // The counter is a reference, so it has to outlive the routine; the caller declares it ahead of
  // the engine and so destroys it later.
  ++steps;
}

TEST_F(LivenessTest, ARoutineStartedByADyingComponentsOwnHookEndsWithIt) {
  struct Case {
    const char* name;
    bool componentAlone;   // else with its object
    bool fromDestroyHook;  // else from the disable hook
  };
  const Case cases[] = {
      {"component destroyed alone, started by its disable hook", true, false},
      {"component destroyed alone, started by its destroy hook", true, true},
      {"object destroyed, started by the disable hook", false, false},
      {"object destroyed, started by the destroy hook", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal seen;  // outlives the engine
    int laterSteps = 0;
    Engine local;  // a routine left behind by one row must not run into the next
    Hooked* host = nullptr;
    local.BuildScene([&](Engine& e) {
      host = &e.CreateObject("Host").AddComponent<Hooked>();
      host->Use(seen, "H");
    });
    (c.fromDestroyHook ? host->onDestroy : host->onDisable) = [&] { host->StartRoutine(StepAtAFramesEnd(laterSteps)); };
    const Ref<SceneObject> object = &host->Owner();
    local.Step(0.1f);
    seen.Clear();
    if (c.componentAlone) {
      local.Destroy(*host);
    } else {
      local.Destroy(*object);
    }
    // Three frames give a routine that outlived its component three frame ends at which to step.
    // It was started after the destruction had begun, so a cleanup done once before the hooks
    // would miss it and the counter would rise.
    for (int frame = 0; frame < 3; ++frame) local.Step(0.1f);
    EXPECT_EQ(laterSteps, 0) << "no step once the component is gone";
    EXPECT_THAT(seen.entries, ElementsAre("H.disable", "H.destroy")) << "and no hook after its destroy hook";
    EXPECT_EQ(object.IsLive(), c.componentAlone);
    EXPECT_THAT(ErrorLines(), IsEmpty());
  }
}

// Destroys what a row names from its creation hook and carries that out at once, mid-build.
TEST_F(LivenessTest, ABuildGoesOnWithWhatRemainsWhenACreationHookCarriesOutADestruction) {
  enum class Victim { OwnComponent, OwnObject, ParentRoot, LaterRoot };
  struct Case {
    const char* name;
    Victim victim;
    // A component destroyed in its creation hook was not enabled yet, so it gets destroy without
    // disable. One whose creation hook has not run gets no hooks at all: when K1 destroys root A,
    // A is disabled and destroyed, K1 is destroyed, and K2 and L leave no trace. Destroying B
    // early likewise leaves no entry for it.
    std::vector<std::string> hooks;
    std::vector<std::string> roots;
  };
  // Scene: root A (A) with children Kid (K1 destroys, K2) and Kid2 (L); roots B (B) and C (C).
  const Case cases[] = {
      {"its own component, the next one on its object is still created",
       Victim::OwnComponent,
       {"A.create", "A.enable", "K1.create", "K1.destroy", "K2.create", "K2.enable", "L.create", "L.enable",
        "B.create", "B.enable", "C.create", "C.enable"},
       {"A", "B", "C"}},
      {"its own object, the next sibling is still created",
       Victim::OwnObject,
       {"A.create", "A.enable", "K1.create", "K1.destroy", "L.create", "L.enable", "B.create", "B.enable",
        "C.create", "C.enable"},
       {"A", "B", "C"}},
      {"the root above it, the next root is still created",
       Victim::ParentRoot,
       {"A.create", "A.enable", "K1.create", "A.disable", "A.destroy", "K1.destroy", "B.create", "B.enable",
        "C.create", "C.enable"},
       {"B", "C"}},
      {"a root not built yet, never created",
       Victim::LaterRoot,
       {"A.create", "A.enable", "K1.create", "K1.enable", "K2.create", "K2.enable", "L.create", "L.enable",
        "C.create", "C.enable"},
       {"A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ObjectId victim;
    Build([&](Engine& e) {
      SceneObject& a = e.CreateObject("A");
      a.AddComponent<Recorder>().Use(journal, "A");
      SceneObject& kid = e.CreateObject("Kid", &a.GetTransform());
      Hooked& k1 = kid.AddComponent<Hooked>();
      k1.Use(journal, "K1");
      kid.AddComponent<Recorder>().Use(journal, "K2");
      e.CreateObject("Kid2", &a.GetTransform()).AddComponent<Recorder>().Use(journal, "L");
      SceneObject& b = e.CreateObject("B");
      b.AddComponent<Recorder>().Use(journal, "B");
      e.CreateObject("C").AddComponent<Recorder>().Use(journal, "C");
      // The builder's locals are gone when the hook runs: it keeps pointers.
      k1.onCreate = [&victim, e = &e, which = c.victim, k1 = &k1, kid = &kid, a = &a, b = &b] {
        platform::Object* target = nullptr;
        switch (which) {
          case Victim::OwnComponent:
            target = k1;
            e->Destroy(*k1);
            break;
          case Victim::OwnObject:
            target = kid;
            e->Destroy(*kid);
            break;
          case Victim::ParentRoot:
            target = a;
            e->Destroy(*a);
            break;
          case Victim::LaterRoot:
            target = b;
            e->Destroy(*b);
            break;
        }
        // Read before the flush, since the target may be gone afterwards. An id can still be asked
        // about once its object is dead, which a plain pointer would not allow.
        victim = target->Id();
        e->FlushDestructions();
      };
    });
    EXPECT_FALSE(platform::Object::IsLive(victim));
    EXPECT_THAT(journal.entries, ::testing::ElementsAreArray(c.hooks));
    std::vector<std::string> roots;
    for (const SceneObject* root : engine.Roots()) roots.push_back(root->Name());
    EXPECT_THAT(roots, ::testing::ElementsAreArray(c.roots));
    EXPECT_THAT(ErrorLines(), IsEmpty());
    // The unload writes disable and destroy entries of its own, so the journal is cleared after it
    // and the next row starts empty.
    engine.UnloadScene();
    journal.Clear();
  }
}

}  // namespace

namespace {

// Destroys another object from its destroy hook and carries that out at once.
TEST_F(LivenessTest, ADestructionCarriedOutByADestroyHookLeavesNothingFreedInTheWalk) {
  struct Case {
    const char* name;
    bool unload;  // else its component is destroyed alone and it destroys its own object
    std::vector<std::string> hooks;
  };
  // In the first row B's hooks nest between H's and S's destroy hooks, and the unload then goes on
  // to C without visiting B again. In the second, H has already had its hooks when its object is
  // destroyed from within, so S alone is left to be disabled and destroyed; H must not get a
  // second pair.
  const Case cases[] = {
      {"an unload whose first root's destroy hook destroys a later root", true,
       {"H.disable", "S.disable", "H.destroy", "B.disable", "B.destroy", "S.destroy", "C.disable", "C.destroy"}},
      {"a component destroyed alone whose destroy hook destroys its object", false,
       {"H.disable", "H.destroy", "S.disable", "S.destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hooked* host = nullptr;
    SceneObject* later = nullptr;
    Build([&](Engine& e) {
      host = &e.CreateObject("Host").AddComponent<Hooked>();
      host->Use(journal, "H");
      host->Owner().AddComponent<Recorder>().Use(journal, "S");
      later = &e.CreateObject("B");
      later->AddComponent<Recorder>().Use(journal, "B");
      e.CreateObject("C").AddComponent<Recorder>().Use(journal, "C");
    });
    const Ref<SceneObject> hostObject = &host->Owner();
    host->onDestroy = [&] {
      // Both targets are still live here: the later root has not been reached by the unload, and
      // the host's object is untouched while its component goes alone.
      engine.Destroy(c.unload ? *later : *hostObject);
      engine.FlushDestructions();
    };
    journal.Clear();
    if (c.unload) {
      engine.UnloadScene();
      EXPECT_TRUE(engine.Roots().empty());
    } else {
      engine.Destroy(*host);
      engine.FlushDestructions();
      EXPECT_FALSE(hostObject.IsLive());
    }
    EXPECT_THAT(journal.entries, ::testing::ElementsAreArray(c.hooks));
    EXPECT_THAT(ErrorLines(), IsEmpty());
    engine.UnloadScene();
    journal.Clear();
  }
}

// The object model's order covers what a hook brings under a dying object too.
TEST_F(LivenessTest, AnObjectADestroyHookMovesUnderADyingObjectGetsItsHooksAndLeavesThePasses) {
  struct Case {
    const char* name;
    bool fromDisableHook;  // else from the destroy hook
    std::vector<std::string> hooks;
  };
  // Moved by the destroy hook, Stray arrives after the disable round is over, so it gets its own
  // disable and destroy at the end. Moved by the disable hook, it joins while that round is still
  // going and is disabled before H is destroyed. Either way it gets each hook once, with disable
  // first.
  const Case cases[] = {
      {"moved by a destroy hook", false, {"H.disable", "H.destroy", "S.disable", "S.destroy"}},
      {"moved by a disable hook", true, {"H.disable", "S.disable", "H.destroy", "S.destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hooked* host = nullptr;
    SceneObject* stray = nullptr;
    Build([&](Engine& e) {
      host = &e.CreateObject("Host").AddComponent<Hooked>();
      host->Use(journal, "H");
      stray = &e.CreateObject("Stray");
      stray->AddComponent<Recorder>().Use(journal, "S");
    });
    const Ref<SceneObject> strayRef = stray;
    (c.fromDisableHook ? host->onDisable : host->onDestroy) = [&] {
      stray->GetTransform().SetParent(&host->OwnTransform());
    };
    // A full frame before the move puts Stray into the per-frame passes, so the frame after the
    // destruction can show that it has left them.
    Frames(1);
    journal.Clear();
    engine.Destroy(host->Owner());
    engine.FlushDestructions();
    EXPECT_THAT(journal.entries, ::testing::ElementsAreArray(c.hooks));
    EXPECT_FALSE(strayRef.IsLive());
    EXPECT_TRUE(engine.Roots().empty());
    journal.Clear();
    Frames(1);
    EXPECT_THAT(journal.entries, IsEmpty()) << "no hook runs on what was swept up";
    EXPECT_THAT(ErrorLines(), IsEmpty());
    engine.UnloadScene();
    journal.Clear();
  }
}

}  // namespace

