#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"

class ObjectDummyView;

// Finds the in-hands models under its holder once, at creation, and shows or hides them by the
// Id of the kind they show. Models added to the holder later are not found.
class ObjectsViewManager : public platform::Script {
 public:
  void HideAll();
  // The first model of the kind in hierarchy order, or null; shows and hides nothing.
  ObjectDummyView* GetObjectView(const std::string& objectId) const;
  // Hides every model, then shows all the models of the kind.
  void ShowObjectView(const std::string& objectId);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  platform::Ref<platform::Transform> _viewsHolder;
  std::vector<platform::Ref<ObjectDummyView>> _views;
};
