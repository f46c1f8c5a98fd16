/*
 * Resolves an object kind's name through LocalizationManager and binds its three stored fields to
 * the names used in the asset.
 */
#include "Data/ObjectData.h"

#include "Localization/LocalizationManager.h"
#include "platform/scene/AssetRegistry.h"

static const platform::RegisterAssetKind<ObjectData> kind;

std::string ObjectData::DisplayName() const { return LocalizationManager::GetText(_displayedNameLocKey); }

void ObjectData::DeclareFields(platform::FieldVisitor& f) {
  f("Id", _id);
  f("Icon", _icon);
  f("_displayedNameLocKey", _displayedNameLocKey);
}
