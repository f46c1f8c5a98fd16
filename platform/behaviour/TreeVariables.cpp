/*
 * Searches the list in order, so the first of two variables with the same name is found; no match
 * gives null.
 */
#include "platform/behaviour/TreeVariables.h"

namespace platform {

TreeVariable* TreeVariables::Find(const std::string& name) {
  for (TreeVariable& variable : variables_) {
    if (variable.name == name) return &variable;
  }
  return nullptr;
}

const TreeVariable* TreeVariables::Find(const std::string& name) const {
  return const_cast<TreeVariables*>(this)->Find(name);
}

}  // namespace platform
