#pragma once
// Mesh: triangles of a 3D model in its own space, split into submeshes, one per material slot
// of its renderer. Front faces wind so that cross(b − a, c − a) points out of the model.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Color> colors;                            // per vertex; empty: white
  std::vector<std::vector<std::uint32_t>> submeshes;    // three indices per triangle

  std::size_t triangleCount() const;
  // Appends another mesh's triangles as a new submesh (or into `submesh` when given), moved by `offset`.
  void Append(const Mesh& other, Vector3 offset = {}, int submesh = -1);
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Simple solids centred on the origin, one submesh each, faces wound outwards.
class MeshShapes {
public:
  static Mesh Box(Vector3 size);
  // About the y axis.
  static Mesh Cylinder(float radius, float height, int segments = 24);
  static Mesh Sphere(float radius, int rings = 12, int segments = 24);
};

}  // namespace engine
