#include "platform/SceneFile.h"

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/SceneReader.h"

namespace platform {

static const RegisterAssetKind<SceneFile> kind(&SceneFile::Load);

void SceneFile::Load(SceneFile& file, AssetStore& store) {
  file.content_ = SceneReader::Read(store.ReadJson(file.Path()), file.Path(), store);
}

}  // namespace platform
