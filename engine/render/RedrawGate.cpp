#include "engine/render/RedrawGate.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/render/Textures.h"

namespace engine {

namespace {

// Floats compare by their bits: any change counts, and a NaN equals itself, so a broken value
// does not redraw every frame.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as raw memory: no padding");

bool SameRun(const DrawTextRun& a, const DrawTextRun& b) {
  return a.text == b.text && a.font == b.font && SameBits(a.pixelSize, b.pixelSize) && a.bold == b.bold && a.italic == b.italic &&
         SameBits(a.color, b.color) && SameBits(a.origin, b.origin) && SameBits(a.width, b.width) && SameBits(a.lineHeight, b.lineHeight);
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture) return false;
  if (a.clipped && !SameBits(a.clip, b.clip)) return false;
  if (!SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices)) return false;
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || !SameBits(a.rotationPivot, b.rotationPivot)) return false;
  if (a.runs.size() != b.runs.size()) return false;
  for (std::size_t i = 0; i < a.runs.size(); ++i)
    if (!SameRun(a.runs[i], b.runs[i])) return false;
  return true;
}

}  // namespace

bool RedrawGate::SameDrawing(const DrawList& a, const DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (!SameItem(a.items[i], b.items[i])) return false;
  return true;
}

bool RedrawGate::Take(DrawList& list, Color clear, int width, int height) {
  const std::uint64_t textures = Textures::LatestRevision();
  if (valid_ && width == width_ && height == height_ && textures == textures_ && SameBits(clear, clear_) && SameDrawing(list, last_))
    return false;
  std::swap(list, last_);
  clear_ = clear;
  width_ = width;
  height_ = height;
  textures_ = textures;
  valid_ = true;
  return true;
}

}  // namespace engine
