#pragma once
// MeshRenderer : Component — a mesh drawn with one material per submesh, at its object's world
// pose. A ModelView above it (or pointing at its subtree) draws it; on its own it is not drawn.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
  MeshPtr mesh;
  // Slot i colours submesh i; a submesh without a slot uses the last material (white when none).
  std::vector<MaterialPtr> materials;

  // The first material; null when there is none.
  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
};

}  // namespace engine
