/*
 * Collects the in-hands models below the holder when the component is created, then turns them on
 * and off by the Id of their kind. Hiding, lookup and showing all walk that one list, so before
 * OnCreate has run they find nothing. The list holds Refs, and each walk skips an entry that has
 * gone empty.
 */
#include "Int Objects/Object dummy view/ObjectsViewManager.h"

#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ObjectsViewManager> registration("ObjectsViewManager");

namespace {

bool Shows(const ObjectDummyView& view, const std::string& objectId) {
  const ObjectData* info = view.Info();
  return info && info->Id() == objectId;
}

}  // namespace

void ObjectsViewManager::OnCreate() {
  std::vector<ObjectDummyView*> found;
  _viewsHolder->Owner().FindAllBelow(found, true);
  _views.assign(found.begin(), found.end());
  for (const ObjectDummyView* view : found) {
    // A model without a kind matches no Id; it is only ever hidden.
    if (!view->Info()) platform::Log::Error("ObjectDummyView on '" + view->Owner().Name() + "': field 'Info' is not set");
  }
}

void ObjectsViewManager::HideAll() {
  for (const auto& view : _views) {
    if (view) view->Show(false);
  }
}

ObjectDummyView* ObjectsViewManager::GetObjectView(const std::string& objectId) const {
  for (const auto& view : _views) {
    if (view && Shows(*view, objectId)) return view.Get();
  }
  return nullptr;
}

void ObjectsViewManager::ShowObjectView(const std::string& objectId) {
  HideAll();
  for (const auto& view : _views) {
    // There is no return at the first match, unlike in GetObjectView: two models with the Id
    // "torch" both appear, and an unknown Id leaves everything hidden.
    if (view && Shows(*view, objectId)) view->Show(true);
  }
}

void ObjectsViewManager::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_viewsHolder", _viewsHolder);
}
