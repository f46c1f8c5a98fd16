#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour/Task.h"
#include "platform/behaviour/TreeVariables.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace platform {

class BehaviourTreeFile;

// Runs a tree file on its scene object. Its tasks are made at creation; the tree ticks once per
// frame, after the per-frame hooks, in creation order among the trees (BehaviourTreeSystem).
//  - Enabling it starts the tree (with `_startWhenEnabled`), loading its tasks again: every
//    task's awake hook runs. A paused tree resumes instead, where it stood.
//  - Disabling it stops the tree: running tasks get their end hook. With `_pauseWhenDisabled`
//    the tree pauses where it stands instead. A stop from inside a tick (a task's hook disabling
//    the tree) also ends that pass there: no task starts or ticks in it after the stop.
//  - A tree whose root has finished starts again at the next tick with `_restartWhenComplete`;
//    otherwise it stays complete until it is started again.
// Its shared variables start with the file's values; `_variables` sets this tree's own, by name.
class BehaviourTree : public Script {
 public:
  enum class State { Stopped, Running, Paused, Complete };

  ~BehaviourTree() override;

  State CurrentState() const { return state_; }
  // Starts the tree if it is not running (a paused one resumes).
  void StartTree();
  void StopTree();
  // One pass of the tree from the root, when it is running; the frame calls it.
  void Tick();
  // Whether the tree was stopped during the pass under way; its tasks go no further in it.
  bool StoppedInTick() const { return stoppedInTick_; }

  TreeVariables& Variables() { return variables_; }
  const TreeVariables& Variables() const { return variables_; }
  Task* Root() const { return root_.get(); }
  // Every task, a parent before its children.
  const std::vector<Task*>& Tasks() const { return tasks_; }
  // The first task of that label (or kind), parents before children.
  Task* FindTask(const std::string& name) const;

  // Loads another file's tasks (stopping the tree); an enabled tree with `_startWhenEnabled`
  // starts it at once.
  void SetTreeFile(BehaviourTreeFile* file);
  void DeclareFields(FieldVisitor& fields) override;
  void CheckFields() const override;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Load();
  void Awaken();
  TaskStatus RunRoot();

  Ref<BehaviourTreeFile> _tree;
  bool _startWhenEnabled = true;
  bool _restartWhenComplete = false;
  bool _pauseWhenDisabled = false;
  std::vector<TreeVariable> _variables;

  std::unique_ptr<Task> root_;
  std::vector<Task*> tasks_;
  TreeVariables variables_;
  State state_ = State::Stopped;
  bool ticking_ = false;
  bool stoppedInTick_ = false;
};

}  // namespace platform
