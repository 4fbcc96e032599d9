/*
 * Keeps colours by property name; adding one, or changing a stored one's bits, takes a new version
 * from a counter shared by all materials, so versions do not repeat between them.
 */
#include "engine/render/Material.h"

#include "engine/core/SameBits.h"

namespace engine {

void Material::SetColor(const std::string& property, Color color) {
  auto [it, added] = colors_.try_emplace(property, color);
  if (!added) {
    if (SameBits(it->second, color)) return;
    it->second = color;
  }
  version_ = ++versions_;
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  return property == "_Color" ? Color::White() : Color::Clear();
}

}  // namespace engine
