/*
 * Checks that an item kind looks its display name up in the current language, and that an asset
 * file fills its declared fields. The first test builds kinds in memory; the second writes a file
 * and loads it through the asset store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Data/ObjectData.h"
#include "platform/core/Engine.h"
#include "platform/scene/AssetStore.h"
#include "support/TempFolder.h"
#include "support/LocalizationScope.h"
#include "support/ObjectKinds.h"

namespace {

TEST(ObjectData, TheDisplayNameFollowsTheDeviceLanguageAtEveryReadAndFallsBackLikeTheLookup) {
  LocalizationScope table{{ItemNamingLanguages("Key Name")}, "en_US"};
  const auto key = MakeObjectKind("key", "Key Name");
  const auto unnamed = MakeObjectKind("lamp", "No Such Item");
  EXPECT_EQ(key->DisplayName(), "en Key Name");
  // The same object is read again after the switch, so a name stored at creation would fail here.
  table.SetLanguage("ru_RU");
  EXPECT_EQ(key->DisplayName(), "ru Key Name");
  EXPECT_EQ(unnamed->DisplayName(), "NaN");
}

TEST(ObjectData, AnAssetFileNamesTheKindByItsDeclaredFields) {
  TempFolder project;
  std::filesystem::create_directories(project / "Assets/Items");
  // The file name and the Id differ on purpose: Name comes from the file, Id from the field.
  std::ofstream(project / "Assets/Items/Rusty Key.asset") << R"({"Id": "key", "_displayedNameLocKey": "Key Name"})";
  LocalizationScope table{{ItemNamingLanguages("Key Name")}, "en_US"};
  platform::Engine engine;
  auto& store = engine.System<platform::AssetStore>();
  store.SetRoot(project.Path());
  const ObjectData& key = store.Load<ObjectData>("Assets/Items/Rusty Key.asset");
  EXPECT_EQ(key.Name(), "Rusty Key");
  EXPECT_EQ(key.Id(), "key");
  EXPECT_EQ(key.Icon(), nullptr);
  EXPECT_EQ(key.DisplayName(), "en Key Name");
}

}  // namespace
