#include "platform/ui/CanvasSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CanvasSystem::CanvasSystem(Engine& engine) : engine_(engine) { engine.System<RenderSystem>().SetOverlay(this); }

// The render system, placed after this one, has already ended when the engine ends its systems.
CanvasSystem::~CanvasSystem() {
  if (RenderSystem* render = engine_.SystemIfMade<RenderSystem>(); render && render->Overlay() == this) {
    render->SetOverlay(nullptr);
  }
}

void CanvasSystem::GatherInto(RenderFrame& frame) { drawList_.Gather(engine_, frame); }

}  // namespace platform
