#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

class WorldSpaceMarker;

enum class WorldMarkerType : int {
  DefaultTarget = 0,
  SmallTarget = 1,
};

// The look of one marker type, kept in the controller's scene data.
class WorldMarkerInfo {
 public:
  WorldMarkerType MarkerType() const { return _markerType; }
  platform::Sprite* IconSprite() const { return _iconSprite.Get(); }
  platform::Color Color() const { return _color; }
  float Scale() const { return _scale; }

  void DeclareFields(platform::FieldVisitor& f);

 private:
  WorldMarkerType _markerType = WorldMarkerType::DefaultTarget;
  platform::Ref<platform::Sprite> _iconSprite;
  platform::Color _color{0.0f};
  float _scale = 0.7f;
};

// Binds pooled on-screen markers to target transforms. The pool and the looks are scene data;
// nothing is created or destroyed while the game runs.
class WorldMarkersController : public platform::Script {
 public:
  // Binds the first free marker to `target` with the look of `markerType`; a limit of 0 or less
  // means no upper distance limit. A target that already has a marker keeps it as it is.
  void ShowMarker(platform::Transform& target, WorldMarkerType markerType, float maxVisibleDistance);
  // Frees the marker of `target`, if it has one.
  void HideMarker(platform::Transform& target);
  // Frees every marker, in pool order.
  void DisableAll();

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  WorldSpaceMarker* GetMarker(const platform::Transform& target) const;
  WorldSpaceMarker* GetFreeMarker() const;
  const WorldMarkerInfo* GetInfo(WorldMarkerType markerType) const;
  // The pool and the looks are scene data: a request they cannot serve is a scene fault.
  void ReportUnserved(const platform::Transform& target, const std::string& why) const;

  std::vector<WorldMarkerInfo> _markersInfo;
  std::vector<platform::Ref<WorldSpaceMarker>> _markers;
};
