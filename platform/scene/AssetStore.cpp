/*
 * Turns project paths into shared asset objects, loading each on its first request and answering
 * later ones from a path index. A load normalizes the path, looks up the kind registered for the
 * requested type, then takes one of three routes: find a part inside another asset, make an empty
 * object and fill it, or have a loader build it whole. Fillers and loaders receive the store, so
 * loads can nest. The load-order list and the two indexes change together, which lets a failed
 * load be cut back to where it began.
 */
#include "platform/scene/AssetStore.h"

#include <fstream>
#include <sstream>

#include "platform/core/TypeName.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/TextFile.h"

namespace platform {
namespace {

// "<file>#<name>": the whole loaded as its own kind, then asked for the part.
Object& FindPart(AssetStore& store, const std::string& path, const AssetRegistry::Kind& kind) {
  const DataLocation where{path, {}, {}, {}, {}};
  // The last '#' divides, so the file's own path may hold one: "Assets/A#1.mixer#Voice" gives
  // "Assets/A#1.mixer" and "Voice".
  const std::size_t mark = path.rfind('#');
  if (mark == std::string::npos || mark == 0 || mark + 1 == path.size()) {
    throw LoadError(where, "a " + kind.name + " is named by its file and its name: <file>#<name>");
  }
  const std::string file = path.substr(0, mark);
  const std::string name = path.substr(mark + 1);
  Object* part = kind.findPart(store.Load(file, *kind.wholeType), name);
  if (!part) throw LoadError(where, ShortPrefix(file) + " has no " + kind.name + " named '" + ShortPrefix(name) + "'");
  return *part;
}

}  // namespace

AssetStore::AssetStore(Engine& engine) : engine_(&engine) {}

AssetStore::~AssetStore() {
  // Later assets may refer to earlier ones; let them go first.
  while (!assets_.empty()) assets_.pop_back();
}

std::filesystem::path AssetStore::Root() const { return root_.empty() ? ProjectFolder::Root() : root_; }

std::string AssetStore::Normal(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

std::filesystem::path AssetStore::FileOf(const std::string& path) const {
  const std::filesystem::path root = Root();
  if (!ProjectFolder::ResolvesInside(root, Normal(path))) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}}, "not a path inside the project folder");
  }
  return root / path;
}

std::string AssetStore::ReadText(const std::string& path) const {
  const std::filesystem::path file = FileOf(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}}, "no such file");
  }
  // On an error file_size returns the largest uintmax_t, so a file whose size cannot be read is
  // refused here too.
  if (std::filesystem::file_size(file, error) > TextFile::kMaxBytes) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}},
                    "larger than " + std::to_string(TextFile::kMaxBytes >> 20) + " MiB");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests `in`, which a failed open marks, and not `text`: inserting an empty file sets failbit on
  // `text` alone, so an empty file comes back as an empty string.
  if (!in) throw LoadError(DataLocation{path, {}, {}, {}, {}}, "the file cannot be read");
  return text.str();
}

JsonDocument AssetStore::ReadJson(const std::string& path, RepeatedKeys repeats) const {
  return JsonDocument::Parse(ReadText(path), path, repeats);
}

Object* AssetStore::Find(const std::string& path) const {
  auto it = byPath_.find(Normal(path));
  return it == byPath_.end() ? nullptr : it->second;
}

const std::string* AssetStore::PathOf(const Object& asset) const {
  auto it = pathOf_.find(&asset);
  return it == pathOf_.end() ? nullptr : &it->second;
}

Object& AssetStore::Load(const std::string& requested, const std::type_info& type) {
  const std::string path = Normal(requested);
  const DataLocation where{path, {}, {}, {}, {}};
  if (!ProjectFolder::StaysInside(path)) throw LoadError(where, "not a path inside the project folder");
  const AssetRegistry::Kind* kind = AssetRegistry::Instance().Find(type);
  if (!kind) throw LoadError(where, "no asset kind " + Demangle(type) + " is registered");
  if (Object* loaded = Find(path)) {
    // The match is exact: a request for a base class of the loaded asset's type is refused too.
    if (typeid(*loaded) != type) throw LoadError(where, "loaded as " + Demangle(typeid(*loaded)) + ", not as " + kind->name);
    return *loaded;
  }
  // An asset still being filled was already found above. One built in a single step is not indexed
  // until it is finished, so without this check two such files needing each other would recurse
  // without end.
  for (const std::string& open : loading_) {
    if (open == path) throw LoadError(where, "the file refers back to itself");
  }
  // Nested loads keep their own batches, but their entries lie after this one's mark, so they are
  // dropped too if this load fails.
  Batch batch(*this);
  try {
    if (kind->findPart) {
      EnterPart(path, FindPart(*this, path, *kind));
    } else if (kind->make) {
      // Entered before it is filled, so that files referring to each other resolve.
      kind->fill(Enter(path, kind->make()), path, *this);
    } else {
      loading_.push_back(path);
      // Takes the path off the list even when the loader throws; left there, it would make a later
      // retry look like a file referring to itself.
      const struct Done {
        std::vector<std::string>& loading;
        ~Done() { loading.pop_back(); }
      } done{loading_};
      std::unique_ptr<Object> made = kind->load(path, *this);
      if (!made) throw LoadError(where, "the file cannot be read as " + kind->name);
      Enter(path, std::move(made));
    }
  } catch (const LoadError&) {
    // Keeps the location a nested load gave its error; other exceptions are given this file's
    // location below.
    throw;
  } catch (const std::exception& e) {
    throw LoadError(where, e.what());
  }
  batch.Keep();
  return *byPath_.at(path);
}

Object& AssetStore::Enter(const std::string& path, std::unique_ptr<Object> asset) {
  asset->SetName(std::filesystem::path(path).stem().string());
  Object& entered = *asset;
  // The indexes point at the object itself, not at its Entry, so they stay good when assets_ grows
  // and moves its entries.
  assets_.push_back(Entry{path, std::move(asset), &entered});
  byPath_[path] = &entered;
  pathOf_[&entered] = path;
  return entered;
}

// A part keeps its own name.
void AssetStore::EnterPart(const std::string& path, Object& part) {
  assets_.push_back(Entry{path, nullptr, &part});
  byPath_[path] = &part;
  pathOf_[&part] = path;
}

void AssetStore::DropSince(std::size_t mark) {
  // Newest first, so a part's entry goes before the whole that owns it.
  while (assets_.size() > mark) {
    byPath_.erase(assets_.back().path);
    pathOf_.erase(assets_.back().asset);
    assets_.pop_back();
  }
}

AssetStore::Batch::~Batch() {
  if (!kept_) store_.DropSince(mark_);
}

}  // namespace platform
