/*
 * Turns a shared tree file into one component's own tasks and variable values, then starts,
 * pauses, ticks and stops them. Load() fills variables_, root_ and tasks_, where tasks_ holds
 * plain pointers into the tree that root_ owns. state_ decides whether a start or a tick does
 * anything, and stoppedInTick_ tells a pass under way that one of its own tasks stopped the tree.
 */
#include "platform/behaviour/BehaviourTree.h"

#include <utility>

#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/behaviour/BehaviourTreeSystem.h"
#include "platform/behaviour/TreeBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

static const RegisterComponent<BehaviourTree> registration("BehaviourTree");

BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::DeclareFields(FieldVisitor& fields) {
  Script::DeclareFields(fields);
  fields("_tree", _tree);
  fields("_startWhenEnabled", _startWhenEnabled);
  fields("_restartWhenComplete", _restartWhenComplete);
  fields("_pauseWhenDisabled", _pauseWhenDisabled);
  fields("_variables", _variables);
}

void BehaviourTree::CheckFields() const {
  for (std::size_t i = 0; i < _variables.size(); ++i) {
    const TreeVariable& own = _variables[i];
    const std::string at = "_variables[" + std::to_string(i) + "]";
    if (!_tree) throw FieldError(at, "a variable without a tree file (_tree) to hold it");
    const TreeVariable* declared = _tree->Variables().Find(own.name);
    if (!declared) {
      throw FieldError(at + ".name", "tree file " + _tree->Path() + " has no variable '" + own.name + "'");
    }
    // An entry may leave its kind empty; a kind that is given must match the declared one.
    if (!own.kind.empty() && own.kind != declared->kind) {
      throw FieldError(at + ".kind", "variable '" + own.name + "' is a " + declared->kind + " in " + _tree->Path());
    }
  }
}

void BehaviourTree::OnCreate() {
  Owner().EngineRef().System<BehaviourTreeSystem>().Created(*this);
  Load();
}

void BehaviourTree::OnDestroyed() { Owner().EngineRef().System<BehaviourTreeSystem>().Destroyed(*this); }

void BehaviourTree::Load() {
  if (!_tree) return;
  // The file's values go in first, then this component's by name: a Speed of 3.5 in the file and 5
  // here gives 5, for this tree alone.
  variables_.All() = _tree->Variables().All();
  for (const TreeVariable& own : _variables) {
    if (TreeVariable* variable = variables_.Find(own.name)) variable->SetValueFrom(own);
  }
  // Cleared first, since these pointers dangle once root_ is replaced.
  tasks_.clear();
  root_ = TreeBuilder::Build(*_tree, *this, Owner().EngineRef().System<AssetStore>(), tasks_);
}

void BehaviourTree::SetTreeFile(BehaviourTreeFile* file) {
  // Interrupts the old tasks while they still exist.
  StopTree();
  _tree = file;
  if (!IsCreated()) return;
  Load();
  if (IsActiveAndEnabled() && _startWhenEnabled) StartTree();
}

void BehaviourTree::OnEnabled() {
  if (state_ == State::Paused || _startWhenEnabled) StartTree();
}

void BehaviourTree::OnDisabled() {
  if (_pauseWhenDisabled && state_ == State::Running) {
    state_ = State::Paused;
  } else {
    StopTree();
  }
}

void BehaviourTree::StartTree() {
  if (!root_ || state_ == State::Running) return;
  // A paused tree skips the awake hooks; a stopped or complete one runs them again.
  if (state_ != State::Paused) Awaken();
  state_ = State::Running;
}

void BehaviourTree::Awaken() {
  for (Task* task : tasks_) task->OnAwake();
}

void BehaviourTree::StopTree() {
  // Marked only during a pass; a mark set outside one would make the next pass look stopped.
  stoppedInTick_ = stoppedInTick_ || ticking_;
  if (root_) root_->Interrupt();
  state_ = State::Stopped;
}

void BehaviourTree::Tick() {
  if (state_ != State::Running) return;
  const TaskStatus status = RunRoot();
  const bool stopped = std::exchange(stoppedInTick_, false);
  // A stop from a task's hook has already set state_, so the root's answer must not overwrite it.
  if (!stopped && status != TaskStatus::Running && !_restartWhenComplete) state_ = State::Complete;
}

// The marks last only while the root runs, also when a task throws out of it.
TaskStatus BehaviourTree::RunRoot() {
  ticking_ = true;
  try {
    const TaskStatus status = root_->Run();
    ticking_ = false;
    return status;
  } catch (...) {
    ticking_ = false;
    // The throw skips the reset in Tick(), so the mark is cleared here.
    stoppedInTick_ = false;
    throw;
  }
}

Task* BehaviourTree::FindTask(const std::string& name) const {
  for (Task* task : tasks_) {
    // An earlier task matching by kind wins over a later one matching by label.
    if (task->Name() == name || task->Kind() == name) return task;
  }
  return nullptr;
}

}  // namespace platform
