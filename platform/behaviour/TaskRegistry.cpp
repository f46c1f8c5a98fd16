/*
 * Keeps the task kinds in one map keyed by name, which RegisterTask objects fill and lookups by
 * kind name read.
 */
#include "platform/behaviour/TaskRegistry.h"

#include <cassert>

namespace platform {

TaskRegistry& TaskRegistry::Instance() {
  // Built at first use, so registrations in other source files may run in any
  // static-initialisation order.
  static TaskRegistry registry;
  return registry;
}

void TaskRegistry::Add(Entry entry) {
  assert(!entries_.contains(entry.name) && "a task kind registers once");
  std::string name = entry.name;
  entries_.emplace(std::move(name), std::move(entry));
}

const TaskRegistry::Entry* TaskRegistry::Get(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::map<std::string, std::vector<std::string>> TaskRegistry::Palette() const {
  std::map<std::string, std::vector<std::string>> palette;
  // The map iterates by name, so each category's list comes out sorted.
  for (const auto& [name, entry] : entries_) palette[entry.category].push_back(name);
  return palette;
}

}  // namespace platform
