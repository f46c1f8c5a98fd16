#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class LightHitController;
class Monster;
namespace platform {
class BehaviourTree;
class Task;
}  // namespace platform

// Follows the level's monsters and tells, as lines: each labelled branch of a monster's tree that
// starts running ("monster 'Monster' enters 'Chase'"), each light hit, each reset to the start
// pose (tree off) and the tree switched on again. It reads the components' public state and
// listens to their events; it adds no behaviour.
class MonsterTrace {
 public:
  using LineSink = std::function<void(const std::string&)>;

  MonsterTrace(platform::Engine& engine, LineSink line) : engine_(engine), line_(std::move(line)) {}

  void Attach();
  void Poll();

 private:
  struct Watched {
    MonsterTrace* trace;
    std::string name;
    platform::Ref<platform::BehaviourTree> tree;
    std::vector<platform::Task*> branches;  // the labelled tasks
    std::vector<bool> running;
    bool treeOn = true;
    void OnHit() { trace->line_("monster '" + name + "' hit by light"); }
  };
  void PollMonster(Watched& watched);

  platform::Engine& engine_;
  LineSink line_;
  std::vector<std::unique_ptr<Watched>> monsters_;
};
