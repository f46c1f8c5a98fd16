/*
 * Registers the level asset kind and fills a level by reading its file into held content, which is
 * assigned only when reading succeeds.
 */
#include "platform/scene/SceneFile.h"

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/SceneReader.h"

namespace platform {

static const RegisterAssetKind<SceneFile> kind(&SceneFile::Fill);

void SceneFile::Fill(SceneFile& file, const std::string& path, AssetStore& store) {
  file.content_ = SceneReader::Read(store.ReadJson(path, RepeatedKeys::RefusedByReader).Root(), path, store);
}

}  // namespace platform
