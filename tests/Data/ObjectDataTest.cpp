#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Data/ObjectData.h"
#include "support/LocalizationScope.h"
#include "support/ObjectKinds.h"

namespace {

TEST(ObjectData, TheDisplayNameFollowsTheDeviceLanguageAtEveryReadAndFallsBackLikeTheLookup) {
  LocalizationScope table{{ItemNamingLanguages("Key Name")}, "en_US"};
  const auto key = MakeObjectKind("key", "Key Name");
  const auto unnamed = MakeObjectKind("lamp", "No Such Item");
  EXPECT_EQ(key->DisplayName(), "en Key Name");
  table.SetLanguage("ru_RU");
  EXPECT_EQ(key->DisplayName(), "ru Key Name");
  EXPECT_EQ(unnamed->DisplayName(), "NaN");
}

}  // namespace
