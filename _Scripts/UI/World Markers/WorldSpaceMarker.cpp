#include "UI/World Markers/WorldSpaceMarker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "Character/Character.h"
#include "UI/UIManager.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<WorldSpaceMarker> registration("WorldSpaceMarker");

namespace {

// Below the lower bound gives the lower bound, else above the upper one gives the upper one, so a
// marker wider than the canvas keeps to the lower edge.
float KeepWithin(float value, float lower, float upper) {
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

}  // namespace

void WorldSpaceMarker::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_view", _view);
  f("_iconImage", _iconImage);
  f("_distanceText", _distanceText);
}

void WorldSpaceMarker::Enable(platform::Transform& target, platform::Sprite* icon, const platform::Color& color,
                              float scale, float maxVisibleDistance) {
  _target = &target;
  _isActive = true;
  _view->GetTransform().SetLocalScale(platform::Vector3(scale));
  _iconImage->SetSprite(icon);
  _iconImage->SetColor(color);
  _view->SetActive(true);
  _maxVisibleDistance = maxVisibleDistance > 0.0f ? maxVisibleDistance : std::numeric_limits<float>::infinity();
}

void WorldSpaceMarker::Disable() {
  _isActive = false;
  _view->SetActive(false);
}

void WorldSpaceMarker::OnAfterFrame() {
  if (!_isActive) return;
  if (!_target) {
    Disable();
    return;
  }
  FollowTarget(_target->Position());
}

void WorldSpaceMarker::FollowTarget(const platform::Vector3& targetPosition) {
  const float distance = glm::distance(Character::Instance->Transform().Position(), targetPosition);
  // Far targets are drawn larger than near ones.
  const float scale = std::clamp((distance - MinDistance) / MaxDistance, MinScale, 1.0f);

  const platform::Vector2 onCanvas = ScreenToCanvas(targetPosition);
  platform::UiRect& rect = Rect();
  const platform::UiRect& canvas = CanvasRect();
  // The scale of the previous frame is the one the marker is drawn at now.
  const platform::Vector3 ownScale = rect.LocalScale();
  const float halfWidth = rect.Width() * ownScale.x * 0.5f;
  const float halfHeight = rect.Height() * ownScale.y * 0.5f;
  rect.SetAnchoredPosition({KeepWithin(onCanvas.x, halfWidth, canvas.Width() - halfWidth),
                            KeepWithin(onCanvas.y, halfHeight, canvas.Height() - halfHeight)});
  rect.SetLocalScale({scale, scale, 1.0f});

  _view->SetActive(MinDistance <= distance && distance < _maxVisibleDistance);
  UpdateDistanceText(distance);
}

// Camera pixels to canvas units (the canvas spans the camera's view); behind the camera the
// projected x and y are negated.
platform::Vector2 WorldSpaceMarker::ScreenToCanvas(const platform::Vector3& targetPosition) {
  platform::Camera& cam = Cam();
  const platform::Vector3 screen = cam.ProjectToScreen(targetPosition);
  const float sign = screen.z >= 0.0f ? 1.0f : -1.0f;
  const platform::UiRect& canvas = CanvasRect();
  return {sign * (screen.x / cam.PixelWidth() * canvas.Width()),
          sign * (screen.y / cam.PixelHeight() * canvas.Height())};
}

void WorldSpaceMarker::UpdateDistanceText(float distance) {
  if (!_distanceText) return;
  // Formatted in place and set only when it changes, so a steady frame allocates nothing.
  char buffer[48];
  const auto result = fmt::format_to_n(buffer, std::size(buffer), "{0}m", std::ceil(distance));
  const std::string_view text(buffer, std::min(result.size, std::size(buffer)));
  if (_distanceText->Text() != text) _distanceText->SetText(std::string(text));
}

platform::UiRect& WorldSpaceMarker::Rect() {
  if (!_rect) _rect = Owner().Find<platform::UiRect>();
  return _rect.Require();
}

platform::UiRect& WorldSpaceMarker::CanvasRect() {
  if (!_canvasRect) _canvasRect = &UIManager::Instance->MainCanvas().Rect();
  return _canvasRect.Require();
}

// The cached camera serves while it is live, active and enabled; then the main camera of the moment.
platform::Camera& WorldSpaceMarker::Cam() {
  if (!_cam || !_cam->IsActiveAndEnabled()) _cam = platform::Camera::MainCamera();
  return _cam.Require();
}
