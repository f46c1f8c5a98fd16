/*
 * Mirrors the pipeline's temporary textures as GL targets, held in a map keyed by allocation id.
 * Of makes a target at the first request and hands out the same one afterwards, while Sync
 * destroys those whose id can no longer be found. Sampling settings are applied once, right after
 * a target is made.
 */
#include "platform/window/GlTemporaryTextures.h"

#include <algorithm>

namespace platform {
namespace {

GLint FilterOf(FilterMode mode, bool minifying) {
  switch (mode) {
    case FilterMode::Point: return GL_NEAREST;
    case FilterMode::Bilinear: return GL_LINEAR;
    // Magnification has no mipmap filters in GL, so trilinear falls back to linear there.
    case FilterMode::Trilinear: return minifying ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  }
  return GL_LINEAR;
}

GLint WrapOf(WrapMode mode) {
  switch (mode) {
    case WrapMode::Repeat: return GL_REPEAT;
    case WrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case WrapMode::Mirror: return GL_MIRRORED_REPEAT;
  }
  return GL_REPEAT;
}

}  // namespace

void GlTemporaryTextures::Sync(const TemporaryTextures& textures) {
  // Erasing an entry destroys its GlTarget and with it the GL objects, so pointers returned
  // earlier by Of for that id dangle afterwards.
  std::erase_if(targets_, [&](const auto& entry) { return !textures.Find(TextureHandle{entry.first}); });
}

GlTarget* GlTemporaryTextures::Of(const TemporaryTextures& textures, std::uint64_t id) {
  const TemporaryTextures::Allocation* allocation = textures.Find(TextureHandle{id});
  if (!allocation) return nullptr;
  // Indexing inserts a null pointer for a new id, and that null is what marks the target as not
  // yet made.
  std::unique_ptr<GlTarget>& target = targets_[id];
  if (!target) {
    target = std::make_unique<GlTarget>();
    // A descriptor of 0 by 256 becomes 1 by 256. Bind also leaves the new framebuffer and its
    // viewport current, so a first request changes the drawing state.
    target->Bind(std::max(allocation->descriptor.width, 1), std::max(allocation->descriptor.height, 1));
    ApplySampling(*target, allocation->sampling);
  }
  return target.get();
}

void GlTemporaryTextures::ApplySampling(const GlTarget& target, const TextureSampling& sampling) {
  glBindTexture(GL_TEXTURE_2D, target.Color());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(sampling.filter, true));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(sampling.filter, false));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(sampling.wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(sampling.wrap));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, sampling.mipMapBias);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
    // GL rejects an anisotropy below 1, hence the lower bound.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(std::max(sampling.anisoLevel, 1)));
  }
  if (!sampling.name.empty() && epoxy_has_gl_extension("GL_KHR_debug")) {
    // A length of -1 tells GL that the label ends at its null character.
    glObjectLabel(GL_TEXTURE, target.Color(), -1, sampling.name.c_str());
  }
  glBindTexture(GL_TEXTURE_2D, target.Depth());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, sampling.shadowMap ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform
