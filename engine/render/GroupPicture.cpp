#include "engine/render/GroupPicture.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/SameBits.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Textures.h"
#include "engine/ui/FontBackend.h"

namespace engine::grouppicture {

namespace {

// Relative places and sizes count in these steps a pixel: far finer than the phases, far coarser
// than the rounding of places worked out at different places on the screen.
constexpr float kPlaceSteps = 16;
// Farther than this from its origin an item is not drawn into a picture.
constexpr float kFar = 1 << 14;

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e7f; }

// Two 64-bit hashes of the look's bytes, fed a word at a time: a key of fixed size, however
// many items a group has.
struct Hasher {
  std::uint64_t a = 0x9E3779B97F4A7C15u, b = 0xC2B2AE3D27D4EB4Fu;
  void Word(std::uint64_t w) {
    a = (a ^ w) * 0x100000001B3u;
    a ^= a >> 29;
    b = (b + w) * 0xFF51AFD7ED558CCDu;
    b ^= b >> 32;
  }
  void Bytes(const void* p, std::size_t n) {
    Word(n);
    const auto* c = static_cast<const unsigned char*>(p);
    for (; n >= 8; n -= 8, c += 8) {
      std::uint64_t w;
      std::memcpy(&w, c, 8);
      Word(w);
    }
    std::uint64_t rest = 0;
    if (n) std::memcpy(&rest, c, n);  // an empty vector's data may be null
    Word(rest);
  }
  // A place or size in steps; the item bounds checked it is within kFar.
  void Stepped(float v, float steps) { Word(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::nearbyint(v * steps)))); }
};

}  // namespace

std::optional<Placement> PlacementOf(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, int surfaceHeight,
                                     const TextSize& textSize) {
  if (first >= last) return std::nullopt;
  const DrawItem& head = items[first];
  const float gx = head.groupOrigin.x, gy = head.groupOrigin.y;
  if (!Finite(gx) || !Finite(gy)) return std::nullopt;
  // Bounds relative to the origin, x right and y down.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto reach = [&](float ax, float ay, float bx, float by) {  // y up
    x0 = std::fmin(x0, ax - gx), x1 = std::fmax(x1, bx - gx);
    y0 = std::fmin(y0, gy - by), y1 = std::fmax(y1, gy - ay);
  };
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = items[i];
    if (item.clipped != head.clipped || (item.clipped && !SameBits(item.clip, head.clip))) return std::nullopt;
    for (const DrawVertex& v : item.vertices) reach(v.position.x, v.position.y, v.position.x, v.position.y);
    if (!item.runs.empty() && item.rotationDegrees != 0) return std::nullopt;
    for (const DrawTextRun& r : item.runs)
      if (const std::optional<Vector2> size = textSize(r)) reach(r.origin.x, r.origin.y - size->y, r.origin.x + size->x, r.origin.y);
  }
  if (!(x0 <= x1 && y0 <= y1)) return std::nullopt;
  if (!(std::fabs(x0) < kFar && std::fabs(x1) < kFar && std::fabs(y0) < kFar && std::fabs(y1) < kFar)) return std::nullopt;
  // The origin's pixel (rows from the top) and its place within it, in 1 / kPhases.
  const double ox = gx, oy = static_cast<double>(surfaceHeight) - gy;
  double ax = std::floor(ox), ay = std::floor(oy);
  int qx = static_cast<int>(std::nearbyint((ox - ax) * kPhases)), qy = static_cast<int>(std::nearbyint((oy - ay) * kPhases));
  if (qx == kPhases) qx = 0, ax += 1;
  if (qy == kPhases) qy = 0, ay += 1;
  const float fx = static_cast<float>(qx) / kPhases, fy = static_cast<float>(qy) / kPhases;
  // A pixel to spare on each side: edges are soft by half a pixel.
  const int left = static_cast<int>(std::floor(fx + x0)) - 1, right = static_cast<int>(std::ceil(fx + x1)) + 1;
  const int top = static_cast<int>(std::floor(fy + y0)) - 1, bottom = static_cast<int>(std::ceil(fy + y1)) + 1;
  Placement p;
  p.width = right - left, p.height = bottom - top;
  if (p.width > Offscreen::kMaxSide || p.height > Offscreen::kMaxSide) return std::nullopt;
  p.x0 = static_cast<int>(ax) + left, p.y0 = static_cast<int>(ay) + top;
  p.dx = fx - static_cast<float>(left) - gx;
  p.dy = static_cast<float>(p.height + top) - fy - gy;
  p.phaseX = qx, p.phaseY = qy, p.left = left, p.top = top;
  return p;
}

void LookKey(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, const Placement& placement, std::string& key) {
  const float gx = items[first].groupOrigin.x, gy = items[first].groupOrigin.y;
  Hasher h;
  // A picture registered anew under a name it draws, or other fonts, draw another look.
  h.Word(Textures::LatestRevision());
  h.Word(FontBackend::Generation());
  // The origin's place within its pixel and the picture's extent around it.
  for (int v : {placement.width, placement.height, placement.phaseX, placement.phaseY, placement.left, placement.top})
    h.Word(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& item = items[i];
    h.Word(static_cast<std::uint64_t>(item.kind));
    h.Bytes(item.texture.data(), item.texture.size());
    h.Word(item.vertices.size());
    for (const DrawVertex& v : item.vertices) {
      h.Stepped(v.position.x - gx, kPlaceSteps), h.Stepped(v.position.y - gy, kPlaceSteps);
      h.Bytes(&v.color, sizeof v.color), h.Bytes(&v.uv, sizeof v.uv);
    }
    h.Bytes(item.indices.data(), item.indices.size() * sizeof(std::uint32_t));
    h.Word(item.runs.size());
    for (const DrawTextRun& r : item.runs) {
      h.Bytes(r.text.data(), r.text.size());
      h.Bytes(r.font.data(), r.font.size());
      h.Word((r.bold ? 1u : 0u) | (r.italic ? 2u : 0u));
      h.Stepped(r.pixelSize, kPlaceSteps), h.Stepped(r.width, kPlaceSteps), h.Stepped(r.lineHeight, kPlaceSteps);
      h.Bytes(&r.color, sizeof r.color);
      h.Stepped(r.origin.x - gx, kPlaceSteps), h.Stepped(r.origin.y - gy, kPlaceSteps);
    }
  }
  key.assign(1, 'G');
  key.append(reinterpret_cast<const char*>(&h.a), sizeof h.a);
  key.append(reinterpret_cast<const char*>(&h.b), sizeof h.b);
}

void AppendMoved(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, Vector2 by, DrawList& out) {
  for (std::size_t i = first; i < last; ++i) {
    const DrawItem& from = items[i];
    DrawItem& item = out.Add();
    item.kind = from.kind;
    item.texture = from.texture;
    item.vertices = from.vertices;
    for (DrawVertex& v : item.vertices) v.position = v.position + by;
    item.indices = from.indices;
    item.runs = from.runs;
    for (DrawTextRun& r : item.runs) r.origin = r.origin + by;
    item.rotationDegrees = from.rotationDegrees;
    item.rotationPivot = from.rotationPivot + by;
    item.objectId = from.objectId;
  }
}

}  // namespace engine::grouppicture
