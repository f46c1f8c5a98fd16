#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace platform {

class RenderPass;

// The readable name of a pass's kind ("RedTintRenderPass"): its type's name without namespaces,
// worked out at the kind's first sight and kept.
class RenderPassNames {
 public:
  std::string_view Of(const RenderPass& pass);

 private:
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace platform
