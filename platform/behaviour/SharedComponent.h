#pragma once

#include <string>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/Task.h"
#include "platform/behaviour/TreeVariable.h"
#include "platform/core/Fields.h"

namespace platform {

// A task field that refers to a component in the scene through one of the tree's object (or
// transform) variables: the first T on the object that the variable holds.
//   "SoundAction": { "variable": "Growl" }
template <class T>
class SharedComponent {
 public:
  void DeclareFields(FieldVisitor& fields) { fields("variable", variable_); }

  // The component, or null when the variable holds no object or the object has no T.
  T* Get(const Task& task) const {
    if (variable_.empty()) return nullptr;
    if (!bound_) bound_ = task.Tree().Variables().Find(variable_);
    SceneObject* object = bound_ ? bound_->HeldObject() : nullptr;
    return object ? object->Find<T>() : nullptr;
  }
  const std::string& VariableName() const { return variable_; }
  void Clear() {
    variable_.clear();
    bound_ = nullptr;
  }

 private:
  std::string variable_;
  mutable const TreeVariable* bound_ = nullptr;
};

}  // namespace platform
