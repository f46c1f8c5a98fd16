#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour/TaskRegistry.h"
#include "platform/behaviour/TaskStatus.h"
#include "platform/scene/LoadError.h"

namespace platform {

// One task of a tree file as read: its kind, label, abort type, field values and children.
struct TreeNode {
  const TaskRegistry::Entry* kind = nullptr;
  std::string name;  // the file's label, else the kind's name
  AbortType abort = AbortType::None;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  DataLocation where;  // of the node's "fields"
  std::vector<TreeNode> children;
};

}  // namespace platform
