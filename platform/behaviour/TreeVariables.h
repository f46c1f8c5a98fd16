#pragma once

#include <string>
#include <vector>

#include "platform/behaviour/TreeVariable.h"

namespace platform {

// A tree's shared variables by name. Entries stay where they are once the tree is loaded, so a
// task may keep a pointer to one.
class TreeVariables {
 public:
  TreeVariable* Find(const std::string& name);
  const TreeVariable* Find(const std::string& name) const;
  std::vector<TreeVariable>& All() { return variables_; }
  const std::vector<TreeVariable>& All() const { return variables_; }

 private:
  std::vector<TreeVariable> variables_;
};

}  // namespace platform
