/*
 * Loads project files into shared assets and hands out the same object for later requests of the
 * same path. Load looks up the kind by type, enters the new asset in both assets_ and byPath_,
 * then runs the kind's loader, which may call back into the store for further assets. A Batch
 * undoes those entries if loading throws. Paths are normalised before they serve as keys.
 */
#include "platform/AssetStore.h"

#include <fstream>
#include <sstream>

#include "platform/AssetRegistry.h"
#include "platform/LoadError.h"

namespace platform {
namespace {

// nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 14: <detail>".
LoadError SyntaxError(const std::string& file, const std::string& what) {
  static const std::string lead = "parse error at ";
  const std::size_t at = what.find(lead);
  const std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  if (colon == std::string::npos) return LoadError(DataLocation{file, {}, {}, {}, {}}, "not valid JSON: " + what);
  const std::string position = what.substr(at + lead.size(), colon - at - lead.size());
  return LoadError(DataLocation{file, {}, {}, {}, position}, "not valid JSON: " + what.substr(colon + 2));
}

}  // namespace

AssetStore::AssetStore(Engine& engine) : engine_(&engine) {}

AssetStore::~AssetStore() {
  // Later assets may refer to earlier ones; let them go first.
  while (!assets_.empty()) assets_.pop_back();
}

std::string AssetStore::Normal(const std::string& path) {
  // Works on the text alone, without touching the disk, so links are not resolved and the file
  // need not exist.
  return std::filesystem::path(path).lexically_normal().generic_string();
}

std::string AssetStore::ReadText(const std::string& path) const {
  const std::filesystem::path file = FileOf(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}}, "no such file");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not text: an empty file sets the fail state only on text, and so
  // yields an empty string.
  if (!in) throw LoadError(DataLocation{path, {}, {}, {}, {}}, "the file cannot be read");
  return text.str();
}

nlohmann::ordered_json AssetStore::ReadJson(const std::string& path) const { return ParseJson(ReadText(path), path); }

nlohmann::ordered_json AssetStore::ParseJson(const std::string& text, const std::string& file) {
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::parse_error& e) {
    throw SyntaxError(file, e.what());
  }
}

Asset* AssetStore::Find(const std::string& path) const {
  auto it = byPath_.find(Normal(path));
  return it == byPath_.end() ? nullptr : it->second;
}

Asset& AssetStore::Load(const std::string& requested, const std::type_info& type) {
  const std::string path = Normal(requested);
  const AssetRegistry::Kind* kind = AssetRegistry::Instance().Find(type);
  if (!kind) throw LoadError(DataLocation{path, {}, {}, {}, {}}, "no asset kind " + Demangle(type) + " is registered");
  if (Asset* loaded = Find(path)) {
    // The match is exact: asking for a base class of the loaded type is refused too.
    if (typeid(*loaded) != type) {
      throw LoadError(DataLocation{path, {}, {}, {}, {}},
                      "loaded as " + Demangle(typeid(*loaded)) + ", not as " + kind->name);
    }
    return *loaded;
  }
  // Marks the size before this asset is entered. With 5 assets held, this one becomes the sixth
  // and one its loader requests the seventh; if loading then fails, both go, even though the inner
  // load kept its own batch.
  Batch batch(*this);
  std::unique_ptr<Asset> made = kind->make();
  Asset& asset = *made;
  asset.path_ = path;
  asset.SetName(std::filesystem::path(path).stem().string());
  // Entered before its contents are read, so that files referring to each other resolve.
  assets_.push_back(std::move(made));
  byPath_[path] = &asset;
  try {
    kind->load(asset, *this);
  } catch (const LoadError&) {
    // Passed on unchanged, so the error keeps the location it was thrown with; other exceptions
    // get this file's path.
    throw;
  } catch (const std::exception& e) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}}, e.what());
  }
  batch.Keep();
  return asset;
}

void AssetStore::DropSince(std::size_t mark) {
  while (assets_.size() > mark) {
    // The map entry goes first, because its key is read from the asset that pop_back destroys.
    byPath_.erase(assets_.back()->Path());
    assets_.pop_back();
  }
}

AssetStore::Batch::~Batch() {
  if (!kept_) store_.DropSince(mark_);
}

}  // namespace platform
