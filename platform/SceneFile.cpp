/*
 * Registers scene files as an asset kind; the loader parses the JSON once and leaves the asset
 * owning the resulting content.
 */
#include "platform/SceneFile.h"

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/SceneReader.h"

namespace platform {

static const RegisterAssetKind<SceneFile> kind(&SceneFile::Fill);

void SceneFile::Fill(SceneFile& file, const std::string& path, AssetStore& store) {
  file.content_ = SceneReader::Read(store.ReadJson(path), path, store);
}

}  // namespace platform
