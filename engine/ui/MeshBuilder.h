#pragma once
// MeshBuilder: the vertices and triangles a graphic fills in its own rectangle's local space.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct UiVertex {
  Vector3 position;  // local to the graphic's rectangle, canvas units
  Color color{1, 1, 1, 1};
  Vector2 uv;        // 0..1, origin at the texture's top-left
};

class MeshBuilder {
public:
  void Clear() { vertices_.clear(); indices_.clear(); }
  std::uint32_t AddVertex(const UiVertex& v) {
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }
  std::uint32_t AddVertex(Vector3 position, Color color, Vector2 uv) { return AddVertex(UiVertex{position, color, uv}); }
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Axis-aligned quad from `min` to `max` with UVs at the matching corners (uvMin at `min`).
  void AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin, Vector2 uvMax) {
    auto a = AddVertex({min.x, min.y, 0}, color, {uvMin.x, uvMin.y});
    auto b = AddVertex({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
    auto c = AddVertex({max.x, max.y, 0}, color, {uvMax.x, uvMax.y});
    auto d = AddVertex({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
  }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::vector<UiVertex>& vertices() { return vertices_; }
  bool empty() const { return indices_.empty(); }

private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
