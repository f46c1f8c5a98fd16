#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour/TaskRegistry.h"
#include "platform/behaviour/TaskStatus.h"
#include "platform/scene/JsonValue.h"
#include "platform/scene/LoadError.h"

namespace platform {

// One task of a tree file as read: its kind, label, abort type, field values and children.
struct TreeNode {
  const TaskRegistry::Entry* kind = nullptr;
  std::string name;  // the file's label, else the kind's name
  AbortType abort = AbortType::None;
  std::optional<JsonValue> fields;  // in the tree file's document; none when the entry has none
  DataLocation where;  // of the node's "fields"
  std::vector<TreeNode> children;
};

}  // namespace platform
