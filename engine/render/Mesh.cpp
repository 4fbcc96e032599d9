/*
 * Joins triangle meshes and builds box, cylinder and sphere meshes. The shapes are laid down as
 * quads and triangles in submesh 0 without regard to winding, and OrientOutward then turns those
 * that face inwards, so it has to run last. Faces do not share vertices: Quad and the cylinder's
 * caps add new ones each time.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (const auto& s : submeshes) n += s.size() / 3;
  return n;
}

void Mesh::Append(const Mesh& other, Vector3 offset, int submesh) {
  // Read before any vertex is added: with 8 vertices already here, the other mesh's index 3
  // becomes 11.
  const auto base = static_cast<std::uint32_t>(positions.size());
  bool withColors = !colors.empty() || !other.colors.empty();
  // Colours are matched to positions by index, so once either mesh has them, the gaps are filled
  // with white to keep the appended ones in step.
  if (withColors) colors.resize(positions.size(), Color::White());
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(other.positions[i] + offset);
    if (withColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
  }
  for (const auto& s : other.submeshes) {
    // Looked up again for each source submesh, because growing `submeshes` can move its elements.
    // A given `submesh` takes in all of the other mesh's submeshes.
    std::vector<std::uint32_t>* target;
    if (submesh >= 0) {
      if (submeshes.size() <= static_cast<std::size_t>(submesh)) submeshes.resize(static_cast<std::size_t>(submesh) + 1);
      target = &submeshes[static_cast<std::size_t>(submesh)];
    } else {
      target = &submeshes.emplace_back();
    }
    for (std::uint32_t index : s) target->push_back(base + index);
  }
}

namespace {

// Convex solids about the origin: turns every triangle whose normal points inwards.
void OrientOutward(Mesh& m) {
  for (auto& s : m.submeshes)
    for (std::size_t t = 0; t + 2 < s.size(); t += 3) {
      Vector3 a = m.positions[s[t]], b = m.positions[s[t + 1]], c = m.positions[s[t + 2]];
      Vector3 n = Vector3::Cross(b - a, c - a);
      // On a convex solid around the origin, an outward normal leans the same way as the
      // triangle's centre. A negative dot product means it faces inwards, and swapping two corners
      // reverses it.
      if (Vector3::Dot(n, (a + b + c) / 3.0f) < 0) std::swap(s[t + 1], s[t + 2]);
    }
}

void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  auto i = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  // Splits along the a-c diagonal, so the corners must be given in order around the edge. Submesh
  // 0 must already exist.
  m.submeshes[0].insert(m.submeshes[0].end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

}  // namespace

Mesh MeshShapes::Box(Vector3 size) {
  Mesh m;
  m.submeshes.resize(1);
  Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      auto corner = [&](float u, float v) {
        float p[3];
        // The other two axes follow in cyclic order: for axis 1 (y), u runs along z and v along x.
        p[axis] = sign;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return Vector3{p[0] * h.x, p[1] * h.y, p[2] * h.z};
      };
      Quad(m, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
  OrientOutward(m);
  return m;
}

Mesh MeshShapes::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  m.submeshes.resize(1);
  float h = height * 0.5f;
  auto rim = [&](int i, float y) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return Vector3{radius * std::cos(a), y, radius * std::sin(a)};
  };
  for (int i = 0; i < segments; ++i) {
    Quad(m, rim(i, -h), rim(i + 1, -h), rim(i + 1, h), rim(i, h));
    // Each segment adds one triangle to either cap, fanned from its centre: 24 segments give 48
    // side and 48 cap triangles.
    for (float y : {-h, h}) {
      auto c = static_cast<std::uint32_t>(m.positions.size());
      m.positions.insert(m.positions.end(), {Vector3{0, y, 0}, rim(i, y), rim(i + 1, y)});
      m.submeshes[0].insert(m.submeshes[0].end(), {c, c + 1, c + 2});
    }
  }
  OrientOutward(m);
  return m;
}

Mesh MeshShapes::Sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  Mesh m;
  m.submeshes.resize(1);
  auto at = [&](int ring, int seg) {
    float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return Vector3{radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta), radius * std::sin(theta) * std::sin(phi)};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) Quad(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
  // Quads at the poles collapse to triangles; their zero-area halves are dropped.
  auto& tri = m.submeshes[0];
  // Only indices are filtered; the vertices of dropped triangles stay in `positions`. At radius 1,
  // the default 12 x 24 sphere goes from 576 triangles to 528, losing 24 at each pole.
  std::vector<std::uint32_t> kept;
  for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
    Vector3 a = m.positions[tri[t]], b = m.positions[tri[t + 1]], c = m.positions[tri[t + 2]];
    if (Vector3::Cross(b - a, c - a).SqrMagnitude() > 1e-12f) kept.insert(kept.end(), {tri[t], tri[t + 1], tri[t + 2]});
  }
  tri = std::move(kept);
  OrientOutward(m);
  return m;
}

}  // namespace engine
