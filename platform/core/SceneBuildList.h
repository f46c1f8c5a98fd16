#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// Owns the build list: each scene a run may load, by build index, with its path and builder.
// Relies on nothing; knows nothing of the loaded scene.
class SceneBuildList {
 public:
  using Builder = std::function<void(Engine&)>;

  // The new entry's build index.
  int Add(std::string path, Builder builder);
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Holds(int index) const { return index >= 0 && index < Count(); }
  // The path of a build index, or "" outside the list.
  std::string Path(int index) const;
  // The build index of a path, or -1.
  int IndexOf(const std::string& path) const;
  // The builder of an index the list holds.
  const Builder& BuilderOf(int index) const { return entries_[static_cast<std::size_t>(index)].builder; }

 private:
  struct Entry {
    std::string path;
    Builder builder;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
