/*
 * Attach collects the level's monsters with their starting state, and Poll reports differences
 * from it after each frame; light hits are written at once from their event.
 */
#include "MonsterTrace.h"

#include "NPC/Monsters/LightHitController.h"
#include "NPC/Monsters/Monster.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/Task.h"

void MonsterTrace::Attach() {
  monsters_.clear();
  std::vector<Monster*> found;
  for (platform::SceneObject* root : engine_.Roots()) root->FindAllBelow<Monster>(found, true);
  for (Monster* monster : found) {
    // Allocated singly because the light event keeps this address while monsters_ grows.
    auto watched = std::make_unique<Watched>();
    watched->trace = this;
    watched->name = monster->Owner().Name();
    watched->tree = monster->Owner().Find<platform::BehaviourTree>();
    if (watched->tree) {
      for (platform::Task* task : watched->tree->Tasks()) {
        // A task whose name equals its kind counts as unlabelled and is not followed.
        if (task->Name() != task->Kind()) watched->branches.push_back(task);
      }
      watched->treeOn = watched->tree->Enabled();
    }
    // Starts all false, so a branch already running at the first Poll is told as entered.
    watched->running.assign(watched->branches.size(), false);
    if (auto* light = monster->Owner().Find<LightHitController>()) {
      light->HitByLightEvent.Subscribe(watched.get(), &Watched::OnHit);
    }
    monsters_.push_back(std::move(watched));
  }
}

void MonsterTrace::Poll() {
  for (auto& watched : monsters_) PollMonster(*watched);
}

void MonsterTrace::PollMonster(Watched& watched) {
  if (!watched.tree) return;
  const bool on = watched.tree->Enabled();
  if (on != watched.treeOn) {
    watched.treeOn = on;
    line_("monster '" + watched.name + "' " + (on ? "hunts again" : "reset to its start pose, its tree off"));
  }
  for (std::size_t i = 0; i < watched.branches.size(); ++i) {
    const bool now = watched.branches[i]->IsRunning();
    if (now && !watched.running[i]) line_("monster '" + watched.name + "' enters '" + watched.branches[i]->Name() + "'");
    // Updated on stopping too, so that entering the branch again writes a new line.
    watched.running[i] = now;
  }
}
