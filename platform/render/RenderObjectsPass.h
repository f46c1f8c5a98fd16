#pragma once

#include <string>
#include <vector>

#include "platform/render/ObjectDrawSettings.h"
#include "platform/render/RenderPass.h"

namespace platform {

// The pipeline's stock pass that draws chosen objects again: those of a queue kind on the layers
// of a mask, optionally with an override material and depth and stencil states.
class RenderObjectsPass final : public RenderPass {
 public:
  RenderObjectsPass(std::string name, RenderPassTiming timing, std::vector<std::string> passNames,
                    RenderQueueKind queue, LayerMask layerMask, const CustomCameraSettings& camera);

  const std::string& Name() const { return name_; }
  const ObjectDrawSettings& Settings() const { return settings_; }

  // Null draws the objects with their own materials.
  void SetOverrideMaterial(Material* material) { settings_.overrideMaterial = Ref<Material>(material); }
  void SetOverrideMaterialPassIndex(int index) { settings_.overrideMaterialPassIndex = index; }
  void SetDepthState(bool write, CompareFunction compare) { settings_.depth = DepthState{write, compare}; }
  void SetStencilState(int reference, CompareFunction compare, StencilOperation pass, StencilOperation fail,
                       StencilOperation depthFail) {
    settings_.stencil = StencilState{reference, compare, pass, fail, depthFail};
  }

  void Execute(RenderContext& context, const RenderingData& data) override;

 private:
  std::string name_;
  ObjectDrawSettings settings_;
};

}  // namespace platform
