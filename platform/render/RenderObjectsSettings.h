/*
 * Holds in one plain record what configures a render-objects pass, with defaults for whatever is
 * not set.
 */
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/CustomCameraSettings.h"
#include "platform/render/Material.h"
#include "platform/render/RenderObjectsFilter.h"
#include "platform/render/RenderPassTiming.h"
#include "platform/render/StencilSettings.h"

namespace platform {

class FieldVisitor;

enum class RenderOverrideMode { None = 0, Material = 1, Shader = 2 };

// The whole configuration of a render-objects pass as a scene gives it, read as one record.
struct RenderObjectsSettings {
  std::string passTag = "RenderObjectsPass";
  RenderPassTiming timing = RenderPassTiming::AfterOpaques;
  // The filter's own layer mask starts at 0, so an untouched record selects no layer, whereas
  // ObjectDrawSettings starts with all of them.
  RenderObjectsFilter filterSettings;
  Ref<Material> overrideMaterial;
  int overrideMaterialPassIndex = 0;
  // A shader is given by name, as in Material, while the override material is an asset reference.
  std::string overrideShader;
  int overrideShaderPassIndex = 0;
  RenderOverrideMode overrideMode = RenderOverrideMode::Material;
  bool overrideDepthState = false;
  CompareFunction depthCompareFunction = CompareFunction::LessEqual;
  bool enableWrite = true;
  StencilSettings stencilSettings;
  CustomCameraSettings cameraSettings;

  void DeclareFields(FieldVisitor& fields);
};

}  // namespace platform
