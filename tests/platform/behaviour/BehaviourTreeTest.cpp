/*
 * Runs behaviour trees made of scripted tasks and compares the journal their hooks write with the
 * exact text expected. The small builders put together the tree's JSON, Run loads it into a
 * component, and TreeFrames advances it, with a bar in the journal closing each frame. Since the
 * journal keeps growing, a test clears it at the point from which it wants to compare. The cases
 * cover the order of ticks in composites and decorators, aborts, disabling from outside and from
 * within a hook, restarting, and the trace of entered branches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Random.h"
#include "support/FieldAssign.h"
#include "support/TraceRecorder.h"
#include "support/TreeFixture.h"

using platform::BehaviourTree;
using platform::TaskStatus;

namespace {

// A task that answers from a script, one letter per tick: R for running, S for success, F for
// failure. The place in the script is kept when the task is started again, so "SF" under a
// repeater succeeds in the first run and fails in the second. Both texts go into the JSON
// unescaped, so they must hold no quotes or backslashes.
std::string Probe(const std::string& label, const std::string& answers) {
  return R"({"task": "Probe", "fields": {"label": ")" + label + R"(", "answers": ")" + answers + R"("}})";
}

std::string Tree(const std::string& root) { return R"({"root": )" + root + "}"; }

// `children` is a list already joined with commas. `extra` is put straight after the task's name,
// so it must begin with a comma, as in `, "abort": "self"`.
std::string Node(const std::string& kind, const std::string& children, const std::string& extra = "") {
  return R"({"task": ")" + kind + "\"" + extra + R"(, "children": [)" + children + "]}";
}

// One tree, the number of frames it needs to finish, and the journal and result it must leave.
struct OrderCase {
  const char* name;
  std::string root;
  int frames;
  const char* journal;  // after the awake hooks
  TaskStatus result;
};

class TreeOrder : public TreeTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TreeOrder, TicksAndEndHooksRunInTheKindsOrder) {
  const OrderCase& c = GetParam();
  BehaviourTree& tree = Run(Tree(c.root));
  // Loading the tree has already written the awake hooks; they are dropped here so that the
  // journal starts at the first tick.
  TaskJournal().Clear();
  TreeFrames(c.frames);
  EXPECT_EQ(Entries(), c.journal);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Complete);
  EXPECT_EQ(tree.Root()->LastStatus(), c.result);
}

// A finished child is not visited again: in the first case "a" is done in frame 1, and frame 2
// ticks just "b", without a second start. When a parallel child fails, the failing one ends first
// and the sibling still running is ended after it, hence "b.end a.end".
INSTANTIATE_TEST_SUITE_P(
    Composites, TreeOrder,
    ::testing::Values(
        OrderCase{"SequenceRunsOnWhileChildrenSucceed", Node("Sequence", Probe("a", "S") + "," + Probe("b", "RS")), 2,
                  "a.start a.tick a.end b.start b.tick | b.tick b.end |", TaskStatus::Success},
        OrderCase{"SequenceStopsAtAFailure", Node("Sequence", Probe("a", "F") + "," + Probe("b", "S")), 1,
                  "a.start a.tick a.end |", TaskStatus::Failure},
        OrderCase{"SelectorStopsAtASuccess",
                  Node("Selector", Probe("a", "F") + "," + Probe("b", "S") + "," + Probe("c", "S")), 1,
                  "a.start a.tick a.end b.start b.tick b.end |", TaskStatus::Success},
        OrderCase{"SelectorFailsWhenAllFail", Node("Selector", Probe("a", "F") + "," + Probe("b", "F")), 1,
                  "a.start a.tick a.end b.start b.tick b.end |", TaskStatus::Failure},
        OrderCase{"ParallelSucceedsWhenAllHave", Node("Parallel", Probe("a", "RS") + "," + Probe("b", "S")), 2,
                  "a.start a.tick b.start b.tick b.end | a.tick a.end |", TaskStatus::Success},
        OrderCase{"ParallelFailureEndsTheOthers", Node("Parallel", Probe("a", "R") + "," + Probe("b", "RF")), 2,
                  "a.start a.tick b.start b.tick | a.tick b.tick b.end a.end |", TaskStatus::Failure}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A repeating decorator starts at most one run of its child per tick, so three runs take three
// frames even though each is over at once. UntilFailure answers success when its child fails, as
// the failure is what it waited for.
INSTANTIATE_TEST_SUITE_P(
    Decorators, TreeOrder,
    ::testing::Values(
        OrderCase{"InverterTurnsSuccessIntoFailure", Node("Inverter", Probe("a", "S")), 1, "a.start a.tick a.end |",
                  TaskStatus::Failure},
        OrderCase{"InverterTurnsFailureIntoSuccess", Node("Inverter", Probe("a", "F")), 1, "a.start a.tick a.end |",
                  TaskStatus::Success},
        OrderCase{"RepeaterStartsOneRunPerTick", Node("Repeater", Probe("a", "S"), R"(, "fields": {"count": 3})"), 3,
                  "a.start a.tick a.end | a.start a.tick a.end | a.start a.tick a.end |", TaskStatus::Success},
        OrderCase{"RepeaterEndsOnFailureWhenAsked",
                  Node("Repeater", Probe("a", "SF"), R"(, "fields": {"count": 5, "endOnFailure": true})"), 2,
                  "a.start a.tick a.end | a.start a.tick a.end |", TaskStatus::Failure},
        OrderCase{"UntilSuccessRepeatsFailures", Node("UntilSuccess", Probe("a", "FFS")), 3,
                  "a.start a.tick a.end | a.start a.tick a.end | a.start a.tick a.end |", TaskStatus::Success},
        OrderCase{"UntilFailureRepeatsSuccesses", Node("UntilFailure", Probe("a", "SF")), 2,
                  "a.start a.tick a.end | a.start a.tick a.end |", TaskStatus::Success},
        OrderCase{"ReturnSuccessHidesAFailure", Node("ReturnSuccess", Probe("a", "RF")), 2,
                  "a.start a.tick | a.tick a.end |", TaskStatus::Success}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TreeTest, RepeaterForeverKeepsRunning) {
  BehaviourTree& tree = Run(Tree(Node("Repeater", Probe("a", "S"), R"(, "fields": {"repeatForever": true})")));
  TreeFrames(20);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Running);
}

TEST_F(TreeTest, RandomSelectorTriesEveryChildOnceInVaryingOrders) {
  // A fixed seed makes the shuffles the same in every run of the test, so seeing both orders is
  // not left to luck.
  platform::Random::Seed(7);
  // Both children fail, so the tree completes in every frame; restarting is what turns 20 frames
  // into 20 shuffles.
  Run(Tree(Node("RandomSelector", Probe("a", "F") + "," + Probe("b", "F"))),
      [](BehaviourTree& t) { AssignField(t, "_restartWhenComplete", true); });
  TaskJournal().Clear();
  TreeFrames(20);
  std::set<std::string> firsts;
  std::string frame;
  for (const std::string& entry : TaskJournal().entries) {
    // Entries are gathered until the bar that closes the frame, then judged as one text.
    if (entry != "|") {
      frame += entry + " ";
      continue;
    }
    EXPECT_TRUE(frame == "a.start a.tick a.end b.start b.tick b.end " || frame == "b.start b.tick b.end a.start a.tick a.end ")
        << frame;
    // The first character names the child tried first, which works because the labels are single
    // letters.
    firsts.insert(frame.substr(0, 1));
    frame.clear();
  }
  EXPECT_EQ(firsts, (std::set<std::string>{"a", "b"}));
}

TEST_F(TreeTest, LowerPriorityAbortInterruptsTheRunningBranchInTheSameTick) {
  const std::string seen = R"({"task": "Flag", "fields": {"flag": "seen"}})";
  Run(Tree(Node("Selector", Node("Sequence", seen + "," + Probe("chase", "R"), R"(, "abort": "lowerPriority")") + "," +
                                Node("Sequence", Probe("patrol", "R")))));
  // The flag is not set yet, so the first sequence fails and the selector settles on "patrol".
  TreeFrames(1);
  TaskJournal().Clear();
  TestFlags()["seen"] = true;
  TreeFrames(1);
  // The condition is asked once and its answer used at once: the patrol ends before the chase
  // starts, all ahead of the bar, so no frame passes without a running branch.
  EXPECT_EQ(Entries(), "seen? patrol.end chase.start chase.tick |");
}

TEST_F(TreeTest, LowerPriorityAbortWatchesOnlyWhileALaterBranchRuns) {
  const std::string seen = R"({"task": "Flag", "fields": {"flag": "seen"}})";
  Run(Tree(Node("Selector", Node("Sequence", seen + "," + Probe("chase", "R"), R"(, "abort": "lowerPriority")") + "," +
                                Probe("patrol", "R"))));
  // Set before the first frame this time, so the first branch is the one running and there is no
  // later branch to interrupt.
  TestFlags()["seen"] = true;
  TreeFrames(1);
  TaskJournal().Clear();
  TreeFrames(1);
  // No "seen?" entry: the condition is not asked again while its own branch runs.
  EXPECT_EQ(Entries(), "chase.tick |");
}

TEST_F(TreeTest, SelfAbortEndsItsOwnRunningChildWhenItsConditionFails) {
  TestFlags()["ok"] = true;
  BehaviourTree& tree = Run(Tree(Node("Sequence", R"({"task": "Flag", "fields": {"flag": "ok"}},)" + Probe("work", "R"),
                                      R"(, "abort": "self")")));
  TreeFrames(1);
  TaskJournal().Clear();
  TestFlags()["ok"] = false;
  TreeFrames(1);
  // The condition had already succeeded and "work" was running, yet it is asked again ahead of the
  // tick. Its failure ends "work" without another tick and fails the sequence.
  EXPECT_EQ(Entries(), "ok? work.end |");
  EXPECT_EQ(tree.Root()->LastStatus(), TaskStatus::Failure);
}

// The two ways a disabled tree can behave, with the journal of the disabling and of the return.
struct DisableCase {
  const char* name;
  bool pause;
  const char* onDisable;
  const char* onEnable;  // the enable and the next frame
};

class TreeDisable : public TreeTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(TreeDisable, DisablingStopsOrPausesAndEnablingStartsOrResumes) {
  const DisableCase& c = GetParam();
  BehaviourTree& tree = Run(Tree(Node("Sequence", Probe("a", "S") + "," + Probe("b", "R"))),
                            [&](BehaviourTree& t) { AssignField(t, "_pauseWhenDisabled", c.pause); });
  // By now "a" is done and "b" is running, so a resume and a start from the root leave different
  // journals.
  TreeFrames(2);
  TaskJournal().Clear();
  tree.SetEnabled(false);
  // Compared before another frame runs: the end hooks belong to the disabling itself.
  EXPECT_EQ(Entries(), c.onDisable);
  TreeFrames(1);
  // Drops the frame spent disabled, so the next comparison begins at the enabling.
  TaskJournal().Clear();
  tree.SetEnabled(true);
  TreeFrames(1);
  EXPECT_EQ(Entries(), c.onEnable);
}

// A plain disable ends "b" and enabling loads the tasks afresh, so the awake hooks run again and
// "a" is repeated. A paused tree writes nothing on the way out and goes on with a tick of "b",
// with no new start.
INSTANTIATE_TEST_SUITE_P(
    BothWays, TreeDisable,
    ::testing::Values(DisableCase{"PlainDisableStopsAndReloads", false, "b.end",
                                  "a.awake b.awake a.start a.tick a.end b.start b.tick |"},
                      DisableCase{"PauseWhenDisabledResumesWhereItStood", true, "", "b.tick |"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A task that disables its own tree from the named hook: "start", "tick" or "end".
std::string DisableIn(const std::string& label, const std::string& hook) {
  return R"({"task": "DisableTree", "fields": {"label": ")" + label + R"(", "disableIn": ")" + hook + R"("}})";
}

struct StopInsideCase {
  const char* name;
  std::string root;
  const char* journal;  // the frame of the disable and the next
};

class TreeStopInside : public TreeTest, public ::testing::WithParamInterface<StopInsideCase> {};

// A task whose hook disables its own tree (a capture over inside its tick): the pass under way
// ends there, every running task gets its end hook once and nothing starts or ticks after it.
TEST_P(TreeStopInside, ThePassEndsAtTheDisable) {
  const StopInsideCase& c = GetParam();
  BehaviourTree& tree = Run(Tree(c.root));
  TaskJournal().Clear();
  // The second frame shows that the tree stays stopped: it must add nothing but its bar.
  TreeFrames(2);
  EXPECT_EQ(Entries(), c.journal);
  EXPECT_EQ(tree.CurrentState(), BehaviourTree::State::Stopped);
  for (const platform::Task* task : tree.Tasks()) EXPECT_FALSE(task->IsRunning()) << task->Name() << " left running";
}

// In the case with a running sibling, "b.end" comes before "d.end", so the stop reaches the
// sibling first. When the disable comes from the end hook itself, that hook must still be
// journaled just once.
INSTANTIATE_TEST_SUITE_P(
    Hooks, TreeStopInside,
    ::testing::Values(
        StopInsideCase{"InItsTickTheNextChildDoesNotStart",
                       Node("Sequence", DisableIn("d", "tick") + "," + Probe("b", "R")), "d.start d.tick d.end | |"},
        StopInsideCase{"InItsStartItIsNotTicked", Node("Sequence", DisableIn("d", "start") + "," + Probe("b", "R")),
                       "d.start d.end | |"},
        StopInsideCase{"InItsEndTheNextChildDoesNotStart",
                       Node("Sequence", DisableIn("d", "end") + "," + Probe("b", "R")), "d.start d.tick d.end | |"},
        StopInsideCase{"UnderADecoratorTheSelectorTriesNoOtherChild",
                       Node("Selector", Node("Inverter", DisableIn("d", "tick")) + "," + Probe("b", "R")),
                       "d.start d.tick d.end | |"},
        StopInsideCase{"ARunningParallelSiblingEndsOnce",
                       Node("Parallel", Probe("b", "R") + "," + DisableIn("d", "tick")),
                       "b.start b.tick d.start d.tick b.end d.end | |"},
        StopInsideCase{"ALaterParallelSiblingDoesNotStart",
                       Node("Parallel", DisableIn("d", "tick") + "," + Probe("b", "R")), "d.start d.tick d.end | |"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TreeTest, EnabledAgainAfterAStopInsideItsTickTheTreeRunsFromTheRoot) {
  BehaviourTree& tree =
      Run(Tree(Node("Sequence", Probe("a", "S") + "," + DisableIn("d", "tick") + "," + Probe("b", "R"))));
  TreeFrames(1);
  TaskJournal().Clear();
  tree.SetEnabled(true);
  TreeFrames(1);
  // The stop ended the old run, so the tasks are loaded and awakened again and "a" runs anew. The
  // second task then disables the tree once more, which is why "b" never starts.
  EXPECT_EQ(Entries(), "a.awake b.awake a.start a.tick a.end d.start d.tick d.end |");
}

TEST_F(TreeTest, AwakeHooksRunWhenTheTreeLoadsItsTasks) {
  Run(Tree(Node("Sequence", Probe("a", "R"))));
  // No frame has run and the journal was not cleared, so this entry comes from loading alone.
  EXPECT_EQ(Entries(), "a.awake");
}

TEST_F(TreeTest, WithoutStartWhenEnabledTheTreeWaitsForAStart) {
  BehaviourTree& tree =
      Run(Tree(Probe("a", "R")), [](BehaviourTree& t) { AssignField(t, "_startWhenEnabled", false); });
  TreeFrames(2);
  // Two bare bars: without a start the tasks are not even loaded, and their awake hooks follow
  // later, with StartTree.
  EXPECT_EQ(Entries(), "| |");
  tree.StartTree();
  TreeFrames(1);
  EXPECT_EQ(Entries(), "| | a.awake a.start a.tick |");
}

TEST_F(TreeTest, RestartWhenCompleteRunsTheRootAgainNextTick) {
  Run(Tree(Probe("a", "S")), [](BehaviourTree& t) { AssignField(t, "_restartWhenComplete", true); });
  TaskJournal().Clear();
  TreeFrames(2);
  // There is no awake between the two runs: a restart uses the tasks already loaded, unlike
  // enabling after a plain disable.
  EXPECT_EQ(Entries(), "a.start a.tick a.end | a.start a.tick a.end |");
}

TEST_F(TreeTest, TreesTickInTheCreationOrderOfTheirComponents) {
  platform::BehaviourTreeFile& first = TreeFile(Tree(Probe("first", "R")));
  platform::BehaviourTreeFile& second = TreeFile(Tree(Probe("second", "R")));
  Build([&](platform::Engine& e) {
    // Created as "B" before "A", so ticking in the order of names would give a different journal.
    e.CreateObject("B").AddComponent<BehaviourTree>().SetTreeFile(&first);
    e.CreateObject("A").AddComponent<BehaviourTree>().SetTreeFile(&second);
  });
  TaskJournal().Clear();
  TreeFrames(1);
  EXPECT_EQ(Entries(), "first.start first.tick second.start second.tick |");
}

TEST_F(TreeTest, PaletteListsTheStockTasksByCategory) {
  const auto palette = platform::TaskRegistry::Instance().Palette();
  using ::testing::IsSupersetOf;
  // Supersets are enough, so further tasks in a category do no harm, while a category that is
  // absent makes `at` throw and fails the test.
  EXPECT_THAT(palette.at("Composites"), IsSupersetOf({"Parallel", "RandomSelector", "Selector", "Sequence"}));
  EXPECT_THAT(palette.at("Decorators"),
              IsSupersetOf({"Inverter", "Repeater", "ReturnSuccess", "UntilFailure", "UntilSuccess"}));
  EXPECT_THAT(palette.at("Movement"), IsSupersetOf({"Flee", "MoveTo", "Patrol", "Seek", "Stop", "Wander"}));
  EXPECT_THAT(palette.at("Perception"), IsSupersetOf({"CanSeeObject", "WithinDistance"}));
  EXPECT_THAT(palette.at("Utility"), IsSupersetOf({"CompareSharedVariable", "Log", "SetSharedVariable", "Wait"}));
}

// The selector tries "Stunned", which its condition turns away in its first tick, then enters
// "Chase" for two ticks, then "Patrol", which answers Running; the unlabelled probes are plumbing.
TEST_F(TreeTest, ABranchIsToldEnteredWhenItGoesOnRunningFromItsFirstTickAndOnlyThen) {
  const TraceRecorder trace;
  const std::string stunned = Node("Sequence", Probe("hit", "F"), R"(, "name": "Stunned")");
  const std::string chase = Node("Sequence", Probe("seek", "RRF"), R"(, "name": "Chase")");
  const std::string patrol = Node("Sequence", Probe("walk", "R"), R"(, "name": "Patrol")");
  Run(Tree(Node("Selector", stunned + "," + chase + "," + patrol, R"(, "name": "Hunt")")));
  TreeFrames(1);
  // The child comes before its parent because a branch is told after its first tick returns
  // running, and the child's tick returns inside the parent's.
  EXPECT_THAT(trace.Of({"tree branch entered"}), ::testing::ElementsAre("tree branch entered 'Monster' (Chase)",
                                                                          "tree branch entered 'Monster' (Hunt)"));
  // "seek" runs in frames 1 and 2 and fails in frame 3, where "Patrol" is entered at once. Frames
  // 4 and 5 must add no line, neither for it nor for "Hunt", which has been running since frame 1.
  TreeFrames(4);
  EXPECT_THAT(trace.Of({"tree branch entered"}),
              ::testing::ElementsAre("tree branch entered 'Monster' (Chase)", "tree branch entered 'Monster' (Hunt)",
                                     "tree branch entered 'Monster' (Patrol)"))
      << "told once while it runs on";
}

}  // namespace
