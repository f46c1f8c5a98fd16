#pragma once

#include <string>

#include "platform/behaviour/TaskStatus.h"
#include "platform/core/SceneObject.h"

namespace platform {

class BehaviourTree;
class CompositeTask;
class FieldVisitor;
class TreeVariables;

// One node of a behaviour tree. The runtime calls the hooks:
//  - OnAwake when the tree loads its tasks (each time it starts from stopped);
//  - OnStart when the tree reaches the task while it is not running;
//  - OnTick each time the tree reaches it: success, failure or running;
//  - OnEnd once it has finished (after success or failure) and when the tree interrupts it;
//  - OnReset when its values are put back to their defaults (ResetValues).
// A task's fields are declared once, by name, for the tree file.
class Task {
 public:
  virtual ~Task();
  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  virtual void DeclareFields(FieldVisitor& /*fields*/) {}
  // Checks the task's variable names against its tree's variables, beyond what the fields'
  // kinds check; throws FieldError naming the field.
  virtual void CheckVariables(const TreeVariables& /*variables*/) const {}

  // Starts the task if it is not running, ticks it, and ends it when it has finished.
  TaskStatus Run();
  // Ends the task (and its running children) if it is running.
  void Interrupt();
  void ResetValues() { OnReset(); }

  bool IsRunning() const { return running_; }
  // Whether the task answered since its composite last started, and what.
  bool HasAnswered() const { return answered_; }
  TaskStatus LastStatus() const { return last_; }
  void ForgetAnswer() { answered_ = false; }

  // A task that only answers a test: conditional tasks, and decorators over one.
  virtual bool IsConditional() const { return false; }
  virtual CompositeTask* AsComposite() { return nullptr; }

  // The label from the tree file, or the registered kind.
  const std::string& Name() const { return name_; }
  const std::string& Kind() const { return kind_; }
  BehaviourTree& Tree() const { return *tree_; }
  SceneObject& Owner() const;
  // A component on the tree's own scene object.
  template <class T>
  T* FindComponent() const {
    return Owner().Find<T>();
  }

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnTick() = 0;
  virtual void OnEnd() {}
  virtual void OnReset() {}

 protected:
  virtual void InterruptChildren() {}

 private:
  friend class TreeBuilder;

  void TellEntered() const;

  BehaviourTree* tree_ = nullptr;
  std::string name_;
  std::string kind_;
  bool running_ = false;
  bool answered_ = false;
  TaskStatus last_ = TaskStatus::Failure;
};

}  // namespace platform
