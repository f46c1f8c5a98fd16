#pragma once

#include <string>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/Task.h"
#include "platform/behaviour/TreeVariable.h"
#include "platform/core/Fields.h"

namespace platform {

// A task field that either names one of the tree's shared variables or holds a plain value:
//   "target": { "variable": "Player" }     "speed": { "value": 3.5 }
// T is one of the variable kinds' types (TreeVariable::As). A named variable must exist in the
// tree with T's kind: the tree file is refused otherwise.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(T value) : value_(std::move(value)) {}

  void DeclareFields(FieldVisitor& fields) {
    fields("variable", variable_);
    fields("value", value_);
  }

  // The variable's value, or the plain value.
  const T& Get(const Task& task) const {
    TreeVariable* variable = Bound(task);
    return variable ? variable->As<T>() : value_;
  }
  void Set(const Task& task, T value) {
    if (TreeVariable* variable = Bound(task)) {
      variable->As<T>() = std::move(value);
    } else {
      value_ = std::move(value);
    }
  }
  const std::string& VariableName() const { return variable_; }
  // Names no variable and holds the kind's empty value.
  void Clear() {
    variable_.clear();
    value_ = T{};
    bound_ = nullptr;
  }

 private:
  TreeVariable* Bound(const Task& task) const {
    if (variable_.empty()) return nullptr;
    if (!bound_) bound_ = task.Tree().Variables().Find(variable_);
    return bound_;
  }

  std::string variable_;
  T value_{};
  mutable TreeVariable* bound_ = nullptr;  // the tree's variables stay in place once loaded
};

}  // namespace platform
