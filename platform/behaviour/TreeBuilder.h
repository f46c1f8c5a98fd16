#pragma once

#include <memory>
#include <vector>

#include "platform/behaviour/Task.h"
#include "platform/behaviour/TreeNode.h"

namespace platform {

class AssetStore;
class BehaviourTree;
class BehaviourTreeFile;

// Makes the tasks of a tree file: each kind made from the registry, its fields read from the
// file, its variables checked against the tree's, its children below it. Throws LoadError.
class TreeBuilder {
 public:
  // The root of new tasks for `tree`; `tasks` receives every task, a parent before its children.
  static std::unique_ptr<Task> Build(const BehaviourTreeFile& file, BehaviourTree& tree, AssetStore& store,
                                     std::vector<Task*>& tasks);
  // Builds the file's tasks once and drops them: refuses what a build would.
  static void Check(const BehaviourTreeFile& file, AssetStore& store);

 private:
  TreeBuilder(const BehaviourTreeFile& file, BehaviourTree* tree, AssetStore& store, std::vector<Task*>& tasks)
      : file_(file), tree_(tree), store_(store), tasks_(tasks) {}
  std::unique_ptr<Task> BuildNode(const TreeNode& node);

  const BehaviourTreeFile& file_;
  BehaviourTree* tree_;
  AssetStore& store_;
  std::vector<Task*>& tasks_;
};

}  // namespace platform
