/*
 * Loads one-object scene texts whose composite steps list each other and compares the refusal with
 * the expected message. A row is refused when a chain of entries leads back to a step with no time
 * able to pass on the way. A step that may take time, or a play delay, breaks the chain, and the
 * file is then accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneFileTest.h"

namespace {

// One row: the name becomes the test's suffix, the components fill the object's array, and the
// message must match in full.
struct SelfPlayingCase {
  const char* name;
  std::string components;  // of the one object "Loop"
  std::string message;     // "" when the file is accepted
};

class SelfPlayingLists : public SceneFileTest, public ::testing::WithParamInterface<SelfPlayingCase> {};

// Every refusal opens with the file and object, so rows add only the part from the component on.
const std::string kLoop = "Assets/_Scenes/Bad.scene: object 'Loop', ";

// A composite that reaches itself through entries played at once could never end: refused at load.
TEST_P(SelfPlayingLists, AreRefusedAtLoadNamingTheStep) {
  // The row supplies the object's whole component array, so each id listed in `_actions` has to be
  // given in the same row.
  const std::string text = R"({"objects":[{"name":"Loop","components":[)" + GetParam().components + "]}]}";
  EXPECT_EQ(RefusalOf(text), GetParam().message.empty() ? "accepted" : GetParam().message);
}

// The path at the end of a message counts positions from 0, not ids: in the first row the sequence
// has id 3 but stands third, hence `/components/2`. In the third row the dummy steps 3 and 4 do
// not break the chain, and the message names only the composites on the loop.
INSTANTIATE_TEST_SUITE_P(
    ActionSequence, SelfPlayingLists,
    ::testing::Values(
        SelfPlayingCase{"SequenceListingItself",
                        R"({"type":"OnEnableTrigger"},{"type":"SimpleHandler","fields":{"_actions":[3]}},
                           {"type":"ActionSequence","id":3,"fields":{"_actions":[3]}})",
                        kLoop + "component 'ActionSequence': this step plays itself again before any time can pass "
                                "(Loop (ActionSequence) > Loop (ActionSequence)), so nothing could end it (at "
                                "/objects/0/components/2)"},
        SelfPlayingCase{"MultipleListingItself", R"({"type":"ActionMultiple","id":3,"fields":{"_actions":[3]}})",
                        kLoop + "component 'ActionMultiple': this step plays itself again before any time can pass "
                                "(Loop (ActionMultiple) > Loop (ActionMultiple)), so nothing could end it (at "
                                "/objects/0/components/0)"},
        SelfPlayingCase{"ThroughAnotherCompositeAndJoins",
                        R"({"type":"ActionSequence","id":1,"fields":{"_actions":[3, 2]}},
                           {"type":"ActionMultiple","id":2,"fields":{"_actions":[4, 1]}},
                           {"type":"DummyAction","id":3}, {"type":"DummyAction","id":4})",
                        kLoop + "component 'ActionSequence': this step plays itself again before any time can pass "
                                "(Loop (ActionSequence) > Loop (ActionMultiple) > Loop (ActionSequence)), so nothing "
                                "could end it (at /objects/0/components/0)"},
        SelfPlayingCase{"AfterAStepThatMayTakeTime",
                        R"({"type":"ActionSequence","id":1,"fields":{"_actions":[2, 1]}}, {"type":"MyAction","id":2})",
                        ""},
        SelfPlayingCase{"ThroughAnEntryWithADelay",
                        R"({"type":"ActionSequence","id":1,"fields":{"_actions":[2]}},
                           {"type":"ActionMultiple","id":2,"fields":{"_playDelay":0.5,"_actions":[1]}})",
                        ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
