/*
 * Turns a pass's runtime type into a short readable name, demangling it once per type and serving
 * later calls from a map.
 */
#include "platform/render/RenderPassNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/render/RenderPass.h"

namespace platform {
namespace {

std::string Demangled(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
  std::string full = status == 0 && name ? name.get() : mangled;
  const std::size_t scope = full.rfind("::");
  return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace

std::string_view RenderPassNames::Of(const RenderPass& pass) {
  const std::type_index kind(typeid(pass));
  auto it = names_.find(kind);
  if (it == names_.end()) it = names_.emplace(kind, Demangled(kind.name())).first;
  // The view stays valid as the map grows, because rehashing an unordered_map doesn't move its
  // elements.
  return it->second;
}

}  // namespace platform
