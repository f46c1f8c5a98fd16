/*
 * Checks how the hooks that a script type overrides are found and kept as a bit mask. The first
 * part compares the masks of several small types with masks written out by hand. The second makes
 * scripts in three ways, steps the engine, and checks that the frame hook runs every frame
 * whichever way was used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/EngineTest.h"

using platform::Script;

namespace {

class Silent : public Script {};

class FrameOnly : public Script {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};

// Declares no hook itself; the inherited one still has to count.
class InheritsFrame : public FrameOnly {};

class PrivateDraw final : public Script {
  // Private in a final class, so it can be neither named from outside nor reached through a
  // derived class.
  void OnInterfaceDraw() override {}
};

class PublicPhysics : public Script {
 public:
  void OnPhysicsStep() override {}
};

class Contacts : public Script {
 protected:
  void OnTriggerVolumeEnter(platform::Collider&) override {}
  void OnTriggerVolumeExit(platform::Collider&) override {}
};

class FirstAndAfter : public Script {
 protected:
  void OnFirstFrame() override {}
  void OnAfterFrame() override {}
};

// Constructed during static initialisation, so the name is registered before the test looks it up.
const platform::RegisterComponent<FrameOnly> registration("HookTestFrameOnly");

struct WrittenRow {
  // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
  std::string name;
  Script::HookMask written;
  Script::HookMask expected;
};

class WrittenHooksTest : public ::testing::TestWithParam<WrittenRow> {};

TEST_P(WrittenHooksTest, FindsTheHooksATypeWritesHoweverItDeclaresThem) {
  EXPECT_EQ(GetParam().written, GetParam().expected);
}

// The physics step is bit 0, the frame hook bit 1, the interface draw bit 3, and the two contact
// hooks are bits 5 and 6, giving 0b1100000. The masks are literals, so moving one of these bits
// fails here.
INSTANTIATE_TEST_SUITE_P(
    Types, WrittenHooksTest,
    ::testing::Values(WrittenRow{"none", Script::WrittenHooks<Silent>(), 0},
                      WrittenRow{"protected", Script::WrittenHooks<FrameOnly>(), 0b0000010},
                      WrittenRow{"fromBase", Script::WrittenHooks<InheritsFrame>(), 0b0000010},
                      WrittenRow{"privateInFinal", Script::WrittenHooks<PrivateDraw>(), 0b0001000},
                      WrittenRow{"public", Script::WrittenHooks<PublicPhysics>(), 0b0000001},
                      WrittenRow{"contacts", Script::WrittenHooks<Contacts>(), 0b1100000},
                      WrittenRow{"firstAndAfter", Script::WrittenHooks<FirstAndAfter>(), 0b0010100}),
    [](const ::testing::TestParamInfo<WrittenRow>& row) { return row.param.name; });

class ScriptHooksTest : public EngineTest {};

// However a script is made, the hooks its type writes run every frame.
TEST_F(ScriptHooksTest, EveryWayOfMakingAScriptKeepsItsWrittenHooks) {
  InheritsFrame* added = nullptr;
  FrameOnly* attached = nullptr;
  FrameOnly* registered = nullptr;
  Build([&](platform::Engine& e) {
    added = &e.CreateObject("Added").AddComponent<InheritsFrame>();
    std::unique_ptr<platform::Component> plain = std::make_unique<FrameOnly>();  // its type unknown to the object
    attached = &static_cast<FrameOnly&>(e.CreateObject("Attached").Attach(std::move(plain)));
    const auto* entry = platform::ComponentRegistry::Instance().Get("HookTestFrameOnly");
    registered = &static_cast<FrameOnly&>(e.CreateObject("Registered").Attach(entry->make()));
  });
  // The counts would be the same if every script were sent every hook. The Writes checks below
  // tell a known mask from that fallback.
  Frames(3);
  EXPECT_EQ(added->frames, 3);
  EXPECT_EQ(attached->frames, 3);
  EXPECT_EQ(registered->frames, 3);
  EXPECT_FALSE(registered->Writes(Script::kAfterFrameHook)) << "a registered type is known when it is made";
  EXPECT_TRUE(attached->Writes(Script::kAfterFrameHook)) << "a script of unknown type is sent every hook";
}

}  // namespace
