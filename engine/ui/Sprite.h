#pragma once
// Sprite: a named texture region with its pixel metrics. The toolkit never decodes images;
// the renderer resolves `texture` (a path relative to the shipped files) to pixels.
#include <memory>
#include <string>

#include "engine/core/Vector.h"

namespace engine {

struct Sprite {
  std::string texture;          // texture path or name; empty draws white
  Rect rect;                    // region in texture pixels, origin at the image's top-left, y down
  Vector2 textureSize;          // whole texture in pixels (0 = unknown: UVs then span the region)
  float pixelsPerUnit = 100;    // sprite pixels per world unit
  Vector4 border;               // nine-slice borders in pixels: x left, y bottom, z right, w top
  Vector2 pivot{0.5f, 0.5f};    // fraction of the region

  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // Corner UVs (0..1, origin top-left of the texture) of the region.
  Vector2 UvMin() const;
  Vector2 UvMax() const;
};

// Shared, immutable once handed to images; images compare sprites by pointer.
using SpritePtr = std::shared_ptr<const Sprite>;

inline Vector2 Sprite::UvMin() const {
  if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0};
  return {rect.x / textureSize.x, rect.y / textureSize.y};
}
inline Vector2 Sprite::UvMax() const {
  if (textureSize.x <= 0 || textureSize.y <= 0) return {1, 1};
  return {rect.xMax() / textureSize.x, rect.yMax() / textureSize.y};
}

}  // namespace engine
