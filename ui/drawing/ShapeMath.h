#pragma once
// Meshes and placement rules of the drawing components, kept apart from the toolkit's graphics:
// the polygon fan and line band, the sliced sprite's quad, the pattern wrap and the convex hull.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"

namespace ShapeMath {

struct Vertex {
  engine::Vector2 position;
  engine::Vector2 uv;
};
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> triangles;  // three indices each
};

// Filled fan around the first point (correct for convex outlines), or a band of quads along the
// segments (closed with `loop`: width `thickness` on the right of each segment; open: centred,
// total width `thickness`). Two points or fewer draw nothing. A segment of coincident points gets a
// zero normal, never NaN vertices.
Mesh PolygonMesh(const std::vector<engine::Vector2>& points, bool fill, bool loop, float thickness);

// The horizontal slice lo..hi of a sprite (fills limited to 0..1) over `rect`. Texture coordinates
// are fractions of the texture: the sprite's pixel rectangle `spriteRect` inside a texture of
// `textureSize` pixels.
Mesh SlicedSpriteMesh(engine::Rect rect, float fillA, float fillB, engine::Rect spriteRect, engine::Vector2 textureSize);

// Moves the own local coordinate by whole steps of `size` until parentPosition + scale * own lies
// within [-size, size] on that axis. Nothing changes for a scale or size of 0 or a non-finite value
// (where the stepping could never end).
float WrapPattern(float parentPosition, float scale, float own, float size);

// Indices of the hull corners and of points on its edges (Jarvis march from the leftmost point).
// Points coincident with the current corner are skipped and the march is bounded by the number of
// points, so duplicates cannot make it circle for ever.
std::vector<int> ConvexHull(const std::vector<engine::Vector2>& points);

}  // namespace ShapeMath
