#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  return property == "_Color" ? Color::White() : Color::Clear();
}

}  // namespace engine
