#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour/TreeNode.h"
#include "platform/behaviour/TreeVariables.h"
#include "platform/core/Object.h"
#include "platform/scene/JsonDocument.h"

namespace platform {

class AssetStore;

// A behaviour tree authored as data: a JSON file under Assets/ (".tree"), read once and shared
// by the tree components that run it, each with tasks of its own.
//   { "variables": [ { "name": "Player", "kind": "transform" },
//                    { "name": "Speed", "kind": "float", "float": 3.5 } ],
//     "root": { "task": "Selector", "name": "Hunt", "abort": "none",
//               "fields": { <the task's declared fields> },
//               "children": [ <task>, ... ] } }
// Only "root" and a task's "task" are required. The file is refused whole, with one LoadError
// naming the file, the task and the field, for an unknown task kind or key, children where the
// kind takes none (or a decorator without exactly one), an abort on a task that takes none, a
// field value of the wrong kind, or a variable that the tree does not declare or declares with
// another kind.
class BehaviourTreeFile : public Object {
 public:
  static std::unique_ptr<BehaviourTreeFile> Load(const std::string& path, AssetStore& store);

  const std::string& Path() const { return path_; }
  const TreeVariables& Variables() const { return variables_; }
  const TreeNode& Root() const { return root_; }

 private:
  void ReadVariables(const JsonValue& list, const DataLocation& where, AssetStore& store);
  TreeNode ReadNode(const JsonValue& entry, const DataLocation& where) const;
  void ReadChildren(const JsonValue& entry, const DataLocation& where, TreeNode& node) const;

  std::string path_;
  JsonDocument document_;  // the nodes' fields point into it
  TreeVariables variables_;
  TreeNode root_;
};

}  // namespace platform
