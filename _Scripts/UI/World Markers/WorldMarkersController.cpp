/*
 * Lends a fixed set of markers to targets and takes them back. ShowMarker needs both a free marker
 * and a look for the type before it enables anything; HideMarker and DisableAll release. No
 * separate list of bindings is kept: the searches read each marker's own active flag and target.
 */
#include "UI/World Markers/WorldMarkersController.h"

#include <string>

#include "UI/World Markers/WorldSpaceMarker.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<WorldMarkersController> registration("WorldMarkersController");

void WorldMarkerInfo::DeclareFields(platform::FieldVisitor& f) {
  f("_markerType", _markerType);
  f("_iconSprite", _iconSprite);
  f("_color", _color);
  f("_scale", _scale);
}

void WorldMarkersController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_markersInfo", _markersInfo);
  f("_markers", _markers);
}

void WorldMarkersController::ShowMarker(platform::Transform& target, WorldMarkerType markerType,
                                        float maxVisibleDistance) {
  // Otherwise a repeated request would bind a second marker to the same target, and HideMarker
  // would free only the first of them.
  if (GetMarker(target)) return;
  WorldSpaceMarker* marker = GetFreeMarker();
  const WorldMarkerInfo* info = GetInfo(markerType);
  // When the marker and the look are both lacking, only the full pool is reported.
  if (!marker) {
    ReportUnserved(target, "every marker is in use");
    return;
  }
  if (!info) {
    ReportUnserved(target, "no look for marker type " + std::to_string(static_cast<int>(markerType)));
    return;
  }
  marker->Enable(target, info->IconSprite(), info->Color(), info->Scale(), maxVisibleDistance);
}

void WorldMarkersController::ReportUnserved(const platform::Transform& target, const std::string& why) const {
  platform::Log::Error("WorldMarkersController on " + Owner().Name() + " cannot mark " + target.Owner().Name() +
                       ": " + why + ".");
}

void WorldMarkersController::HideMarker(platform::Transform& target) {
  if (WorldSpaceMarker* marker = GetMarker(target)) marker->Disable();
}

void WorldMarkersController::DisableAll() {
  for (const auto& marker : _markers) marker->Disable();
}

WorldSpaceMarker* WorldMarkersController::GetMarker(const platform::Transform& target) const {
  for (const auto& marker : _markers) {
    // A freed marker still remembers its last target, so the active flag must be tested as well;
    // without it ShowMarker would take a hidden marker for a bound one and return early.
    if (marker->IsActive() && marker->Target() == &target) return marker.Get();
  }
  return nullptr;
}

WorldSpaceMarker* WorldMarkersController::GetFreeMarker() const {
  for (const auto& marker : _markers) {
    if (!marker->IsActive()) return marker.Get();
  }
  return nullptr;
}

const WorldMarkerInfo* WorldMarkersController::GetInfo(WorldMarkerType markerType) const {
  for (const WorldMarkerInfo& info : _markersInfo) {
    // The first entry for a type wins. The pointer leads into _markersInfo, so it holds only while
    // that vector is unchanged.
    if (info.MarkerType() == markerType) return &info;
  }
  return nullptr;
}
