/*
 * Keeps scenes in the order they were added; none is removed, so a build index stays valid.
 */
#include "platform/core/SceneBuildList.h"

namespace platform {

int SceneBuildList::Add(std::string path, Builder builder) {
  entries_.push_back(Entry{std::move(path), std::move(builder)});
  return Count() - 1;
}

std::string SceneBuildList::Path(int index) const {
  return Holds(index) ? entries_[static_cast<std::size_t>(index)].path : std::string();
}

int SceneBuildList::IndexOf(const std::string& path) const {
  // If a path was added twice, the lower index is returned.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
